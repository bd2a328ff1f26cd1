/*
 * Reads cell texts as numbers and writes a float back as cell text. Both readers strip the
 * mini-HTML first. The Of variants turn a failed read into a thrown ZOraZaziRarar. The writer
 * falls back to a plain rendering when the format cannot be applied.
 */
#include "controls/grid/model/core/TypedText.h"

#include "controls/base/HtmlText.h"
#include "controls/base/NumberText.h"
#include "controls/grid/model/core/GridError.h"
#include "platform/Format.h"

namespace controls {

QString strippedCellText(const QString &text) { return HtmlToPlainText(text); }

std::optional<int> cellTextToInt(const QString &text)
{
    const QString plain = strippedCellText(text).trimmed();
    // A blank cell or a lone minus reads as 0, so an emptied cell does not fail a numeric read.
    if (plain.isEmpty() || plain == u"-")
        return 0;
    return parseWholeInt(plain);
}

std::optional<double> cellTextToFloat(const QString &text, const TFormatSettings &fs)
{
    const QString clean = CleanNumericText(strippedCellText(text), fs);
    if (clean.isEmpty() || clean == u"-")
        return 0.0;
    return parsePlainNumber(clean);
}

int cellIntOf(const QString &text)
{
    const std::optional<int> value = cellTextToInt(text);
    if (!value)
        throw ZOraZaziRarar(QStringLiteral("Cell does not contain integer value"));
    return *value;
}

double cellFloatOf(const QString &text, const TFormatSettings &fs)
{
    const std::optional<double> value = cellTextToFloat(text, fs);
    // Only a failed parse throws; blank and "-" texts already came back as 0.0.
    if (!value)
        throw ZOraZaziRarar(QStringLiteral("Cell does not contain a float value"));
    return *value;
}

QString floatCellText(double value, const QString &format, const TFormatSettings &fs)
{
    const platform::FormatResult result =
        platform::Format(format, {value}, platform::NumberSeparators{fs.DecimalSeparator, fs.ThousandSeparator});
    if (result.ok)
        return result.text;
    // Seventeen significant digits round-trip any double; 0.1, for example, is written as
    // 0.10000000000000001. The '.' is then swapped for fs's decimal separator, so the text uses
    // the same separator as formatted cells.
    QString plain = QString::number(value, 'g', 17);
    plain.replace(u'.', fs.DecimalSeparator);
    return plain;
}

} // namespace controls
