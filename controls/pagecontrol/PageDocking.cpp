// Docking: a control docked into the page control gets a sheet of its own,
// whose caption and tab follow the control's title and visibility; a double
// click on its tab, or undocking by code, lets it float again.
#include "controls/pagecontrol/PageControl.h"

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
    const qsizetype end = title.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? title : title.left(end);
}

} // namespace

TExTabSheet *TExPageControl::GetDockClientPage(QWidget *client) const
{
    for (const auto &[docked, sheet] : m_docked)
        if (docked == client && sheet)
            return sheet;
    return nullptr;
}

TExTabSheet *TExPageControl::DockClient(QWidget *client)
{
    if (!m_dockSite || !client || GetDockClientPage(client))
        return nullptr;
    const bool visible = !client->isHidden();
    auto *sheet = new TExTabSheet(this);
    if (client->isWindow())
        sheet->setCaption(firstLine(client->windowTitle()));
    client->setParent(sheet);
    client->setGeometry(sheet->rect());
    client->setVisible(visible);
    m_docked.emplace_back(client, sheet);
    sheet->installEventFilter(this);
    client->installEventFilter(this);
    sheet->setTabVisible(visible);
    if (visible)
        setActivePage(sheet);
    return sheet;
}

void TExPageControl::UndockClient(QWidget *client)
{
    const auto found = std::find_if(m_docked.begin(), m_docked.end(),
                                    [client](const auto &docked) { return docked.first == client; });
    if (found == m_docked.end())
        return;
    QPointer<TExTabSheet> sheet = found->second;
    m_docked.erase(found);
    client->removeEventFilter(this);
    const bool visible = !client->isHidden();
    // Floating: a window of its own, where it stood on the screen.
    const QPoint at = client->mapToGlobal(QPoint(0, 0));
    client->setParent(nullptr, Qt::Window);
    client->move(at);
    client->setVisible(visible);
    if (!sheet)
        return;
    if (sheet == m_activePage)
        SelectNextPage(true);
    if (sheet == m_activePage)
        setActivePage(nullptr);
    delete sheet.data();
    update();
}

bool TExPageControl::eventFilter(QObject *watched, QEvent *event)
{
    for (const auto &[client, sheet] : m_docked) {
        if (!client || !sheet)
            continue;
        if (watched == sheet.data() && event->type() == QEvent::Resize) {
            client->setGeometry(sheet->rect());
        } else if (watched == client.data()) {
            switch (event->type()) {
            case QEvent::WindowTitleChange:
                sheet->setCaption(firstLine(client->windowTitle()));
                break;
            case QEvent::ShowToParent:
                sheet->setTabVisible(true);
                break;
            case QEvent::HideToParent:
                sheet->setTabVisible(false);
                break;
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TExPageControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (!m_dockSite || event->button() != Qt::LeftButton)
        return;
    const int tab = tabAt(tabRects(), event->position().toPoint());
    if (tab < 0 || tab >= tabCount())
        return;
    for (const auto &[client, sheet] : m_docked) {
        if (sheet == m_tabs[std::size_t(tab)].sheet && client) {
            QWidget *floating = client;
            platform::guarded([this, floating] { UndockClient(floating); });
            return;
        }
    }
}

} // namespace controls
