#pragma once
// The soft shadow a popup casts to its right and below, drawn by us where
// the window system draws none (X11 without a compositor draws nothing):
// two input-transparent strips stacked under the window, each painted with
// what the screen showed there darkened towards the popup's edge. The
// strips are made once and shown again with each showing of the window.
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
    // that raises itself as it shows (a popup) then lies above its strips
    // without being raised again, as it must be when the shadow follows its
    // show event.
    void castBeforeShow();

    static constexpr int Depth = 5;
    // The two strips while the window shows (right, bottom); none when it
    // is hidden or the shadow is off.
    QWidget *rightStrip() const { return m_cast ? m_right.data() : nullptr; }
    QWidget *bottomStrip() const { return m_cast ? m_bottom.data() : nullptr; }
    // Whether this platform needs a shadow of ours at all.
    static bool windowSystemDrawsNone();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Gives whether the strips were cast.
    bool cast();
    void withdraw();
    void follow();
    // The screen's pixels in that area, in global coordinates; none where
    // the platform cannot give them.
    QPixmap grabScreen(const QRect &area) const;

    QWidget &m_window;
    QPointer<QWidget> m_right;
    QPointer<QWidget> m_bottom;
    // The screen under the popup and its strips as it showed, and where.
    QPixmap m_screen;
    QRect m_grabbed;
    // The window's frame the strips show the screen for; none before they
    // are placed for the picture of the screen taken last.
    QRect m_placedFor;
    bool m_cast = false;
    bool m_enabled = true;
};

} // namespace platform
