// The key, start-register and start-address dialogs: their checks in order,
// the first failure shown, and what they hand back.
#include "controls/grid/model/ExCGrid.h"
#include "platform/ModalResult.h"
#include "scan/dialogs/InsertKeyDialog.h"
#include "scan/dialogs/ModbusStartAddDialog.h"
#include "scan/dialogs/ScanModbusStartDialog.h"
#include "support/GuiFixture.h"
#include "support/PaletteLook.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

using namespace scan;

namespace {

// The fixture gives the tests the recorded message boxes.
class ScanSubDialogs : public guitest::AppFolderTest {};

TEST_F(ScanSubDialogs, KeyChecksLengthThenCharacters)
{
    TFInsertKeyWireless dialog;
    // The dialog's fixed size.
    EXPECT_EQ(dialog.size(), QSize(481, 47));
    struct Case {
        QString key;
        QStringList messages;
        int result;
    };
    // The first key is valid hex but one character short, so only the length error is shown; the
    // second has the right length and an invalid "G", so the characters error is shown.
    const Case cases[] = {
        {QString(31, u'A'), {app::text(app::TextId::InsertKeyErrorLength)}, 0},
        {QString(31, u'A') + u'G', {app::text(app::TextId::InsertKeyErrorCharacters)}, 0},
        {QString(32, u'G'), {app::text(app::TextId::InsertKeyErrorCharacters)}, 0},
        {QStringLiteral("00112233445566778899AABBCCDDEEFF"), {}, platform::mrOk},
    };
    for (const Case &c : cases) {
        messages.clear();
        // runModal returns what the dialog closed with, or 0 if OK refused and the dialog stayed
        // open.
        const int result = guitest::runModal(dialog, [&](QDialog &) {
            dialog.setKeyText(c.key);
            dialog.Btn_OKClick(nullptr);
        });
        EXPECT_EQ(messages.texts(), c.messages) << c.key.toStdString();
        EXPECT_EQ(result, c.result) << c.key.toStdString();
    }
    // An empty key passes the static check.
    EXPECT_TRUE(TFInsertKeyWireless::Check_Data(QString()));
}

TEST_F(ScanSubDialogs, AKeyTypedInLowerCaseBecomesUpperCaseAndPasses)
{
    TFInsertKeyWireless dialog;
    dialog.setKeyText(QString());
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("E_Key"));
    ASSERT_NE(edit, nullptr);
    const QString typed = QStringLiteral("00112233445566778899aabbccddeeff");
    // 33 characters are sent as key presses; the trailing "0" must be dropped at the 32-character
    // limit.
    for (const QChar c : typed + u'0') {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
    // The lower-case letters arrive upper-cased, so the key passes the character check.
    EXPECT_EQ(dialog.keyText(), typed.toUpper()) << "at most 32 characters";
    const int result = guitest::runModal(dialog, [&](QDialog &) { dialog.Btn_OKClick(nullptr); });
    EXPECT_EQ(result, platform::mrOk);
}

TEST(InsertKeyPlace, MovedBackInsideTheWindow)
{
    const QRect client(0, 0, 922, 571);
    // 100 + 481 fits in 922 and 200 + 47 fits in 571, so the point is kept.
    EXPECT_EQ(placeInside({100, 200}, {481, 47}, client), QPoint(100, 200));
    // 600 + 481 = 1081 passes 922, so x becomes 922 - 481 = 441.
    EXPECT_EQ(placeInside({600, 200}, {481, 47}, client), QPoint(922 - 481, 200));
    // 560 + 47 = 607 passes 571 as well, so y becomes 571 - 47 = 524.
    EXPECT_EQ(placeInside({600, 560}, {481, 47}, client), QPoint(922 - 481, 571 - 47));
}

TEST_F(ScanSubDialogs, StartRegisterFromOneTo65535)
{
    TFScanModbusStart dialog;
    EXPECT_EQ(dialog.size(), QSize(331, 162));
    EXPECT_EQ(dialog.windowTitle(), app::text(app::TextId::ScanModbusStartCaption));
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("E_StartModAdd"));
    ASSERT_NE(edit, nullptr);
    // 0 and 65536 are out of range, and "abc" and an empty text are not numbers; each gets the
    // same range message and leaves the dialog open.
    for (const char *bad : {"0", "65536", "abc", ""}) {
        messages.clear();
        edit->setText(QString::fromLatin1(bad));
        EXPECT_EQ(guitest::runModal(dialog, [&](QDialog &) { dialog.Btn_OKClick(nullptr); }), 0) << bad;
        EXPECT_EQ(messages.texts(), QStringList{app::text(app::TextId::ScanModbusStartErrorRange)}) << bad;
    }
    edit->setText(QStringLiteral("65535"));
    EXPECT_EQ(guitest::runModal(dialog, [&](QDialog &) { dialog.Btn_OKClick(nullptr); }), platform::mrOk);
    // The upper bound is accepted and kept in StartModAdd.
    EXPECT_EQ(dialog.StartModAdd, 65535);
}

