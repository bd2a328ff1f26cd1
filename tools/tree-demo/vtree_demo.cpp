// Shows a string tree of 100 meters with 100 records each, check boxes,
// images and columns under a header, the way the Scan & Decode dialog fills
// its trees. The tree is a descendant whose columns are of its own class
// (MeterTree.h): the value column says in its caption how many decimals it
// shows, and Ctrl+D steps them. Selected rows drag onto other programs as
// text. Ctrl++ and Ctrl+- scale the tree a step up or down; Ctrl+F turns the
// header's own font large, bold and italic and back. With --draw a draw tree of meters whose
// cells the demo draws shows beside it, and Ctrl+W in it deletes it (focused,
// its header showing); with --header the header's behaviours are on
// (HeaderBehaviour.h); with --edit the cells are edited in place
// (EditingBehaviour.h); with --explorer the tree takes the explorer look
// (themed selection and hot rows); with --dark it starts under a dark palette,
// and Ctrl+P switches between the dark and the style's own palette while it
// shows. With --tooltips a cell whose text is cut off shows it whole under
// the mouse; with --hints each row has a hint of two lines and the empty
// space below the rows the tree's own. With --select several rows are
// selected with Ctrl, Shift or a rubber band that scrolls the tree at its
// edges, and typing a node's first letters finds it. With --screenshot FILE the window is
// saved as a PNG and the program ends. With --log-mouse each release the
// rows hear, each node click and each drag's end is printed.
#include "DrawTreeDemo.h"
#include "EditingBehaviour.h"
#include "HeaderBehaviour.h"
#include "MeterTree.h"
#include "platform/ui/StyleThemes.h"
#include "tests/support/DarkPalette.h"

#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QShortcut>
#include <QTimer>

#include <cstdio>

namespace {

using namespace vtree;

QPixmap icon(QColor colour, bool round)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(colour);
    painter.setPen(colour.darker());
    if (round)
        painter.drawEllipse(2, 2, 11, 11);
    else
        painter.drawRect(2, 3, 11, 9);
    return pixmap;
}

void print(const QString &Line)
{
    std::printf("%s\n", qPrintable(Line));
    std::fflush(stdout);
}

// Prints the releases the rows hear, where any filter of them would.
class ReleasePrinter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(Event);
            const QPoint at = mouse->position().toPoint();
            print(QStringLiteral("release %1 at %2,%3").arg(int(mouse->button())).arg(at.x()).arg(at.y()));
        }
        return QObject::eventFilter(Watched, Event);
    }
};

