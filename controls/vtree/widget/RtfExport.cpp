// The tree as an RTF table: one row per node, the main cell indented by tabs,
// every text as Unicode escapes; fonts and colours are listed in the order
// they are first used, and the paper follows the locale's measurement.
#include "controls/vtree/widget/HeaderFontStyle.h"
#include "controls/vtree/widget/LazyStringTreeWidget.h"
#include "controls/vtree/widget/TreeExport.h"
#include "platform/Color.h"
#include "platform/ScopeGuard.h"

#include <QImage>
#include <QLocale>
#include <cmath>

namespace vtree {

namespace {

// Attributes of one run of text as the writer needs them; the size is kept in whole points and
// `text()` doubles it into the half-points that `\fs` takes.
struct RtfFont {
    QString name;
    int size; // points
    TColor color;
    bool italic, bold, underline;
};

// Copies the name, size, colour and the italic, bold and underline flags of a platform font; no
// other style flag is carried into the RTF.
RtfFont rtfFontOf(const platform::TFont &Font)
{
    return {Font.Name(), Font.Size(), Font.Color(), Font.Style().italic, Font.Style().bold, Font.Style().underline};
}

// Pixels at 96 per inch as twips, rounded.
int twips(int pixels) { return static_cast<int>(std::lround(pixels * 1440.0 / 96.0)); }

// Gathers the body and, while doing so, the font and colour tables it refers to. `document()` puts
// those tables in front of the body, so it must come after every `text()` call.
class RtfWriter {
public:
    QByteArray body;

    // Writes one run: style switches on; font, colour and size words only where they differ from
    // the previous run; the characters; then the style switches off. Empty text writes nothing and
    // leaves the tracked font, colour and size as they were.
    void text(const QString &S, const RtfFont &font)
    {
        if (S.isEmpty())
            return;
        if (font.underline)
            body += "\\ul";
        if (font.italic)
            body += "\\i";
        if (font.bold)
            body += "\\b";
        // A font's table index is its position of first use, so the first font written becomes
        // `\f0`, which the head's `\deff0` also makes the default font.
        int fontIndex = static_cast<int>(m_fonts.indexOf(font.name));
        if (fontIndex < 0) {
            m_fonts.append(font.name);
            fontIndex = static_cast<int>(m_fonts.size()) - 1;
            body += "\\f" + QByteArray::number(fontIndex);
        } else if (fontIndex != m_currentFont) {
            body += "\\f" + QByteArray::number(fontIndex);
        }
        m_currentFont = fontIndex;
        const TColor rgb = platform::ColorToRGB(font.color);
        int colorIndex = static_cast<int>(m_colors.indexOf(rgb));
        if (colorIndex < 0) {
            m_colors.append(rgb);
            colorIndex = static_cast<int>(m_colors.size()) - 1;
            // Colour words count from 1 because `document()` writes an empty entry 0 ahead of the
            // gathered colours: the first colour used becomes `\cf1`.
            body += "\\cf" + QByteArray::number(colorIndex + 1);
        } else if (colorIndex != m_currentColor) {
            body += "\\cf" + QByteArray::number(colorIndex + 1);
        }
        m_currentColor = colorIndex;
        // The size carries over from run to run: the first 9-point run writes `\fs18`, and later
        // 9-point runs add nothing.
        if (font.size != m_currentSize) {
            body += "\\fs" + QByteArray::number(font.size * 2);
            m_currentSize = font.size;
        }
        // The space ends the last control word, so the text's first character is not read as part
        // of it.
        body += ' ';
        for (QChar c : S) {
            if (c == QLatin1Char('\n'))
                body += "{\\par}";
            else if (c != QLatin1Char('\r'))
                body += "\\u" + QByteArray::number(static_cast<std::int16_t>(c.unicode())) + "\\'3f";
        }
        // The switches are turned off after each run, so the next run starts from plain style and
        // sets only its own flags.
        if (font.underline)
            body += "\\ul0";
        if (font.italic)
            body += "\\i0";
        if (font.bold)
            body += "\\b0";
    }

