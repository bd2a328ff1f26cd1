// The wireless step machine against the simulated converter in process: the
// module query, the Telit and RadioCrafts set-ups byte for byte, key
// installation, the end steps and the answers that end a scan.
#include "WirelessFixture.h"

using namespace scan;
using namespace testsupport;
using namespace wirelesstest;

namespace {

// Each entry is passed through text(), the fixture's form for commands sent to the converter.
std::vector<QByteArray> texts(std::initializer_list<std::string_view> list)
{
    std::vector<QByteArray> out;
    for (const std::string_view t : list)
        out.push_back(text(t));
    return out;
}

// QByteArray::fromHex skips characters that are not hex digits, so spaces inside expected strings
// only group the bytes.
std::vector<QByteArray> hexes(std::initializer_list<const char *> list)
{
    std::vector<QByteArray> out;
    for (const char *h : list)
        out.push_back(QByteArray::fromHex(h));
    return out;
}

// The left vector is taken by value and appended to, so expected sequences can be built as sums
// without changing their parts.
template <class T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every scan sends these two datagrams first, whatever the module, before any module-specific
// set-up.
const std::vector<QByteArray> ModuleQuery = texts({analyzer::EnableConfigurationMode, analyzer::TypeRadioModule});

// This adds nothing to the WirelessScan fixture; it only gives these tests their own suite name.
class WirelessSteps : public WirelessScan {};

TEST_F(WirelessSteps, TelitSetUpByModeAndChannel)
{
    struct Case {
        const char *name;
        qint32 mode;
        qint32 channel;
        std::vector<QByteArray> commands;
    };
    // The Telit set-up opens with the escape sequence and ATR before it writes any register.
    const std::vector<QByteArray> common = texts({"+++", "ATR\r"});
    // Register 400 takes the mode value and register 420 takes the channel. N1 and N2 write eleven
    // registers instead of fourteen, leaving out 421, 442 and 454.
    const Case cases[] = {
        {"T", wmbus::ModeT, 0,
         texts({"ATS400=5\r", "ATS401=0\r", "ATS402=191\r", "ATS420=0\r", "ATS421=0\r", "ATS422=3\r", "ATS430=5\r",
                "ATS431=5\r", "ATS440=0\r", "ATS441=0\r", "ATS442=0\r", "ATS452=0\r", "ATS453=0\r", "ATS454=0\r",
                "ATO\r"})},
        {"S", wmbus::ModeS, 3,
         texts({"ATS400=1\r", "ATS401=0\r", "ATS402=191\r", "ATS420=3\r", "ATS421=0\r", "ATS422=3\r", "ATS430=5\r",
                "ATS431=5\r", "ATS440=0\r", "ATS441=0\r", "ATS442=0\r", "ATS452=0\r", "ATS453=0\r", "ATS454=0\r",
                "ATO\r"})},
        {"C", wmbus::ModeC, 2,
         texts({"ATS400=11\r", "ATS401=0\r", "ATS402=191\r", "ATS420=2\r", "ATS421=0\r", "ATS422=3\r", "ATS430=5\r",
                "ATS431=5\r", "ATS440=0\r", "ATS441=0\r", "ATS442=0\r", "ATS452=0\r", "ATS453=0\r", "ATS454=0\r",
                "ATO\r"})},
        {"N1", wmbus::ModeN1, 6,
         texts({"ATS400=15\r", "ATS401=0\r", "ATS402=191\r", "ATS420=6\r", "ATS422=3\r", "ATS430=5\r", "ATS431=5\r",
                "ATS440=0\r", "ATS441=0\r", "ATS452=0\r", "ATS453=0\r", "ATO\r"})},
        {"N2", wmbus::ModeN2, 8,
         texts({"ATS400=17\r", "ATS401=0\r", "ATS402=191\r", "ATS420=8\r", "ATS422=3\r", "ATS430=5\r", "ATS431=5\r",
                "ATS440=0\r", "ATS441=0\r", "ATS452=0\r", "ATS453=0\r", "ATO\r"})},
    };
    converter.setRadio(SimulatedRadio::Kind::Telit);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The mark makes each case compare only what its own scan sent.
        const std::size_t mark = sentCount();
        ASSERT_TRUE(start(c.mode, c.channel).started());
        // Once held at the gate, the set-up is complete and the scan still runs with result 1.
        ASSERT_TRUE(gate.waitHeld());
        EXPECT_EQ(engine->Result(), 1);
        EXPECT_EQ(sentFrom(mark), ModuleQuery + common + c.commands);
        // The simulated radio keeps what was written, so register 400 ends up holding the mode's
        // number, for example 11 for C.
        EXPECT_EQ(converter.radio()->registers().at(400), c.mode);
        stopToEnd();
        // Ending from reception closes with the command that leaves configuration mode.
        EXPECT_EQ(sentFrom(mark).back(), text(analyzer::DisableConfigurationMode));
        EXPECT_EQ(engine->Result(), 1);
        EXPECT_FALSE(converter.inConfigurationMode());
    }
    EXPECT_TRUE(reports().empty());
}