void logMouse(TLazyStringTreeWidget &Tree)
{
    Tree.viewport()->installEventFilter(new ReleasePrinter(&Tree));
    Tree.OnNodeClick = [](TreeSender Sender, const THitInfo &Hit) {
        print(QStringLiteral("node click %1 %2")
                  .arg(Sender->GetNodeLevel(Hit.HitNode) == 0 ? QStringLiteral("meter") : QStringLiteral("record"))
                  .arg(Hit.HitNode->Index + 1));
    };
    Tree.OnEndDrag = [](TreeSender, QObject *Target, int X, int Y) {
        print(QStringLiteral("drag end at %1,%2%3")
                  .arg(X)
                  .arg(Y)
                  .arg(Target ? QString() : QStringLiteral(", no target here")));
    };
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QPalette ownPalette = QApplication::palette();
    if (app.arguments().contains(QStringLiteral("--dark")))
        QApplication::setPalette(testsupport::darkPalette());
    platform::TImageList images(16, 16);
    images.Add(icon(QColor(40, 110, 200), false)); // a meter
    images.Add(icon(QColor(60, 160, 70), true));   // a record

    MeterTree tree;
    tree.setWindowTitle(QStringLiteral("Lazy string tree"));
    tree.resize(560, 360);
    tree.SetImages(&images);
    TLTHeader &header = *tree.Header();
    const struct {
        const char *caption;
        int width;
        TAlignment alignment;
    } columns[] = {
        {"Meter / record", 250, TAlignment::taLeftJustify},
        {"Value", 90, TAlignment::taRightJustify},
        {"Unit", 60, TAlignment::taLeftJustify},
        {"Status", 120, TAlignment::taLeftJustify},
    };
    for (const auto &c : columns) {
        TLazyTreeColumn &column = header.Columns().Add();
        column.SetText(QString::fromLatin1(c.caption));
        column.SetWidth(c.width);
        column.SetAlignment(c.alignment);
    }
    tree.Column(1).SetDecimals(2);
    header.SetOptions(header.Options() + TLTHeaderOption::hoVisible);
    header.SetSortColumn(0);
    TLTPaintOptions paint = tree.TreeOptions().PaintOptions();
    paint.include(TLTPaintOption::toShowVertGridLines);
    if (app.arguments().contains(QStringLiteral("--explorer")))
        paint += {TLTPaintOption::toUseExplorerTheme, TLTPaintOption::toHotTrack};
    tree.TreeOptions().SetPaintOptions(paint);
    TLTMiscOptions misc = tree.TreeOptions().MiscOptions();
    misc.include(TLTMiscOption::toCheckSupport);
    tree.TreeOptions().SetMiscOptions(misc);
    tree.OnInitNode = [](TreeSender Sender, PLazyNode Parent, PLazyNode Node, TLazyNodeInitStates &States) {
        Node->CheckType = TCheckType::ctCheckBox;
        Node->CheckState = Node->Index % 3 == 0 ? TCheckState::csCheckedNormal : TCheckState::csUncheckedNormal;
        if (!Parent)
            States.include(TLazyNodeInitState::ivsHasChildren);
        Q_UNUSED(Sender);
    };
    tree.OnInitChildren = [](TreeSender, PLazyNode, std::uint32_t &ChildCount) { ChildCount = 100; };
    tree.OnGetText = [&tree](TreeSender Sender, PLazyNode Node, TColumnIndex Column, TLSTTextType Type, QString &Text) {
        if (Type != TLSTTextType::ttNormal)
            return;
        const bool meter = Sender->GetNodeLevel(Node) == 0;
        const int number = int(Node->Index) + 1;
        switch (Column) {
        case 1:
            Text = meter ? QString() : QString::number(number * 12.5, 'f', tree.Column(1).Decimals());
            break;
        case 2:
            Text = meter ? QString() : QStringLiteral("kWh");
            break;
        case 3:
            Text = meter ? QStringLiteral("wireless, 868 MHz, mode T1 received")
                         : QStringLiteral("Modbus %1").arg(40000 + 2 * number);
            break;
        default:
            Text = meter ? QStringLiteral("Meter %1").arg(number) : QStringLiteral("Record %1: energy").arg(number);
        }
    };
    tree.OnGetImageIndex = [](TreeSender Sender, PLazyNode Node, TLTImageKind Kind, TColumnIndex Column, bool &,
                              TImageIndex &Index) {
        if (Column <= 0 && (Kind == TLTImageKind::ikNormal || Kind == TLTImageKind::ikSelected))
            Index = Sender->GetNodeLevel(Node) == 0 ? 0 : 1;
    };
    // Selected rows drag as the clipboard copies them: every format the tree offers.
    tree.SetClipboardFormats(TClipboardFormatList::EnumerateFormatNames(tree));
    tree.OnDragAllowed = [](TreeSender, PLazyNode, TColumnIndex, bool &Allowed) { Allowed = true; };
    if (app.arguments().contains(QStringLiteral("--header")))
        showHeaderBehaviour(tree);
    if (app.arguments().contains(QStringLiteral("--log-mouse")))
        logMouse(tree);
    if (app.arguments().contains(QStringLiteral("--tooltips")))
        tree.SetHintMode(TLTHintMode::hmTooltip);
    if (app.arguments().contains(QStringLiteral("--hints"))) {
        tree.SetHintMode(TLTHintMode::hmHintAndDefault);
        tree.setToolTip(QStringLiteral("Meters and their records|The meters found, each with its records"));
        tree.OnGetHint = [](TreeSender Sender, PLazyNode Node, TColumnIndex Column, TLTTooltipLineBreakStyle &,
                            QString &Text) {
            Text = QStringLiteral("%1 %2, column %3\nas read by the last scan")
                       .arg(Sender->GetNodeLevel(Node) == 0 ? QStringLiteral("Meter") : QStringLiteral("Record"))
                       .arg(Node->Index + 1)
                       .arg(Column + 1);
        };
    }
    if (app.arguments().contains(QStringLiteral("--select"))) {
        TLTSelectionOptions selection = tree.TreeOptions().SelectionOptions();
        selection.include(TLTSelectionOption::toMultiSelect);
        tree.TreeOptions().SetSelectionOptions(selection);
        TLTAutoOptions autoOptions = tree.TreeOptions().AutoOptions();
        autoOptions.include(TLTAutoOption::toAutoScroll);
        tree.TreeOptions().SetAutoOptions(autoOptions);
        tree.SetIncrementalSearch(TLTIncrementalSearch::isAll);
    }
    tree.SetRootNodeCount(100);
    PLazyNode first = tree.GetFirst();
    tree.SetExpanded(first, true);
    tree.SetExpanded(tree.GetNextSibling(first), true);
    const QStringList arguments = app.arguments();
    if (arguments.contains(QStringLiteral("--edit")))
        showEditing(tree);
    PLazyNode record = tree.GetNext(tree.GetNext(first));
    tree.SetSelected(record, true);
    tree.SetFocusedNode(record);
    // A scale step, as a screen of another resolution or a zoom makes it.
    QShortcut larger(QKeySequence(Qt::CTRL | Qt::Key_Plus), &tree);
    QObject::connect(&larger, &QShortcut::activated, &tree, [&tree] { tree.ChangeScale(5, 4); });
    QShortcut largerAlso(QKeySequence(Qt::CTRL | Qt::Key_Equal), &tree);
    QObject::connect(&largerAlso, &QShortcut::activated, &tree, [&tree] { tree.ChangeScale(5, 4); });
    QShortcut smaller(QKeySequence(Qt::CTRL | Qt::Key_Minus), &tree);
    QObject::connect(&smaller, &QShortcut::activated, &tree, [&tree] { tree.ChangeScale(4, 5); });
    // Themes off and on again while the window shows.
    QShortcut themes(QKeySequence(Qt::CTRL | Qt::Key_T), &tree);
    QObject::connect(&themes, &QShortcut::activated, [] { platform::setThemesEnabled(!platform::themesEnabled()); });
    // The header's own font setter: the header grows for a larger font.
    QShortcut headerFont(QKeySequence(Qt::CTRL | Qt::Key_F), &tree);
    QObject::connect(&headerFont, &QShortcut::activated, &tree, [&tree] {
        THeaderFont font = tree.Header()->Font();
        const bool large = font.Height == -11;
        font.Height = large ? -30 : -11;
        font.Style = large ? 1 | 2 : 0; // bold and italic
        tree.Header()->SetFont(font);
    });
    // The desktop's palette changes while the trees show.
    QShortcut palette(QKeySequence(Qt::CTRL | Qt::Key_P), &tree);
    QObject::connect(&palette, &QShortcut::activated, [&ownPalette] {
        const bool dark =
            QApplication::palette().color(QPalette::Window) == testsupport::darkPalette().color(QPalette::Window);
        QApplication::setPalette(dark ? ownPalette : testsupport::darkPalette());
    });
    QShortcut decimals(QKeySequence(Qt::CTRL | Qt::Key_D), &tree);
    QObject::connect(&decimals, &QShortcut::activated, &tree, [&tree] {
        tree.Column(1).SetDecimals((tree.Column(1).Decimals() + 1) % 4);
        tree.Invalidate();
    });
    tree.show();

    std::unique_ptr<TLazyDrawTree> drawTree;
    if (arguments.contains(QStringLiteral("--draw"))) {
        drawTree = makeDrawTree();
        drawTree->show();
        // Deleted once the key's own handling is over.
        auto *close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), drawTree.get());
        QObject::connect(close, &QShortcut::activated, &tree,
                         [&drawTree, &tree] { QTimer::singleShot(0, &tree, [&drawTree] { drawTree.reset(); }); });
    }
    const qsizetype at = arguments.indexOf(QStringLiteral("--screenshot"));
    if (at >= 0 && at + 1 < arguments.size()) {
        const QString file = arguments.at(at + 1);
        QWidget *shown = drawTree ? static_cast<QWidget *>(drawTree.get()) : &tree;
        QTimer::singleShot(300, &tree, [shown, file] {
            shown->grab().save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