    QByteArray document() const
    {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1043{\\fonttbl";
        // The font names are in the code page the head declares; Latin-1
        // stands in for code page 1252, which it matches but for 0x80-0x9F,
        // and a character neither has becomes "?", as in any ANSI text.
        for (qsizetype i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + ' ' + m_fonts[i].toLatin1() + ";}";
        // The semicolon straight after `\colortbl` is the empty entry 0, which is why `text()`
        // numbers colours from 1.
        out += "}{\\colortbl;";
        // Red is taken from the low byte, green from the next and blue from the third: 0x0000FF
        // gives `\red255\green0\blue0`.
        for (TColor rgb : m_colors)
            out += "\\red" + QByteArray::number(rgb & 0xFF) + "\\green" + QByteArray::number((rgb >> 8) & 0xFF)
                   + "\\blue" + QByteArray::number((rgb >> 16) & 0xFF) + ';';
        out += '}';
        // Metric locales get A4 landscape, 16840 by 11907 twips; others get Letter landscape, 11
        // by 8.5 inches. Each margin is 720 twips, half an inch.
        out += QLocale().measurementSystem() == QLocale::MetricSystem ? "\\paperw16840\\paperh11907"
                                                                      : "\\paperw15840\\paperh12240";
        out += "\\margl720\\margr720\\margt720\\margb720";
        return out + body + '}';
    }

private:
    QStringList m_fonts;
    QList<TColor> m_colors;
    int m_currentFont = -1;
    int m_currentColor = -1;
    int m_currentSize = -1;
};

// Gives a paragraph alignment word; for right-to-left reading the alignment first goes through
// `mirrored()`. Left gives `\ql` only when `withLeft` is set, since `\pard` already starts a
// paragraph left-aligned. Header cells ask for it and body cells do not.
QByteArray alignmentWord(TAlignment alignment, bool rightToLeft, bool withLeft)
{
    if (rightToLeft)
        alignment = mirrored(alignment);
    switch (alignment) {
    case TAlignment::taRightJustify:
        return "\\qr";
    case TAlignment::taCenter:
        return "\\qc";
    case TAlignment::taLeftJustify:
        break;
    }
    return withLeft ? "\\ql" : "";
}

} // namespace

QByteArray TLazyStringTreeWidget::ContentToRTF(TLSTTextSourceType Source)
{
    BeginOperation(TLTOperationKind::okExport);
    // The export operation is ended on every way out of this method, including an early return or
    // an exception.
    platform::Finally endOperation([this] { EndOperation(TLTOperationKind::okExport); });
    const TLTExportType type = TLTExportType::etRTF;
    platform::TFont header;
    applyHeaderFont(header, FHeader.Font());
    const RtfFont headerFont = rtfFontOf(header);
    const std::vector<TLazyTreeColumn *> columns = exportColumns();
    const TColumnIndex mainColumn = MainColumn();

    RtfWriter rtf;
    rtf.body = "\\uc1\\trowd\\trgaph70";
    if (ColumnsUsed()) {
        // Cell right edges add up: columns of 100 and 50 pixels give `\cellx1500` and
        // `\cellx2250`.
        int right = 0;
        for (TLazyTreeColumn *column : columns) {
            right += column->Width();
            rtf.body += "\\cellx" + QByteArray::number(twips(right));
        }
        if (OnBeforeHeaderExport)
            OnBeforeHeaderExport(this, type);
        rtf.body += "\\pard\\intbl";
        for (TLazyTreeColumn *column : columns) {
            if (OnBeforeColumnExport)
                OnBeforeColumnExport(this, type, column);
            rtf.body += alignmentWord(column->CaptionAlignment(), column->UseRightToLeftReading(), true);
            rtf.text(column->Text(), headerFont);
            rtf.body += "\\cell";
            if (OnAfterColumnExport)
                OnAfterColumnExport(this, type, column);
        }
        rtf.body += "\\row";
        if (OnAfterHeaderExport)
            OnAfterHeaderExport(this, type);
    } else {
        // Without header columns, one cell spans the client width.
        rtf.body += "\\cellx" + QByteArray::number(twips(ClientWidth()));
    }

    const bool showStatic = StringOptions().contains(TLTStringOption::toShowStaticText);
    // Each text runs in the font OnPaintText leaves for it.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    platform::TCanvas canvas(&scratch);
    // Cancelling is checked before each node. The rows already written stay, and the document is
    // still closed and returned.
    for (PLazyNode node = exportFirst(Source); node && !OperationCancelRequested(); node = exportNext(node, Source)) {
        // A refused node gets no row and raises no after-node event.
        if (!exportNodeAllowed(type, node))
            continue;
        const int level = static_cast<int>(GetNodeLevel(node));
        for (TLazyTreeColumn *column : columns) {
            // A null column stands for the tree without columns; it uses `NoColumn` and the tree's
            // own alignment and reading order.
            const TLSTGetCellTextEventArgs texts = cellTexts(node, column ? column->Index() : NoColumn, type);
            rtf.body += "\\pard\\intbl";
            rtf.body += column ? alignmentWord(column->Alignment(), column->UseRightToLeftReading(), false)
                               : alignmentWord(Alignment(), UseRightToLeftReading(), false);
            // The main column, or the single cell, is indented by one tab per level: level 2 gives
            // two tabs and a space, and level 0 gets none.
            if ((!column || column->Index() == mainColumn) && level >= 1)
                rtf.body += QByteArray("\\tab").repeated(level) + ' ';
            const TColumnIndex index = column ? column->Index() : NoColumn;
            rtf.text(texts.CellText, rtfFontOf(exportFont(canvas, node, index, TLSTTextType::ttNormal)));
            if (showStatic && !texts.StaticText.isEmpty()) {
                // The static text's handler starts from the main text's font.
                NotifyPaintText(canvas, node, index, TLSTTextType::ttStatic);
                // The static text goes into the same cell as the main text, after a space.
                rtf.text(QLatin1String(" ") + texts.StaticText, rtfFontOf(canvas.Font()));
            }
            rtf.body += "\\cell";
        }
        // The CR LF only breaks lines in the file; RTF readers ignore it.
        rtf.body += "\\row\r\n";
        if (OnAfterNodeExport)
            OnAfterNodeExport(this, type, node);
    }
    // A plain paragraph ends the table, so text that follows is not taken into its last row.
    rtf.body += "\\pard\\par";
    return rtf.document();
}

} // namespace vtree