TEST_F(ScanSubDialogs, StartAddressesReportTheFirstFailingRow)
{
    TFModbusStartAdd_SD dialog;
    auto *grid = dialog.findChild<controls::TExColumnGrid *>(QStringLiteral("sga"));
    ASSERT_NE(grid, nullptr);
    // The header plus 30 empty rows.
    EXPECT_EQ(grid->RowCount(), 31) << "30 empty rows before the first filling";
    EXPECT_EQ(grid->Cells(0, 0), app::text(app::TextId::StartAddressIdColumn));
    EXPECT_EQ(grid->Cells(1, 0), app::text(app::TextId::StartAddressStartColumn));
    EXPECT_FALSE(dialog.nodeStateEnabled());
    EXPECT_FALSE(dialog.identNumEnabled());

    struct Case {
        QStringList column1;
        QString message;
    };
    // Rows are checked from the top and only the first failure is shown: in the second case the
    // empty row 2 is reported, not row 3's 60000.
    const Case cases[] = {
        {{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("60000")},
         app::text(app::TextId::StartAddressErrorRow) + u'3' + app::text(app::TextId::StartAddressErrorRange)},
        {{QStringLiteral("1"), QString(), QStringLiteral("60000")},
         app::text(app::TextId::StartAddressErrorRow) + u'2' + app::text(app::TextId::StartAddressErrorEmpty)},
        {{QStringLiteral("0"), QString()},
         app::text(app::TextId::StartAddressErrorRow) + u'1' + app::text(app::TextId::StartAddressErrorRange)},
        {{QStringLiteral("59999"), QStringLiteral("1")}, QString()},
    };
    for (const Case &c : cases) {
        messages.clear();
        // Fills one row per node, so each case has as many rows as values.
        dialog.fillNodes(QStringList(c.column1.size(), QStringLiteral("node")));
        for (int row = 0; row < c.column1.size(); ++row)
            grid->setCells(1, row + 1, c.column1[row]);
        const bool passes = dialog.Check_Data();
        EXPECT_EQ(passes, c.message.isEmpty()) << c.message.toStdString();
        EXPECT_EQ(messages.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
    // Refilling sets the grid to one row per node plus the header and resets the start column.
    dialog.fillNodes({QStringLiteral("5 - 12345678"), QStringLiteral("9 - 42")});
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cells(0, 2), QStringLiteral("9 - 42"));
    grid->setCells(1, 2, QStringLiteral("x"));
    // The refilled row 1 reads as 1, and the "x" that is not a number also comes back as 1.
    EXPECT_EQ(dialog.startRegisters(), (std::vector<qint32>{1, 1}));
}

// The grid as the window makes it: one header row, the start registers
// edited in place and the identities, which are not read back, not.
TEST_F(ScanSubDialogs, TheStartAddressGridIsMadeWithItsOptions)
{
    TFModbusStartAdd_SD dialog;
    auto *grid = dialog.findChild<controls::TExColumnGrid *>(QStringLiteral("sga"));
    ASSERT_NE(grid, nullptr);
    // One fixed header row and no fixed column.
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->FixedCols(), 0);
    EXPECT_TRUE(grid->Options().testFlag(controls::goEditing));
    const struct {
        int column;
        int width;
        bool readOnly;
    } columns[] = {{0, 200, true}, {1, 200, false}};
    for (const auto &c : columns) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(grid->Columns().Items(c.column)->Width(), c.width);
        EXPECT_EQ(grid->Columns().Items(c.column)->ReadOnly, c.readOnly);
    }
}

// The start column is pale blue whatever the palette: its numbers stay
// black on it under a dark palette.
TEST_F(ScanSubDialogs, StartAddressesStayBlackOnTheirPaleBlueUnderADarkPalette)
{
    // The dark palette stays applied while this object lives, so the dialog below is built under
    // it.
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    TFModbusStartAdd_SD dialog;
    auto *grid = dialog.findChild<controls::TExColumnGrid *>(QStringLiteral("sga"));
    ASSERT_NE(grid, nullptr);
    dialog.fillNodes({QStringLiteral("5 - 12345678"), QStringLiteral("9 - 42")});
    const QImage image = grid->paintToImage();
    const platform::TRect r = grid->CellRect(1, 2);
    // One pixel is taken off each side of the cell so the grid lines are not measured.
    const QRect cell(r.Left + 1, r.Top + 1, r.Right - r.Left - 2, r.Bottom - r.Top - 2);
    int darkest = 255;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    // The cell's face stays pale under the dark palette.
    EXPECT_GT(testsupport::faceAndText(image, cell).face.lightness(), 150);
    // Some pixel of the number is close to black.
    EXPECT_LT(darkest, 60);
}

} // namespace
