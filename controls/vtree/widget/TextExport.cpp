// The tree as separated text (a line per node, the main column padded by
// separators to the deepest level), the CSV file of its top-level nodes, and
// the export events alone for the application's own format. A field that
// holds the separator, a quote or a line break is quoted, so that every line
// reads back into the same fields.
#include "controls/vtree/widget/LazyStringTreeWidget.h"
#include "controls/vtree/widget/TreeExport.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/ScopeGuard.h"

namespace vtree {

namespace {
// Every line of the plain-text export and of the CSV file ends with CR LF, whatever the platform.
const QLatin1String NL("\r\n");

// A count of zero or less appends nothing, so a top-level node (level 0) gets no leading
// separators.
void appendSeparators(QString &out, const QString &separator, int count)
{
    for (int i = 0; i < count; ++i)
        out += separator;
}
} // namespace

// Begin and end of the export operation bracket the whole call: the Finally guard closes it on
// each return, the early one for a tree without columns included.
QString TLazyStringTreeWidget::ContentToText(TLSTTextSourceType Source, const QString &Separator)
{
    BeginOperation(TLTOperationKind::okExport);
    platform::Finally endOperation([this] { EndOperation(TLTOperationKind::okExport); });
    const TLTExportType type = TLTExportType::etText;
    // The main column takes maxLevel extra fields in every line: a node at level L gets L
    // separators before its text and maxLevel - L after. With maxLevel 2, a level-1 node gives one
    // separator before and one after, so the columns that follow line up.
    const int maxLevel = maxExportLevel(Source, false);
    const QString levelPad = Separator.repeated(maxLevel);
    const bool showStatic = StringOptions().contains(TLTStringOption::toShowStaticText);
    QString out;

    // Without columns there is one field per node, indented by its level, with no heading line and
    // no static text.
    if (!ColumnsUsed()) {
        for (PLazyNode node = exportFirst(Source); node && !OperationCancelRequested();
             node = exportNext(node, Source)) {
            appendSeparators(out, Separator, static_cast<int>(GetNodeLevel(node)));
            out += quoteField(cellTexts(node, NoColumn, type).CellText, Separator);
            out += NL;
        }
        return out;
    }

    const std::vector<TLazyTreeColumn *> columns = exportColumns();
    const TColumnIndex mainColumn = MainColumn();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The heading gives the main column's title the same maxLevel separators the rows spread
        // around their text, so the heading has as many fields as a row.
        out += quoteField(columns[i]->Text(), Separator);
        if (i + 1 < columns.size()) {
            if (columns[i]->Index() == mainColumn)
                out += levelPad;
            out += Separator;
        }
    }
    out += NL;
    // A cancel request ends the loop early, and the lines made so far are still returned.
    for (PLazyNode node = exportFirst(Source); node && !OperationCancelRequested(); node = exportNext(node, Source)) {
        const int level = static_cast<int>(GetNodeLevel(node));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const bool isMain = columns[i]->Index() == mainColumn;
            const TLSTGetCellTextEventArgs texts = cellTexts(node, columns[i]->Index(), type);
            QString text = texts.CellText;
            // Static text is added after one space, and only when the option is on and the text is
            // not empty.
            if (showStatic && !texts.StaticText.isEmpty())
                text += QLatin1String(" ") + texts.StaticText;
            if (isMain)
                appendSeparators(out, Separator, level);
            out += quoteField(text, Separator);
            if (isMain)
                appendSeparators(out, Separator, maxLevel - level);
            if (i + 1 < columns.size())
                out += Separator;
        }
        out += NL;
    }
    return out;
}

// Nothing is written here. Handlers are called in a fixed order: before the tree; then the header
// events, with before, column and after events for each column; then before, node and after events
// for each node; then after the tree. Any handler left unset is skipped.
void TLazyStringTreeWidget::ContentToCustom(TLSTTextSourceType Source)
{
    BeginOperation(TLTOperationKind::okExport);
    platform::Finally endOperation([this] { EndOperation(TLTOperationKind::okExport); });
    const TLTExportType type = TLTExportType::etCustom;
    if (OnBeforeTreeExport)
        OnBeforeTreeExport(this, type);
    // Header and column events fire only when columns are used and the header is visible.
    if (ColumnsUsed() && FHeader.Options().contains(TLTHeaderOption::hoVisible)) {
        if (OnBeforeHeaderExport)
            OnBeforeHeaderExport(this, type);
        for (TLazyTreeColumn *column : exportColumns()) {
            if (OnBeforeColumnExport)
                OnBeforeColumnExport(this, type, column);
            if (OnColumnExport)
                OnColumnExport(this, type, column);
            if (OnAfterColumnExport)
                OnAfterColumnExport(this, type, column);
        }
        if (OnAfterHeaderExport)
            OnAfterHeaderExport(this, type);
    }
    for (PLazyNode node = exportFirst(Source); node && !OperationCancelRequested(); node = exportNext(node, Source)) {
        // Unlike ContentToText, this loop skips nodes that passesExportMode rejects.
        if (!passesExportMode(node))
            continue;
        if (OnBeforeNodeExport)
            OnBeforeNodeExport(this, type, node);
        if (OnNodeExport)
            OnNodeExport(this, type, node);
        if (OnAfterNodeExport)
            OnAfterNodeExport(this, type, node);
    }
    // This also fires after a cancel has stopped the node loop.
    if (OnAfterTreeExport)
        OnAfterTreeExport(this, type);
}

// Only top-level nodes are written, one field per header column by index. An empty path returns
// false. A failed write throws platform::Error carrying the writer's message, so false never means
// a write error.
bool TLazyStringTreeWidget::SaveToCSVFile(const QString &FileNameWithPath, bool IncludeHeading)
{
    if (FileNameWithPath.isEmpty())
        return false;
    const TLazyTreeColumns &columns = FHeader.Columns();
    // Every field is quoted and inner quotes are doubled, so a"b becomes "a""b". Empty text is
    // written as a single space between the quotes.
    auto field = [](QString text) {
        if (text.isEmpty())
            text = QStringLiteral(" ");
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    };
    QString out;
    if (IncludeHeading) {
        QStringList fields;
        for (TColumnIndex i = 0; i < columns.Count(); ++i)
            fields.append(field(columns[i].Text()));
        out += fields.join(QLatin1Char(',')) + NL;
    }
    for (PLazyNode node = GetFirstChild(nullptr); node; node = GetNextSibling(node)) {
        QStringList fields;
        for (TColumnIndex i = 0; i < columns.Count(); ++i)
            fields.append(field(GetText(node, i)));
        out += fields.join(QLatin1Char(',')) + NL;
    }
    QString error;
    // The whole text is written as UTF-8 in one atomic write.
    if (!platform::writeFileAtomically(FileNameWithPath, out.toUtf8(), &error))
        throw platform::Error(error);
    return true;
}

} // namespace vtree
