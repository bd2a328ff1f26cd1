/*
 * Shows a picture that follows the mouse during a drag. PrepareDrag builds the picture and a
 * fading alpha mask, ShowDragImage grabs the screen under it and blends the picture onto that,
 * DragTo moves it, and EndDrag drops it all. The blend result is shown in a top-level window that
 * takes neither input nor drops, and the grabbed background is reused where the old and new places
 * overlap. FStates gates each step: the picture is visible only while it is in a drag, prepared,
 * not hidden and without system support. DragPixmapImage and BlendOnto give the same picture for
 * others to draw.
 */
#include "controls/vtree/widget/DragImage.h"

#include "controls/vtree/widget/DrawingUtils.h"
#include "platform/draw/ColorMath.h"
#include "platform/ui/Compositing.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace vtree {

namespace {

// The window that shows the picture drawn here: above everything, taking
// neither the mouse nor the focus, so that the drag finds the windows under
// it.
class TDragPictureWindow : public QWidget {
public:
    // The window floats as a frameless tool tip, lets input pass through to what lies below, and
    // never takes the focus.
    TDragPictureWindow()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                               | Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        // paintEvent covers every pixel, so Qt need not clear the window first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Each call replaces the picture and fits the window to it at At; only the first call actually
    // shows the window.
    void show(const QImage &Picture, QPoint At)
    {
        m_picture = Picture;
        setGeometry(QRect(At, Picture.size()));
        if (!isVisible()) {
            QWidget::show();
            // Qt marks a window as taking drops as it shows it.
            platform::takeNoDrops(*this);
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), m_picture);
    }

private:
    QImage m_picture;
};

} // namespace

TLTDragImage::TLTDragImage(QWidget *AOwner) : FOwner(AOwner) {}
// Ending the drag on destruction hides the window and frees the images.
TLTDragImage::~TLTDragImage() { EndDrag(); }

QWidget *TLTDragImage::PictureWindow() const { return m_window.get(); }

bool TLTDragImage::Visible() const
{
    return FStates.contains(TLTDragImageState::disInDrag) && FStates.contains(TLTDragImageState::disPrepared)
           && !FStates.contains(TLTDragImageState::disHidden) && !FStates.contains(TLTDragImageState::disSystemSupport);
}

// Any earlier drag is ended first, so a null image leaves no drag at all. A prepared drag starts
// hidden; ShowDragImage shows it.
void TLTDragImage::PrepareDrag(const QImage &DragImage, QPoint ImagePosition, QPoint HotSpot, bool SystemSupport)
{
    EndDrag();
    if (DragImage.isNull())
        return;
    FLastPosition = HotSpot;
    const QImage source = DragImage.convertToFormat(QImage::Format_RGB32);
    // A non-zero pre-blend bias is applied by blending the source with full weight onto a black
    // picture.
    if (FPreBlendBias != 0) {
        // Blended with full weight onto black: a new picture is all zero.
        FDragImage = QImage(source.size(), QImage::Format_RGB32);
        FDragImage.fill(0u);
        AlphaBlendRect(&source, FDragImage, {0, 0, source.width(), source.height()}, {0, 0},
                       TPixelBlend::pbConstantAlpha, 255, FPreBlendBias);
    } else {
        FDragImage = source;
    }
    // Converted to ARGB so that buildAlphaMask can write the alpha byte.
    FDragImage = FDragImage.convertToFormat(QImage::Format_ARGB32);
    buildAlphaMask(source);
    FImagePosition = ImagePosition;
    FStates = {TLTDragImageState::disHidden, TLTDragImageState::disInDrag, TLTDragImageState::disPrepared};
    if (SystemSupport)
        FStates.include(TLTDragImageState::disSystemSupport);
}

