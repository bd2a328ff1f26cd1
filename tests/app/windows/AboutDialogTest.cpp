/*
 * Checks the about dialog for each converter type: its captions, which logo it shows, that the
 * link opens a product page only for types 1 to 7, and that Return closes it while Escape does
 * not. Each case builds its own dialog. The keyboard case runs the dialog modally through
 * runModal, sends the key events from inside the modal loop, and closes the dialog itself when the
 * key did not, so the loop always ends.
 */
#include "support/GuiFixture.h"

#include "app/ConverterType.h"
#include "app/windows/AboutDialog.h"
#include "controls/button/LbButton.h"
#include "platform/ui/Label.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

TEST(AboutDialog, ShowsTheValuesOfEveryConverterType)
{
    // One row per converter type. Types above 1000 set partner, which swaps the visible logo and
    // hides Label4, the link clicked in the next test. Their texts equal those of the type less
    // 1000, so 1001 reads as 1 and 1007 as 7.
    const struct {
        int type;
        bool partner;
        const char *description;
        const char *code;
        const char *version;
        const char *manual;
    } cases[] = {
        {1, false, "M-Bus / Modbus TCP - Converter", "PX42Lyxa", "2.306", "DX42Lyxa"},
        {2, false, "M-Bus / Modbus - Converter", "PX42Kvoz", "3.212", "DX42Kvoz"},
        {3, false, "M-Bus Multi-Master / Modbus - Converter", "PX42Nqib", "2.012", "DX42Nqib"},
        {4, false, "Modbus  Slave /  M-Bus Master - Converter", "PX42Mzul", "3.000", "DX42Mzul"},
        {5, false, "M-Bus / Modbus - Converter", "PX42Pwoj", "3.000", "DX42Pwoj"},
        {6, false, "wM-Bus / M-Bus / Modbus Slave - Converter", "PX42Qyre", "1.518", "DX42Qyre"},
        {7, false, "wM-Bus / M-Bus / Modbus TCP Slave - Converter", "PX42Rhuv", "1.518", "DX42Rhuv"},
        {1001, true, "M-Bus / Modbus TCP - Converter", "PX42Lyxa", "2.306", "DX42Lyxa"},
        {1007, true, "wM-Bus / M-Bus / Modbus TCP Slave - Converter", "PX42Rhuv", "1.518", "DX42Rhuv"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        app::TFAbout about(c.type);
        about.setModal(true);
        about.show();
        EXPECT_EQ(about.windowTitle(), QStringLiteral("About..."));
        // The size is fixed and must be the same for every type.
        EXPECT_EQ(about.size(), QSize(406, 148));
        EXPECT_EQ(about.I_Vellquist->isVisible(), c.partner);
        EXPECT_EQ(about.Image2->isVisible(), !c.partner);
        EXPECT_EQ(about.Label4->isVisible(), !c.partner);
        // The logo shown is drawn once the dialog shows.
        EXPECT_FALSE((c.partner ? about.I_Vellquist : about.Image2)->pixmap().isNull());
        EXPECT_EQ(about.Label1->Caption(), QStringLiteral("Software Rostavelin "));
        EXPECT_EQ(about.Label2->Caption(), QString::fromLatin1(c.description));
        EXPECT_EQ(about.Label9->Caption(), QString::fromLatin1(c.code));
        EXPECT_EQ(about.Label10->Caption(), QString::fromLatin1(c.version));
        EXPECT_EQ(about.Label12->Caption(), QString::fromLatin1(c.manual));
        // Clicking OK must both hide the dialog and leave 1 as its result.
        about.LbButton1->Click();
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.result(), 1);
    }
}

TEST(AboutDialog, TheLinkOpensTheProductPageOfTypesOneToSevenOnly)
{
    QStringList opened;
    // The hook collects each address the dialog asks to open instead of opening it. The previous
    // hook is restored before any assertion, so a failing ASSERT cannot leave this one installed
    // for later tests.
    auto previous = platform::setShellOpenHook([&](const QString &address) { opened << address; });
    // Only type 7 should open a page, and the partner types 1001 and 1007 none, so exactly one
    // address arrives and it ends with type 7's code from the table above.
    app::TFAbout(7).Label4Click(nullptr);
    app::TFAbout(1001).Label4Click(nullptr);
    app::TFAbout(1007).Label4Click(nullptr);
    platform::setShellOpenHook(std::move(previous));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/HOME/default.asp?frompg=PX42Rhuv")));
}

// OK is the one way out besides the close box: Enter presses it, Escape
// (there is no Cancel) leaves the dialog open.
TEST(AboutDialog, EnterClosesItAndEscapeDoesNot)
{
    const std::pair<Qt::Key, bool> cases[] = {{Qt::Key_Return, true}, {Qt::Key_Escape, false}};
    for (const auto &[key, closes] : cases) {
        SCOPED_TRACE(key);
        app::TFAbout about(1);
        bool stillOpen = false;
        // runModal calls the lambda while the dialog runs modally and returns its result. key is
        // copied by an init-capture because a structured binding cannot be captured directly
        // before C++20.
        const int result = guitest::runModal(about, [key = key, &stillOpen](QDialog &d) {
            // The key reaches the button first, as it has the focus on screen.
            QWidget *target = static_cast<app::TFAbout &>(d).LbButton1;
            // Press and release are both sent, so the button sees a whole stroke and not a lone
            // release.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &release);
            stillOpen = d.isVisible();
            // When the key left the dialog open, the lambda closes it itself, or runModal would
            // not return.
            if (stillOpen)
                d.close();
        });
        EXPECT_EQ(stillOpen, !closes);
        // A dialog closed by close() must end with a result other than 1, which is what tells the
        // two cases apart.
        EXPECT_EQ(result == 1, closes);
    }
}