TEST_F(WirelessSteps, RadioCraftsSetUpClearsTheKeyTable)
{
    converter.setRadio(SimulatedRadio::Kind::RadioCrafts);
    ASSERT_TRUE(start(wmbus::ModeC).started());
    ASSERT_TRUE(gate.waitHeld());
    // The RadioCrafts set-up sends 00, 30, 4D, the settings and FF. Then, for each entry, it sends
    // 42, the entry's number and eight zero bytes, and it closes with 58.
    std::vector<QByteArray> expected =
        ModuleQuery + hexes({"00", "30", "4D", "030A0400050112011617 3A013D023701", "FF"});
    std::vector<int> entries;
    // Entries 1 to 63 are cleared one after another, in that order.
    for (int entry = 1; entry <= 63; ++entry) {
        expected = expected + hexes({"42"}) + std::vector<QByteArray>{QByteArray(1, char(entry)), QByteArray(8, '\0')};
        entries.push_back(entry);
    }
    expected.push_back(QByteArray::fromHex("58"));
    EXPECT_EQ(sentFrom(0), expected);
    // This copies the radio's state while the scan is held.
    const SimulatedRadio radio = *converter.radio();
    EXPECT_EQ(radio.erased(), entries);
    EXPECT_EQ(radio.memorySettings(), QByteArray::fromHex("030A0400050112011617 3A013D023701"));
    EXPECT_TRUE(radio.relaying());

    // Nothing answers the settings (a wait of 500 ms) nor an entry's number
    // (100 ms); the next command follows within a few steps of the time-out.
    const auto log = converter.received();
    // log[5] is the settings and log[6] the FF after them; log[8] is entry 1's number and log[9]
    // its zero bytes.
    EXPECT_GT(log[6].tick - log[5].tick, 500u);
    // The slack of 3 * 40 allows three steps past the time-out.
    EXPECT_LT(log[6].tick - log[5].tick, 500u + 3 * 40u);
    EXPECT_GT(log[9].tick - log[8].tick, 100u);
    EXPECT_LT(log[9].tick - log[8].tick, 100u + 3 * 40u);
    stopToEnd();
    EXPECT_EQ(engine->Result(), 1);
}

