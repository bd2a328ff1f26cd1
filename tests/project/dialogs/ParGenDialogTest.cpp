/*
 * Tests the general-parameters dialog TFParGen: how it loads ParGen.xml or the defaults per
 * converter type, checks and writes values on OK, and asks before Cancel discards edits. It also
 * covers how the dialog lays out and folds its groups, handles typed addresses and reacts to
 * palette and language changes, and how the main window's step 2 shows it. The fixture opens the
 * configuration "Plant" and keeps the path of its ParGen.xml; show() runs one modal showing with a
 * script acting as the user and returns the close result. Expected values are built as
 * ParGenValues, written with writeParGenFile, and compared with the dialog's fields or with what
 * readParGenFile and ParGenLookup read back.
 */
#include "support/DialogDoubles.h"
#include "support/GuiFixture.h"
#include "support/PaletteLook.h"

#include "app/LangRegistry.h"
#include "app/windows/Application.h"
#include "app/windows/MainWindow.h"
#include "controls/button/LbButton.h"
#include "platform/ModalResult.h"
#include "platform/draw/ColorMath.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/QtColor.h"
#include "project/ParGenFile.h"
#include "project/dialogs/MBusNetworkDialog.h"
#include "project/dialogs/ParGenDialog.h"
#include "project/dialogs/PasteDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>
#include <memory>
#include <set>
#include <vector>

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageKind;
using project::ParGenGroup;
using project::ParGenRow;
using project::ParGenValues;
using project::TFParGen;

// A valid value other than the default for every element a type can have.
const std::map<QString, QString> otherValues = {
    {"Sel_Dev", "1"},
    {"Sel_Dev_MBus_Present", "1"},
    {"IP_1", "10"},
    {"IP_2", "1"},
    {"IP_3", "2"},
    {"IP_4", "3"},
    {"SM_1", "255"},
    {"SM_2", "255"},
    {"SM_3", "0"},
    {"SM_4", "0"},
    {"GA_1", "10"},
    {"GA_2", "1"},
    {"GA_3", "2"},
    {"GA_4", "254"},
    {"Gat_Enable", "1"},
    {"TCP_Port", "0x5F6"},
    {"TCP_Conn_TimeOut", "30"},
    {"Mod_Ser", "0"},
    {"Mod_Baud", "4"},
    {"Mod_Par", "0"},
    {"Mod_Id", " 17"},
    {"Mod_StopBit", "1"},
    {"Mod_Protocol", "2"},
    {"Meter_Baud", "5"},
    {"Meter_Par", "2"},
    {"Meter_Req_Type", "0"},
    {"Meter_Req_Delay", "3600"},
    {"Node_State", "0x10"},
    {"Enable_Use_Fix_C_Field", "1"},
    {"Use_Fix_C_Field_Value", "1"},
    {"Reply_Exception_Until_First_Read", "1"},
    {"MBus_Convert_Float_Option_Words_Order", "1"},
    {"MBUS_Ser", "0"},
    {"wMBus_Mode", "4"},
    {"wMBus_Radio_Channel", "8"},
};

// Starts from the type's defaults and sets every element that is not fixed to its value in
// otherValues, so the result differs from the defaults wherever the type allows. map::at throws
// for an element missing from the map, so otherValues must name every element of every type.
ParGenValues otherValuesOf(int type)
{
    ParGenValues values(type);
    for (const auto &element : values.elements()) {
        if (element.fixedValue)
            continue;
        QString text = otherValues.at(element.name);
        if (element.name == u"Meter_Req_Type" && type == 3)
            text = QStringLiteral("2"); // the third polling mode only this type offers
        // setText must accept each value for its element; a refusal means the map's value does not
        // suit this type.
        EXPECT_TRUE(values.setText(element.name, text));
    }
    return values;
}

// Each test starts with the configuration Plant open and no ParGen.xml, unless the test writes one
// through writeValues.
class ParGenDialogTest : public guitest::AppFolderTest {
protected:
    void SetUp() override
    {
        AppFolderTest::SetUp();
        app::state().setUpFolders(appDir);
        app::state().chooseTypeTexts(1);
        makeFolder(QStringLiteral("PROJECTS/Plant"));
        app::state().openProject(QStringLiteral("Plant"));
        // Read once here; later tests that delete the project folder or reset the state still use
        // this path.
        file = app::state().File_ParGen;
    }

    // Shows the dialog as the modal loop would; the script acts for the
    // user. The result it closed with, or 0 when it was left open.
    static int show(TFParGen &dialog, const std::function<void(TFParGen &)> &script = {})
    {
        return guitest::runModal(dialog, [&](QDialog &d) {
            if (script)
                script(static_cast<TFParGen &>(d));
        });
    }

    // The main window started afresh over the configuration "Plant", its
    // step 2 showing this dialog.
    app::Forms mainWindowOverPlant()
    {
        // Writes settings naming Plant and resets the whole AppState, so createForms starts like a
        // fresh program that reopens Plant from its settings. Only the step 2 handler is supplied.
        writeSettingsNaming(QStringLiteral("Plant"));
        app::state() = app::AppState{};
        app::StepHandlers steps;
        steps.generalParameters = project::generalParametersStep(1);
        return app::createForms(std::move(steps), appDir, 1);
    }

    void writeValues(const ParGenValues &values) const
    {
        // writeParGenFile returns an empty optional on success and an error otherwise.
        ASSERT_FALSE(project::writeParGenFile(file, values).has_value());
    }

    QString file;
};

// Types the characters one by one into whatever has the focus.
void typeKeys(QWidget &window, const QString &keys)
{
    // The focus widget is looked up again for each character, so a character that moves the focus
    // sends the next one to the new widget. ASSERT_NE leaves only this function, not the calling
    // test.
    for (const QChar c : keys) {
        QWidget *target = window.focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, c.unicode(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &release);
    }
}

// isVisible is true only when the widget and all its parents are shown.
bool shown(const QWidget *w) { return w->isVisible(); }

} // namespace

