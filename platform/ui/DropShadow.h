#pragma once
// The soft shadow a popup casts to its right and below, drawn by us where
// the window system draws none (X11 without a compositor draws nothing):
// one input-transparent window over the popup's frame grown by the
// shadow's depth, cut by its mask to a strip to the right and one below,
// each showing what the screen showed there darkened towards the popup's
// edge. One window and not a window for each strip: showing and hiding a
// window is most of what the shadow costs an opening. The window is made
// once and shown again with each showing of the popup.
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace platform {

class TDropShadow : public QObject {
public:
    // Follows the window's showing, moving and hiding from now on.
    explicit TDropShadow(QWidget &window);
    ~TDropShadow() override;

    bool Enabled() const { return m_enabled; }
    // Off hides a shown shadow at once.
    void setEnabled(bool enabled);

    // Casts the shadow of the hidden window that is about to show. A window
    // that raises itself as it shows (a popup) then lies above its shadow
    // without being raised again, as it must be when the shadow follows its
    // show event.
    void castBeforeShow();

    static constexpr int Depth = 5;
    // The window that draws the shadow while the popup shows (its mask the
    // two strips); none when the popup is hidden or the shadow is off.
    QWidget *shadowWindow() const { return m_cast ? m_shade.data() : nullptr; }
    // Where the shade falls beside a frame (global coordinates): the strip
    // to its right, down to the shadow's bottom, and the strip below it.
    static QRect rightStrip(const QRect &frame);
    static QRect bottomStrip(const QRect &frame);
    // Whether this platform needs a shadow of ours at all.
    static bool windowSystemDrawsNone();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Gives whether the shadow was cast.
    bool cast();
    void withdraw();
    void follow();
    // The screen's pixels in that area, in global coordinates; none where
    // the platform cannot give them.
    QPixmap grabScreen(const QRect &area) const;

    QWidget &m_window;
    QPointer<QWidget> m_shade;
    // The screen under the popup and its shadow as it showed, and where.
    QPixmap m_screen;
    QRect m_grabbed;
    // The window's frame the shadow shows the screen for; none before it
    // is placed for the picture of the screen taken last.
    QRect m_placedFor;
    bool m_cast = false;
    bool m_enabled = true;
};

} // namespace platform