TEST_F(WirelessSteps, AnswersThatEndTheScan)
{
    using Kind = SimulatedRadio::Kind;
    // This builds an override that answers one exact datagram with a single reply and leaves every
    // other datagram to the simulated radio.
    const auto replyTo = [](QByteArray datagram, QByteArray reply) {
        return [datagram, reply](const QByteArray &d) -> std::optional<std::vector<QByteArray>> {
            if (d == datagram)
                return std::vector<QByteArray>{reply};
            return std::nullopt;
        };
    };
    struct Case {
        const char *name;
        std::optional<Kind> radio;
        SimulatedConverter::Override override;
        // For example, Telit's refused ATS402 comes after the query's two datagrams and after +++,
        // ATR, ATS400, ATS401 and itself, which gives 2 + 5.
        std::size_t lastSent; // how many datagrams before the end command
    };
    // A wrongly answered configuration mode stops after the first datagram. The memory reply fails
    // at 256 bytes ending in the prompt and at 257 bytes without it. The unprompted datagram is
    // entry 1's eight zero bytes, after five set-up datagrams, 42 and the entry number, which
    // gives 2 + 5 + 3.
    const Case cases[] = {
        {"no radio module", std::nullopt, {}, 2},
        {"an unknown module", Kind::Telit, replyTo(text(analyzer::TypeRadioModule), "\n\rOTHER\n\r"), 2},
        {"a module name with an extra byte", Kind::RadioCrafts,
         replyTo(text(analyzer::TypeRadioModule), text(analyzer::RadioCraftsModule) + '\0'), 2},
        {"configuration mode answered wrongly", Kind::Telit,
         replyTo(text(analyzer::EnableConfigurationMode), "\n\rConfiguration_Mode Enable!\n\r"), 1},
        {"a Telit register refused", Kind::Telit, replyTo("ATS402=191\r", "ERROR\r"), 2 + 5},
        {"a Telit reply with a line feed", Kind::Telit, replyTo("ATR\r", "OK\r\n"), 2 + 2},
        {"RadioCrafts memory of 256 bytes", Kind::RadioCrafts,
         replyTo(QByteArray::fromHex("30"), QByteArray(255, '\x11') + '>'), 2 + 2},
        {"RadioCrafts memory not ending in the prompt", Kind::RadioCrafts,
         replyTo(QByteArray::fromHex("30"), QByteArray(257, '\x11')), 2 + 2},
        {"RadioCrafts prompt doubled", Kind::RadioCrafts, replyTo(QByteArray::fromHex("00"), ">>"), 2 + 1},
        {"RadioCrafts entry not prompted", Kind::RadioCrafts, replyTo(QByteArray(8, '\0'), "?>"), 2 + 5 + 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // setRadio with nullopt takes the module away, and each case replaces the previous
        // override.
        converter.setRadio(c.radio);
        converter.setOverride(c.override);
        const std::size_t mark = sentCount();
        ASSERT_TRUE(start().started());
        ASSERT_TRUE(engine->waitUntilIdle(30s));
        // Each of these answers ends the scan with result 2, while the stopped scans in the other
        // tests end with 1.
        EXPECT_EQ(engine->Result(), 2);
        const std::vector<QByteArray> sent = sentFrom(mark);
        // Here the end command follows the failing answer at once and is sent exactly once.
        ASSERT_EQ(sent.size(), c.lastSent + 1) << "the end command comes at once, and once";
        EXPECT_EQ(sent.back(), text(analyzer::DisableConfigurationMode));
        EXPECT_FALSE(converter.inConfigurationMode());
    }
    EXPECT_TRUE(reports().empty());
}

// Stopped in reception, the scan still takes telegrams in while it ends: the
// converter's reply to the end command is no telegram and is dropped, so the
// command goes out three times, answered or not.
TEST_F(WirelessSteps, StoppedInReceptionTheEndCommandGoesOutThreeTimes)
{
    // The same three sends happen whether the converter answers the end command exactly or not at
    // all.
    for (const auto reply : {SimulatedConverter::ModeReply::Exact, SimulatedConverter::ModeReply::Nothing}) {
        SCOPED_TRACE(reply == SimulatedConverter::ModeReply::Exact ? "answered" : "unanswered");
        converter.setRadio(SimulatedRadio::Kind::Telit);
        converter.setDisableReply(reply);
        ASSERT_TRUE(start().started());
        ASSERT_TRUE(gate.waitHeld());
        // The mark is set after reception is reached, so only datagrams caused by the stop are
        // counted.
        const std::size_t mark = sentCount();
        stopToEnd();
        EXPECT_EQ(sentFrom(mark), texts({analyzer::DisableConfigurationMode, analyzer::DisableConfigurationMode,
                                         analyzer::DisableConfigurationMode}));
        const auto log = converter.received();
        // Each resend comes more than 1000 ticks after the one before, so even a given reply was
        // not taken as the answer.
        for (std::size_t i = mark + 1; i < log.size(); ++i)
            EXPECT_GT(log[i].tick - log[i - 1].tick, 1000u) << "each after its time-out";
        EXPECT_EQ(engine->Result(), 1);
        EXPECT_FALSE(engine->InScan());
        EXPECT_FALSE(converter.inConfigurationMode());
    }
    EXPECT_TRUE(reports().empty());
}

TEST_F(WirelessSteps, AnAbortWhileWaitingForAReplyEndsTheWaitAtTheNextStep)
{
    // The module keeps silent on a register, and the abort comes meanwhile.
    const QByteArray silent = "ATS402=191\r";
    converter.setRadio(SimulatedRadio::Kind::Telit);
    // The engine must exist before the override is set, because the override reaches it through
    // this.
    makeEngine();
    converter.setOverride([this, silent](const QByteArray &d) -> std::optional<std::vector<QByteArray>> {
        if (d != silent)
            return std::nullopt;
        // The override aborts while the converter handles the register, then returns an empty
        // reply list, so the register goes unanswered.
        engine->Abort_Scan();
        return std::vector<QByteArray>{};
    });
    ASSERT_TRUE(start().started());
    ASSERT_TRUE(engine->waitUntilIdle(30s));
    const auto log = converter.received();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].bytes, silent);
    EXPECT_EQ(log.back().bytes, text(analyzer::DisableConfigurationMode)) << "nothing but the end command";
    // A gap below 1000 ticks shows that the abort cut the wait short instead of the reply timing
    // out.
    EXPECT_LT(log.back().tick - log[log.size() - 2].tick, 1000u) << "the end came before the reply's time-out";
    EXPECT_FALSE(converter.inConfigurationMode());
    EXPECT_EQ(engine->Result(), 1);
}