TEST_F(ParGenDialogTest, WithoutAFileTheDefaultsShowAndOkCreatesTheFile)
{
    TFParGen dialog(1);
    const int result = show(dialog, [](TFParGen &d) {
        // With no file, the dialog shows type 1's defaults and has no change to report.
        EXPECT_EQ(d.E_IP1->text(), QStringLiteral("192"));
        EXPECT_EQ(d.E_IP4->text(), QStringLiteral("10"));
        EXPECT_EQ(d.E_PORT->text(), QStringLiteral("502"));
        EXPECT_EQ(d.E_MBus_NodeState->text(), QStringLiteral("0xFF"));
        EXPECT_EQ(d.CB_MBus_Baud->currentText(), QStringLiteral("2400"));
        EXPECT_EQ(d.CB_MBus_Polls->currentText(), QStringLiteral("On Request"));
        EXPECT_FALSE(d.Is_Change);
        d.Btn_OK->Click();
    });
    // OK writes the file without a message; read back, it equals ParGenValues(1), and its root
    // element is GeneralParameter.
    EXPECT_EQ(result, platform::mrOk);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('|').toStdString();
    const auto read = project::readParGenFile(file, 1);
    ASSERT_TRUE(read.ok());
    EXPECT_FALSE(read.fileMissing);
    EXPECT_EQ(read.values, ParGenValues(1));
    EXPECT_TRUE(testsupport::readFile(file).startsWith("<GeneralParameter>"));
}

TEST_F(ParGenDialogTest, EveryTypeShowsItsFileAndOkWritesItBackUnchanged)
{
    for (const int type : app::AllConverterTypes) {
        SCOPED_TRACE(type);
        // Values other than the defaults make a load that ignored the file fail.
        const ParGenValues values = otherValuesOf(type);
        writeValues(values);
        const QByteArray before = testsupport::readFile(file);
        TFParGen dialog(type);
        const int result = show(dialog, [&](TFParGen &d) {
            EXPECT_EQ(d.currentValues(), values);
            // Loading is not the user's change.
            EXPECT_FALSE(d.Is_Change);
            d.Btn_OK->Click();
        });
        EXPECT_EQ(result, platform::mrOk);
        EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('|').toStdString();
        // Writing what was loaded reproduces the file byte for byte.
        EXPECT_EQ(testsupport::readFile(file), before);
        // Cleared so that each type's checks see only its own messages.
        messages.clear();
    }
}

TEST_F(ParGenDialogTest, CancelWithoutChangesClosesWithoutAQuestionAndWritesNothing)
{
    for (const int type : app::AllConverterTypes) {
        SCOPED_TRACE(type);
        TFParGen dialog(type);
        // Cancel, close() and Escape each end a showing of the same dialog with mrCancel and no
        // question when nothing was edited.
        EXPECT_EQ(show(dialog, [](TFParGen &d) { d.Btn_Cancel->Click(); }), platform::mrCancel);
        // The title bar's close button and Escape act the same.
        EXPECT_EQ(show(dialog, [](TFParGen &d) { d.close(); }), platform::mrCancel);
        EXPECT_EQ(show(dialog,
                       [](TFParGen &d) {
                           QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                           QCoreApplication::sendEvent(&d, &escape);
                       }),
                  platform::mrCancel);
        EXPECT_TRUE(messages.messages().empty());
        // Nothing was written, so the file still does not exist.
        EXPECT_FALSE(QFileInfo::exists(file));
    }
}

TEST_F(ParGenDialogTest, CancelAfterAChangeAsksAndNoKeepsTheDialogOpen)
{
    writeValues(ParGenValues(1));
    const QByteArray before = testsupport::readFile(file);
    TFParGen dialog(1);
    // Edits through three kinds of control, each of which sets Is_Change.
    const std::vector<std::function<void(TFParGen &)>> edits = {
        [](TFParGen &d) { d.E_MBus_Delay->setText(QStringLiteral("5")); },
        [](TFParGen &d) { d.CB_ModTCPs_EN_GAT->setChecked(true); },
        [](TFParGen &d) { d.CB_MBus_Parity->setCurrentIndex(0); },
    };
    const std::vector<std::function<void(TFParGen &)>> closings = {
        [](TFParGen &d) { d.Btn_Cancel->Click(); },
        [](TFParGen &d) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&d, &escape);
        },
    };
    // Each pair of edit and closing runs one showing: the first closing is answered No and the
    // dialog stays open, the second is answered Yes and it closes with mrCancel. Two identical
    // questions are recorded each time.
    for (const auto &edit : edits) {
        for (const auto &closing : closings) {
            // Answers are queued in the order the questions come.
            messages.queueAnswer(MessageAnswer::No);
            messages.queueAnswer(MessageAnswer::Yes);
            const int result = show(dialog, [&](TFParGen &d) {
                edit(d);
                EXPECT_TRUE(d.Is_Change);
                closing(d);
                EXPECT_TRUE(d.isVisible()); // No: stays open with the user's values
                closing(d);
            });
            EXPECT_EQ(result, platform::mrCancel);
            ASSERT_EQ(messages.messages().size(), 2u);
            for (const auto &m : messages.messages()) {
                EXPECT_EQ(m.kind, MessageKind::Confirmation);
                EXPECT_EQ(m.text, QStringLiteral("Do you want to exit without saving changes?"));
                EXPECT_EQ(m.buttons, MessageButtons::YesNo);
            }
            messages.clear();
        }
    }
    // No showing wrote the file.
    EXPECT_EQ(testsupport::readFile(file), before);
}

TEST_F(ParGenDialogTest, TheTitleBarsCloseButtonClosesAsCancelWithoutAQuestionAfterAnEdit)
{
    writeValues(ParGenValues(1));
    const QByteArray before = testsupport::readFile(file);
    TFParGen dialog(1);
    const int result = show(dialog, [](TFParGen &d) {
        d.E_MBus_Delay->setText(QStringLiteral("5"));
        ASSERT_TRUE(d.Is_Change);
        // close() after an edit asks nothing and returns mrCancel, unlike Cancel and Escape.
        d.close();
    });
    EXPECT_EQ(result, platform::mrCancel);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(testsupport::readFile(file), before);
    // The next showing reads the file again: the edit is gone.
    show(dialog, [](TFParGen &d) {
        // The next showing reads the file again, so the edit is gone.
        EXPECT_NE(d.E_MBus_Delay->text(), QStringLiteral("5"));
        d.Btn_Cancel->Click();
    });
}

