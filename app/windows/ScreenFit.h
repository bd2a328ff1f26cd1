#pragma once
// A top-level window whose controls stand at fixed places in a client area
// of a fixed size, on a screen that may be smaller than that area (a small
// screen, or a large scale factor). Where the screen's available area holds
// the client area, the window is exactly that size. Where it does not, the
// window takes what the area holds and its controls scroll: they move,
// unchanged, into a content widget of the client size inside a scroll area
// that fills the window, so every control stays reachable and keeps what
// the user typed. The dialog base and the main window each keep one.
#include <QMargins>
#include <QPointer>
#include <QSize>

class QScreen;
class QScrollArea;
class QWidget;

namespace app {

class ScreenFit {
public:
    explicit ScreenFit(QWidget &window) : m_window(window) {}
    ScreenFit(const ScreenFit &) = delete;
    ScreenFit &operator=(const ScreenFit &) = delete;

    // The client area the controls are placed in; the window is then sized
    // for its screen.
    void setClientSize(QSize client);
    QSize clientSize() const { return m_client; }

    // Sizes the window for the screen it opens on, and moves it, frame and
    // all, inside that screen's available area. Runs before the window
    // reaches the screen, and again when the screen changes.
    void fitToScreen();
    void placeOnScreen();
    // Puts the window, its frame included, in the middle of its screen's
    // available area, then keeps it inside that area.
    void centreOnScreen();

    // The scroll area the controls scroll in; null while the screen has
    // held the client area.
    QScrollArea *scrollArea() const;

private:
    QScreen *screen() const;
    QMargins frameMargins() const;
    void wrapControls();

    QWidget &m_window;
    QSize m_client;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_content;
};

} // namespace app
