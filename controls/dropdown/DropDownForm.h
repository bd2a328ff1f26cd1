#pragma once
// The popup of a drop-down: a borderless Qt popup owned by the edit, at
// least 80 x 50, that paints its background and border, hosts the
// descendant's control inside the border and hands every key to the edit
// at once. A click elsewhere (or another window) deactivates it; the
// drop-down then closes it and does not reopen it with that same click.
#include "platform/NotifyEvent.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {
class TDropShadow;
}

namespace controls {

class TExCustomDropDown;
class TExFooter;
class TExHeader;

// Milliseconds since some start, wrapping; tests set their own clock.
using TTickClock = std::function<std::uint32_t()>;
std::uint32_t dropDownTickCount();
// An empty clock restores the system's.
void setDropDownTickClock(TTickClock clock);

class TDropDownForm : public QWidget {
    Q_OBJECT
public:
    explicit TDropDownForm(TExCustomDropDown &dropDown);
    ~TDropDownForm() override;

    // The drop-down it serves; none once the drop-down let it go.
    TExCustomDropDown *ExDropDown() const { return m_dropDown; }

    // Ours where the window system draws none, following the popup.
    bool Shadow() const { return m_shadow; }
    void setShadow(bool shadow);
    const platform::TDropShadow &DropShadow() const { return *m_dropShadow; }
    // The Cancel a deactivation closes with; descendants whose changes
    // should survive a click elsewhere clear it.
    bool CancelOnDeActivate() const { return m_cancelOnDeActivate; }
    void setCancelOnDeActivate(bool cancel) { m_cancelOnDeActivate = cancel; }
    // While set, deactivation leaves the popup open.
    bool BlockActivate() const { return m_blockActivate; }
    void setBlockActivate(bool block) { m_blockActivate = block; }
    // The ModalResult of the strip button clicked last (0 before one).
    int ModalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }
    // The tick of the last deactivation while visible; none before one.
    std::optional<std::uint32_t> DeActivateTick() const { return m_deActivate; }

    platform::TNotifyEvent OnSizing;

    // Does nothing: the drop-down sizes the popup.
    void UpdateSize() {}

    // The drop-down is going; the popup serves it no more.
    void release();
    // True while one of the popup's own handlers runs, or a handler of
    // the drop-down's for a control inside it (between enter and leave).
    bool busy() const { return m_busy > 0; }
    void enterHandler() { ++m_busy; }
    void leaveHandler() { --m_busy; }

    // The hosted control fills the popup inside its border, between the
    // header and the footer.
    void layoutControl();
    // Bounds the drop-down gives the open popup as it opens: the resize is
    // no sizing of the user's, and the sizing steps do not run for it.
    void placeAt(const QRect &bounds);

    // Links the header and the footer to the drop-down again (made on the
    // first open that shows them), with a copy of its appearances, fresh
    // buttons and its painting events.
    void InitializeAndUpdate();
    TExHeader *Header() const;
    TExFooter *Footer() const;

    // Its shadow shows first, so that the popup, raised as it shows, lies
    // above the shadow without another raise.
    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    static bool isTab(QEvent *event);
    int borderWidth() const;

    TExCustomDropDown *m_dropDown;
    QPointer<TExHeader> m_header;
    QPointer<TExFooter> m_footer;
    bool m_shadow = true;
    // Owned as a child object.
    platform::TDropShadow *m_dropShadow;
    bool m_cancelOnDeActivate = true;
    bool m_blockActivate = false;
    std::optional<std::uint32_t> m_deActivate;
    int m_busy = 0;
    int m_modalResult = 0;
    // The size placeAt gave the popup, until its resize arrives.
    std::optional<QSize> m_placedSize;
};

} // namespace controls