TEST_F(ParGenDialogTest, TheGroupButtonsShowTheirSignInsideTheFrameOnTheTitleLine)
{
    TFParGen dialog(1);
    show(dialog, [](TFParGen &d) {
        // The fold buttons are found by object name inside the M-Bus group box.
        auto *box = static_cast<platform::TGroupBox *>(d.GB_MBus);
        auto *collapse = box->findChild<controls::TLbButton *>(QStringLiteral("GB_MBus_Collapse"));
        auto *expand = box->findChild<controls::TLbButton *>(QStringLiteral("GB_MBus_Expand"));
        ASSERT_TRUE(collapse && expand);
        d.Btn_OK->setFocus(); // no focus mark over the small buttons
        // A pixel counts as dark below grey level 96.
        const auto dark = [](const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 96; };
        const QColor frame = platform::toQColor(platform::clBtnShadow);

        // First the expanded group showing minus, then, after its click, the collapsed group
        // showing plus; the last click expands it again.
        for (const bool plus : {false, true}) {
            SCOPED_TRACE(plus ? "collapsed: plus" : "expanded: minus");
            controls::TLbButton *shown = plus ? expand : collapse;
            ASSERT_TRUE(shown->isVisible());
            ASSERT_FALSE((plus ? collapse : expand)->isVisible());
            // The visible button sits at 280,10 and is 11 pixels square, so its middle is 285,15.
            EXPECT_EQ(shown->geometry(), QRect(280, 10, 11, 11));
            const QImage image = box->grab().toImage();
            // The sign: a 5-pixel bar through the button's middle, and for
            // plus a 5-pixel upright; nothing else inside the button's frame.
            const QPoint middle(285, 15);
            // For i from -2 to 2 the horizontal bar is dark at every step, and the upright only
            // for plus or at i = 0.
            for (int i = -2; i <= 2; ++i) {
                EXPECT_TRUE(dark(image, middle.x() + i, middle.y())) << i;
                EXPECT_EQ(dark(image, middle.x(), middle.y() + i), plus || i == 0) << i;
            }
            // The corners 3 pixels off the middle lie inside the button's frame but outside the
            // sign, so they must be light.
            for (const QPoint corner : {QPoint(282, 12), QPoint(288, 12), QPoint(282, 18), QPoint(288, 18)})
                EXPECT_FALSE(dark(image, corner.x(), corner.y())) << corner.x() << "," << corner.y();
            // The frame's top line runs above the button, through the title;
            // beside the button there is no frame line, and the frame's
            // bottom lies below it, even when the group is collapsed.
            const int top = box->frameTop();
            // frameTop lies above the button's top at 10, and the frame colour is present at x 285
            // on that line.
            EXPECT_LT(top, 10);
            EXPECT_EQ(image.pixelColor(285, top), frame);
            // Two pixels left of the button, at its middle height, there is no frame line.
            EXPECT_NE(image.pixelColor(278, 15), frame);
            // The box's bottom frame line, 2 pixels above its bottom edge, lies below the button's
            // bottom at 21.
            EXPECT_GT(box->height() - 2, 21);
            EXPECT_EQ(image.pixelColor(285, box->height() - 2), frame);
            shown->Click();
        }
        // After plus is clicked the group is expanded again and minus shows.
        EXPECT_TRUE(collapse->isVisible());
    });
}

// Turned dark while shown, the window's fold signs take the palette's light
// button text on the dark faces and its grey codes a light grey; turned
// light again, they are black and grey as before.
TEST_F(ParGenDialogTest, TheFoldSignsAndTheGreyCodesReadAcrossAPaletteChange)
{
    TFParGen dialog(1);
    show(dialog, [](TFParGen &d) {
        auto *box = static_cast<platform::TGroupBox *>(d.GB_MBus);
        d.Btn_OK->setFocus();
        // The lightness of the sign's middle pixel at 285,15.
        const auto sign = [&] { return box->grab().toImage().pixelColor(285, 15).lightness(); };
        // The contrast between the code label's text colour and the dialog's window colour.
        const auto codeContrast = [&] {
            return platform::contrastRatio(platform::fromQColor(d.L_SW_Code->palette().color(QPalette::WindowText)),
                                           platform::fromQColor(d.palette().color(QPalette::Window)));
        };
        const int lightSign = sign();
        const double lightCode = codeContrast();
        EXPECT_LT(lightSign, 96);
        {
            // The dark palette holds only within this block; after it, the light values must come
            // back exactly.
            const testsupport::PaletteLook dark(testsupport::darkPalette());
            EXPECT_GT(sign(), 160) << "a light sign on the dark face";
            EXPECT_GT(codeContrast(), 4.0);
        }
        EXPECT_EQ(sign(), lightSign);
        EXPECT_DOUBLE_EQ(codeContrast(), lightCode);
        d.Btn_Cancel->Click();
    });
}

TEST_F(ParGenDialogTest, AFailedCheckShowsItsTextFocusesTheFieldAndKeepsTheDialogOpen)
{
    TFParGen dialog(1);
    const int result = show(dialog, [](TFParGen &d) {
        // Both fields are invalid at once, but only the port, checked first, is reported and
        // focused.
        d.E_PORT->setText(QStringLiteral("10000"));
        d.E_MBus_NodeState->setText(QStringLiteral("256"));
        d.Btn_OK->Click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.E_PORT);
        // 65535 is accepted, so the next OK reports the node state instead.
        d.E_PORT->setText(QStringLiteral("65535"));
        d.Btn_OK->Click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.E_MBus_NodeState);
        // The hex value 0xFF is accepted, and OK closes with mrOk.
        d.E_MBus_NodeState->setText(QStringLiteral("0xFF"));
        d.Btn_OK->Click();
    });
    EXPECT_EQ(result, platform::mrOk);
    // Two errors with OK buttons, in the order the checks ran; the written port is the last value
    // typed.
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.messages()[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.texts(),
              (QStringList{"Error Modbus TCP Slave!! PORT must be between 0 and 65535 and different from 0 or 10000",
                           "M-Bus!!  Node State value must be between 0 and 255"}));
    EXPECT_EQ(project::ParGenLookup(file).text("TCP_Port"), QStringLiteral("65535"));
}

