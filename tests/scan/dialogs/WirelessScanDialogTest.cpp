// A wireless scan run from the window over UDP on loopback (the converter on
// 127.0.25.1, the engine on 127.0.25.2): the grid, the record tree of the
// chosen meter, its check boxes and the key entry.
#include "ScanDialogFixture.h"

#include "controls/grid/view/hints/HintWindow.h"
#include "platform/ModalResult.h"
#include "scan/dialogs/InsertKeyDialog.h"
#include "scan/dialogs/ScanNodeTexts.h"
#include "scan/wireless/WirelessFixture.h"
#include "support/DialogDoubles.h"
#include "support/PaletteLook.h"
#include "support/QtPrinters.h"

#include <QHelpEvent>
#include <QMouseEvent>

using namespace scan;
using namespace scandialogtest;
using namespace testsupport;
using wirelesstest::encryptedTelegram;
using wirelesstest::plainTelegram;
using wirelesstest::testKey;

namespace {

// Fixture for wireless scans over UDP. The gate holds the engine at reception, so each test relays
// telegrams one at a time and checks the window between them.
class WirelessScanDialog : public ScanDialogTest {
protected:
    ~WirelessScanDialog() override
    {
        // The gate is opened before the window is destroyed, so an engine still held at reception
        // is let go first.
        gate.open();
        dialog.reset();
    }

    // The window of a wireless converter scans until the module relays.
    void startToReception()
    {
        // The radio kind is set before the UDP converter is built on top of the simulated
        // converter.
        converter.setRadio(SimulatedRadio::Kind::Telit);
        udp.emplace(converter, QStringLiteral("127.0.25.1"));
        // On a failed bind the test stops with the socket's error text.
        ASSERT_TRUE(udp->isListening()) << udp->openError().toStdString();
        // The engine is bound to a second loopback address, so the converter and the engine each
        // have their own end.
        createDialog(1, boundTo(QStringLiteral("127.0.25.2")));
        TMBusScanDecode *engine = &dialog->engine();
        auto settle = udp->settleWith(*engine);
        // On each pause the engine takes, the UDP side first settles for that duration. The gate
        // then holds the engine if its stats say it is receiving. The callback returns whether the
        // settle succeeded.
        clock.setOnPause([this, engine, settle](std::chrono::milliseconds duration) {
            const bool settled = settle(duration);
            gate.pause(engine->engineStats().wirelessReceiving);
            return settled;
        });
        dialog->show();
        setAddress(udp->address());
        edit("E_Port")->setText(QString::number(udp->port()));
        // Address, port and scan method are all set before the click that starts the scan.
        list("CB_ScanMethod")->setCurrentIndex(1);
        click("Btn_StartScan");
        ASSERT_EQ(dialog->formStyle(), ScanFormStyle::WirelessRunning);
        ASSERT_TRUE(gate.waitHeld()) << "the scan did not reach reception";
    }

    // The module relays a telegram; the window shows what the engine took.
    void receive(const QByteArray &telegram)
    {
        // telegramsTaken is noted first, so the check below proves that exactly one telegram was
        // taken.
        const quint64 taken = dialog->engine().engineStats().telegramsTaken;
        ASSERT_TRUE(udp->relay(telegram, 0x50));
        // The wait lasts until the engine has received as many datagrams as the UDP converter has
        // sent, for up to 10 seconds.
        ASSERT_TRUE(dialog->engine().waitForDatagramsReceived(udp->repliesSent(), 10s));
        ASSERT_EQ(dialog->engine().engineStats().telegramsTaken, taken + 1);
        // Queued updates to the window run here, so the grid and tree show the new meter.
        QCoreApplication::processEvents();
    }

    void stopToEnd()
    {
        // Stop comes first. Resuming the gate then lets the engine leave reception and run its end
        // steps before finishScan waits for them.
        click("Btn_StopScan");
        gate.resume();
        finishScan();
    }

