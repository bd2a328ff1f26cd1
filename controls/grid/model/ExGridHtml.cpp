// The grid as an HTML table: one style class per distinct cell look.
#include "controls/base/CellText.h"
#include "controls/base/HtmlText.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/HtmlPictures.h"
#include "controls/grid/model/HtmlSettings.h"
#include "controls/grid/model/ShownSpan.h"
#include "controls/grid/model/core/GridError.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/FileRead.h"
#include "platform/ui/BusyCursor.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace controls {

namespace {

// Joins the lines of the page and of the style sheet.
const QString kCrLf = QStringLiteral("\r\n");
// What a colour is before the cell's look sets it: "no colour".
const platform::TColor kNoColor = platform::colorFromBits(0x7FFFFFFF);

// Only adds the quotes; the text goes in as it is.
QString q(const QString &text) { return u'"' + text + u'"'; }

// The link target as an attribute value: quoted, its quotes and
// ampersands as references, so no text can end the tag.
QString hrefOf(const QString &target)
{
    // Ampersands are replaced first, so the ampersand of a new "&quot;" is not escaped a second
    // time.
    QString value = target;
    value.replace(u'&', QStringLiteral("&amp;"));
    value.replace(u'"', QStringLiteral("&quot;"));
    return QStringLiteral("<a href=\"") + value + QStringLiteral("\">");
}

QString cellStyle(const platform::TBrush &brush, const platform::TFont &font, TAlignment ha, TVAlignment va,
                  bool saveColor)
{
    QStringList parts;
    // A colour is written only when SaveColor is on and the cell's look set it away from kNoColor.
    // Font size, family and vertical alignment are always written.
    if (saveColor && brush.Color() != kNoColor && platform::isColorSet(brush.Color()))
        parts << QStringLiteral("background-color: #") + ColorToHexRGB(platform::ColorToRGB(brush.Color()));
    if (saveColor && font.Color() != kNoColor && platform::isColorSet(font.Color()))
        parts << QStringLiteral("color: #") + ColorToHexRGB(platform::ColorToRGB(font.Color()));
    parts << QStringLiteral("font-size:%1pt").arg(font.Size());
    if (font.Style().italic)
        parts << QStringLiteral("font-style: italic");
    if (font.Style().bold)
        parts << QStringLiteral("font-weight: bold");
    parts << QStringLiteral("font-family: ") + font.Name();
    // Left alignment writes nothing, since it is what a table cell shows without a rule.
    if (ha == taRightJustify)
        parts << QStringLiteral("text-align: right");
    else if (ha == taCenter)
        parts << QStringLiteral("text-align: center");
    // va indexes this table directly, so top, middle and bottom must have the values 0, 1 and 2 in
    // that order.
    static const char *const vertical[] = {"vertical-align: top", "vertical-align: middle", "vertical-align: bottom"};
    parts << QString::fromLatin1(vertical[va]);
    return parts.join(u';');
}

// Every character beyond 7-bit ASCII as a numeric reference, so nothing
// turns into "?".
QByteArray asciiWithReferences(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Working on UCS-4 code points makes a surrogate pair one reference. For example, é gives
    // "&#233;" and U+1F600 gives "&#128512;".
    const QList<uint> points = text.toUcs4();
    for (const uint point : points) {
        if (point < 0x80)
            bytes += char(point);
        else
            bytes += "&#" + QByteArray::number(point) + ';';
    }
    return bytes;
}

// The lines of a file the page is made of. A file that is missing gives
// none where that is allowed; any other that cannot be read raises, as a
// page written without it would be reported as made.
QStringList linesOfFile(const QString &file, bool missingIsEmpty)
{
    const platform::FileRead read = platform::readWholeFile(file);
    // A missing file that is not allowed to be missing falls through to the error below.
    if (read.missing && missingIsEmpty)
        return {};
    if (!read.ok())
        throw platform::Error(QStringLiteral("Cannot open file ") + file);
    // A leading FF FE (UTF-16LE byte order mark) selects UTF-16 for the bytes after it; a trailing
    // odd byte is dropped by the division. Anything else is read as UTF-8.
    QString text = read.bytes.startsWith("\xFF\xFE") ? QString::fromUtf16(
                       reinterpret_cast<const char16_t *>(read.bytes.constData() + 2), (read.bytes.size() - 2) / 2)
                                                     : QString::fromUtf8(read.bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // The empty piece left by a final newline is dropped, so joining the lines again adds no blank
    // line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A URL or mail address as a link when the grid shows them so; text that
// is HTML already stays as it is.
QString withLink(const QString &text, bool urlShow, bool urlFull)
{
    // When links are turned off, or the text already holds a closing tag, it is returned
    // untouched.
    if (!urlShow || text.contains(QStringLiteral("</")))
        return text;
    QString out = text;
    if (const qsizetype at = text.indexOf(QStringLiteral("://")); at >= 0)
        out = hrefOf(text) + (urlFull ? text : text.mid(at + 3).left(255)) + QStringLiteral("</a>");
    // The mailto test runs second, so when a text holds both, the mail link wins.
    if (const qsizetype at = text.indexOf(QStringLiteral("mailto:")); at >= 0)
        out = hrefOf(text) + (urlFull ? text : text.mid(at + 7)) + QStringLiteral("</a>");
    return out;
}

// The distinct cell styles in the order first met; a cell names its own.
class StyleClasses {
public:
    QString classOf(const QString &style)
    {
        // The same style string always gives the same class. The first style becomes c0, the next
        // different one c1, and so on.
        qsizetype k = m_styles.indexOf(style);
        if (k < 0) {
            k = m_styles.size();
            m_styles << style;
        }
        return QStringLiteral("c%1").arg(k);
    }
    QString sheet() const
    {
        // Writes each distinct style once, under the class name classOf gave it.
        QString css = QStringLiteral("<style>") + kCrLf;
        for (qsizetype k = 0; k < m_styles.size(); ++k)
            css += QStringLiteral(".c%1 {").arg(k) + m_styles[k] + u'}' + kCrLf;
        return css + QStringLiteral("</style>") + kCrLf;
    }

private:
    QStringList m_styles;
};

QString tableOpenTag(const THTMLSettings &settings)
{
    // Summary and TableStyle are written only when set. Width is a percentage of the page.
    return QStringLiteral("<TABLE BORDER=") + q(QString::number(settings.BorderSize)) + QStringLiteral(" CELLSPACING=")
           + q(QString::number(settings.CellSpacing)) + QStringLiteral(" CELLPADDING=")
           + q(QString::number(settings.CellPadding)) + u' '
           + (settings.Summary.isEmpty() ? QString() : QStringLiteral("SUMMARY=") + q(settings.Summary) + u' ')
           + (settings.TableStyle.isEmpty() ? QString() : u' ' + settings.TableStyle + u' ') + QStringLiteral(" WIDTH=")
           + q(QString::number(settings.Width) + u'%') + u'>';
}

QString cellTag(const QString &className, const QString &spans, bool wordWrap, const QString &width,
                const QString &text)
{
    // A cell without word wrap gets nowrap.
    return QStringLiteral("<TD class=") + q(className) + spans + (wordWrap ? QString() : QStringLiteral(" nowrap"))
           + width + u'>' + text + QStringLiteral("</td>");
}

// The table's lines closed, after the prefix and the style sheet.
QString htmlDocument(const THTMLSettings &settings, const StyleClasses &styles, QStringList table)
{
    // Closing order: the table, then SuffixTag, then the HTML close tag for XHTML.
    table << QStringLiteral("</TABLE>");
    if (!settings.SuffixTag.isEmpty())
        table << settings.SuffixTag;
    if (settings.XHTML)
        table << QStringLiteral("</HTML>");
    QString html;
    // For XHTML, the XML declaration, doctype and html tag come before PrefixTag and the style
    // sheet.
    if (settings.XHTML) {
        html += QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + kCrLf;
        html += QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"") + kCrLf;
        html += QStringLiteral("\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">") + kCrLf;
        html += QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">") + kCrLf;
    }
    html += settings.PrefixTag;
    html += styles.sheet();
    html += table.join(kCrLf);
    return html;
}

} // namespace

// TPartDeleter deletes the settings that a TPart owns.
void TExStringGrid::TPartDeleter::operator()(THTMLSettings *part) const { delete part; }

TExStringGrid::TPart<THTMLSettings> TExStringGrid::newHTMLSettings(TExStringGrid &)
{
    // The grid argument is not used; the part is a fresh THTMLSettings owned by TPart.
    return TPart<THTMLSettings>(new THTMLSettings);
}

QString TExStringGrid::SaveToHTMLString(const QString &dir)
{
    const platform::BusyCursor busy;
    const THTMLSettings &settings = HTMLSettings();
    // dir is where THtmlPictures is told to place the pictures of exported cells.
    THtmlPictures pictures(dir);
    const bool urlShow = Appearance().URLShow;
    const bool urlFull = Appearance().URLFull;
    // Fixed columns (rows) are written only when SaveFixedCells or SaveFixedCols (SaveFixedRows)
    // asks for them.
    const int firstCol = SaveFixedCells() || SaveFixedCols() ? 0 : FixedCols();
    int firstRow = SaveFixedCells() || SaveFixedRows() ? 0 : FixedRows();
    // ColCount counts shown columns, and the loops below walk shown columns.
    const int lastCol = ColCount() - 1;
    const int lastRow = RowCount() - 1;
    StyleClasses styles;
    QStringList table;

    const auto linkRule = [&](const QString &text) { return withLink(text, urlShow, urlFull); };
    // The columns walked are shown ones; a cell's merge and look are those
    // of the real column shown there. A merged area is written once, at the
    // first shown column it covers (its base column may be hidden), and
    // spans the shown columns it covers: a hidden column inside it is no
    // column of the table.
    struct Area {
        TGridCoord base;
        TGridCoord span;
        int firstShown = 0;
        int shownCount = 0;
    };
    const auto areaAt = [&](int c, int r, Area &area) {
        // c is a displayed column; merge data is kept under the real column shown there.
        const TRealCol real = realOf(TDisplCol(c));
        if (!IsMergedCell(real.v, r))
            return false;
        area.base = BaseCell(real.v, r);
        area.span = CellSpan(real.v, r);
        area.firstShown = displOf(TRealCol(area.base.X)).v;
        // shownSpanX counts the shown columns after the first, hence the + 1.
        area.shownCount = shownSpanX(*this, real, TDisplRow(r)) + 1;
        return true;
    };
    const auto spansOf = [&](int c, int r) {
        QString spans;
        Area area;
        if (!areaAt(c, r, area))
            return spans;
        if (area.shownCount > 1)
            spans += QStringLiteral(" COLSPAN=") + q(QString::number(area.shownCount));
        // span.Y counts the rows after the first: an area 3 rows high has span.Y 2 and writes
        // ROWSPAN="3".
        if (area.span.Y > 0)
            spans += QStringLiteral(" ROWSPAN=") + q(QString::number(area.span.Y + 1));
        return spans;
    };
    const auto shown = [&](int c, int r) {
        Area area;
        // A covered cell is written only at its area's top row and first shown column; every other
        // cell of the area is skipped.
        return !areaAt(c, r, area) || (area.base.Y == r && area.firstShown == c);
    };
    // The real column whose text a written cell holds: a merged area's is
    // its base cell's.
    const auto textColumn = [&](int c, int r) {
        Area area;
        return areaAt(c, r, area) ? area.base.X : RealColIndex(c);
    };
    const auto look = [&](int c, int r, bool header, bool &wordWrap) {
        TGridDrawState state;
        platform::TBrush brush;
        // Starting both colours at kNoColor lets cellStyle leave out any colour that the cell's
        // look did not set.
        brush.setColor(kNoColor);
        platform::TFont font = Font();
        font.setColor(kNoColor);
        platform::TColor to = kNoColor, mirror = kNoColor, mirrorTo = kNoColor;
        TAlignment ha = taLeftJustify;
        TVAlignment va = vtaTop;
        TCellGradientDirection gd{};
        wordWrap = false;
        GetVisualProperties(c, r, state, false, false, true, brush, to, mirror, mirrorTo, font, ha, va, wordWrap, gd);
        // A header cell always uses the grid's Font and FixedColor, whatever its own look sets.
        if (header) {
            font = Font();
            brush.setColor(FixedColor());
        } else if (IsFixed(c, r)) {
            brush.setColor(FixedColor());
        }
        return cellStyle(brush, font, ha, va, settings.SaveColor);
    };

    table << tableOpenTag(settings);

    // When written, only row 0 becomes the header row; the body then starts at row 1.
    const bool headerRow = FixedRows() > 0 && (SaveFixedCells() || SaveFixedRows());
    if (headerRow) {
        table << QStringLiteral("<TR>");
        for (int c = firstCol; c <= lastCol; ++c) {
            if (!shown(c, 0))
                continue;
            QString text;
            DoSaveCell(textColumn(c, 0), 0, text);
            text = linkRule(CRToHtmlBreak(text));
            if (text.isEmpty())
                text = QStringLiteral("&nbsp;");
            bool wordWrap = false;
            const QString style = look(c, 0, true, wordWrap);
            QString width;
            // Header widths are indexed by the column number c, not by its offset from firstCol.
            if (c < settings.ColWidths().Count())
                width = QStringLiteral(" WIDTH=%1").arg(settings.ColWidths().Items(c));
            table << cellTag(styles.classOf(style), spansOf(c, 0), wordWrap, width, text);
        }
        table << QStringLiteral("</TR>");
        firstRow = 1;
    }

    // ExportNotification reports the start, each row and the end.
    ExportNotification(esExportStart, firstRow);
    for (int r = firstRow; r <= lastRow; ++r) {
        ExportNotification(esExportNextRow, r);
        table << QStringLiteral("<TR>");
        for (int c = firstCol; c <= lastCol; ++c) {
            if (!shown(c, r))
                continue;
            const int realCol = textColumn(c, r);
            QString saved;
            DoSaveCell(realCol, r, saved);
            QString text = saved;
            // Escaping runs before the breaks and links are added, so the tags those steps add are
            // not escaped.
            if (settings.ConvertSpecialChars)
                text = EscapeHtmlText(text, true);
            if (settings.NonBreakingText)
                text = SpacesToNbsp(text);
            text = linkRule(CRToHtmlBreak(text));
            // A cell that is empty or only whitespace gets a non-breaking space, so the cell is
            // not left empty.
            if (text.trimmed().isEmpty())
                text = QStringLiteral("&nbsp;");
            // pictures receives both the prepared text and the text exactly as saved.
            if (settings.ExportImages)
                text = pictures.cellContent(*this, realCol, r, text, saved);
            bool wordWrap = false;
            const QString style = look(c, r, false, wordWrap);
            QString width;
            const int index = c - firstCol;
            // Body widths are used only when there is no header row and are counted from firstCol.
            if (!headerRow && index < settings.ColWidths().Count())
                width = QStringLiteral(" width=%1").arg(settings.ColWidths().Items(index));
            table << cellTag(styles.classOf(style), spansOf(c, r), wordWrap, width, text);
        }
        table << QStringLiteral("</TR>");
    }
    ExportNotification(esExportDone, -1);
    // The table is moved into htmlDocument, which closes it.
    return htmlDocument(settings, styles, std::move(table));
}

void TExStringGrid::saveHtmlFile(const QString &FileName, bool Show, bool Unicode, bool append)
{
    const platform::BusyCursor busy;
    const THTMLSettings &settings = HTMLSettings();
    QStringList lines;
    // Appending keeps the existing file's lines first; a file that does not exist yet starts
    // empty.
    if (append)
        lines << linesOfFile(FileName, true);
    // The page is built in this order: the old lines, the header file, the table, the footer file.
    if (!settings.HeaderFile.isEmpty())
        lines << linesOfFile(settings.HeaderFile, false);
    // The folder, with forward slashes and a final slash, is passed on so that pictures land next
    // to the page.
    QString dir = QFileInfo(FileName).absolutePath();
    dir.replace(u'\\', u'/');
    if (!dir.endsWith(u'/'))
        dir += u'/';
    lines << SaveToHTMLString(dir);
    if (!settings.FooterFile.isEmpty())
        lines << linesOfFile(settings.FooterFile, false);
    const QString text = lines.join(kCrLf) + kCrLf;
    QByteArray bytes;
    // The Unicode form is UTF-16LE behind the FF FE mark, low byte first, which is the form
    // linesOfFile reads back.
    if (Unicode) {
        bytes = QByteArray("\xFF\xFE");
        for (const QChar ch : text) {
            bytes += char(ch.unicode() & 0xFF);
            bytes += char(ch.unicode() >> 8);
        }
    } else {
        // Otherwise the bytes are 7-bit ASCII, with every other character as a numeric reference.
        bytes = asciiWithReferences(text);
    }
    // A failed write throws ZOraZaziRarar.
    if (!platform::writeFileAtomically(FileName, bytes))
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + FileName);
    // The page is opened only when Show or AutoPreview asks for it: through DocumentOpener when
    // one is set, otherwise through the system's default handler.
    if (!Show && !settings.AutoPreview)
        return;
    if (DocumentOpener)
        DocumentOpener(FileName);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(FileName));
}

void TExStringGrid::SaveToHTML(const QString &FileName, bool Show, bool Unicode)
{
    // Overwrites the file.
    saveHtmlFile(FileName, Show, Unicode, false);
}

void TExStringGrid::AppendToHTML(const QString &FileName, bool Show, bool Unicode)
{
    // Keeps the file's existing lines ahead of the new table.
    saveHtmlFile(FileName, Show, Unicode, true);
}

} // namespace controls