TEST_F(ParGenDialogTest, TheChecksFollowTheType)
{
    // The same slave address is refused on one model and left alone on another.
    for (const int type : {6, 2}) {
        SCOPED_TRACE(type);
        TFParGen dialog(type);
        show(dialog, [](TFParGen &d) {
            d.E_ID_Modbus_Slave->setText(QStringLiteral("248"));
            d.Btn_OK->Click();
        });
    }
    // Only type 6 raised a message, and the file written by type 2 holds 248.
    EXPECT_EQ(messages.texts(), QStringList{"Error Modbus Slave!! ID Device must be between 1 and 247"});
    EXPECT_EQ(project::ParGenLookup(file).text("Mod_Id"), QStringLiteral("248"));
}

TEST_F(ParGenDialogTest, TypingAnAddressFillsTheFourEditsAndAFullStopMovesOn)
{
    TFParGen dialog(1);
    show(dialog, [](TFParGen &d) {
        // Cleared so that typed characters do not append to the loaded values.
        for (QLineEdit *e : d.addressEdits())
            e->clear();
        d.E_IP1->setFocus();
        // Each full stop moves the focus to the next edit and is not inserted, so the address
        // spreads over the four edits.
        typeKeys(d, QStringLiteral("192.168.0.10"));
        EXPECT_EQ(d.E_IP1->text(), QStringLiteral("192"));
        EXPECT_EQ(d.E_IP2->text(), QStringLiteral("168"));
        EXPECT_EQ(d.E_IP3->text(), QStringLiteral("0"));
        EXPECT_EQ(d.E_IP4->text(), QStringLiteral("10"));
        EXPECT_EQ(d.focusWidget(), d.E_IP4);
        // From the last address octet on into the subnet mask.
        typeKeys(d, QStringLiteral(".255"));
        EXPECT_EQ(d.E_IP4->text(), QStringLiteral("10"));
        EXPECT_EQ(d.E_SM1->text(), QStringLiteral("255"));

        // A next edit that cannot take the focus: the stop is still dropped.
        d.E_SM2->setEnabled(false);
        typeKeys(d, QStringLiteral(".x"));
        EXPECT_EQ(d.focusWidget(), d.E_SM1);
        EXPECT_EQ(d.E_SM1->text(), QStringLiteral("255x")); // any other character passes

        // The last edit of the sequence only drops it.
        d.E_GAT4->setFocus();
        typeKeys(d, QStringLiteral("1.2"));
        EXPECT_EQ(d.E_GAT4->text(), QStringLiteral("12"));
        EXPECT_EQ(d.focusWidget(), d.E_GAT4);

        // Other edits take full stops as typed.
        d.E_MBus_NodeState->clear();
        d.E_MBus_NodeState->setFocus();
        typeKeys(d, QStringLiteral("1.5"));
        EXPECT_EQ(d.E_MBus_NodeState->text(), QStringLiteral("1.5"));
    });
}

// Loading sets each field through its control, so the change handlers run
// on the values shown: of two lines on RS232, the M-Bus line, loaded last,
// keeps the one port and the Modbus line moves to RS485.
TEST_F(ParGenDialogTest, LoadingRunsTheChangeHandlersOnTheValuesShown)
{
    // Type 4 values with both Mod_Ser and MBUS_Ser at 1, that is both lines on RS232.
    ParGenValues both(4);
    both.setText("Mod_Ser", "1");
    both.setText("MBUS_Ser", "1");
    struct Case {
        const char *what;
        bool file;
    };
    // The type's defaults, with no file, and the file with both lines on RS232 end the same:
    // Modbus on RS485 and M-Bus on RS232. Is_Change stays false because loading is not an edit.
    for (const Case c : {Case{"no ParGen.xml: the defaults", false}, Case{"a file with both on RS232", true}}) {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        if (c.file)
            writeValues(both);
        TFParGen dialog(4);
        show(dialog, [](TFParGen &d) {
            EXPECT_EQ(d.CB_Serial_Modbus_Slave->currentText(), QStringLiteral("RS485"));
            EXPECT_EQ(d.CB_MBus_Serial->currentText(), QStringLiteral("RS232"));
            EXPECT_FALSE(d.Is_Change);
            d.Btn_OK->Click();
        });
        ASSERT_TRUE(messages.messages().empty());
        // OK saves what the handlers left: Mod_Ser 0 and MBUS_Ser 1.
        const project::ParGenLookup saved(file);
        EXPECT_EQ(saved.text("Mod_Ser"), QStringLiteral("0"));
        EXPECT_EQ(saved.text("MBUS_Ser"), QStringLiteral("1"));
    }

    TFParGen dialog(4);
    // The user's own choice keeps the two lines apart, from either side.
    show(dialog, [](TFParGen &d) {
        // Setting the M-Bus line to index 0 and back to 1 leaves Modbus on RS485; picking index 1
        // for Modbus then moves the M-Bus line to RS485.
        d.CB_MBus_Serial->setCurrentIndex(0);
        d.CB_MBus_Serial->setCurrentIndex(1);
        EXPECT_EQ(d.CB_Serial_Modbus_Slave->currentText(), QStringLiteral("RS485"));
        EXPECT_EQ(d.CB_MBus_Serial->currentText(), QStringLiteral("RS232"));
        d.CB_Serial_Modbus_Slave->setCurrentIndex(1);
        EXPECT_EQ(d.CB_MBus_Serial->currentText(), QStringLiteral("RS485"));
        EXPECT_TRUE(d.Is_Change);
    });
}

