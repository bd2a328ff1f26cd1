/*
 * Checks TThemeNotifier against a temporary settings store from the OfficeSchemeStore fixture. It
 * watches only once install2010 has run. It keeps an ordered list of registered windows with no
 * duplicates. A new theme value written through another store on the same directory runs
 * OnOfficeThemeChange first, then sends a TOfficeThemeChangeEvent to each still-registered window
 * on the main thread. SharedThemeNotifier hands out one notifier that is deleted with its owner.
 */
#include "controls/base/ThemeNotifier.h"
#include "controls/base/OfficeTheme.h"
#include "tests/support/EventLoop.h"
#include "tests/support/OfficeSchemeStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace controls;

namespace {

// A window that notes the theme messages it handles.
class Receiver : public QObject {
public:
    // m_log refers to a vector owned by the test, which must outlive the receiver.
    Receiver(QString name, std::vector<QString> &log) : m_name(std::move(name)), m_log(log) {}

    // Each theme event must name the current-user root and the kOffice2010Common key and arrive on
    // the application's thread. Any other event goes to QObject.
    bool event(QEvent *e) override
    {
        if (e->type() != TOfficeThemeChangeEvent::EventType)
            return QObject::event(e);
        const auto *change = static_cast<TOfficeThemeChangeEvent *>(e);
        EXPECT_EQ(change->RootKey(), platform::TRootKey::HKEY_CURRENT_USER);
        EXPECT_EQ(change->Key(), kOffice2010Common);
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        m_log.push_back(m_name);
        return true;
    }

private:
    QString m_name;
    std::vector<QString> &m_log;
};

struct Office : testsupport::OfficeSchemeStore {};

// Pumps events for up to ten seconds, returning false on timeout so an ASSERT fails instead of the
// test hanging.
template <class Done>
bool serveUntil(Done done)
{
    return testsupport::processEventsUntil(done, std::chrono::seconds(10));
}

} // namespace

// Without the key that install2010 creates the notifier does not watch, and RegisterWindow adds
// nothing.
TEST_F(Office, WithoutOfficeNothingIsWatchedAndNothingRegisters)
{
    QObject owner;
    TThemeNotifier notifier(&owner, store);
    EXPECT_FALSE(notifier.Watching());
    QObject window;
    notifier.RegisterWindow(&window);
    EXPECT_EQ(notifier.Windows().Count(), 0);
}

// A repeated window and nullptr are ignored, unregistering an unknown object changes nothing, and
// registration order is kept.
TEST_F(Office, AWindowRegistersOnceAndUnknownOnesUnregisterToNoEffect)
{
    install2010();
    QObject owner, a, b, stranger;
    TThemeNotifier notifier(&owner, store);
    ASSERT_TRUE(notifier.Watching());
    notifier.RegisterWindow(&a);
    notifier.RegisterWindow(&b);
    notifier.RegisterWindow(&a);
    notifier.RegisterWindow(nullptr);
    notifier.UnRegisterWindow(&stranger);
    ASSERT_EQ(notifier.Windows().Count(), 2);
    EXPECT_EQ(notifier.Windows().GetInteger(0), &a);
    EXPECT_EQ(notifier.Windows().GetInteger(1), &b);
    notifier.UnRegisterWindow(&a);
    EXPECT_FALSE(notifier.Windows().HasValue(&a));
}

// Only second and first are logged: leaving was unregistered, gone was destroyed, and outsider
// never registered. The notifier's own callback runs before the windows. The value 3 then reads as
// ot2010Black.
TEST_F(Office, AChangeByAnotherProgramReachesTheRegisteredWindowsInOrder)
{
    install2010();
    std::vector<QString> log;
    QObject owner;
    TThemeNotifier notifier(&owner, store);
    notifier.OnOfficeThemeChange = [&](QObject *sender) {
        EXPECT_EQ(sender, &notifier);
        log.push_back("notifier");
    };
    Receiver first("first", log), second("second", log), leaving("leaving", log), outsider("outsider", log);
    auto gone = std::make_unique<Receiver>("gone", log);
    notifier.RegisterWindow(&second);
    notifier.RegisterWindow(gone.get());
    notifier.RegisterWindow(&first);
    notifier.RegisterWindow(&leaving);
    notifier.UnRegisterWindow(&leaving);
    gone.reset();

    // A second store over the same directory does the writing, so the change comes from outside
    // the notifier's own store.
    platform::TSettingsStore otherProgram(dir.path());
    setTheme(otherProgram, 3);
    ASSERT_TRUE(serveUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log, (std::vector<QString>{"notifier", "second", "first"}));
    EXPECT_EQ(CurrentOfficeTheme(store), ot2010Black);

    // Writing 3 again is no change. After the events are processed, only the later 2 may produce
    // the three log entries.
    log.clear();
    setTheme(otherProgram, 3);
    QCoreApplication::processEvents();
    setTheme(otherProgram, 2);
    ASSERT_TRUE(serveUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log, (std::vector<QString>{"notifier", "second", "first"})) << "writing the same value tells nothing";
}

// SharedThemeNotifier takes no store, so the fixture's store is installed first. The first call
// parents the notifier to the given owner and later nullptr calls return it. Destroying an
// unrelated notifier does not reset it, but deleting the owner does. The next call then parents a
// new notifier to the application, which the test deletes itself.
TEST_F(Office, TheSharedNotifierIsMadeOnceAndGoesWithItsOwner)
{
    platform::installSettingsStore(&store);
    auto owner = std::make_unique<QObject>();
    TThemeNotifier *shared = SharedThemeNotifier(owner.get());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(SharedThemeNotifier(nullptr), shared);
    EXPECT_EQ(shared->parent(), owner.get());
    {
        QObject other;
        TThemeNotifier unshared(&other, store);
    }
    EXPECT_EQ(SharedThemeNotifier(nullptr), shared) << "another notifier's end leaves the shared one";
    owner.reset();
    TThemeNotifier *next = SharedThemeNotifier(nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->parent(), QCoreApplication::instance());
    delete next;
    platform::installSettingsStore(nullptr);
}

TEST_F(Office, AnotherNotifiersEndLeavesTheSharedOnesWindowsToIt)
{
    install2010();
    platform::installSettingsStore(&store);
    QObject owner, window;
    TThemeNotifier *shared = SharedThemeNotifier(&owner);
    shared->RegisterWindow(&window);
    // A second notifier on the same owner is created and destroyed at once, and the shared one
    // must keep its window list.
    delete new TThemeNotifier(&owner, store);
    // The window's owner stops following the scheme through the shared
    // notifier, which must be the one that tells it.
    SharedThemeNotifier(nullptr)->UnRegisterWindow(&window);
    EXPECT_FALSE(shared->Windows().HasValue(&window));
    delete shared;
    platform::installSettingsStore(nullptr);
}
