/*
 * Asks the X server, over Qt's xcb connection, whether a compositing manager runs on a screen, and
 * takes a window's drop awareness away. Compositing is read from the owner of the _NET_WM_CM_S<n>
 * selection, n being the X screen. A value given to assumeWindowSystemComposites overrides the
 * query until it is cleared. Without an X11 connection compositing is taken as present and windows
 * are left as they are.
 */
#include "platform/ui/Compositing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t existingAtom(xcb_connection_t *Connection, const QByteArray &Name)
{
    // With only_if_exists set, no atom is made: a name the server does not know, or a failed
    // reply, gives XCB_ATOM_NONE.
    ReplyPtr<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(Connection, xcb_intern_atom(Connection, 1, Name.size(), Name.constData()), nullptr),
        &std::free);
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The X screen number Qt shows Screen on (the first when Qt does not say).
int x11ScreenNumber(const QScreen *Screen, xcb_connection_t *Connection)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // A screen Qt does not list gives -1, which falls back to 0.
    const qsizetype index = Screen ? screens.indexOf(const_cast<QScreen *>(Screen)) : 0;
    const int count = xcb_setup_roots_length(xcb_get_setup(Connection));
    // Qt shows every monitor of one X screen as a screen of its own.
    return count > 1 && index >= 0 && index < count ? int(index) : 0;
}

std::optional<bool> &assumedCompositing()
{
    static std::optional<bool> assumed;
    return assumed;
}

} // namespace

void assumeWindowSystemComposites(std::optional<bool> Composites) { assumedCompositing() = Composites; }

bool windowSystemComposites(const QScreen *Screen)
{
    if (const std::optional<bool> assumed = assumedCompositing())
        return *assumed;
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return true;
    const xcb_atom_t selection =
        existingAtom(connection, "_NET_WM_CM_S" + QByteArray::number(x11ScreenNumber(Screen, connection)));
    // An atom no client has made has no owner, so no compositor holds it.
    if (selection == XCB_ATOM_NONE)
        return false;
    ReplyPtr<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr), &std::free);
    // A failed reply counts as no compositing.
    return owner && owner->owner != XCB_WINDOW_NONE;
}

void takeNoDrops(QWidget &Window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    const xcb_atom_t aware = existingAtom(connection, "XdndAware");
    if (aware == XCB_ATOM_NONE)
        return;
    // The window Qt shows, which is not always the one it first made.
    const QWindow *shown = Window.windowHandle();
    // Without XdndAware, drag sources do not offer drops to the window; the flush sends the
    // request now.
    xcb_delete_property(connection, xcb_window_t(shown ? shown->winId() : Window.winId()), aware);
    xcb_flush(connection);
}

} // namespace platform