TEST_F(ParGenDialogTest, ReplyWithExceptionFollowsThePollingModeOnTheFirstTypeOnly)
{
    for (const int type : {1, 1001}) {
        SCOPED_TRACE(type);
        ParGenValues values(type);
        // On-request polling with the exception reply ticked.
        values.setPolls(project::PollMode::OnRequest);
        values.setFlag("Reply_Exception_Until_First_Read", true);
        writeValues(values);
        TFParGen dialog(type);
        show(dialog, [type](TFParGen &d) {
            // Under on-request polling (index 0), type 1 greys the box while type 1001 leaves it
            // enabled; index 1 enables it on both.
            EXPECT_EQ(d.CB_MBus_Exception_Until_First_Read->isEnabled(), type != 1);
            EXPECT_TRUE(d.CB_MBus_Exception_Until_First_Read->isChecked()); // kept, only greyed
            d.CB_MBus_Polls->setCurrentIndex(1);
            EXPECT_TRUE(d.CB_MBus_Exception_Until_First_Read->isEnabled());
            d.CB_MBus_Polls->setCurrentIndex(0);
            EXPECT_EQ(d.CB_MBus_Exception_Until_First_Read->isEnabled(), type != 1);
        });
    }
}

TEST_F(ParGenDialogTest, TheWindowFollowsTheLayoutOfEveryTypeAndChoice)
{
    for (const int type : app::AllConverterTypes) {
        TFParGen dialog(type);
        // One dialog per type is shown four times, once per board variant and wired M-Bus choice;
        // the choices are set inside each showing, after loading.
        for (const int board : {0, 1}) {
            for (const bool present : {false, true}) {
                SCOPED_TRACE(testing::Message() << "type " << type << " board " << board << " present " << present);
                show(dialog, [&](TFParGen &d) {
                    d.CB_Select_Device->setCurrentIndex(board);
                    d.CB_SD_Wire_Present_MBus->setCurrentIndex(present ? 1 : 0);
                    project::ParGenLayoutChoices choices;
                    choices.boardVariant = board;
                    choices.wiredMBusPresent = present;
                    // layoutParGenDialog gives the expected client size, the button rectangles and
                    // the placed groups with their rows for the same type and choices.
                    const auto layout = project::layoutParGenDialog(type, choices);
                    EXPECT_EQ(d.clientSize(), layout.client);
                    EXPECT_EQ(d.Btn_OK->geometry(), layout.okButton);
                    EXPECT_EQ(d.Btn_Cancel->geometry(), layout.cancelButton);
                    std::set<ParGenRow> rowsShown;
                    for (const ParGenGroup group : project::AllParGenGroups) {
                        const auto *placed = layout.find(group);
                        // A group is shown exactly when the layout places it.
                        ASSERT_EQ(shown(d.groupBox(group)), placed != nullptr) << int(group);
                        if (!placed)
                            continue;
                        EXPECT_EQ(d.groupBox(group)->geometry(), placed->rect) << int(group);
                        int lowestField = 0;
                        for (const auto &row : placed->rows) {
                            rowsShown.insert(row.row);
                            for (QWidget *w : d.rowWidgets(row.row)) {
                                EXPECT_EQ(w->parentWidget(), d.groupBox(group));
                                // Labels are left out, so lowestField is the bottom edge of the
                                // lowest non-label widget, 15 pixels above the group's end.
                                if (!qobject_cast<platform::TLabel *>(w))
                                    lowestField = std::max(lowestField, w->geometry().bottom() + 1);
                            }
                        }
                        // The group reaches 15 below its last field.
                        if (group != ParGenGroup::SelectDevice && group != ParGenGroup::SelDevWirePresent) {
                            EXPECT_EQ(placed->rect.height(), lowestField + 15) << int(group);
                        }
                    }
                    // Every row from 0 to WiredMBusPresent is checked: its widgets are shown only
                    // if some placed group holds the row.
                    for (int r = 0; r <= int(ParGenRow::WiredMBusPresent); ++r) {
                        for (QWidget *w : d.rowWidgets(ParGenRow(r))) {
                            EXPECT_EQ(shown(w), rowsShown.count(ParGenRow(r)) == 1)
                                << "row " << r << " " << w->objectName().toStdString();
                        }
                    }
                });
            }
        }
    }
}

TEST_F(ParGenDialogTest, RowsStartWithTheirLabelAt24AndTheirFieldAt21)
{
    TFParGen dialog(1);
    show(dialog, [](TFParGen &d) {
        // Labels stand 3 pixels below their field's top, 24 against 21, and rows follow each other
        // 34 apart, as 24 and 58 show.
        EXPECT_EQ(d.L_MBus_Baud->y(), 24);
        EXPECT_EQ(d.CB_MBus_Baud->geometry(), QRect(82, 21, 192, 21));
        EXPECT_EQ(d.L_MBus_Parity->y(), 58);
        EXPECT_EQ(d.L_MBus_NodeState1->y(), 160);
        EXPECT_EQ(d.L_MBus_NodeState2->y(), 179);
        EXPECT_EQ(d.E_MBus_NodeState->y(), 176);
        EXPECT_EQ(d.CB_MBus_Fix_CField_Val->y(), 210); // the row after, 34 below the second line
        EXPECT_EQ(d.CB_MBus_ConvInFloatOpt->geometry(), QRect(16, 299, 258, 21));
        EXPECT_EQ(d.CB_Select_Device->geometry(), QRect(16, 21, 258, 21));
        // The four address edits are 60 wide and 66 apart, starting at 16.
        const QList<QLineEdit *> ip = {d.E_IP1, d.E_IP2, d.E_IP3, d.E_IP4};
        const int lefts[] = {16, 82, 148, 214};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ip[i]->geometry(), QRect(lefts[i], 55, 60, 21));
        EXPECT_EQ(d.collapseButton(ParGenGroup::MBus)->geometry(), QRect(280, 10, 11, 11));
    });
}

