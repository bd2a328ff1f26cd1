// Docking: a control docked into the page control gets a sheet of its own,
// whose caption and tab follow the control's title and visibility; a drag
// of its tab out of the control, a double click on it, or undocking by code
// lets it float again. Controls dragged onto the control dock into it.
#include "controls/pagecontrol/PageControl.h"

#include "controls/pagecontrol/DockDrag.h"
#include "controls/pagecontrol/TabLayout.h"
#include "platform/HandlerGuard.h"

#include <QEvent>
#include <QMouseEvent>
#include <QRegularExpression>

#include <algorithm>

namespace controls {

namespace {

// A title's first line: a sheet's caption is one line.
QString firstLine(const QString &title)
{
    // The first CR or LF ends the caption: "Log\r\nmore" gives an index of 3 and the caption
    // "Log"; a title without a line break comes back whole.
    const qsizetype end = title.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? title : title.left(end);
}

} // namespace

// A linear search of the docked pairs. A pair whose sheet pointer has been cleared, because the
// sheet was destroyed, is skipped, so such a control counts as not docked.
TExTabSheet *TExPageControl::GetDockClientPage(QWidget *client) const
{
    for (const auto &[docked, sheet] : m_docked)
        if (docked == client && sheet)
            return sheet;
    return nullptr;
}

// Gives a host only when the control's direct parent is a sheet and that sheet's page control
// lists the control as docked. A control that is merely placed on a sheet gets none.
TExPageControl *TExPageControl::HostDockSite(const QWidget *client)
{
    if (!client)
        return nullptr;
    const auto *sheet = qobject_cast<const TExTabSheet *>(client->parentWidget());
    TExPageControl *host = sheet ? sheet->ExPageControl() : nullptr;
    return host && host->GetDockClientPage(const_cast<QWidget *>(client)) ? host : nullptr;
}

QWidget *TExPageControl::GetDockClientFromMousePos(QPoint point) const
{
    // The tab under the point in the current layout. The index is also checked against tabCount
    // before it reads m_tabs.
    const int tab = tabAt(tabRects(), point);
    if (!m_dockSite || tab < 0 || tab >= tabCount())
        return nullptr;
    for (const auto &[client, sheet] : m_docked)
        if (client && sheet == m_tabs[std::size_t(tab)].sheet)
            return client;
    return nullptr;
}

bool TExPageControl::canDockHere(const QWidget *client) const
{
    // A control already docked here, or one that holds this control, cannot
    // dock here.
    return m_dockSite && client && !GetDockClientPage(const_cast<QWidget *>(client)) && !client->isAncestorOf(this)
           && client != this;
}

// The influence rectangle is the whole control in screen coordinates. OnGetSiteInfo runs even when
// canDockHere refused, so it may turn canDock either way.
void TExPageControl::GetSiteInfo(QWidget *client, QRect &influenceRect, QPoint mousePos, bool &canDock) const
{
    influenceRect = QRect(mapToGlobal(QPoint(0, 0)), size());
    canDock = canDockHere(client);
    if (OnGetSiteInfo)
        OnGetSiteInfo(const_cast<TExPageControl *>(this), client, influenceRect, mousePos, canDock);
}

void TExPageControl::DockOver(QWidget *client, QPoint mousePos, QRect &dockRect, bool &accept) const
{
    GetSiteInfo(client, dockRect, mousePos, accept);
    // This overwrites whatever rectangle GetSiteInfo or its event produced, so only their canDock
    // answer survives. OnDockOver is asked only once docking is accepted, so it can only refuse.
    dockRect = QRect(mapToGlobal(QPoint(0, 0)), size());
    if (accept && OnDockOver)
        OnDockOver(const_cast<TExPageControl *>(this), client, mousePos, accept);
}

void TExPageControl::DockDrop(QWidget *client, QPoint mousePos)
{
    // OnDockDrop is raised only when the control really docked.
    if (!HandleDockClient(client))
        return;
    if (OnDockDrop)
        OnDockDrop(this, client, mousePos);
}

TExTabSheet *TExPageControl::DockClient(QWidget *client) { return HandleDockClient(client); }

TExTabSheet *TExPageControl::HandleDockClient(QWidget *client)
{
    if (!canDockHere(client))
        return nullptr;
    const bool visible = !client->isHidden();
    // A control docked elsewhere leaves that site first, before its sheet
    // there goes.
    if (TExPageControl *host = HostDockSite(client)) {
        // Order matters here. The old host records the sheet and drops the pair; then the control
        // is detached; only then is the old sheet deleted. Deleting it first would delete the
        // control as its child.
        host->HandleUnDockClient(client);
        client->setParent(nullptr);
        host->DoRemoveDockClient(client);
    }
    auto *sheet = new TExTabSheet(this);
    // Only a window's title becomes the caption; a child widget's sheet keeps its default caption.
    if (client->isWindow())
        sheet->setCaption(firstLine(client->windowTitle()));
    DoAddDockClient(client, *sheet);
    client->setVisible(visible);
    // A hidden control docks with a hidden tab and does not become the active page.
    sheet->setTabVisible(visible);
    if (visible)
        setActivePage(sheet);
    return sheet;
}

// The client fills the sheet. The sheet's filter refits it on resize, and the client's filter
// carries its title and visibility to the sheet.
void TExPageControl::DoAddDockClient(QWidget *client, TExTabSheet &sheet)
{
    client->setParent(&sheet);
    client->setGeometry(sheet.rect());
    m_docked.emplace_back(client, &sheet);
    sheet.installEventFilter(this);
    client->installEventFilter(this);
}

// The sheet is kept for DoRemoveDockClient, which must follow. Only the first matching pair is
// erased.
void TExPageControl::HandleUnDockClient(QWidget *client)
{
    m_undockingPage = GetDockClientPage(client);
    const auto found =
        std::find_if(m_docked.begin(), m_docked.end(), [client](const auto &docked) { return docked.first == client; });
    if (found != m_docked.end())
        m_docked.erase(found);
    client->removeEventFilter(this);
}

void TExPageControl::DoRemoveDockClient(QWidget *)
{
    // The exchange clears the stored sheet, so a second call does nothing.
    QPointer<TExTabSheet> sheet = std::exchange(m_undockingPage, nullptr);
    if (!sheet)
        return;
    if (sheet == m_activePage)
        SelectNextPage(true);
    // With no other page to move to, the sheet is still active; clearing it stops m_activePage
    // from dangling after the delete.
    if (sheet == m_activePage)
        setActivePage(nullptr);
    delete sheet.data();
    update();
}

void TExPageControl::UndockClient(QWidget *client)
{
    if (client && GetDockClientPage(client))
        FloatClient(client, QRect(client->mapToGlobal(QPoint(0, 0)), client->size()));
}

void TExPageControl::FloatClient(QWidget *client, const QRect &screenRect)
{
    if (!client || !GetDockClientPage(client))
        return;
    HandleUnDockClient(client);
    const bool visible = !client->isHidden();
    // Floating: a window of its own.
    client->setParent(nullptr, Qt::Window);
    client->setGeometry(screenRect);
    client->setVisible(visible);
    DoRemoveDockClient(client);
}

void TExPageControl::HandleDockNotification(QWidget *client, TExTabSheet &sheet, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowTitleChange:
        sheet.setCaption(firstLine(client->windowTitle()));
        break;
    // Sent for the control's own show or hide, not an ancestor's, so the tab follows the control
    // itself.
    case QEvent::ShowToParent:
        sheet.setTabVisible(true);
        break;
    case QEvent::HideToParent:
        sheet.setTabVisible(false);
        break;
    default:
        break;
    }
}

