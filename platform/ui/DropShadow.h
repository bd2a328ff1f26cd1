#pragma once
// The soft shadow a popup casts to its right and below, drawn by us where
// the window system draws none (X11 without a compositor draws nothing):
// two input-transparent strips stacked under the window, each painted with
// what the screen showed there darkened towards the popup's edge.
#include <QObject>
#include <QPixmap>
#include <QPointer>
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

    static constexpr int Depth = 5;
    // The two strips while shown (right, bottom); none when hidden.
    QWidget *rightStrip() const { return m_right; }
    QWidget *bottomStrip() const { return m_bottom; }
    // Whether this platform needs a shadow of ours at all.
    static bool windowSystemDrawsNone();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show();
    void hide();
    void follow();

    QWidget &m_window;
    QPointer<QWidget> m_right;
    QPointer<QWidget> m_bottom;
    QPixmap m_screen;
    QPoint m_screenOrigin;
    bool m_enabled = true;
};

} // namespace platform