TEST_F(ParGenDialogTest, CollapsedGroupsShrinkTheWindowAndStayCollapsedUntilExpanded)
{
    TFParGen dialog(1);
    const std::vector<ParGenGroup> groups = {ParGenGroup::SelectDevice, ParGenGroup::ModbusTcpSlave, ParGenGroup::MBus};
    show(dialog, [&](TFParGen &d) {
        for (const ParGenGroup g : groups) {
            EXPECT_TRUE(shown(d.collapseButton(g)));
            EXPECT_FALSE(shown(d.expandButton(g)));
            // Each of the three groups starts expanded and is collapsed; Cancel keeps the fold
            // states for the next showing.
            d.collapseButton(g)->Click();
        }
        d.Btn_Cancel->Click();
    });
    // Reopened: still collapsed.
    show(dialog, [&](TFParGen &d) {
        // Collapsed groups are 26 high and stand 32 apart from 70; the buttons follow at 173, and
        // the client area is 312 by 214.
        EXPECT_EQ(d.GB_Select_Device->geometry(), QRect(8, 70, 296, 26));
        EXPECT_EQ(d.GB_Modbus_TCP_Slave->geometry(), QRect(8, 102, 296, 26));
        EXPECT_EQ(d.GB_MBus->geometry(), QRect(8, 134, 296, 26));
        EXPECT_EQ(d.Btn_OK->geometry(), QRect(71, 173, 112, 28));
        EXPECT_EQ(d.Btn_Cancel->geometry(), QRect(192, 173, 112, 28));
        EXPECT_EQ(d.clientSize(), QSize(312, 214));
        for (const ParGenGroup g : groups) {
            EXPECT_FALSE(d.groupExpanded(g));
            EXPECT_FALSE(shown(d.collapseButton(g)));
            EXPECT_TRUE(shown(d.expandButton(g)));
        }
        EXPECT_FALSE(shown(d.CB_Select_Device));
        EXPECT_FALSE(shown(d.L_IP));
        EXPECT_FALSE(shown(d.E_IP1));
        EXPECT_FALSE(shown(d.CB_MBus_Baud));

        // Expanding Select Device makes it 58 high, moves the next group down by the 32 pixels
        // gained to 134, and grows the client area to 246.
        d.expandButton(ParGenGroup::SelectDevice)->Click();
        EXPECT_EQ(d.GB_Select_Device->geometry(), QRect(8, 70, 296, 58));
        EXPECT_TRUE(shown(d.CB_Select_Device));
        EXPECT_TRUE(shown(d.collapseButton(ParGenGroup::SelectDevice)));
        EXPECT_FALSE(shown(d.expandButton(ParGenGroup::SelectDevice)));
        EXPECT_EQ(d.GB_Modbus_TCP_Slave->y(), 134);
        EXPECT_EQ(d.clientSize(), QSize(312, 246));
        // Collapsing is no change of the configuration.
        EXPECT_FALSE(d.Is_Change);
    });
    // The hints are read after the showing ended.
    EXPECT_EQ(dialog.collapseButton(ParGenGroup::MBus)->Hint(), QStringLiteral("Collapse"));
    EXPECT_EQ(dialog.expandButton(ParGenGroup::MBus)->Hint(), QStringLiteral("Expand"));
}

TEST_F(ParGenDialogTest, SwitchingTheBoardRelaysTheWindowOutAndKeepsTheValues)
{
    ParGenValues values(2);
    // Board variant 1 for type 2.
    values.setIndex("Sel_Dev", 1);
    writeValues(values);
    TFParGen dialog(2);
    show(dialog, [](TFParGen &d) {
        EXPECT_TRUE(shown(d.GB_Modbus_TCP_Slave));
        // On this board the TCP group is titled Ethernet and hides the port.
        EXPECT_EQ(d.GB_Modbus_TCP_Slave->title(), QStringLiteral(" Ethernet "));
        EXPECT_FALSE(shown(d.E_PORT));
        EXPECT_TRUE(shown(d.E_MBus_NodeState));
        d.E_IP1->setText(QStringLiteral("10"));
        // Board 0 hides the TCP group and the node state and shows the delay, and the M-Bus group
        // ends 15 below the delay field.
        d.CB_Select_Device->setCurrentIndex(0);
        EXPECT_FALSE(shown(d.GB_Modbus_TCP_Slave));
        EXPECT_FALSE(shown(d.E_MBus_NodeState));
        EXPECT_TRUE(shown(d.E_MBus_Delay));
        EXPECT_EQ(d.GB_MBus->height(), d.E_MBus_Delay->geometry().bottom() + 1 + 15);
        d.CB_Select_Device->setCurrentIndex(1);
        EXPECT_TRUE(shown(d.GB_Modbus_TCP_Slave));
        EXPECT_TRUE(shown(d.CB_MBus_Fix_CField));
        // Switching back keeps the address typed before.
        EXPECT_EQ(d.E_IP1->text(), QStringLiteral("10"));
    });
    // Type 2 offers two polling modes; type 3 adds a third.
    EXPECT_EQ(dialog.CB_MBus_Polls->count(), 2);
    TFParGen third(3);
    EXPECT_EQ(third.CB_MBus_Polls->count(), 3);
    EXPECT_EQ(third.CB_MBus_Polls->itemText(2), QStringLiteral("Passive Mode"));
    EXPECT_EQ(third.CB_Select_Device->itemText(1), QStringLiteral("GX42Nqib-B2 With Ethernet Port"));
}

TEST_F(ParGenDialogTest, WiredMetersOnTheWirelessModelsShowTheMasterWithFixedCyclicPolling)
{
    for (const int type : {6, 7, 1007}) {
        SCOPED_TRACE(type);
        TFParGen dialog(type);
        show(dialog, [type](TFParGen &d) {
            // The wired M-Bus starts as not present: the baud rate is hidden and the node state
            // stands on the group's first row, at 24.
            EXPECT_EQ(d.CB_SD_Wire_Present_MBus->currentText(), QStringLiteral("Not Present"));
            EXPECT_FALSE(shown(d.CB_MBus_Baud));
            EXPECT_TRUE(shown(d.E_MBus_NodeState));
            EXPECT_EQ(d.L_MBus_NodeState1->y(), 24);
            // Choosing present shows the wired master fields, with polling held at Cyclic and
            // disabled.
            d.CB_SD_Wire_Present_MBus->setCurrentIndex(1);
            EXPECT_TRUE(shown(d.CB_MBus_Baud));
            EXPECT_TRUE(shown(d.CB_MBus_Polls));
            EXPECT_EQ(d.CB_MBus_Polls->currentText(), QStringLiteral("Cyclic"));
            EXPECT_FALSE(d.CB_MBus_Polls->isEnabled());
            if (type == 6) {
                EXPECT_EQ(d.CB_Protocol_Modbus_Slave->currentIndex(), 0);
                EXPECT_FALSE(shown(d.E_PORT));
            } else {
                EXPECT_TRUE(shown(d.E_MTCPs_Conn_TO));
            }
            // The user's choice counts as a change.
            EXPECT_TRUE(d.Is_Change);
        });
    }
}

