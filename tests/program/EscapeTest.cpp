// Escape leaves every dialog of the program that shows a Cancel from every
// control but a button, which keeps the key to itself, and leaves one without
// (About, Scan & Decode, the update wizards' options pages) open: each dialog
// is opened, the focus put on each of its controls in turn, and Escape
// pressed and released there as the keyboard gives it.
#include "support/GuiFixture.h"
#include "support/NetworkFixtures.h"
#include "support/PasteNetwork.h"

#include "app/AppState.h"
#include "app/windows/AboutDialog.h"
#include "app/windows/NewProjectDialog.h"
#include "app/windows/OpenProjectDialog.h"
#include "app/windows/OptionsDialog.h"
#include "compiler/dialogs/EthernetUpdateWizard.h"
#include "compiler/dialogs/SerialUpdateWizard.h"
#include "controls/button/LbButton.h"
#include "controls/pagecontrol/PageControl.h"
#include "controls/pagecontrol/TabSheet.h"
#include "project/NetworkClipboard.h"
#include "project/NetworkFile.h"
#include "project/dialogs/MBusNetworkDialog.h"
#include "project/dialogs/ParGenDialog.h"
#include "project/dialogs/PasteDialog.h"
#include "scan/dialogs/InsertKeyDialog.h"
#include "scan/dialogs/ModbusStartAddDialog.h"
#include "scan/dialogs/ScanDecodeDialog.h"
#include "scan/dialogs/ScanModbusStartDialog.h"
#include "support/FakePingClock.h"
#include "support/ScriptedPinger.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QUrl>
#include <functional>
#include <memory>

namespace {

using pastetest::variable;
using pastetest::wiredNodeWith;

// One view of a dialog to walk: how to make the dialog, and what brings the
// view up after each showing (another page, another option).
struct View {
    // Labels this view's failures through SCOPED_TRACE.
    std::string name;
    // Called once per walk; the dialog it returns is shown again for each control.
    std::function<std::unique_ptr<QDialog>()> make;
    // Runs after every show, so any page change or option it sets is redone each time the dialog
    // reopens.
    std::function<void(QDialog &)> bringUp = [](QDialog &) {};
    // False for views whose dialog must stay open after Escape from every control.
    bool escapeCloses = true;
};

// The controls the user can Tab to in the view as it stands.
std::vector<QPointer<QWidget>> focusableControls(QDialog &dialog)
{
    // QPointer, so a control deleted after the first showing reads as null and the check in walk
    // catches it.
    std::vector<QPointer<QWidget>> controls;
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        // Only widgets of the dialog's own window that are visible, enabled and reachable by Tab;
        // a widget with a focus proxy would pass the focus on, and the focused widget would not be
        // the one set.
        if (w->window() == &dialog && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && w->focusProxy() == nullptr)
            controls.emplace_back(w);
    }
    return controls;
}

std::string describe(const QWidget &w)
{
    // Class name then object name, to name the control in failure messages.
    return (QString::fromLatin1(w.metaObject()->className()) + u' ' + w.objectName()).toStdString();
}

class EscapeEverywhere : public guitest::AppFolderTest {
protected:
    void SetUp() override
    {
        AppFolderTest::SetUp();
        // Sets up the folders under appDir, creates the Plant project with its bin folder and
        // opens it, then writes a network file with one wired node holding one variable.
        app::AppState &s = app::state();
        s.setUpFolders(appDir);
        makeFolder(QStringLiteral("PROJECTS/Plant/bin"));
        s.openProject(QStringLiteral("Plant"));
        ASSERT_FALSE(project::writeNetworkFile(s.File_M_Bus,
                                               {wiredNodeWith("Heat meter 1", 6, {variable("Energy", 204, 205)})}, 1));
    }