TEST_F(WirelessSteps, OverASerialPortNothingIsSentUntilTheStop)
{
    converter.setRadio(SimulatedRadio::Kind::Telit);
    ASSERT_TRUE(start(wmbus::ModeT, 0, TSelectHard::shSerial).started());
    EXPECT_TRUE(engine->InScan());
    engine->Abort_Scan();
    ASSERT_TRUE(engine->waitUntilIdle(30s));
    // The simulated converter received no datagram, not even an end command after the abort.
    EXPECT_EQ(sentCount(), 0u);
}

TEST_F(WirelessSteps, TelitKeyInstallation)
{
    // addMeter returns the new meter's index in the fixture's list.
    const int index = addMeter({0x2C2D, 0x12345678, 3, 7});
    startToReception(TRadioModule::rmTelit);
    const AesKey key = testKey(5);
    const std::size_t mark = sentCount();
    ASSERT_TRUE(engine->Insert_Wireless_Key(index, key));
    backToReception();

    // Registers 461 to 468 take the identity byte by byte. The manufacturer 0x2C2D goes low byte
    // first (45, 44), the address 0x12345678 least significant byte first (120, 86, 52, 18), then
    // version 3 and device type 7.
    std::vector<QByteArray> expected = texts({"+++", "ATS461=45\r", "ATS462=44\r", "ATS463=120\r", "ATS464=86\r",
                                              "ATS465=52\r", "ATS466=18\r", "ATS467=3\r", "ATS468=7\r"});
    // Registers 470 to 485 take the sixteen key bytes, written in decimal.
    for (int i = 0; i < 16; ++i)
        expected.push_back("ATS" + QByteArray::number(470 + i) + '=' + QByteArray::number(key[std::size_t(i)]) + '\r');
    expected = expected + texts({"ATS460=5\r", "ATO\r"});
    EXPECT_EQ(sentFrom(mark), expected);
    {
        auto list = meters.lock();
        EXPECT_TRUE(list.at(index).Enable_Key);
        EXPECT_EQ(list.at(index).Key, key);
    }
    // Register 485 holds the last of the sixteen key bytes.
    EXPECT_EQ(converter.radio()->registers().at(485), key[15]);
    stopToEnd();
    EXPECT_EQ(engine->Result(), 1);
}

TEST_F(WirelessSteps, RadioCraftsKeysTakeTheNextTableEntry)
{
    const int first = addMeter({0x2C2D, 0x12345678, 3, 7});
    const int second = addMeter({0x2C2D, 0x12345679, 3, 7});
    startToReception(TRadioModule::rmRadioCrafts);

    const AesKey key = testKey(6);
    std::size_t mark = sentCount();
    ASSERT_TRUE(engine->Insert_Wireless_Key(first, key));
    backToReception();
    const QByteArray keyBytes(reinterpret_cast<const char *>(key.data()), 16);
    // For entry 01, the address 12345678 goes least significant byte first, then the manufacturer,
    // version 03 and device type 07. The key follows 4B and the entry number as one raw 16-byte
    // datagram.
    EXPECT_EQ(sentFrom(mark), hexes({"00", "42", "01", "785634122D2C0307", "4B", "01"})
                                  + std::vector<QByteArray>{keyBytes} + hexes({"41", "01", "0040", "58"}));

    // The second meter takes entry 2.
    ASSERT_TRUE(engine->Insert_Wireless_Key(second, testKey(7)));
    backToReception();
    // Entered again, a meter keeps its entry.
    mark = sentCount();
    ASSERT_TRUE(engine->Insert_Wireless_Key(first, testKey(8)));
    backToReception();
    // The third datagram is the entry number, and re-entering the first meter sends 01 again.
    EXPECT_EQ(sentFrom(mark)[2], QByteArray::fromHex("01"));

    {
        auto list = meters.lock();
        EXPECT_EQ(list.at(first).RadioCrafts_Ind_Tab_Decript, 1);
        EXPECT_EQ(list.at(second).RadioCrafts_Ind_Tab_Decript, 2);
        EXPECT_EQ(list.at(first).Key, testKey(8));
    }
    const SimulatedRadio radio = *converter.radio();
    // Entry 1 now holds the latest key given to the first meter.
    EXPECT_EQ(radio.table().at(1).key, QByteArray(reinterpret_cast<const char *>(testKey(8).data()), 16));
    EXPECT_EQ(radio.table().at(2).address, QByteArray::fromHex("795634122D2C0307"));
    stopToEnd();
}