    // A double click on the middle of a row of the meters' grid, as the
    // window system delivers it.
    void doubleClickRow(int row)
    {
        controls::TExColumnGrid &g = *grid();
        const platform::TRect cell = g.CellRect(1, row);
        const QPointF at((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
        const auto send = [&](QEvent::Type type) {
            // Press and double-click carry the left button as held, and each release carries none.
            // This is the press, release, double-click, release sequence the window system sends.
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, g.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QCoreApplication::sendEvent(&g, &event);
        };
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
            send(type);
    }

    vtree::TLazyNode *recordNode(int index)
    {
        // The i-th child of the tree's first node, which is the meter, or null if the meter has
        // fewer records.
        vtree::TLazyNode *node = tree("LST_Wireless")->GetFirstChild(tree("LST_Wireless")->GetFirst());
        for (int i = 0; node && i < index; ++i)
            node = tree("LST_Wireless")->GetNextSibling(node);
        return node;
    }

    // udp is optional so it is only built in startToReception, after the radio kind is set.
    std::optional<UdpConverter> udp;
    wirelesstest::ReceptionGate gate;
};

// The grid as the window makes it: 13 columns under one header row,
// whole rows selected, nothing edited, the meters' pictures.
TEST_F(WirelessScanDialog, TheGridIsMadeWithItsOptions)
{
    // Row 0 is the fixed header and column 0 the fixed number column.
    makeDialog(1);
    const controls::TExColumnGrid &g = *grid();
    EXPECT_EQ(g.ColCount(), 13);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_TRUE(g.Options().testFlag(controls::goRowSelect));
    EXPECT_FALSE(g.Options().testFlag(controls::goEditing));
    EXPECT_NE(g.GridImages(), nullptr);
}

TEST_F(WirelessScanDialog, EveryMeterHasOneRowInItsColourAndItsImage)
{
    startToReception();
    const AesKey key = testKey(11);
    receive(plainTelegram());
    receive(encryptedTelegram(key, 0x40));
    // The same plain meter is heard twice, so only two meters exist. The grid has the header row
    // plus one row for each meter.
    receive(plainTelegram());

    controls::TExColumnGrid *g = grid();
    ASSERT_EQ(g->RowCount(), 3) << "a meter heard twice keeps its row";
    {
        auto list = meters.lock();
        ASSERT_EQ(list.count(), 2);
        for (int i = 0; i < 2; ++i) {
            // wirelessRowTexts gives the texts for a meter shown at a given row number. They are
            // compared for every column before the encrypted-state column.
            const QStringList texts = wirelessRowTexts(list.at(i), i + 1);
            for (int c = 0; c < WirelessCriptedColumn; ++c)
                EXPECT_EQ(g->Cells(c, i + 1), texts[c]) << i << " " << c;
        }
    }
    EXPECT_EQ(g->Cells(0, 2), QStringLiteral("2"));
    EXPECT_EQ(g->Cells(3, 1), QStringLiteral("KAM(2C2D)"));
    EXPECT_EQ(g->Cells(4, 1), QStringLiteral("12345678"));
    EXPECT_EQ(g->Cells(5, 1), QStringLiteral("3 (03)"));
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("0x44"));
    // The plain meter's row is painted green and the encrypted one's pink, from column 1 onwards.
    for (int c = 1; c < WirelessGridColumns; ++c) {
        EXPECT_EQ(g->Colors(c, 1), platform::RGB(168, 255, 168)) << c;
        EXPECT_EQ(g->Colors(c, 2), platform::RGB(255, 187, 185)) << c;
    }
    EXPECT_EQ(g->Colors(0, 1), platform::clNone) << "the number column keeps its own";
    int image = -1;
    // The encrypted-state column shows image 1 on the plain meter's row and image 0 on the
    // encrypted one's.
    ASSERT_TRUE(g->GetImageIdx(WirelessCriptedColumn, 1, image));
    EXPECT_EQ(image, 1);
    ASSERT_TRUE(g->GetImageIdx(WirelessCriptedColumn, 2, image));
    EXPECT_EQ(image, 0);
    EXPECT_TRUE(g->Options().testFlag(controls::goRowSelect));

    stopToEnd();
    EXPECT_EQ(dialog->formStyle(), ScanFormStyle::WirelessDone);
    // Once the scan has ended, the converter is out of configuration mode.
    EXPECT_FALSE(converter.inConfigurationMode());
    for (const char *shown : {"Btn_NewScan", "Btn_SaveConf", "Btn_SaveConfManual"})
        EXPECT_TRUE(button(shown)->isVisible()) << shown;
}

// Every line of every header can be read ("Manufacturer (LLA)" and
// "Manufacturer (ALA)" differ on the second), every cell's text fits its
// column (the date with its time), and a text cut all the same shows whole
// under the mouse.

// The rows' faces are pink and green whatever the palette: their texts stay
// black on them under a dark palette.
TEST_F(WirelessScanDialog, TheRowsTextsStayBlackOnTheirFacesUnderADarkPalette)
{
    // The dark palette stays in force for as long as the dark object lives.
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    startToReception();
    receive(plainTelegram());
    receive(encryptedTelegram(testKey(11), 0x40));
    controls::TExColumnGrid *g = grid();
    const QImage image = g->paintToImage();
    for (const int row : {1, 2}) {
        // The selected row is skipped because it is painted in the selection's colours, not its
        // own face.
        if (row == g->Row())
            continue; // in the selection's colours
        const platform::TRect r = g->CellRect(3, row);
        // The cell is shrunk by one pixel on each side to leave the grid lines out.
        const QRect cell(r.Left + 1, r.Top + 1, r.Right - r.Left - 2, r.Bottom - r.Top - 2);
        const testsupport::FaceAndText seen = testsupport::faceAndText(image, cell);
        // The darkest pixel stands for the text. Black text gives a lightness below 60 on a face
        // above 150.
        int darkest = 255;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                darkest = std::min(darkest, image.pixelColor(x, y).lightness());
        EXPECT_GT(seen.face.lightness(), 150) << row;
        EXPECT_LT(darkest, 60) << row;
    }
    stopToEnd();
}

// The headers show their lines; the columns keep the window's widths,
// whatever a row's texts.
TEST_F(WirelessScanDialog, HeadersShowTheirWholeTextsAndColumnsKeepTheirWidths)
{
    startToReception();
    controls::TExColumnGrid *g = grid();
    std::vector<int> widths;
    // The widths are taken before any row exists, so a row's texts cannot have changed them.
    for (int c = 0; c < WirelessGridColumns; ++c)
        widths.push_back(g->Columns().Items(c)->Width());
    receive(plainTelegram());
    for (int c = 0; c < WirelessGridColumns; ++c) {
        SCOPED_TRACE(c);
        // Each header's text height fits within row 0's height, so every line of every header can
        // be read.
        EXPECT_LE(g->GetCellTextSize(c, 0, true, false).cy, g->RowHeights(0)) << g->Cells(c, 0).toStdString();
        EXPECT_EQ(g->Columns().Items(c)->Width(), widths[std::size_t(c)]);
    }
    EXPECT_GE(g->RowHeights(0), g->DefaultRowHeight());
    EXPECT_TRUE(g->Cells(1, 1).contains(u':')) << "the date holds its time";

    // A column the user made narrow: the hint over its cell is the whole text.
    g->Columns().Items(3)->setWidth(20);
    const platform::TRect r = g->CellRect(3, 1);
    const QPoint inCell((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    // The move comes first so the grid knows which cell is under the mouse when the tooltip
    // request arrives.
    QMouseEvent move(QEvent::MouseMove, inCell, g->mapToGlobal(inCell), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g, &move);
    QHelpEvent help(QEvent::ToolTip, inCell, g->mapToGlobal(inCell));
    QCoreApplication::sendEvent(g, &help);
    ASSERT_NE(g->HintWindow(), nullptr);
    EXPECT_TRUE(g->HintWindow()->isVisible());
    EXPECT_TRUE(g->HintWindow()->Text().contains(g->Cells(3, 1))) << g->HintWindow()->Text().toStdString();
    stopToEnd();
}

TEST_F(WirelessScanDialog, AClickedRowShowsThatMetersRecordsAndItsChecksStayWithIt)
{
    startToReception();
    receive(plainTelegram());
    receive(encryptedTelegram(testKey(3), 0x40));
    vtree::TLazyStringTreeWidget *lst = tree("LST_Wireless");

    // The arguments are row, then column. Row 1 is the first meter, so the tree shows that meter.
    dialog->ESG_WirelessClickCell(grid(), 1, 3);
    int records = 0;
    {
        auto list = meters.lock();
        records = int(list.at(0).List_Var.size());
        EXPECT_EQ(list.at(0).Node, lst->GetFirst());
        EXPECT_EQ(lst->GetText(lst->GetFirst(), vtree::NoColumn), meterNodeText(list.at(0)));
        EXPECT_EQ(lst->GetText(recordNode(0), vtree::NoColumn), wirelessRecordNodeText(*list.at(0).List_Var[0]));
    }
    ASSERT_GT(records, 1);
    // One meter node plus 13 nodes per record: the record and its 12 detail lines. For example, 4
    // records give 53.
    EXPECT_EQ(lst->TotalCount(), unsigned(1 + 13 * records));

    // The grid's row moves on; the tree still writes into its own meter.
    grid()->setRow(2);
    lst->SetCheckState(recordNode(1), vtree::TCheckState::csUncheckedNormal);
    // Mixed is not checked, so the record stays enabled.
    lst->SetCheckState(recordNode(0), vtree::TCheckState::csMixedNormal);
    // Unchecking the meter node clears only this meter's Enable. The second meter's Enable is
    // untouched.
    lst->SetCheckState(lst->GetFirst(), vtree::TCheckState::csUncheckedNormal);
    {
        auto list = meters.lock();
        EXPECT_FALSE(list.at(0).List_Var[1]->Enable);
        EXPECT_TRUE(list.at(0).List_Var[0]->Enable) << "a mixed state changes nothing";
        EXPECT_FALSE(list.at(0).Enable);
        EXPECT_TRUE(list.at(1).Enable);
    }

    // A row beyond the last meter leaves the tree as it is.
    dialog->ESG_WirelessClickCell(grid(), 3, 0);
    dialog->ESG_WirelessClickCell(grid(), 0, 0);
    ASSERT_TRUE(dialog->wirelessTreeMeter());
    EXPECT_EQ(dialog->wirelessTreeMeter()->index, 0);

    // The meter's next telegram replaces its records: the tree's nodes read
    // only what is still there, and its unchecked record is back.
    {
        auto list = meters.lock();
        // Cancel_Var empties the meter's records as its next telegram would. The tree is then
        // reinitialised against what is left.
        list.at(0).Cancel_Var();
    }
    lst->ReinitNode(nullptr, true);
    EXPECT_TRUE(lst->GetText(recordNode(records - 1), vtree::NoColumn).isEmpty());
    EXPECT_FALSE(lst->GetText(lst->GetFirst(), vtree::NoColumn).isEmpty());
    lst->SetCheckState(recordNode(records - 1), vtree::TCheckState::csCheckedNormal);
    // A click on row 2 rebuilds the tree for the second meter and frees the first meter's nodes.
    dialog->ESG_WirelessClickCell(grid(), 2, 0);
    EXPECT_EQ(meters.lock().at(0).Node, nullptr) << "freed nodes are unlinked";
    stopToEnd();
}

TEST_F(WirelessScanDialog, AClickOnARecordsCheckBoxTakesItOutOfTheSave)
{
    startToReception();
    receive(plainTelegram());
    dialog->ESG_WirelessClickCell(grid(), 1, 0);
    vtree::TLazyStringTreeWidget *lst = tree("LST_Wireless");
    // The tree is shown, sized and expanded so the record row has a place on screen to hit-test.
    lst->show();
    lst->resize(400, 300);
    lst->SetExpanded(lst->GetFirst(), true);
    vtree::TLazyNode *record = recordNode(0);
    const platform::TRect row = lst->GetDisplayRect(record, vtree::NoColumn, false);
    std::optional<QPoint> box;
    // The row is scanned along its middle, pixel by pixel, until the hit test reports this
    // record's check box.
    for (int x = row.Left; x < row.Right && !box; ++x) {
        vtree::THitInfo hit;
        const QPoint p(x, (row.Top + row.Bottom) / 2);
        lst->GetHitTestInfoAt(p.x(), p.y(), true, hit);
        if (hit.HitNode == record && hit.HitPositions.contains(vtree::THitPosition::hiOnItemCheckbox))
            box = p;
    }
    ASSERT_TRUE(box) << "the record's row has a check box";
    // Press and release go straight to the viewport, where the tree takes its mouse input.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(*box), QPointF(lst->viewport()->mapToGlobal(*box)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(lst->viewport(), &event);
    }
    EXPECT_EQ(record->CheckState, vtree::TCheckState::csUncheckedNormal);
    // Only the record leaves the save; the meter itself stays enabled.
    EXPECT_FALSE(meters.lock().at(0).List_Var[0]->Enable);
    EXPECT_TRUE(meters.lock().at(0).Enable);
    stopToEnd();
}

TEST_F(WirelessScanDialog, AKeyEnteredOnAnEncryptedRowDecryptsTheMetersNextTelegram)
{
    startToReception();
    const AesKey key = testKey(11);
    receive(plainTelegram());
    receive(encryptedTelegram(key, 0x40));

    QString typedKey;
    // The key is typed as hex, two digits per byte.
    for (const std::uint8_t byte : key)
        typedKey += hexDigits(byte, 2);
    int shown = 0;
    // For each modal dialog, the script types the key, presses OK and returns the dialog's result
    // in place of the user.
    ModalScript script([&](QDialog &d) {
        ++shown;
        auto &keyDialog = dynamic_cast<TFInsertKeyWireless &>(d);
        keyDialog.setKeyText(typedKey);
        keyDialog.Btn_OKClick(nullptr);
        return d.result();
    });
    dialog->ESG_WirelessDblClickCell(grid(), 0, 1);
    dialog->ESG_WirelessDblClickCell(grid(), 1, 1);
    EXPECT_EQ(shown, 0) << "the header row and a plain meter take no key";

    // The encrypted meter's row asks for the key once. OK stores it on that meter and turns its
    // key on.
    dialog->ESG_WirelessDblClickCell(grid(), 2, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(messages.texts().isEmpty());
    {
        auto list = meters.lock();
        EXPECT_TRUE(list.at(1).Enable_Key);
        EXPECT_EQ(list.at(1).Key, key);
    }
    // The gate is resumed and then waited on again, so the engine is back at reception before the
    // next telegram.
    gate.resume();
    ASSERT_TRUE(gate.waitHeld());
    receive(encryptedTelegram(key, 0x41));
    {
        auto list = meters.lock();
        EXPECT_FALSE(list.at(1).Cripted);
        // Decrypted with the stored key, the meter's records carry the same values as those
        // decoded from the frame2 recording.
        EXPECT_EQ(wirelesstest::realValues(list.at(1).List_Var),
                  wirelesstest::realValues(wirelesstest::decodedRecords(realRecords("frame2"))));
    }
    EXPECT_EQ(grid()->Colors(1, 2), platform::RGB(168, 255, 168));

    // Once Stop Scan is pressed a key cannot go in: the key is not asked
    // for, and the user is told how to install it, while the scan ends and
    // after it has ended.
    {
        auto list = meters.lock();
        // The meter is marked encrypted again by hand so the double clicks below reach the key
        // path.
        list.at(1).Cripted = true;
    }
    click("Btn_StopScan");
    doubleClickRow(2);
    gate.resume();
    finishScan();
    ASSERT_EQ(dialog->formStyle(), ScanFormStyle::WirelessDone);
    doubleClickRow(2);
    EXPECT_EQ(shown, 1);
    // The two double clicks, one while the scan ends and one after it has ended, each give the
    // same message instead of the dialog.
    EXPECT_EQ(messages.texts(), QStringList(2, app::text(app::TextId::ScanErrorKeyNeedsScan)));
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("\"Start Scan\"")));
}

TEST_F(WirelessScanDialog, ClosingTheWindowEndsTheScanAndLeavesConfigurationMode)
{
    startToReception();
    receive(plainTelegram());
    // Opening the gate lets the held engine run the end steps the close starts.
    gate.open();
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(dialog->engine().waitUntilIdle(30s)) << "the end steps run on after the close";
    EXPECT_FALSE(dialog->engine().InScan());
    EXPECT_FALSE(converter.inConfigurationMode());
}

} // namespace

TEST(WirelessGridTexts, TheDateTimeColumnIsWrittenAsTheUsersLocaleWritesDates)
{
    struct Case {
        QLocale locale;
        QString shown;
    };
    // Each locale writes the date and time in its own short format.
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("15.03.26 08:05:09")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("3/15/26 8:05:09 AM")},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QStringLiteral("15/03/2026 08:05:09")},
    };
    TSlave_wMBus meter;
    // With local time, the time shown is the one entered.
    meter.DateTime = QDateTime(QDate(2026, 3, 15), QTime(8, 5, 9), Qt::LocalTime);
    const QLocale before;
    // A failed EXPECT does not return, so the loop always finishes and the earlier default locale
    // is restored.
    for (const Case &c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(wirelessRowTexts(meter, 1).value(1), c.shown) << c.locale.name().toStdString();
    }
    QLocale::setDefault(before);
}