    // Shows the view, puts the focus on each control in turn and presses
    // Escape there: the dialog closes every time a button is not focused,
    // or never.
    void walk(const View &view)
    {
        SCOPED_TRACE(view.name);
        // One dialog for the whole walk; its controls are collected once and refocused after each
        // reopening.
        std::unique_ptr<QDialog> dialog = view.make();
        // Shown modally, as the program shows every dialog.
        dialog->setModal(true);
        const auto open = [&] {
            dialog->show();
            view.bringUp(*dialog);
        };
        // Controls are gathered after the first showing and its bringUp, so the page or option
        // chosen there decides which ones are walked.
        open();
        // Those of the first showing: a radio button stops being a Tab stop
        // once another of its group is checked, but takes the focus all the same.
        const std::vector<QPointer<QWidget>> controls = focusableControls(*dialog);
        EXPECT_FALSE(controls.empty()) << "at least its way out";
        for (std::size_t i = 0; i < controls.size(); ++i) {
            // The first control uses the showing above; each later one reopens the hidden dialog
            // and reruns bringUp.
            if (i > 0)
                open();
            ASSERT_TRUE(controls[i]);
            QWidget &control = *controls[i];
            ASSERT_TRUE(control.isVisible() && control.isEnabled()) << describe(control);
            // Focus is set as if by Tab and then checked, so a control that cannot hold the focus
            // fails instead of Escape going elsewhere.
            control.setFocus(Qt::TabFocusReason);
            QWidget *focused = dialog->focusWidget();
            ASSERT_EQ(focused, &control) << describe(control);
            QTest::keyClick(focused, Qt::Key_Escape);
            // Buttons are told by uppercased class name: QPushButton gives QPUSHBUTTON and counts,
            // QRadioButton is excluded, and QCheckBox has no BUTTON, so Escape there is expected
            // to close.
            const QString kind = QString::fromLatin1(focused->metaObject()->className()).toUpper();
            const bool button = kind.contains(u"BUTTON") && !kind.contains(u"RADIOBUTTON");
            // The dialog should still be visible when Escape is not meant to close it or a button
            // holds the focus; with escapeCloses true and a line edit focused, it must be hidden.
            EXPECT_EQ(dialog->isVisible(), !view.escapeCloses || button) << "Escape on " << describe(control);
            // Hidden in every case so the next control starts from a fresh show.
            dialog->hide();
        }
        // Any text collected in messages during the walk fails the view and is printed.
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    }

    // Passed to the Ethernet wizard's services; the options views script the pinger's reply before
    // clicking Ping.
    testsupport::FakePingClock clock{std::chrono::milliseconds(5000)};
    std::shared_ptr<testsupport::ScriptedPinger> pinger = std::make_shared<testsupport::ScriptedPinger>(clock);
    // Handed to both wizards; it runs nothing and returns an Ended outcome straight away.
    compiler::UpdateToolLauncher noTool = [](const QString &, const QStringList &) {
        return app::LaunchResult{app::LaunchOutcome::Ended, 1, 0, {}, {}};
    };
};

// The arguments are captured by value, so each call of the returned function builds a new Dialog
// from the same arguments.
template <class Dialog, class... Args>
std::function<std::unique_ptr<QDialog>()> maker(Args... args)
{
    return [=] { return std::unique_ptr<QDialog>(new Dialog(args...)); };
}

// Makes page the active page of the page control that holds it.
void showPage(controls::TExTabSheet *page) { page->ExPageControl()->setActivePage(page); }

