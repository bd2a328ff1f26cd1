// The header's behaviours on the demo tree; what the tree reports goes to
// standard output, one line each.
#include "HeaderBehaviour.h"

#include "controls/vtree/widget/LazyStringTreeWidget.h"

#include <QKeySequence>
#include <QShortcut>

#include <cstdint>
#include <cstdio>

namespace {

using namespace vtree;

void report(const QString &Line)
{
    std::printf("%s\n", qPrintable(Line));
    std::fflush(stdout);
}

// The value column compares as numbers, the others as text.
int compareCells(TLazyStringTreeWidget &Tree, PLazyNode A, PLazyNode B, TColumnIndex Column)
{
    const QString a = Tree.GetText(A, Column);
    const QString b = Tree.GetText(B, Column);
    if (Column == 1)
        return a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble() ? 1 : 0;
    return QString::localeAwareCompare(a, b);
}

} // namespace

void showHeaderBehaviour(TLazyStringTreeWidget &Tree)
{
    // The demo's texts follow a node's index, which a sort renumbers: each
    // node keeps the index it was made with and shows that one's texts.
    Tree.SetNodeDataSize(int(sizeof(std::uint32_t)));
    Tree.OnInitNode = [init = Tree.OnInitNode](TreeSender Sender, PLazyNode Parent, PLazyNode Node,
                                               TLazyNodeInitStates &States) {
        *Sender->GetNodeData<std::uint32_t>(Node) = Node->Index;
        init(Sender, Parent, Node, States);
    };
    Tree.OnGetText = [text = Tree.OnGetText](TreeSender Sender, PLazyNode Node, TColumnIndex Column, TLSTTextType Type,
                                             QString &Text) {
        const std::uint32_t index = Node->Index;
        Node->Index = *Sender->GetNodeData<std::uint32_t>(Node);
        text(Sender, Node, Column, Type, Text);
        Node->Index = index;
    };
    TLTHeader &header = *Tree.Header();
    TLazyTreeColumns &columns = header.Columns();
    header.SetOptions(header.Options() + TLTHeaderOption::hoHeaderClickAutoSort + TLTHeaderOption::hoAutoSpring
                      + TLTHeaderOption::hoShowHint + TLTHeaderOption::hoDblClickResize + TLTHeaderOption::hoHotTrack
                      + TLTHeaderOption::hoAutoColumnPopupMenu);
    TLTAutoOptions autoOptions = Tree.TreeOptions().AutoOptions();
    autoOptions.include(TLTAutoOption::toAutoSort);
    Tree.TreeOptions().SetAutoOptions(autoOptions);
    Tree.OnCompareNodes = [&Tree](TreeSender, PLazyNode A, PLazyNode B, TColumnIndex Column, int &Result) {
        Result = compareCells(Tree, A, B, Column);
    };
    columns[1].SetDefaultSortDirection(TSortDirection::sdDescending);

    // The caption column stays put on the left within 45 % of the window;
    // the status column takes what the window gains or loses.
    columns[0].SetOptions(columns[0].Options() + TLTColumnOption::coFixed);
    TLTFixedAreaConstraints limits;
    limits.MaxWidthPercent = 45;
    header.SetFixedAreaConstraints(limits);
    columns[3].SetOptions(columns[3].Options() + TLTColumnOption::coAutoSpring);

    const char *hints[] = {"The meter and its records", "The value read (click to sort, largest first)",
                           "The unit of the value", "Where the value goes"};
    for (TColumnIndex i = 0; i < columns.Count() && i < 4; ++i)
        columns[i].SetHint(QString::fromLatin1(hints[i]));
    Tree.SetShowHint(true);
    // A cell's text that does not fit shows whole over it while the mouse rests there.
    Tree.SetHintMode(TLTHintMode::hmTooltip);

    // The status text keeps 12 pixels from its cell's left edge.
    Tree.OnBeforeCellPaint = [](TreeSender, TCanvasPtr, PLazyNode, TColumnIndex Column, TLTCellPaintMode, QRect,
                                QRect &Content) {
        if (Column == 3)
            Content.setLeft(Content.left() + 12);
    };
    Tree.OnShowScrollBar = [](TreeSender, int Bar, bool Show) {
        static bool shown[2] = {false, false};
        if (Bar >= 0 && Bar < 2 && shown[Bar] != Show) {
            shown[Bar] = Show;
            report(
                QStringLiteral("%1 scroll bar %2")
                    .arg(Bar == TLazyStringTreeWidget::SB_VERT ? "vertical" : "horizontal", Show ? "shown" : "hidden"));
        }
        return true;
    };
    Tree.OnColumnResize = [](HeaderSender Header, TColumnIndex Column) {
        if (Header->Columns().IsValidColumn(Column))
            report(QStringLiteral("column %1 is %2 pixels wide").arg(Column).arg(Header->Columns()[Column].Width()));
    };
    Tree.OnHeaderClick = [](HeaderSender Header, const TLTHeaderHitInfo &Hit) {
        // A release after the mouse left the pressed column clicks no column.
        if (!Hit.HitPosition.contains(TLTHeaderHitPosition::hhiOnColumn))
            return;
        report(QStringLiteral("header click on column %1: sorted by column %2 %3")
                   .arg(Hit.Column)
                   .arg(Header->SortColumn())
                   .arg(Header->SortDirection() == TSortDirection::sdAscending ? "ascending" : "descending"));
    };

    auto *lock = new QShortcut(QKeySequence(QStringLiteral("Ctrl+L")), &Tree);
    QObject::connect(lock, &QShortcut::activated, &Tree, [&Tree] {
        Tree.SetSelectionLocked(!Tree.SelectionLocked());
        report(Tree.SelectionLocked() ? QStringLiteral("selection locked") : QStringLiteral("selection unlocked"));
    });
    auto *direction = new QShortcut(QKeySequence(QStringLiteral("Ctrl+R")), &Tree);
    QObject::connect(direction, &QShortcut::activated, &Tree, [&Tree] {
        Tree.SetBiDiMode(Tree.UseRightToLeftReading() ? TBiDiMode::bdLeftToRight : TBiDiMode::bdRightToLeft);
        report(QStringLiteral("column 1 reads %1")
                   .arg(Tree.Header()->Columns()[1].BiDiMode() == TBiDiMode::bdLeftToRight ? "left to right"
                                                                                           : "right to left"));
    });
}