TEST_F(WirelessSteps, ThePastTheEndEntryIsRefused)
{
    // This makes 65 meters, one more than the number of entries the keys below can fill.
    for (int i = 0; i < 65; ++i)
        addMeter({0x2C2D, 0x10000000u + std::uint32_t(i), 3, 7});
    startToReception(TRadioModule::rmRadioCrafts);
    for (int i = 0; i < 64; ++i) {
        // Keys 0 to 63 fill entries 1 to 64.
        ASSERT_TRUE(engine->Insert_Wireless_Key(i, testKey(i)));
        backToReception();
    }
    const std::size_t mark = sentCount();
    // No entry is left for the 65th meter, so its key is refused.
    EXPECT_FALSE(engine->Insert_Wireless_Key(64, testKey(64)));
    {
        auto list = meters.lock();
        EXPECT_EQ(list.at(63).RadioCrafts_Ind_Tab_Decript, 64);
        EXPECT_EQ(list.at(64).RadioCrafts_Ind_Tab_Decript, -1);
        EXPECT_FALSE(list.at(64).Enable_Key);
    }
    stopToEnd();
    // Only the three end commands follow the mark, which shows that the refused key sent nothing.
    EXPECT_EQ(sentFrom(mark), texts({analyzer::DisableConfigurationMode, analyzer::DisableConfigurationMode,
                                     analyzer::DisableConfigurationMode}));
}

TEST_F(WirelessSteps, KeysRefusedOutsideReception)
{
    const int index = addMeter();
    makeEngine();
    const AesKey key = testKey(9);
    // The engine exists, but no scan runs.
    EXPECT_FALSE(engine->Insert_Wireless_Key(index, key)) << "no scan";

    startToReception(TRadioModule::rmTelit);
    // index + 1 is past the end of the list.
    EXPECT_FALSE(engine->Insert_Wireless_Key(index + 1, key)) << "no such meter";
    EXPECT_FALSE(engine->Insert_Wireless_Key(-1, key)) << "no such meter";
    // Fifteen bytes is one byte short of an AES key.
    EXPECT_FALSE(engine->Insert_Wireless_Key(index, std::span(key).first(15))) << "too short";
    stopToEnd();
    EXPECT_FALSE(engine->Insert_Wireless_Key(index, key)) << "scan ended";

    auto list = meters.lock();
    // None of the refused calls stored the key or enabled it, so Key keeps its default value.
    EXPECT_FALSE(list.at(index).Enable_Key);
    EXPECT_EQ(list.at(index).Key, AesKey{});
}

TEST_F(WirelessSteps, AKeyEnteredWithAStopDoesNotUndoTheEnd)
{
    const int index = addMeter();
    startToReception(TRadioModule::rmTelit);
    const std::size_t mark = sentCount();
    engine->Stop_Scan();
    // The engine has not seen the stop yet: the key is taken, but the next
    // step ends the scan instead of installing it.
    EXPECT_TRUE(engine->Insert_Wireless_Key(index, testKey(10)));
    stopToEnd();
    // No key-installation datagrams appear, only the end commands.
    EXPECT_EQ(sentFrom(mark), texts({analyzer::DisableConfigurationMode, analyzer::DisableConfigurationMode,
                                     analyzer::DisableConfigurationMode}));
    EXPECT_FALSE(engine->InScan());
}

} // namespace
