// Thirty meters in a draw tree: a coloured tag and the name, a bar for the
// signal and a line of the last readings, all drawn by the demo on the
// canvas the tree hands over. The widths auto-fit asks for and the hint
// come from the demo too.
#include "DrawTreeDemo.h"

#include "platform/draw/DrawFlags.h"

#include <array>

namespace {

using namespace vtree;

// Tag colours, picked by a node's Index modulo 4, so nodes 0 and 4 share a colour.
constexpr platform::TColor tagColours[] = {0x3C8C28, 0xC86E28, 0x2864C8, 0x8C3CA0};

// The signal in percent comes from the node's Index. (Index*37) % 80 lies in 0..79, so the result
// is 20..99; for Index 3, 111 % 80 = 31 gives 51.
int signalOf(PLazyNode Node) { return 20 + int(Node->Index * 37 % 80); }

// Eight readings, each 0..10 because of the % 11. For Index 2 the added term is i*5, so reading 0
// is 26 % 11 = 4 and reading 1 is 31 % 11 = 9.
std::array<int, 8> readingsOf(PLazyNode Node)
{
    std::array<int, 8> readings{};
    for (std::size_t i = 0; i < readings.size(); ++i)
        readings[i] = int((Node->Index * 13 + i * (Node->Index % 5 + 3)) % 11);
    return readings;
}

QString nameOf(PLazyNode Node) { return QStringLiteral("Meter %1").arg(Node->Index + 1); }

void drawName(const TLTPaintInfo &Info, bool Selected)
{
    platform::TCanvas &canvas = *Info.Canvas;
    // Highlight text colour only when the caller passes Selected, which makeDrawTree sets for a
    // selected node in a focused tree.
    canvas.Font().setColor(Selected ? platform::clHighlightText : platform::clWindowText);
    platform::TRect r = Info.ContentRect;
    const int middle = (r.Top + r.Bottom) / 2;
    // A 10-pixel square tag centred on the row's middle, 2 pixels in from the left; the name then
    // starts 16 pixels in, the same 16 that OnGetNodeWidth adds for auto-fit.
    canvas.FillColor({r.Left + 2, middle - 5, r.Left + 12, middle + 5}, tagColours[Info.Node->Index % 4]);
    r.Left += 16;
    // Transparent mode keeps DrawText from filling the background behind the name.
    canvas.SetBkMode(platform::TRANSPARENT);
    canvas.DrawText(nameOf(Info.Node), r, platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE);
}

void drawSignal(const TLTPaintInfo &Info)
{
    platform::TCanvas &canvas = *Info.Canvas;
    const platform::TRect r = Info.ContentRect;
    // The grey track is inset 2 pixels on the left, 4 on the right and 4 at top and bottom; the
    // coloured part covers level percent of its width, e.g. 51 pixels of a 100-pixel track.
    const platform::TRect bar{r.Left + 2, r.Top + 4, r.Right - 4, r.Bottom - 4};
    canvas.FillColor(bar, 0xE0E0E0);
    const int level = signalOf(Info.Node);
    // Levels below 40, from 40 to 69, and 70 or more each get their own colour.
    const platform::TColor colour = level < 40 ? 0x2828D0 : level < 70 ? 0x20A0E0 : 0x30A030;
    canvas.FillColor({bar.Left, bar.Top, bar.Left + bar.Width() * level / 100, bar.Bottom}, colour);
}

void drawReadings(const TLTPaintInfo &Info)
{
    platform::TCanvas &canvas = *Info.Canvas;
    const platform::TRect r = Info.ContentRect;
    const std::array<int, 8> readings = readingsOf(Info.Node);
    std::array<platform::TPoint, 8> points{};
    // Eight points span the width less 8 pixels in seven gaps: a 120-pixel cell gives step 16, x
    // from Left+4 to Left+116. The max keeps the step at least 1 in very narrow cells.
    const int step = std::max(1, (r.Width() - 8) / int(readings.size() - 1));
    for (std::size_t i = 0; i < readings.size(); ++i)
        points[i] = {r.Left + 4 + int(i) * step, r.Bottom - 3 - readings[i] * (r.Height() - 6) / 10};
    canvas.Pen().setColor(0x8C5014);
    canvas.Polyline(points);
}

} // namespace