// A ParGen.xml that is there but does not read ends the showing of step 2:
// the window never reaches the screen, the error box names the file over
// the main window, and the file stays as it is. Once it reads, the window
// opens on its values.
TEST_F(ParGenDialogTest, AnUnreadableFileIsReportedAndTheWindowDoesNotOpen)
{
    app::Forms forms = mainWindowOverPlant();
    ASSERT_TRUE(app::state().isProjectOpen());
    // Cut off after the first element, so reading the file fails.
    const QByteArray broken = "<GeneralParameter><IP_1>10</IP_1>";
    testsupport::writeFile(app::state().File_ParGen, broken);

    std::vector<int> results;
    std::vector<bool> onScreen;
    QString ipShown;
    testsupport::ModalScript modal([&](QDialog &d) {
        const int result = guitest::runModal(d, [&](QDialog &) {
            // Records, as the script starts, whether the dialog's native window is visible;
            // windowHandle is null before that window exists.
            onScreen.push_back(d.windowHandle() && d.windowHandle()->isVisible());
            QCoreApplication::processEvents(); // the modal loop's first turn
            ipShown = static_cast<TFParGen &>(d).E_IP1->text();
        });
        results.push_back(result);
        return result;
    });
    // Step 2 through the main window's button: the read error ends the showing with mrCancel
    // before the window reaches the screen, one error names ParGen.xml over the main window, and
    // the file keeps its broken bytes.
    forms.FRostavelineFirmWare->Btn_Click(forms.FRostavelineFirmWare->Btn_Prm_Gen);
    EXPECT_EQ(results, std::vector<int>{platform::mrCancel});
    EXPECT_EQ(onScreen, std::vector<bool>{false});
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages.messages()[0].text.contains(QStringLiteral("ParGen.xml")));
    EXPECT_EQ(messages.messages()[0].over.data(), static_cast<QWidget *>(forms.FRostavelineFirmWare.get()));
    EXPECT_EQ(testsupport::readFile(app::state().File_ParGen), broken);

    ParGenValues values(1);
    values.setText("IP_1", "10");
    writeValues(values);
    // With a readable file, the next click shows the window with IP_1 at 10 and no new message.
    forms.FRostavelineFirmWare->Btn_Click(forms.FRostavelineFirmWare->Btn_Prm_Gen);
    EXPECT_EQ(onScreen, (std::vector<bool>{false, true}));
    EXPECT_EQ(ipShown, QStringLiteral("10"));
    EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(ParGenDialogTest, AFailedWriteIsReportedAndTheDialogStaysOpen)
{
    TFParGen dialog(1);
    const int result = show(dialog, [&](TFParGen &d) {
        // Removing the project's folder while the dialog is open makes the write fail.
        ASSERT_TRUE(QDir(app::state().Project_Dir).removeRecursively());
        d.Btn_OK->Click();
        EXPECT_TRUE(d.isVisible());
    });
    // The script never closed the dialog, so the showing returned 0.
    EXPECT_EQ(result, 0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages.messages()[0].text.contains(QStringLiteral("ParGen.xml")));
}

TEST_F(ParGenDialogTest, ALanguageChangeReappliesTheTextsAndChoosesTheFirstItemOfTheTranslatedLists)
{
    // Three dialogs of different types are alive at once, and the language change must reach each
    // of them.
    TFParGen first(1);
    TFParGen sixth(6);
    TFParGen second(2);
    EXPECT_EQ(first.windowTitle(), QStringLiteral("Set Communication"));
    EXPECT_EQ(first.GB_Modbus_TCP_Slave->title(), QStringLiteral(" Modbus TCP Slave "));
    EXPECT_EQ(first.L_MBus_NodeState1->Caption(), QStringLiteral("Node State value when slave device is not"));
    EXPECT_EQ(first.CB_MBus_ConvInFloatOpt->itemText(1), QStringLiteral("Most Significant Register First"));
    EXPECT_EQ(first.L_SW_Code->Caption(), QStringLiteral("PX42Lyxa"));
    first.CB_MBus_Polls->setCurrentIndex(1);
    first.CB_MBus_ConvInFloatOpt->setCurrentIndex(1);
    // Reset so that any later true value would come from the language change, not from the index
    // changes above.
    first.Is_Change = false;

    // New texts for a handful of string numbers; applyLanguageToAll then reapplies the texts to
    // the registered dialogs.
    app::languageTable().applyLngText(QStringLiteral("STR 90 = Kommunikation\n"
                                                     "STR 95 = Modbus-TCP\n"
                                                     "STR 273 = Ethernet-6\n"
                                                     "STR 354 = Ethernet-2\n"
                                                     "STR 275 = Zyklisch\n"
                                                     "STR 390 = Niederwertiges zuerst\n"));
    app::langRegistry().applyLanguageToAll();
    EXPECT_EQ(first.windowTitle(), QStringLiteral("Kommunikation"));
    EXPECT_EQ(first.GB_Modbus_TCP_Slave->title(), QStringLiteral("Modbus-TCP"));
    // The TCP group takes a different string for each type.
    EXPECT_EQ(sixth.GB_Modbus_TCP_Slave->title(), QStringLiteral("Ethernet-6"));
    EXPECT_EQ(second.GB_Modbus_TCP_Slave->title(), QStringLiteral("Ethernet-2"));
    EXPECT_EQ(first.CB_MBus_Polls->itemText(1), QStringLiteral("Zyklisch"));
    EXPECT_EQ(first.CB_MBus_ConvInFloatOpt->itemText(0), QStringLiteral("Niederwertiges zuerst"));
    // The translated lists start again from their first item, as the next
    // showing loads the file's choices anyway.
    EXPECT_EQ(first.CB_MBus_Polls->currentIndex(), 0);
    EXPECT_EQ(first.CB_MBus_ConvInFloatOpt->currentIndex(), 0);
    EXPECT_FALSE(first.Is_Change);
    // The wired-meter choice keeps its fixed texts.
    EXPECT_EQ(sixth.GB_Sel_Dev_Wire_Present->title(), QStringLiteral(" Select Device "));
    EXPECT_EQ(sixth.L_SD_Wire_Present_MBus->Caption(), QStringLiteral("M-Bus on Wire"));
}