TEST_F(EscapeEverywhere, ClosesEveryDialogFromEveryControl)
{
    using namespace project;
    // Builds a maker for the paste dialog: a variable paste proposes the node's first variable, so
    // the node needs at least one; any other form type proposes the whole node.
    const auto paste = [](int formType, TNodo node) {
        return [formType, node] {
            auto dialog = std::make_unique<TFNewIDNode>();
            dialog->Form_Type = formType;
            if (formType == PasteVariable)
                dialog->proposeVariable(node.Var_List.front());
            else
                dialog->proposeNode(node, formType);
            return std::unique_ptr<QDialog>(std::move(dialog));
        };
    };
    const TNodo heat = wiredNodeWith("Heat meter 1", 6, {variable("Energy", 204, 205)});
    // One view per network type and tab; bringUp selects the first node, then shows the variables
    // or the nodes sheet.
    const auto network = [](int type, bool variables) {
        View view{std::string("network dialog, type ") + std::to_string(type) + (variables ? ", variables" : ", nodes"),
                  maker<TFMeter_Bus>(type)};
        view.bringUp = [variables](QDialog &d) {
            auto &dialog = static_cast<TFMeter_Bus &>(d);
            dialog.selectItem(dialog.nodeItem(0));
            showPage(variables ? dialog.ExTabSheet2 : dialog.ExTabSheet1);
        };
        return view;
    };
    // Scan & Decode views choose the scan method in CB_ScanMethod on each showing and expect
    // Escape never to close them.
    const auto scanWindow = [](int formType, int method) {
        View view{"Scan & Decode, method " + std::to_string(method), [formType] {
                      auto dialog = std::make_unique<scan::TFScanDecode>();
                      dialog->Form_Type = formType;
                      return std::unique_ptr<QDialog>(std::move(dialog));
                  }};
        view.bringUp = [method](QDialog &d) {
            d.findChild<QComboBox *>(QStringLiteral("CB_ScanMethod"))->setCurrentIndex(method);
        };
        view.escapeCloses = false;
        return view;
    };
    const auto ethernet = [this](bool optionsPage) {
        View view{std::string("Ethernet update wizard, ") + (optionsPage ? "options" : "address"), [this] {
                      return std::unique_ptr<QDialog>(
                          new compiler::TFBootTCP(7, compiler::TFBootTCP::Services{pinger, &clock, noTool}));
                  }};
        view.escapeCloses = !optionsPage;
        if (optionsPage)
            view.bringUp = [this](QDialog &d) {
                auto &wizard = static_cast<compiler::TFBootTCP &>(d);
                for (auto [edit, octet] :
                     {std::pair{wizard.E_IP1, "127"}, {wizard.E_IP2, "0"}, {wizard.E_IP3, "0"}, {wizard.E_IP4, "9"}})
                    edit->setText(QString::fromLatin1(octet));
                // Scripted again on each showing, since bringUp reruns every time the dialog
                // reopens.
                pinger->script({testsupport::reply(1024)});
                QTest::mouseClick(wizard.Btn_Ping, Qt::LeftButton, {}, wizard.Btn_Ping->rect().center());
                QTest::mouseClick(wizard.Btn_Next, Qt::LeftButton, {}, wizard.Btn_Next->rect().center());
                // Next being hidden is taken as the sign that the options page is up.
                ASSERT_TRUE(wizard.Btn_Next->isHidden()) << "on the options page";
            };
        return view;
    };
    // Same split for the serial wizard, whose port list is the single entry "1"; one Next click
    // reaches its options page.
    const auto serial = [this](bool optionsPage) {
        View view{std::string("serial update wizard, ") + (optionsPage ? "options" : "port"), [this] {
                      return std::unique_ptr<QDialog>(new compiler::TFBootSer(
                          1, compiler::TFBootSer::Services{[] { return QStringList{"1"}; }, noTool}));
                  }};
        view.escapeCloses = !optionsPage;
        if (optionsPage)
            view.bringUp = [](QDialog &d) {
                auto &wizard = static_cast<compiler::TFBootSer &>(d);
                QTest::mouseClick(wizard.Btn_Next, Qt::LeftButton, {}, wizard.Btn_Next->rect().center());
                ASSERT_TRUE(wizard.Btn_Next->isHidden()) << "on the options page";
            };
        return view;
    };

    const std::vector<View> views = {
        {"Create New Configuration", maker<app::TFNew_Project>()},
        {"Open Configuration", maker<app::TFOpenConf>()},
        {"About", maker<app::TFAbout>(1), [](QDialog &) {}, false},
        {"Options",
         [] {
             auto dialog = std::make_unique<app::TFSoftOptions>(1);
             // The version service is set to a loopback URL before the dialog is first shown.
             dialog->setVersionService(QUrl(QStringLiteral("http://127.0.0.1:1/")));
             return std::unique_ptr<QDialog>(std::move(dialog));
         }},
        {"General parameters, type 1", maker<TFParGen>(1)},
        {"General parameters, type 7", maker<TFParGen>(7)},
        network(1, false),
        network(1, true),
        network(7, false),
        network(7, true),
        {"New Variable", paste(PasteVariable, heat)},
        {"New Node", paste(PasteWiredNode, heat)},
        {"New wireless node",
         paste(PasteWirelessNode, nettest::wirelessNode(QStringLiteral("Water"), QStringLiteral("12345678")))},
        ethernet(false),
        ethernet(true),
        serial(false),
        serial(true),
        scanWindow(0, 0),
        scanWindow(1, 1),
        {"Insert Key", maker<scan::TFInsertKeyWireless>()},
        {"Modbus start register", maker<scan::TFScanModbusStart>()},
        {"Modbus start per node",
         [] {
             auto dialog = std::make_unique<scan::TFModbusStartAdd_SD>();
             // Filled with two nodes before the first showing.
             dialog->fillNodes({QStringLiteral("5 - 12345678"), QStringLiteral("9 - 42")});
             return std::unique_ptr<QDialog>(std::move(dialog));
         }},
    };
    // The views are walked in this order; an ASSERT failing inside walk ends only that walk, and
    // the loop goes on with the next view.
    for (const View &view : views)
        walk(view);
}

} // namespace
