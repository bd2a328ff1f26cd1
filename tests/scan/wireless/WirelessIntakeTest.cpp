// Taking telegrams into the meter list: the first telegram makes the meter,
// later ones replace its records, keys entered meanwhile decrypt them, and
// a report names its meter by position and identity.
#include "WirelessFixture.h"

#include "scan/WirelessIntake.h"

using namespace scan;
using namespace testsupport;
using namespace wirelesstest;

namespace {

// Each test gets a new fixture, so the meter list starts empty and the indices in reports count
// from 0.
class WirelessIntake : public ::testing::Test {
protected:
    // The defaults describe a Telit datagram with signal byte 0x50, which reads as an RSSI of -82,
    // received at the fixture's fixed time.
    std::optional<WirelessReport> take(const QByteArray &telegram, std::uint8_t signal = 0x50,
                                       TRadioModule module = TRadioModule::rmTelit, const QDateTime &at = receivedAt())
    {
        // relayed frames the telegram the way the module delivers it, with the signal byte last.
        // The result of takeWirelessTelegram comes back unchanged, and it is empty when the
        // datagram is too short for an identity.
        return takeWirelessTelegram(list, bytesOf(relayed(telegram, module, signal)), module, at);
    }

    // The tests read and change this only through lock(), and they let each locked view go before
    // calling take again.
    TSlaveWMBusList list;
};

TEST_F(WirelessIntake, TheFirstTelegramMakesTheMeter)
{
    WirelessTelegramSpec spec;
    spec.cField = 0x46;
    spec.layout = TransportLayout::Long;
    spec.link = {0x2C2D, 0x12345678, 3, 7};
    spec.application = {0x1596, 0x00102030, 0x10, 0x04};
    // The two 0x2F bytes mark the long-header payload as already decrypted, which lets this first
    // telegram read in plain.
    spec.records = QByteArray(2, '\x2F') + realRecords("frame2");
    const auto report = take(wirelessTelegram(spec), 0x9C, TRadioModule::rmRadioCrafts);
    ASSERT_TRUE(report);
    // With the long header, the report carries the application-layer identity rather than the link
    // identity, at index 0.
    EXPECT_EQ(*report, (WirelessReport{0, {0x1596, 0x00102030, 0x10, 0x04}}));

    auto meters = list.lock();
    ASSERT_EQ(meters.count(), 1);
    const TSlave_wMBus &m = meters.at(0);
    EXPECT_EQ(m.Message_Type, 0x46);
    EXPECT_EQ(m.LLA_Manufacturer, 0x2C2D);
    EXPECT_EQ(m.LLA_Manu_str, "KAM");
    EXPECT_EQ(m.LLA_Address, 0x12345678);
    EXPECT_EQ(m.LLA_Version, 3);
    EXPECT_EQ(m.LLA_DeviceType, 7);
    EXPECT_EQ(m.ALA_Manufacturer, 0x1596);
    EXPECT_EQ(m.ALA_Manu_str, "ELV");
    EXPECT_EQ(m.ALA_Address, 0x00102030);
    // The RadioCrafts signal byte 0x9C is -100 as a signed byte, and -100 / 2 + 1 gives -49.
    EXPECT_EQ(m.RSSI, -49);
    EXPECT_EQ(m.DateTime, receivedAt());
    EXPECT_FALSE(m.Cripted);
    EXPECT_EQ(realValues(m.List_Var), realValues(decodedRecords(realRecords("frame2"))));
    // -1 means this meter has not been given any RadioCrafts key-table entry.
    EXPECT_EQ(m.RadioCrafts_Ind_Tab_Decript, -1);
    EXPECT_TRUE(m.Enable);
    EXPECT_FALSE(m.Enable_Key);
}

TEST_F(WirelessIntake, AKeyEnteredAfterTheFirstTelegramDecryptsTheNext)
{
    const AesKey key = testKey(7);
    const QByteArray telegram = wirelessTelegram(encryptedSpec(realRecords("frame2"), key));
    // No key exists yet, so the meter is made with Cripted set and without records.
    ASSERT_TRUE(take(telegram));
    {
        auto meters = list.lock();
        EXPECT_TRUE(meters.at(0).Cripted) << "a first telegram is never decrypted";
        EXPECT_TRUE(meters.at(0).List_Var.empty());
        // The key is set inside a block, so the lock ends before the next take.
        meters.at(0).Key = key;
        meters.at(0).Enable_Key = true;
    }
    // The same bytes are decrypted this time, because the meter now holds the key and has
    // Enable_Key set.
    ASSERT_TRUE(take(telegram));
    auto meters = list.lock();
    EXPECT_FALSE(meters.at(0).Cripted);
    EXPECT_EQ(realValues(meters.at(0).List_Var), realValues(decodedRecords(realRecords("frame2"))));
}

TEST_F(WirelessIntake, ALaterTelegramReplacesRecordsTimeAndSignal)
{
    WirelessTelegramSpec first;
    first.cField = 0x44;
    first.records = realRecords("frame2");
    WirelessTelegramSpec later = first;
    later.cField = 0x46;
    // The later telegram has a different C field and layout, which shows which values are replaced
    // and which stay.
    later.layout = TransportLayout::ShortLinkShort;
    later.records = realRecords("kamstrup_382_005");
    const QDateTime laterAt = receivedAt().addSecs(16);

    ASSERT_TRUE(take(wirelessTelegram(first), 0x50));
    // Telit 0x40 is 64, and -64 - 2 gives the -66 checked below.
    const auto report = take(wirelessTelegram(later), 0x40, TRadioModule::rmTelit, laterAt);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->index, 0);
    auto meters = list.lock();
    ASSERT_EQ(meters.count(), 1);
    const TSlave_wMBus &m = meters.at(0);
    EXPECT_EQ(m.Message_Type, 0x44) << "the first telegram's";
    EXPECT_EQ(m.DateTime, laterAt);
    EXPECT_EQ(m.RSSI, -66);
    EXPECT_EQ(realValues(m.List_Var), realValues(decodedRecords(later.records)));
}

