// The nodes, columns and fonts every export walks, and the formats' escapes.
#include "controls/vtree/widget/LazyStringTreeWidget.h"
#include "controls/vtree/widget/TreeExport.h"

#include <QLocale>
#include <algorithm>

namespace vtree {

using enum TLSTTextSourceType;

QString escapeHtml(const QString &Text)
{
    QString out;
    out.reserve(Text.size());
    for (QChar c : Text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A field goes in quotes only where it would break its line or its columns
// apart for the program that reads it back: the separator, a line break, or
// a quote in front, which opens a quoted field there. A quote inside a text
// reads back as it is, and the text stays as the user typed it.
QString quoteField(const QString &Text, const QString &Separator)
{
    const bool quote = Text.startsWith(QLatin1Char('"')) || Text.contains(QLatin1Char('\r'))
                       || Text.contains(QLatin1Char('\n')) || (!Separator.isEmpty() && Text.contains(Separator));
    if (!quote)
        return Text;
    QString inner = Text;
    inner.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// The locale's list separator, which Qt does not publish: locales that write
// decimals with a comma separate lists with a semicolon, the others with a
// comma, as the desktop's own locale settings do.
QString localeListSeparator()
{
    return QLocale().decimalPoint() == QLatin1String(",") ? QStringLiteral(";") : QStringLiteral(",");
}

PLazyNode TLazyStringTreeWidget::exportFirst(TLSTTextSourceType Source)
{
    switch (Source) {
    case tstAll:
        return GetFirst();
    case tstInitialized:
        return GetFirstInitialized();
    case tstSelected:
        return GetFirstSelected();
    case tstCutCopySet:
        return GetFirstCutCopy();
    case tstVisible:
        return GetFirstVisible(nullptr, true);
    case tstChecked:
        return GetFirstChecked(TCheckState::csCheckedNormal);
    }
    return nullptr;
}

PLazyNode TLazyStringTreeWidget::exportNext(PLazyNode Node, TLSTTextSourceType Source)
{
    switch (Source) {
    case tstAll:
        return GetNext(Node);
    case tstInitialized:
        return GetNextInitialized(Node);
    case tstSelected:
        return GetNextSelected(Node);
    case tstCutCopySet:
        return GetNextCutCopy(Node);
    case tstVisible:
        return GetNextVisible(Node, true);
    case tstChecked:
        return GetNextChecked(Node, TCheckState::csCheckedNormal);
    }
    return nullptr;
}

bool TLazyStringTreeWidget::passesExportMode(PLazyNode Node) const
{
    switch (TreeOptions().ExportMode()) {
    case TLTExportMode::emAll:
        return true;
    case TLTExportMode::emChecked:
        return Node->CheckState == TCheckState::csCheckedNormal;
    case TLTExportMode::emUnchecked:
        return Node->CheckState == TCheckState::csUncheckedNormal;
    case TLTExportMode::emVisibleDueToExpansion:
        return Node->Parent->States.contains(TLazyNodeState::vsExpanded);
    case TLTExportMode::emSelected:
        return Selected(Node);
    }
    return true;
}

bool TLazyStringTreeWidget::exportNodeAllowed(TLTExportType Type, PLazyNode Node)
{
    return passesExportMode(Node) && (!OnBeforeNodeExport || OnBeforeNodeExport(this, Type, Node));
}

std::vector<TLazyTreeColumn *> TLazyStringTreeWidget::exportColumns() const
{
    if (!ColumnsUsed())
        return {nullptr};
    return FHeader.Columns().GetVisibleColumns();
}

const platform::TFont &TLazyStringTreeWidget::exportFont(platform::TCanvas &Canvas, PLazyNode Node, TColumnIndex Column,
                                                         TLSTTextType Type)
{
    Canvas.Font().Assign(TreeFont());
    NotifyPaintText(Canvas, Node, Column, Type);
    return Canvas.Font();
}

int TLazyStringTreeWidget::maxExportLevel(TLSTTextSourceType Source, bool ApplyExportMode)
{
    int level = 0;
    for (PLazyNode node = exportFirst(Source); node; node = exportNext(node, Source))
        if (!ApplyExportMode || passesExportMode(node))
            level = std::max(level, static_cast<int>(GetNodeLevel(node)));
    return level;
}

} // namespace vtree