// Fades from the centre outwards; pixels of the key colour vanish.
void TLTDragImage::buildAlphaMask(const QImage &Source)
{
    const int width = Source.width();
    const int height = Source.height();
    const int cx = width / 2;
    const int cy = height / 2;
    const double larger = std::max(width, height);
    // Without a key colour, key stays 0 and is never compared.
    const QRgb key = FColorKey == platform::clNone ? 0 : [this] {
        const platform::TColor rgb = platform::ColorToRGB(FColorKey);
        return qRgb(platform::GetRValue(rgb), platform::GetGValue(rgb), platform::GetBValue(rgb));
    }();
    for (int y = 0; y < height; ++y) {
        const auto *s = reinterpret_cast<const QRgb *>(Source.constScanLine(y));
        auto *t = reinterpret_cast<QRgb *>(FDragImage.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int alpha = 0;
            // Only the colour bytes are compared; the source's alpha is ignored.
            if (FColorKey == platform::clNone || (s[x] & 0xFFFFFFu) != (key & 0xFFFFFFu)) {
                // The distance from the centre is divided by the larger side: the centre gets 255,
                // and a point half the larger side away (d = 0.5) gets exp(-4)·255 ≈ 4.67, rounded
                // to 5.
                const double d = std::hypot(x - cx, y - cy) / larger;
                alpha = platform::roundWith(std::exp(-8 * d) * 255, platform::TRounding::HalfEven);
            }
            t[x] = (t[x] & 0xFFFFFFu) | (QRgb(alpha) << 24);
        }
    }
}

QImage TLTDragImage::grabScreen(const QRect &Screen) const { return GrabScreen(Screen, m_grab); }

// Each blend starts again from the grabbed background, so repeated blends never stack up. The
// window is made the first time it is needed.
void TLTDragImage::BlendToScreen()
{
    FAlphaImage = FBackImage;
    AlphaBlendRect(&FDragImage, FAlphaImage, {0, 0, FDragImage.width(), FDragImage.height()}, {0, 0},
                   usesPixelAlpha() ? TPixelBlend::pbScaledSourceAlpha : TPixelBlend::pbConstantAlpha, FTransparency,
                   FPostBlendBias);
    if (!m_window)
        m_window.reset(new TDragPictureWindow());
    static_cast<TDragPictureWindow &>(*m_window).show(FAlphaImage, FImagePosition);
}

void TLTDragImage::ShowDragImage()
{
    if (!FStates.contains(TLTDragImageState::disHidden) || !FStates.contains(TLTDragImageState::disInDrag)
        || !FStates.contains(TLTDragImageState::disPrepared) || FStates.contains(TLTDragImageState::disSystemSupport))
        return;
    FStates.exclude(TLTDragImageState::disHidden);
    // The screen is grabbed before the window shows anything, so the grab holds only what lies
    // under the picture.
    FBackImage = grabScreen(QRect(FImagePosition, FDragImage.size()));
    BlendToScreen();
}

void TLTDragImage::HideDragImage()
{
    if (!Visible())
        return;
    FStates.include(TLTDragImageState::disHidden);
    if (m_window)
        m_window->hide();
}

bool TLTDragImage::DragTo(QPoint P, bool ForceRepaint)
{
    // The deltas are the old position minus the new, so moving right by 5 gives deltaX = -5 and
    // the picture moves by -deltaX. A move restriction zeroes one axis.
    int deltaX = FLastPosition.x() - P.x();
    int deltaY = FLastPosition.y() - P.y();
    if (FRestriction == TLTDragMoveRestriction::dmrHorizontalOnly)
        deltaY = 0;
    else if (FRestriction == TLTDragMoveRestriction::dmrVerticalOnly)
        deltaX = 0;
    // With no movement and no forced repaint, nothing happens and false is returned. Otherwise the
    // result is true and the position is recorded, even while hidden.
    if (deltaX == 0 && deltaY == 0 && !ForceRepaint)
        return false;
    if (Visible()) {
        const QRect before(FImagePosition, FDragImage.size());
        const QRect after = before.translated(-deltaX, -deltaY);
        // A move at least as large as the picture, such as 40 pixels for a 32-wide picture, shares
        // nothing with the old place, so the whole background is grabbed again.
        if (std::abs(deltaX) >= before.width() || std::abs(deltaY) >= before.height() || ForceRepaint) {
            // Nowhere over its old place, or drawn again on request: all of
            // it is read from the screen, the picture's window taken away
            // first and, on request, the tree drawn at once, so that the
            // screen shows what lies below it now.
            if (ForceRepaint) {
                if (m_window)
                    m_window->hide();
                if (FOwner)
                    FOwner->repaint();
            }
            FBackImage = grabScreen(after);
        } else if (after != before) {
            // What both places share is kept; only the strips the picture
            // moves onto are read, from where it has not been drawn. The
            // region's difference gives the strips ComputeDragMoveRects
            // works out.
            QImage back(after.size(), QImage::Format_RGB32);
            QPainter painter(&back);
            // The kept background is drawn offset by the move; moving 5 to the right drops its
            // left 5 columns, and the 5-column strip on the right is grabbed.
            painter.drawImage(before.topLeft() - after.topLeft(), FBackImage);
            for (const QRect &strip : QRegion(after) - QRegion(before))
                painter.drawImage(strip.topLeft() - after.topLeft(), grabScreen(strip));
            painter.end();
            FBackImage = std::move(back);
        }
        FImagePosition = after.topLeft();
        BlendToScreen();
    }
    FLastPosition = P;
    return true;
}