// One filter serves every docked pair. Events are always passed on to the base, never consumed.
bool TExPageControl::eventFilter(QObject *watched, QEvent *event)
{
    for (const auto &[client, sheet] : m_docked) {
        if (!client || !sheet)
            continue;
        if (watched == sheet.data() && event->type() == QEvent::Resize)
            client->setGeometry(sheet->rect());
        else if (watched == client.data())
            HandleDockNotification(client, *sheet, event);
    }
    return QWidget::eventFilter(watched, event);
}

void TExPageControl::HandleLButtonDown(QMouseEvent *event)
{
    if (!m_dockSite || event->button() != Qt::LeftButton)
        return;
    // Control coordinates find the tab; the global position starts the drag.
    if (QWidget *client = GetDockClientFromMousePos(event->position().toPoint()))
        TDockDrag::BeginDrag(*this, *client, event->globalPosition().toPoint(), false);
}

void TExPageControl::HandleLButtonDblClk(QMouseEvent *event)
{
    if (!m_dockSite || event->button() != Qt::LeftButton)
        return;
    if (QWidget *client = GetDockClientFromMousePos(event->position().toPoint())) {
        // The press of this double click began a drag; it ends here.
        if (TDockDrag *drag = TDockDrag::current(); drag && drag->Control() == client)
            drag->CancelDrag();
        UndockClient(client);
    }
}

void TExPageControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    platform::guarded([&] { HandleLButtonDblClk(event); });
}

} // namespace controls
