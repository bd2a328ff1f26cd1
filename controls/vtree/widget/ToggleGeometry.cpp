/*
 * Plans and runs the scrolling shown while a node expands or collapses. A plan function turns a
 * TToggleGeometry into one or two areas of the client, each with a direction and an amount.
 * prepareToggleSteps then puts the larger mover first and sets the second's scale.
 * AnimateToggleStep is called once per step on a picture of the client area. It moves area 1 by
 * the step size and area 2 by its scaled share, carrying the rounding remainder between calls in
 * Data.Carry. Step 0 also paints the strips the moves uncover.
 */
#include "controls/vtree/widget/ToggleGeometry.h"

#include "platform/draw/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace vtree {

namespace {

using enum TToggleDirection;

// Takes exclusive right and bottom edges: edges(0, 0, 10, 5) is a 10 by 5 QRect, and Right == Left
// gives an empty one.
QRect edges(int Left, int Top, int Right, int Bottom)
{
    return QRect(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1));
}

void setArea1(ToggleScrollData &Data, QRect R, TToggleDirection Direction, int Amount)
{
    Data.ScrollRect1 = R;
    Data.Direction1 = Direction;
    Data.Amount1 = Amount;
}

void setArea2(ToggleScrollData &Data, QRect R, TToggleDirection Direction, int Amount)
{
    Data.ScrollRect2 = R;
    Data.Direction2 = Direction;
    Data.Amount2 = Amount;
}

// Moves the rows of A (clipped to the frame) by Dy, as the platform scrolls
// a window's pixels: rows moved out of A are lost, the rows they leave keep
// what they showed.
void scrollRows(QImage &Frame, QRect A, int Dy)
{
    // A shift as large as the clipped area would move every row out of it, so nothing is copied.
    A &= Frame.rect();
    if (A.isEmpty() || Dy == 0 || std::abs(Dy) >= A.height())
        return;
    const std::size_t bytes = std::size_t(A.width()) * 4;
    const int rows = A.height() - std::abs(Dy);
    // The frame's lines once: each scanLine() call checks again whether the
    // image must be detached.
    uchar *const bits = Frame.bits();
    const std::size_t stride = std::size_t(Frame.bytesPerLine());
    const auto row = [&](int y) { return bits + std::size_t(y) * stride + std::size_t(A.left()) * 4; };
    // When the area spans whole lines, its rows are contiguous and one memmove, which allows
    // overlap, moves them all.
    if (bytes == stride) { // whole lines: one block
        std::memmove(row(A.top() + std::max(0, Dy)), row(A.top() + std::max(0, -Dy)), bytes * std::size_t(rows));
        return;
    }
    // Copy order keeps each source row intact until it is read. Moving up copies from the top
    // down, so with Dy -2 row i takes row i + 2. Moving down copies from the bottom up.
    if (Dy < 0) {
        for (int i = 0; i < rows; ++i)
            std::memmove(row(A.top() + i), row(A.top() + i - Dy), bytes);
    } else {
        for (int i = rows - 1; i >= 0; --i)
            std::memmove(row(A.top() + i + Dy), row(A.top() + i), bytes);
    }
}

// Scrolls the pixels of A by N rows; on the first step the strip left
// behind (one row more than N) takes the background.
void moveArea(QImage &Frame, const QRect &A, TToggleDirection Direction, int N, bool FillStrip,
              const ToggleScrollData &Data)
{
    if (Direction == None || N <= 0 || A.isEmpty())
        return;
    scrollRows(Frame, A, Direction == Up ? -N : N);
    if (!FillStrip)
        return;
    // The strip is N + 1 rows at the edge the content leaves. For A spanning rows 100 to 199 and N
    // = 5, moving up fills rows 194 to 199.
    const QRect strip = Direction == Up ? edges(A.left(), A.bottom() + 1 - N - 1, A.right() + 1, A.bottom() + 1)
                                        : edges(A.left(), A.top(), A.right() + 1, A.top() + N + 1);
    platform::TCanvas canvas(&Frame);
    const auto fill = [&canvas](const QRect &R, platform::TColor Color) {
        if (!R.isEmpty())
            canvas.FillColor({R.left(), R.top(), R.right() + 1, R.bottom() + 1}, Color);
    };
    // The background is painted first; each piece then repaints its own x range inside the strip.
    fill(strip & Frame.rect(), Data.Background);
    for (const ToggleScrollData::Piece &piece : Data.Pieces)
        fill(strip & Frame.rect() & edges(piece.Left, strip.top(), piece.Right, strip.bottom() + 1), piece.Color);
}

} // namespace

// Only area 1 is used, and Direction2 is reset in case the plan is reused. False when the area
// starts at or below the client's bottom or the amount is not positive.
bool planCollapseAnimation(const TToggleGeometry &G, ToggleScrollData &Data)
{
    const int CH = G.ClientHeight;
    const int D = G.HeightChange;
    Data.Direction2 = None;
    if (G.ChildrenAbove) {
        if (G.Top >= CH)
            return false;
        if (G.Advanced && G.TotalHeight - G.NodeHeight + G.OffsetY > 0)
            setArea1(Data, edges(G.Left, std::max(G.Top + D, 0), G.Right, CH), Up, G.OffsetY - D);
        else
            setArea1(Data, edges(G.Left, 0, G.Right, G.Top), Down, std::min(G.TotalHeight - G.NodeHeight, G.Top + 1));
    } else if (G.Advanced && G.OffsetY != 0 && CH < G.RangeY && CH > G.RangeY + G.OffsetY + D) {
        // The content would end above the window's bottom: everything above
        // the node's row comes down.
        setArea1(Data, edges(G.Left, 0, G.Right, std::min(G.Top + G.NodeHeight, CH)), Down,
                 std::min(CH - G.RangeY - G.OffsetY - D, -G.OffsetY));
    } else {
        // Rows below the node's row move up by the children's height, capped at the rows left
        // below. With TotalHeight 100, NodeHeight 20, Top 40 and ClientHeight 300, rows 60 to 299
        // move up by 80.
        setArea1(Data, edges(G.Left, G.Top + G.NodeHeight, G.Right, CH), Up,
                 std::min(G.TotalHeight - G.NodeHeight, CH - (G.Top + G.NodeHeight) + 1));
    }
    return Data.ScrollRect1.top() < CH && Data.Amount1 > 0;
}