TEST_F(ParGenDialogTest, StepTwoOfTheMainWindowShowsOneDialogForTheOpenConfiguration)
{
    app::Forms forms = mainWindowOverPlant();
    ASSERT_TRUE(app::state().isProjectOpen());

    std::vector<QDialog *> shownDialogs;
    testsupport::ModalScript modal([&](QDialog &dialog) {
        shownDialogs.push_back(&dialog);
        return guitest::runModal(dialog, [](QDialog &d) {
            auto *parGen = qobject_cast<TFParGen *>(&d);
            ASSERT_NE(parGen, nullptr);
            parGen->Btn_OK->Click();
        });
    });
    auto &main = *forms.FRostavelineFirmWare;
    // Two clicks of step 2, each closed with OK, show the same dialog object twice and create
    // ParGen.xml without messages.
    main.Btn_Click(main.Btn_Prm_Gen);
    main.Btn_Click(main.Btn_Prm_Gen);
    ASSERT_EQ(shownDialogs.size(), 2u);
    EXPECT_EQ(shownDialogs[0], shownDialogs[1]);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("PROJECTS/Plant/ParGen.xml"))));
}

TEST_F(ParGenDialogTest, TabMovesThroughTheFieldsInTheOrderTheyStand)
{
    for (const int type : app::AllConverterTypes) {
        SCOPED_TRACE(type);
        TFParGen dialog(type);
        show(dialog, [](TFParGen &d) {
            // Board 1 with wired M-Bus present shows the most fields.
            d.CB_Select_Device->setCurrentIndex(1);
            d.CB_SD_Wire_Present_MBus->setCurrentIndex(1);
            // A widget that the Tab key can reach in this window.
            const auto reachable = [&d](QWidget *w) {
                return w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && w->window() == &d;
            };
            // Where a widget stands: the middle of its left edge in the window.
            const auto place = [&d](QWidget *w) {
                const QPoint p = w->mapTo(&d, QPoint(0, w->height() / 2));
                return std::make_pair(p.y(), p.x());
            };
            // Walks the focus chain once around, from Cancel back to Cancel, keeping the reachable
            // widgets.
            std::vector<QWidget *> chain;
            QWidget *w = d.Btn_Cancel;
            do {
                w = w->nextInFocusChain();
                if (reachable(w))
                    chain.push_back(w);
            } while (w != d.Btn_Cancel);
            ASSERT_GT(chain.size(), 5u);
            // Each next widget stands lower, or on the same line further right, because the pairs
            // compare y first and x second.
            for (std::size_t i = 0; i + 1 < chain.size(); ++i)
                EXPECT_LT(place(chain[i]), place(chain[i + 1]))
                    << chain[i]->objectName().toStdString() << " before " << chain[i + 1]->objectName().toStdString();
        });
    }
}

// The dialog opens on its first field, not on a group's fold button.
TEST_F(ParGenDialogTest, TheDialogOpensOnItsFirstField)
{
    for (const int type : app::AllConverterTypes) {
        SCOPED_TRACE(type);
        TFParGen dialog(type);
        show(dialog, [](TFParGen &d) {
            QWidget *focused = d.focusWidget();
            ASSERT_NE(focused, nullptr);
            EXPECT_EQ(qobject_cast<controls::TLbButton *>(focused), nullptr) << focused->objectName().toStdString();
            QWidget *first = nullptr;
            // The first Tab-reachable widget after Cancel that is not a fold button, where the
            // dialog must open.
            for (QWidget *w = d.Btn_Cancel->nextInFocusChain(); w != d.Btn_Cancel && !first; w = w->nextInFocusChain())
                if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && w->window() == &d
                    && !qobject_cast<controls::TLbButton *>(w))
                    first = w;
            EXPECT_EQ(focused, first) << focused->objectName().toStdString();
            d.Btn_Cancel->Click();
        });
    }
}

// Set Communication, the network dialog and the paste dialog open in the
// middle of the screen, also when the main window stands at its edge.
TEST_F(ParGenDialogTest, TheEditorsOpenInTheMiddleOfTheScreenWhereverTheMainWindowStands)
{
    QWidget mainWindow;
    // A small main window, moved in turn to the area's top left and bottom right.
    mainWindow.setGeometry(0, 0, 300, 200);
    mainWindow.show();
    const QRect area = mainWindow.screen()->availableGeometry();
    struct Case {
        const char *what;
        std::function<app::DialogBase *(QWidget *)> make;
    };
    const Case cases[] = {
        {"Set Communication", [](QWidget *owner) { return new TFParGen(4, owner); }},
        {"M-Bus Network", [](QWidget *owner) { return new project::TFMeter_Bus(1, owner); }},
        {"paste", [](QWidget *owner) { return new project::TFNewIDNode(owner); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each dialog is owned by the unique_ptr, parented to mainWindow, and shown once for each
        // place of the main window.
        std::unique_ptr<app::DialogBase> dialog(c.make(&mainWindow));
        for (const QPoint mainAt : {QPoint(0, 0), QPoint(area.right() - 300, area.bottom() - 200)}) {
            mainWindow.move(mainAt);
            guitest::runModal(*dialog, [&](QDialog &d) {
                // The expected frame is centred on the available area and then clamped to its top
                // left.
                QRect centred(QPoint(), d.frameGeometry().size());
                centred.moveCenter(area.center());
                // A window larger than the area stands at its top left.
                EXPECT_EQ(d.frameGeometry().topLeft(),
                          QPoint(std::max(centred.left(), area.left()), std::max(centred.top(), area.top())));
            });
        }
    }
}