// Reports whether DragTo would move a visible picture, looking only at the axis the restriction
// allows.
bool TLTDragImage::WillMove(QPoint P) const
{
    if (!Visible())
        return false;
    switch (FRestriction) {
    case TLTDragMoveRestriction::dmrHorizontalOnly:
        return P.x() != FLastPosition.x();
    case TLTDragMoveRestriction::dmrVerticalOnly:
        return P.y() != FLastPosition.y();
    case TLTDragMoveRestriction::dmrNone:
        break;
    }
    return P != FLastPosition;
}

// An empty rectangle is returned while the picture is not visible.
QRect TLTDragImage::GetDragImageRect() const { return Visible() ? QRect(FImagePosition, FDragImage.size()) : QRect(); }

// Only hides the window and clears the drag flags and images; the window object is kept for the
// next drag.
void TLTDragImage::EndDrag()
{
    HideDragImage();
    FStates.exclude(TLTDragImageState::disInDrag);
    FStates.exclude(TLTDragImageState::disPrepared);
    FDragImage = QImage();
    FBackImage = QImage();
    FAlphaImage = QImage();
}

// R is in Painted's coordinates, and PaintedAt puts it on the screen. The part under the picture
// replaces the stored background, so the next blend shows the fresh painting and not stale pixels.
void TLTDragImage::RecaptureBackground(const QImage &Painted, QPoint PaintedAt, const QRect &R, bool ReshowDragImage)
{
    if (!Visible())
        return;
    const QRect under = R.translated(PaintedAt).intersected(QRect(FImagePosition, FBackImage.size()));
    if (under.isEmpty())
        return;
    {
        QPainter painter(&FBackImage);
        painter.drawImage(under.topLeft() - FImagePosition, Painted, under.translated(-PaintedAt));
    }
    if (ReshowDragImage)
        BlendToScreen();
}

// Each pixel's alpha is FTransparency scaled by the mask's alpha when pixel alpha is used (200 and
// 255 give 199), or FTransparency itself otherwise. The colours get the post-blend bias, clamped
// to 0–255.
QImage TLTDragImage::DragPixmapImage() const
{
    if (FDragImage.isNull())
        return {};
    QImage out = FDragImage;
    const bool pixelAlpha = usesPixelAlpha();
    for (int y = 0; y < out.height(); ++y) {
        auto *p = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int alpha = pixelAlpha ? (FTransparency * qAlpha(p[x])) >> 8 : FTransparency;
            auto biased = [this](int c) { return std::clamp(c + FPostBlendBias, 0, 255); };
            p[x] = qRgba(biased(qRed(p[x])), biased(qGreen(p[x])), biased(qBlue(p[x])), alpha);
        }
    }
    return out;
}

// Blends the picture with the same weights and bias as the screen copy, with its top-left corner
// at Target in Background.
void TLTDragImage::BlendOnto(QImage &Background, QPoint Target) const
{
    if (FDragImage.isNull())
        return;
    AlphaBlendRect(&FDragImage, Background, {0, 0, FDragImage.width(), FDragImage.height()}, {Target.x(), Target.y()},
                   usesPixelAlpha() ? TPixelBlend::pbScaledSourceAlpha : TPixelBlend::pbConstantAlpha, FTransparency,
                   FPostBlendBias);
}

} // namespace vtree
