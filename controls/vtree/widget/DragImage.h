#pragma once
// The picture of the dragged nodes, prepared with its alpha (constant, or
// faded towards the edges and keyed out by a colour). Where the window
// system composites, Qt's drag shows it as a translucent pixmap that follows
// the mouse (the system's support). Without a compositor (X11 without a
// compositing manager) such a window shows opaque, so the picture draws
// itself: the screen under it is kept, the picture blended onto that copy,
// and the result shown in a window of its own that follows the mouse; a
// move takes from the screen only the strips it uncovers, and the tree
// repainting under the picture renews the copy from its own painting.
#include "controls/vtree/EnumSet.h"
#include "controls/vtree/widget/DrawingUtils.h"
#include "platform/Color.h"
#include "platform/OwnedObject.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace vtree {

enum class TLTDragMoveRestriction : std::uint8_t { dmrNone, dmrHorizontalOnly, dmrVerticalOnly };
enum class TLTDragImageState : std::uint8_t { disHidden, disInDrag, disPrepared, disSystemSupport };
using TLTDragImageStates = TEnumSet<TLTDragImageState, std::uint8_t>;
// The picture's constant alpha, and a brightness added to it.
using TLTTransparency = std::uint8_t;
using TLTBias = std::int8_t;

class TLTDragImage {
public:
    // AOwner: the owning tree's client window, drawn again at once when the
    // picture is drawn again on request.
    explicit TLTDragImage(QWidget *AOwner = nullptr);
    ~TLTDragImage();
    TLTDragImage(const TLTDragImage &) = delete;
    TLTDragImage &operator=(const TLTDragImage &) = delete;

    platform::TColor ColorKey() const { return FColorKey; }
    void SetColorKey(platform::TColor value) { FColorKey = value; }
    bool Fade() const { return FFade; }
    void SetFade(bool value) { FFade = value; }
    TLTDragMoveRestriction MoveRestriction() const { return FRestriction; }
    void SetMoveRestriction(TLTDragMoveRestriction value) { FRestriction = value; }
    int PostBlendBias() const { return FPostBlendBias; }
    void SetPostBlendBias(int value) { FPostBlendBias = TLTBias(std::clamp(value, -128, 127)); }
    int PreBlendBias() const { return FPreBlendBias; }
    void SetPreBlendBias(int value) { FPreBlendBias = TLTBias(std::clamp(value, -128, 127)); }
    int Transparency() const { return FTransparency; }
    void SetTransparency(int value) { FTransparency = TLTTransparency(std::clamp(value, 0, 255)); }
    TLTDragImageStates States() const { return FStates; }
    // Prepared and in a drag, neither hidden nor drawn by the system.
    bool Visible() const;

    // DragImage at ImagePosition (screen), the mouse at HotSpot (screen).
    // With SystemSupport the drag's own window shows the picture; without
    // it the picture is drawn here.
    void PrepareDrag(const QImage &DragImage, QPoint ImagePosition, QPoint HotSpot, bool SystemSupport = false);
    // The picture drawn here: the screen under it taken, the picture
    // blended onto it and shown.
    void ShowDragImage();
    void HideDragImage();
    // Moves the picture with the mouse; whether anything moved. ForceRepaint
    // draws it again where it is.
    bool DragTo(QPoint P, bool ForceRepaint);
    bool WillMove(QPoint P) const;
    QRect GetDragImageRect() const;
    void EndDrag();
    // What lies under the picture changed: Painted, whose top-left is at
    // PaintedAt on the screen, shows it anew in its part R; the kept copy
    // of the screen takes that part, and with ReshowDragImage the picture
    // is blended again.
    void RecaptureBackground(const QImage &Painted, QPoint PaintedAt, const QRect &R, bool ReshowDragImage);

    // How the screen is read (tests read a picture of their own).
    using TScreenGrab = vtree::TScreenGrab;
    void SetScreenGrab(TScreenGrab Grab) { m_grab = std::move(Grab); }
    // The screen under the picture as kept, the picture blended onto it, and
    // the window showing that (nil until the picture is first drawn here;
    // one a caller deletes is made again when the picture is next drawn).
    const QImage &BackImage() const { return FBackImage; }
    const QImage &AlphaImage() const { return FAlphaImage; }
    QWidget *PictureWindow() const;

    // The picture with its alpha, as the drag shows it, and the mouse's
    // place in it.
    QImage DragPixmapImage() const;
    QPixmap DragPixmap() const { return QPixmap::fromImage(DragPixmapImage()); }
    QPoint HotSpot() const { return FLastPosition - FImagePosition; }
    // The picture blended onto Background with its top-left at Target.
    void BlendOnto(QImage &Background, QPoint Target) const;

private:
    bool usesPixelAlpha() const { return FFade || FColorKey != platform::clNone; }
    void buildAlphaMask(const QImage &Source);
    // The picture blended onto the kept screen, shown at its position.
    void BlendToScreen();
    QImage grabScreen(const QRect &Screen) const;

    QImage FDragImage; // ARGB32: the picture, its alpha the mask
    QImage FBackImage;
    QImage FAlphaImage;
    QPoint FImagePosition;
    QPoint FLastPosition;
    TLTTransparency FTransparency = 128;
    TLTBias FPreBlendBias = 0;
    TLTBias FPostBlendBias = 0;
    bool FFade = false;
    TLTDragMoveRestriction FRestriction = TLTDragMoveRestriction::dmrNone;
    platform::TColor FColorKey = platform::clNone;
    TLTDragImageStates FStates;
    TScreenGrab m_grab;
    QPointer<QWidget> FOwner;
    platform::OwnedObject<QWidget> m_window;
};

} // namespace vtree
