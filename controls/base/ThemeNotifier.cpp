/*
 * Lists windows through QPointer, so destroyed ones read as null, beside a notifier that owns a
 * settings-store watch on the installed Office version's key. A reported change raises
 * OnOfficeThemeChange, then sends each listed window a TOfficeThemeChangeEvent with the watched
 * root and key. The shared notifier is made lazily and tracked by a QPointer, so it is made again
 * after its owner destroys it.
 */
#include "controls/base/ThemeNotifier.h"

#include "controls/base/OfficeTheme.h"
#include "platform/RegistryWatch.h"

#include <QCoreApplication>

#include <algorithm>

namespace controls {
namespace {

QPointer<TThemeNotifier> g_shared;

} // namespace

QObject *THandleList::GetInteger(int index) const
{
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].data() : nullptr;
}

void THandleList::SetInteger(int index, QObject *window)
{
    if (index >= 0 && index < Count())
        m_items[std::size_t(index)] = window;
}

void THandleList::Insert(int index, QObject *window)
{
    if (index >= 0 && index <= Count())
        m_items.emplace(m_items.begin() + index, window);
}

void THandleList::Delete(int index)
{
    if (index >= 0 && index < Count())
        m_items.erase(m_items.begin() + index);
}

void THandleList::DeleteValue(const QObject *window)
{
    const auto found = std::find(m_items.begin(), m_items.end(), window);
    if (found != m_items.end())
        m_items.erase(found);
}

bool THandleList::HasValue(const QObject *window) const
{
    return std::find(m_items.begin(), m_items.end(), window) != m_items.end();
}

TThemeNotifier::TThemeNotifier(QObject *owner, platform::TSettingsStore &store) : QObject(owner)
{
    const int office = InstalledOfficeVersion(store);
    // With no Office version, no watch is made, so Watching stays false and registration is
    // ignored.
    if (office == 0)
        return;
    // Version 2 selects the 2010 key; any other non-zero version selects the 2007 one.
    m_watch = std::make_unique<platform::TRegistryWatch>(store, platform::TRootKey::HKEY_CURRENT_USER,
                                                         office == 2 ? kOffice2010Common : kOffice2007Common, true,
                                                         platform::REG_NOTIFY_CHANGE_LAST_SET);
    m_watch->OnChange = [this](platform::TRegistryWatch *) { themeChanged(); };
}

TThemeNotifier::~TThemeNotifier() = default;

bool TThemeNotifier::Watching() const { return m_watch && m_watch->Active(); }

void TThemeNotifier::RegisterWindow(QObject *window)
{
    if (Watching() && window && !WinList.HasValue(window))
        WinList.Add(window);
}

void TThemeNotifier::UnRegisterWindow(const QObject *window)
{
    if (Watching())
        WinList.DeleteValue(window);
}

void TThemeNotifier::themeChanged()
{
    // The handler may destroy the notifier; QPointer turns null then, and nothing of this object
    // is touched again.
    const QPointer<TThemeNotifier> self(this);
    if (OnOfficeThemeChange)
        OnOfficeThemeChange(this);
    if (!self)
        return;
    // A window may register or unregister windows while it handles the
    // event; those the change was found for are told.
    // So may the notifier's owner destroy it.
    std::vector<QPointer<QObject>> windows;
    for (int i = 0; i < WinList.Count(); ++i)
        windows.emplace_back(WinList.GetInteger(i));
    // Root and key are copied before any window runs, so the loop needs nothing of the notifier
    // itself.
    const platform::TRootKey root = m_watch->RootKey();
    const QString key = m_watch->Key();
    for (const QPointer<QObject> &window : windows) {
        if (!window)
            continue;
        // sendEvent delivers synchronously and does not take ownership of the event, so one on the
        // stack per window suffices.
        TOfficeThemeChangeEvent event(root, key);
        QCoreApplication::sendEvent(window, &event);
    }
}

TThemeNotifier *SharedThemeNotifier(QObject *owner)
{
    // owner counts only when a notifier is made; later calls return the existing one whatever they
    // pass.
    if (!g_shared)
        g_shared = new TThemeNotifier(owner ? owner : QCoreApplication::instance());
    return g_shared;
}

} // namespace controls
