// The expand button images and the line pattern, made once and whenever a
// setting they show changes, and the button drawn from them: hot and
// selected-hot when the mouse is over the button.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/TreePaintState.h"

#include "platform/draw/Resources.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vtree {

namespace {

// Makes a transparent premultiplied image of Size, with each side at least one pixel, so a zero or
// negative size still gives a usable image; for example QSize(0, 9) gives a 1×9 image.
QImage clearedButton(QSize Size)
{
    QImage image(std::max(Size.width(), 1), std::max(Size.height(), 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

// The deleter a TTreePart uses to free the paint state it holds.
void TTreePartDeleter::operator()(TTreePaintState *Part) const { delete Part; }

// Each call hands out a new, default-built paint state that the returned part owns.
TTreePart<TTreePaintState> TBaseLazyTreeWidget::newPaintState()
{
    return TTreePart<TTreePaintState>(new TTreePaintState);
}

// Read-only access to the images that BuildButtonBitmaps last built.
const TButtonBitmaps &TBaseLazyTreeWidget::ButtonBitmaps() const { return m_paintState->Buttons; }

// NeedButtons rebuilds the six button images and NeedLines rebuilds the eight-row line pattern;
// either can be done alone. A handler is asked first, then themed drawing, and only then does the
// tree draw the faces itself.
void TBaseLazyTreeWidget::BuildButtonBitmaps(bool NeedButtons, bool NeedLines)
{
    TButtonBitmaps &b = m_paintState->Buttons;
    // The theme's button size wins; without one, the images are ButtonSize pixels square.
    QSize size = themedButtonSize().value_or(QSize(ButtonSize, ButtonSize));
    if (NeedButtons) {
        // All six images are reset first, so a handler gets blank images of the final size, and
        // any face the later steps leave untouched stays transparent.
        QImage *all[] = {&b.Plus, &b.HotPlus, &b.SelectedHotPlus, &b.Minus, &b.HotMinus, &b.SelectedHotMinus};
        for (QImage *image : all)
            *image = clearedButton(size);
        if (OnPrepareButtonBitmaps) {
            OnPrepareButtonBitmaps(this, &b.Plus, &b.HotPlus, &b.SelectedHotPlus, &b.Minus, &b.HotMinus,
                                   &b.SelectedHotMinus, size);
            // Every image takes the size the handler settled on.
            for (QImage *image : all)
                if (image->size() != size)
                    *image = image->isNull() ? clearedButton(size)
                                             : image->copy(0, 0, std::max(size.width(), 1), std::max(size.height(), 1));
        } else if (!UsesThemes() || !drawThemedButtons(b)) {
            // Only Plus and Minus are drawn here; the hot variants are copied from them once both
            // exist.
            for (const bool plus : {false, true}) {
                QImage &face = plus ? b.Plus : b.Minus;
                // Shaded rectangle buttons come from resource images with mapped colours,
                // converted to the premultiplied format the drawn faces use; their size comes from
                // the resource, not from size.
                if (ButtonFillMode() == TLTButtonFillMode::fmShaded && ButtonStyle() == TLTButtonStyle::bsRectangle) {
                    face =
                        platform::loadResourceImage(QString::fromLatin1(plus ? "LT_XPBUTTONPLUS" : "LT_XPBUTTONMINUS"),
                                                    platform::TResourceColors::Mapped)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
                } else {
                    // Every other style is painted onto the cleared face at size.
                    platform::TCanvas canvas(&face);
                    const int w = face.width();
                    if (ButtonStyle() == TLTButtonStyle::bsTriangle) {
                        canvas.Pen().setColor(platform::clBlack);
                        canvas.Brush().setColor(platform::clBlack);
                        // The triangles use fixed points inside a nine-pixel box, whatever size
                        // is: the open (minus) one points down and the closed (plus) one points
                        // right.
                        const platform::TPoint open[] = {{0, 2}, {8, 2}, {4, 6}};
                        const platform::TPoint closed[] = {{2, 0}, {6, 4}, {2, 8}};
                        canvas.Polygon(plus ? std::span<const platform::TPoint>(closed)
                                            : std::span<const platform::TPoint>(open));
                    } else {
                        // The frame is drawn in the tree's line colour and filled according to the
                        // fill mode: no fill, the window colour, or the tree's background.
                        canvas.Pen().setColor(treeLineInk());
                        if (ButtonFillMode() == TLTButtonFillMode::fmTransparent)
                            canvas.Brush().setStyle(platform::TBrushStyle::bsClear);
                        else
                            canvas.Brush().setColor(ButtonFillMode() == TLTButtonFillMode::fmWindowColor
                                                        ? platform::clWindow
                                                        : BackGroundColor());
                        canvas.Rectangle(0, 0, w, face.height());
                        canvas.Pen().setColor(NodeFontColor());
                        // Both strokes use the width for both axes, so the sign sits on a square
                        // face; for example, w = 9 gives a bar from (2,4) to (7,4) and, for plus,
                        // a stem from (4,2) to (4,7).
                        canvas.MoveTo(2, w / 2);
                        canvas.LineTo(w - 2, w / 2);
                        if (plus) {
                            canvas.MoveTo(w / 2, 2);
                            canvas.LineTo(w / 2, w - 2);
                        }
                    }
                }
            }
            // Resources and the tree's own drawing have no separate hot looks, so the hot and
            // selected-hot faces share the plain ones.
            b.HotPlus = b.SelectedHotPlus = b.Plus;
            b.HotMinus = b.SelectedHotMinus = b.Minus;
        }
    }
    if (NeedLines) {
        // Eight rows of sixteen bits, a row's eight pixels in its low byte:
        // the form a line style handler reads, writes in place or hands
        // back as its own.
        std::array<std::uint16_t, 8> rows{};
        // Solid lines keep every row zero; every other style starts from rows that alternate
        // between 0x55 and 0xAA, so each row is the one above shifted by a pixel.
        if (LineStyle() != TLTLineStyle::lsSolid)
            for (std::size_t i = 0; i < rows.size(); ++i)
                rows[i] = i % 2 == 0 ? 0x55 : 0xAA;
        if (LineStyle() == TLTLineStyle::lsCustomStyle) {
            void *bits = rows.data();
            // The handler gets a pointer to the preset rows. It may change them in place, or point
            // to eight rows of its own, which are then copied; if it sets the pointer to null, the
            // preset rows are kept.
            QueryLineStyle(bits);
            if (bits && bits != rows.data())
                std::memcpy(rows.data(), bits, sizeof rows);
        }
        // Only the low byte of each row becomes the row of the 8×8 pattern.
        for (std::size_t i = 0; i < rows.size(); ++i)
            m_paintState->LinePattern[i] = std::uint8_t(rows[i] & 0xFF);
    }
}

// Returns the pattern built by the last BuildButtonBitmaps call that asked for lines.
platform::TPattern8 TBaseLazyTreeWidget::linePattern() { return m_paintState->LinePattern; }

void TBaseLazyTreeWidget::DrawExpandButton(TLTPaintInfo &PaintInfo)
{
    const TButtonBitmaps &b = m_paintState->Buttons;
    PLazyNode node = PaintInfo.Node;
    // A node counts as hot only when it is the hot node and the mouse is over its button, not
    // merely over its row.
    const bool hot = node == HotNode() && HotNodeButtonHit();
    const bool selectedHot = hot && Selected(node);
    // Expanded nodes show a minus face and collapsed ones a plus face, each in its selected-hot,
    // hot or plain look.
    const QImage &face = GetExpanded(node) ? (selectedHot ? b.SelectedHotMinus
                                              : hot       ? b.HotMinus
                                                          : b.Minus)
                                           : (selectedHot ? b.SelectedHotPlus
                                              : hot       ? b.HotPlus
                                                          : b.Plus);
    // In right-to-left columns ButtonX counts from the cell's right edge, so the face's width is
    // subtracted too; for example, Right 200, ButtonX 10 and width 9 give left 181.
    const int left = readsRightToLeft(PaintInfo.Column) ? PaintInfo.CellRect.Right - PaintInfo.ButtonX - face.width()
                                                        : PaintInfo.CellRect.Left + PaintInfo.ButtonX;
    const int top = PaintInfo.CellRect.Top + PaintInfo.ButtonY;
    PaintInfo.Canvas->DrawImage(left, top, face);
}

} // namespace vtree