TEST_F(WirelessIntake, AForeignTransportLayerChangesNothingButIsReported)
{
    WirelessTelegramSpec spec;
    spec.records = realRecords("frame2");
    ASSERT_TRUE(take(wirelessTelegram(spec), 0x50));
    spec.layout = TransportLayout::LongLinkShort;
    QByteArray foreign = wirelessTelegram(spec);
    // Byte 19 holds the transport CI behind the long link extension, and 0x7F names no layout.
    foreign[19] = char(0x7F);
    const auto report = take(foreign, 0x10, TRadioModule::rmTelit, receivedAt().addSecs(5));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->index, 0);
    auto meters = list.lock();
    // The time, signal and records keep the first telegram's values; the signal byte 0x10 would
    // have read as -18.
    EXPECT_EQ(meters.at(0).DateTime, receivedAt());
    EXPECT_EQ(meters.at(0).RSSI, -82);
    EXPECT_FALSE(meters.at(0).Cripted);
    EXPECT_EQ(realValues(meters.at(0).List_Var), realValues(decodedRecords(spec.records)));
}

// A later telegram that falls short of what it claims still counts: the
// meter is reported with what the telegram holds (the records before a cut
// one, those of the blocks that arrived whole), or unreadable and without
// records when nothing of it can be read.
TEST_F(WirelessIntake, ALaterTelegramThatFallsShortKeepsWhatItHolds)
{
    const AesKey key = testKey(8);
    const QByteArray records = realRecords("frame2");
    const QByteArray encrypted = wirelessTelegram(encryptedSpec(records, key));
    QByteArray moreBlocks = encrypted;
    moreBlocks[16] = char(0xF0); // fifteen blocks claimed
    WirelessTelegramSpec plainSpec;
    plainSpec.layout = TransportLayout::ShortLinkShort;
    plainSpec.records = records;
    const QByteArray plain = wirelessTelegram(plainSpec);
    struct Case {
        const char *name;
        QByteArray telegram;
        bool cripted;
        QByteArray records; // read from these bytes, as far as they go
    };
    // In the third case, only the first 16-byte block arrives whole; it holds 2F 2F and the first
    // 14 record bytes.
    const Case cases[] = {
        {"encrypted blocks past the end", moreBlocks, false, records},
        {"encrypted, cut inside the first block", encrypted.left(25), true, {}},
        {"encrypted, cut inside its second block", encrypted.left(18 + 3 + 16 + 8), false, records.left(16 - 2)},
        {"last record cut short", plain.left(plain.size() - 2), false, records.chopped(2)},
        {"cut before its data", plain.left(17), true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a single meter made by the plain telegram, holding records and
        // then a key, so the shortfall visibly replaces or clears them.
        list.lock().clear();
        ASSERT_TRUE(take(plain));
        {
            auto meters = list.lock();
            ASSERT_FALSE(meters.at(0).List_Var.empty());
            meters.at(0).Key = key;
            meters.at(0).Enable_Key = true;
        }
        const auto report = take(c.telegram, 0x40, TRadioModule::rmTelit, receivedAt().addSecs(9));
        ASSERT_TRUE(report);
        EXPECT_EQ(report->index, 0);
        auto meters = list.lock();
        ASSERT_EQ(meters.count(), 1);
        EXPECT_EQ(meters.at(0).Cripted, c.cripted);
        EXPECT_EQ(realValues(meters.at(0).List_Var), realValues(decodedRecords(c.records)));
        // The reception time is updated in every case, even when nothing of the telegram could be
        // read.
        EXPECT_EQ(meters.at(0).DateTime, receivedAt().addSecs(9));
    }
}

TEST_F(WirelessIntake, MetersDifferingInOneIdentityValueAreTwo)
{
    WirelessTelegramSpec spec;
    spec.records = realRecords("frame2");
    ASSERT_EQ(take(wirelessTelegram(spec))->index, 0);
    // Only the device type differs, and that is enough for a second meter; going back to 7 finds
    // the first meter again.
    spec.link.deviceType = 8;
    ASSERT_EQ(take(wirelessTelegram(spec))->index, 1);
    spec.link.deviceType = 7;
    ASSERT_EQ(take(wirelessTelegram(spec))->index, 0);
    auto meters = list.lock();
    EXPECT_EQ(meters.count(), 2);
    // Find_Wireless_Slave takes manufacturer, address, version and device type, and returns the
    // index or -1 when no meter matches all four.
    EXPECT_EQ(Find_Wireless_Slave(meters, 0x2C2D, 0x12345678, 3, 8), 1);
    EXPECT_EQ(Find_Wireless_Slave(meters, 0x2C2D, 0x12345678, 4, 8), -1);
}

TEST_F(WirelessIntake, ADatagramTooShortForAnIdentityChangesNothing)
{
    WirelessTelegramSpec spec;
    // Ten bytes hold no full identity, so take returns nothing and no meter is made.
    EXPECT_FALSE(take(wirelessTelegram(spec).left(10)));
    EXPECT_TRUE(list.lock().isEmpty());
}

TEST_F(WirelessIntake, AReportFindsItsMeterOnlyWhileItIsStillThere)
{
    WirelessTelegramSpec a;
    WirelessTelegramSpec b;
    b.link.address = 0x55555555;
    const WirelessReport report = *take(wirelessTelegram(a));
    {
        auto meters = list.lock();
        // reportedMeter finds a meter only when the index is in range and the meter at that index
        // carries the reported identity.
        EXPECT_EQ(reportedMeter(meters, report), &meters.at(0));
        EXPECT_EQ(reportedMeter(meters, {1, report.identity}), nullptr);
        meters.clear();
    }
    // Meter b differs from a only in its address, so the report's identity no longer matches
    // position 0.
    take(wirelessTelegram(b)); // another meter now at that position
    auto meters = list.lock();
    EXPECT_EQ(reportedMeter(meters, report), nullptr);
}

} // namespace