std::unique_ptr<TLazyDrawTree> makeDrawTree()
{
    auto tree = std::make_unique<TLazyDrawTree>();
    tree->setWindowTitle(QStringLiteral("Lazy draw tree"));
    tree->resize(420, 300);
    TLTHeader &header = *tree->Header();
    // Each pair is a caption and a starting width, added in order, so indexes 0, 1 and 2 match the
    // switch in OnDrawNode.
    for (const auto &[caption, width] : {std::pair{"Meter", 150}, {"Signal", 110}, {"Readings", 120}}) {
        TLazyTreeColumn &column = header.Columns().Add();
        column.SetText(QString::fromLatin1(caption));
        column.SetWidth(width);
    }
    header.SetOptions(header.Options() + TLTHeaderOption::hoVisible + TLTHeaderOption::hoDblClickResize);
    tree->TreeOptions().SetSelectionOptions(tree->TreeOptions().SelectionOptions()
                                            + TLTSelectionOption::toFullRowSelect);
    tree->SetShowHint(true);
    tree->SetHintMode(TLTHintMode::hmHint);
    // The handlers capture a raw pointer because they are stored in the tree itself, while the
    // unique_ptr is moved to the caller on return.
    TLazyDrawTree *self = tree.get();
    tree->OnDrawNode = [self](TreeSender, const TLTPaintInfo &Info) {
        switch (Info.Column) {
        case 1:
            drawSignal(Info);
            break;
        case 2:
            drawReadings(Info);
            break;
        default:
            // Column 0 and any index other than 1 and 2 draw the name.
            drawName(Info, self->Selected(Info.Node) && self->hasFocus());
        }
    };
    // Auto-fit (a double click on a column's edge) asks how wide each cell draws.
    tree->OnGetNodeWidth = [self](TreeSender, platform::TCanvas *Canvas, PLazyNode Node, TColumnIndex Column,
                                  int &Width) {
        // Column 0 repeats drawName's layout: 16 pixels of tag, the text, and the tree's text
        // margin on both sides. Other columns report a fixed 100.
        if (Column <= 0)
            Width = 16 + Canvas->TextWidth(nameOf(Node)) + 2 * self->TextMargin();
        else
            Width = 100;
    };
    tree->OnGetCellContentMargin = [](TreeSender, platform::TCanvas *, PLazyNode, TColumnIndex,
                                      TLTCellContentMarginType, QPoint &Margin) { Margin = QPoint(4, 2); };
    // The hint is drawn as well: the signal as a number on a coloured band.
    tree->OnGetHintSize = [](TreeSender, PLazyNode, TColumnIndex, QRect &R) { R = QRect(0, 0, 150, 22); };
    tree->OnDrawHint = [](TreeSender, TCanvasPtr Canvas, PLazyNode Node, QRect R, TColumnIndex) {
        // QRect's right() and bottom() name the last pixel inside it, hence the +1 on both.
        Canvas->FillColor({R.left(), R.top(), R.right() + 1, R.bottom() + 1}, 0xF0E8D8);
        platform::TRect text{R.left() + 6, R.top(), R.right(), R.bottom() + 1};
        Canvas->SetBkMode(platform::TRANSPARENT);
        Canvas->DrawText(QStringLiteral("%1: signal %2 %").arg(nameOf(Node)).arg(signalOf(Node)), text,
                         platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE);
    };
    // Thirty root nodes; the first one is focused and selected, so the tree opens with a
    // highlighted row.
    tree->SetRootNodeCount(30);
    tree->SetFocusedNode(tree->GetFirst());
    tree->SetSelected(tree->GetFirst(), true);
    return tree;
}
