// The grid as a form designer shows it: a "Quick config" box in the
// bottom-right corner with two check boxes and a look menu, and the real
// column numbers in the header row. There is no designer here; tests set
// the design state.
#include "controls/base/paint/BitmapDrawing.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/view/state/EditExtrasState.h"

#include <QMenu>

namespace controls {

namespace {

// Width of the quick config box in pixels; the box, its hit test and the strip that
// GridDesignHitTest repaints are all measured leftwards from the client's right edge by this
// amount.
constexpr int kBoxWidth = 150;

// L is the line height of the helper font; box spans the bottom-right corner, four lines plus 18
// pixels tall.
struct TDesignBox {
    int L = 0; // the height of "gh"
    platform::TRect box;
};

// Both painting and DesignHelperArea set this font before measuring, so the text widths used for
// hit testing match what is drawn; underline marks the line under the mouse.
void helperFont(platform::TCanvas &c, bool underline)
{
    c.Font().setName(QStringLiteral("Tahoma"));
    c.Font().setSize(8);
    c.Font().setColor(platform::RGB(0, 0, 128));
    platform::FontStyle style;
    style.underline = underline;
    c.Font().setStyle(style);
}

// Leaves the canvas with the underlined helper font, so the caption drawn right after the box uses
// it.
TDesignBox designBox(platform::TCanvas &c, int clientWidth, int clientHeight)
{
    helperFont(c, true);
    TDesignBox b;
    b.L = c.TextHeight(QStringLiteral("gh"));
    // With a line height of 13 the box is 4*13+18 = 70 pixels tall and 150 wide, e.g. top 230 on a
    // 300-pixel-high client.
    b.box = platform::Rect(clientWidth - kBoxWidth, clientHeight - 4 * b.L - 18, clientWidth, clientHeight);
    return b;
}

// The look menu's items: command id = the look's ordinal + 1.
const std::vector<std::pair<int, QString>> &lookMenuItems()
{
    // The list order is the menu order, not the id order; built once on first use.
    static const std::vector<std::pair<int, QString>> items{
        {1, QStringLiteral("Standard")},   {2, QStringLiteral("Soft")},          {3, QStringLiteral("Classic")},
        {4, QStringLiteral("Fenlo")},      {6, QStringLiteral("ListView")},      {9, QStringLiteral("Office 2007")},
        {5, QStringLiteral("Windows XP")}, {7, QStringLiteral("Windows Vista")}, {8, QStringLiteral("Windows 7")},
    };
    return items;
}

// Runs the menu modally at a global point; each action carries its id, only the id equal to
// checked is ticked, and a dismissed menu yields 0.
int runLookMenu(QWidget *parent, const std::vector<std::pair<int, QString>> &items, int checked, QPoint at)
{
    QMenu menu(parent);
    for (const auto &[id, caption] : items) {
        QAction *action = menu.addAction(caption);
        action->setData(id);
        action->setCheckable(true);
        action->setChecked(id == checked);
    }
    const QAction *chosen = menu.exec(at);
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

} // namespace

// Does not create the extras state: a grid without it reads as not designing.
bool TExStringGrid::IsDesigning() const { return m_editExtras && m_editExtras->designing; }

void TExStringGrid::setDesigning(bool Value)
{
    editExtras().designing = Value;
    if (Value)
        HideFocusWindow();
    update();
}

// A grid without extras state reads as showing the helper, unlike IsDesigning.
bool TExStringGrid::ShowDesignHelper() const { return !m_editExtras || m_editExtras->showDesignHelper; }

void TExStringGrid::setShowDesignHelper(bool Value)
{
    // An unchanged value returns early, so no repaint happens.
    if (ShowDesignHelper() == Value)
        return;
    editExtras().showDesignHelper = Value;
    update();
}

bool TExStringGrid::ShowColNrs() const { return !m_editExtras || m_editExtras->showColNrs; }

int TExStringGrid::DesignHelperArea(int X, int Y)
{
    platform::TCanvas &c = Canvas();
    helperFont(c, false);
    const int gh = c.TextHeight(QStringLiteral("gh"));
    const int L = gh + 2;
    const int B = 4 * gh + 18;
    const int R = ClientWidth();
    const int Bt = ClientHeight();
    // Tested first, so the close box wins over the caption line it sits on.
    if (X > R - 16 && Y > Bt - B && Y < Bt - B + 16)
        return 4;
    // Line n is L pixels tall, 4 below the box top; X runs from the box's left edge to the end of
    // the text starting at left, so a click on the check box counts too.
    const auto line = [&](int n, const QString &text, int left) {
        return X > R - kBoxWidth && X < left + c.TextWidth(text) && Y > Bt + n * L - B + 4
               && Y < Bt + (n + 1) * L - B + 4;
    };
    if (line(1, QStringLiteral("Allow edit"), R - 132))
        return 1;
    if (line(2, QStringLiteral("Column numbers"), R - 132))
        return 2;
    // Its width follows the current look's name.
    if (line(3, QStringLiteral("Set look: ") + GridLookDisplayName(Look()), R - kBoxWidth))
        return 3;
    return -1;
}

bool TExStringGrid::GridDesignHitTest(int X, int Y)
{
    if (!IsDesigning() || !ShowDesignHelper())
        return false;
    auto &ex = editExtras();
    const int area = DesignHelperArea(X, Y);
    // Only a change of area repaints the box strip, so the underline moves without repainting on
    // every mouse move.
    if (area != ex.lastDesignChoice) {
        update(ClientWidth() - kBoxWidth, ClientHeight() - 70, kBoxWidth, 70);
        ex.lastDesignChoice = area;
    }
    // The close box counts as a live part as well as the three lines.
    return area >= 1 && area <= 4;
}

void TExStringGrid::PaintDesignHelper(platform::TCanvas &ACanvas)
{
    if (!IsDesigning())
        return;
    // SaveDC/RestoreDC bracket the font, brush and pen changes made below.
    const int saved = ACanvas.SaveDC();
    if (ShowColNrs()) {
        // Each header cell of row 0 names its real column.
        ACanvas.Font().setName(QString());
        ACanvas.Font().setSize(8);
        ACanvas.Font().setColor(platform::RGB(128, 128, 128));
        ACanvas.Font().setStyle({});
        ACanvas.Brush().setStyle(platform::TBrushStyle::bsClear);
        // The RowCount check makes a grid without rows draw no numbers.
        for (int col = 0; col < ColCount() && RowCount() > 0; ++col) {
            const platform::TRect r = CellRect(col, 0);
            // A cell with no width has no room for a number.
            if (r.Right <= r.Left)
                continue;
            const QString nr = QString::number(RealColIndex(col));
            // Right-aligned 2 pixels in from the cell's right edge and bottom-aligned.
            ACanvas.TextOut(r.Right - 2 - ACanvas.TextWidth(nr), r.Bottom - ACanvas.TextHeight(nr), nr);
        }
    }
    if (ShowDesignHelper()) {
        const TDesignBox b = designBox(ACanvas, ClientWidth(), ClientHeight());
        const int L = b.L;
        const platform::TRect &B = b.box;
        ACanvas.Brush().setStyle(platform::TBrushStyle::bsSolid);
        ACanvas.Brush().setColor(platform::clInfoBk);
        ACanvas.Pen().setColor(platform::RGB(128, 128, 128));
        ACanvas.Rectangle(B);
        ACanvas.Brush().setStyle(platform::TBrushStyle::bsClear);
        ACanvas.TextOut(B.Left + 4, B.Top + 4, QStringLiteral("Quick config [v") + Version() + u']');
        // The close box, its corners the box's own colour.
        DrawResourceBitmap(ACanvas, platform::clInfoBk,
                           platform::Rect(B.Right - 16, B.Top + 2, B.Right - 2, B.Top + 16),
                           QStringLiteral("ESGCLOSE"));

        const QPoint mouse = mapFromGlobal(QCursor::pos());
        // The hot line comes from the live cursor, so the underline matches the repaint
        // GridDesignHitTest asks for.
        const int hot = DesignHelperArea(mouse.x(), mouse.y());
        RenderCheckGlyph(ACanvas, platform::Rect(B.Left + 4, B.Top + L + 4, B.Left + 20, B.Top + L + 20),
                         Options().testFlag(goEditing), 0, false, csClassic, false, true);
        helperFont(ACanvas, hot == 1);
        ACanvas.Brush().setStyle(platform::TBrushStyle::bsClear);
        ACanvas.TextOut(B.Left + 22, B.Top + L + 6, QStringLiteral("Allow edit"));
        RenderCheckGlyph(ACanvas, platform::Rect(B.Left + 4, B.Top + 2 * L + 6, B.Left + 20, B.Top + 2 * L + 22),
                         ShowColNrs(), 0, false, csClassic, false, true);
        helperFont(ACanvas, hot == 2);
        ACanvas.Brush().setStyle(platform::TBrushStyle::bsClear);
        ACanvas.TextOut(B.Left + 22, B.Top + 2 * L + 8, QStringLiteral("Column numbers"));
        helperFont(ACanvas, hot == 3);
        ACanvas.TextOut(B.Left + 4, B.Top + 3 * L + 10, QStringLiteral("Set look: ") + GridLookDisplayName(Look()));
    }
    ACanvas.RestoreDC(saved);
}

void TExStringGrid::DesignHelperPopup(int X, int Y)
{
    auto &ex = editExtras();
    const int area = DesignHelperArea(X, Y);
    switch (area) {
    case 1:
        // XOR flips goEditing alone, leaving the other options as they were.
        setOptions(Options() ^ TGridOptions(goEditing));
        break;
    case 2:
        ex.showColNrs = !ex.showColNrs;
        update();
        break;
    case 3: {
        // Plus one to match the menu's ids, so the current look is the ticked item.
        const int checked = static_cast<int>(Look()) + 1;
        const QPoint at = mapToGlobal(QPoint(X, Y));
        // A DesignMenuHook, when set, answers instead of a real menu with the same items, checked
        // id and point.
        const int chosen = DesignMenuHook ? DesignMenuHook(lookMenuItems(), checked, at)
                                          : runLookMenu(this, lookMenuItems(), checked, at);
        // Zero means the menu was dismissed; otherwise id 9 gives look ordinal 8.
        if (chosen > 0)
            setLook(static_cast<TGridLook>(chosen - 1));
        break;
    }
    case 4:
        setShowDesignHelper(false);
        break;
    default:
        break;
    }
    // The close box (4) is left out of the nudge.
    if (area >= 1 && area <= 3) {
        // The form that holds the grid is nudged, so that a designer notices.
        if (QWidget *form = window(); form != nullptr && form != this) {
            // Shrinking by one then growing by one leaves the form at its old size but makes it
            // see two resizes.
            form->resize(form->width() - 1, form->height());
            form->resize(form->width() + 1, form->height());
        }
    }
}

} // namespace controls