bool planExpandAnimation(const TToggleGeometry &G, ToggleScrollData &Data)
{
    const int CH = G.ClientHeight;
    const int D = G.HeightChange;
    const int T = G.Top;
    const int NH = G.NodeHeight;
    if (T >= CH)
        return false;
    // fits means the node's row and its new children together fit in the client.
    const bool fits = NH + D <= CH;
    Data.Direction2 = None;
    if (G.ChildrenAbove) {
        const bool A = fits && G.RangeY >= CH;
        const bool Bf = T - D >= 0;
        const bool Cf = CH >= G.Bottom;
        if (!G.Advanced || (A && ((Cf && Bf) || !G.AutoScrollOnExpand))) {
            setArea1(Data, edges(G.Left, 0, G.Right, T), Up, std::min(T, D));
        } else if (!G.AutoScrollOnExpand) {
            const int over = G.RangeY + D - CH;
            setArea1(Data, edges(G.Left, T, G.Right, CH), Down, D - G.OffsetY - std::max(over, 0));
            if (over > 0)
                setArea2(Data, edges(G.Left, 0, G.Right, T), Up, std::min(over, T));
        } else {
            setArea1(Data, edges(G.Left, T, G.Right, CH), Down, 0);
            setArea2(Data, edges(G.Left, 0, G.Right, T), Up, 0);
            // Three cases set area 1's amount. When the grown content still fits in the client,
            // only area 1 moves, by the whole change, and area 2 is dropped.
            if (fits && Cf && CH < G.RangeY + D)
                Data.Amount1 = T > D ? CH - G.RangeY : std::abs(T - D);
            else if (CH >= G.RangeY + D) {
                Data.Amount1 = D;
                Data.Direction2 = None;
            } else
                Data.Amount1 = CH - T - NH;
            if (Data.Direction2 != None) {
                if (Data.Amount1 > 0)
                    Data.Amount2 = std::min(D - Data.Amount1, T);
                else {
                    Data.Direction1 = None;
                    Data.Amount2 = std::min(CH, D);
                }
            }
        }
    } else {
        const bool A = fits;
        const bool Bf = CH >= G.Bottom + D;
        if (G.Advanced && G.AutoScrollOnExpand && !(A && Bf) && T > 0) {
            setArea1(Data, edges(G.Left, 0, G.Right, T + NH + 1), Up, std::min(D - (CH - (T + NH + 1)), T + 1));
            setArea2(Data, edges(G.Left, T + NH + 1, G.Right, CH), Down, CH - (T + NH + 1));
        } else {
            // Rows below the node's row move down by the change, capped at the rows left: with
            // ClientHeight 300, Top 40, NodeHeight 20 and a change of 100, rows 60 to 299 move
            // down by 100.
            setArea1(Data, edges(G.Left, T + NH, G.Right, CH), Down, std::min(CH - (T + NH), D));
        }
    }
    // When area 1 is dropped, the test looks at area 2's rectangle instead.
    const QRect &first = Data.Direction1 != None ? Data.ScrollRect1 : Data.ScrollRect2;
    return first.top() <= CH && (Data.Amount1 > 0 || Data.Amount2 > 0);
}

int prepareToggleSteps(ToggleScrollData &Data)
{
    const bool both = Data.Direction1 != None && Data.Direction2 != None;
    // The larger mover goes first, so Scale = Amount2 / Amount1 never exceeds 1. Amounts 30 and 90
    // are swapped, which gives a scale of 1/3 and a return of 90.
    if (both && Data.Amount1 < Data.Amount2) {
        std::swap(Data.ScrollRect1, Data.ScrollRect2);
        std::swap(Data.Direction1, Data.Direction2);
        std::swap(Data.Amount1, Data.Amount2);
    }
    if (both) {
        // Both amounts 0 give no scale: nothing to animate.
        if (Data.Amount1 == 0)
            return 0;
        Data.Scale = double(Data.Amount2) / double(Data.Amount1);
        Data.Carry = 0;
    }
    return std::max(Data.Direction1 != None ? Data.Amount1 : Data.Amount2, 0);
}

bool AnimateToggleStep(int Step, int StepSize, ToggleScrollData &Data, QImage &Frame)
{
    if (StepSize <= 0)
        return true;
    // Rows are moved as 32-bit pixels.
    if (Frame.depth() != 32)
        Frame = Frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int move2 = 0;
    const bool first = Step == 0;
    if (Data.Direction1 != None) {
        moveArea(Frame, Data.ScrollRect1, Data.Direction1, StepSize, first, Data);
        if (Data.Direction2 != None && Data.Scale > 0) {
            // Rounded half to even, the remainder carried to the next step.
            move2 = int(std::nearbyint((StepSize + Data.Carry) * Data.Scale));
            Data.Carry = StepSize * Data.Scale + Data.Carry - move2;
        }
    } else
        move2 = StepSize;
    if (Data.Direction2 != None)
        moveArea(Frame, Data.ScrollRect2, Data.Direction2, move2, first, Data);
    return true;
}

} // namespace vtree
