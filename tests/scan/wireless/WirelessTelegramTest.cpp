// Reading one relayed wireless telegram: identity, signal strength, which
// layouts read in plain, decryption, and telegrams that are short or lie
// about their own lengths.
#include "WirelessFixture.h"

#include "scan/RspUdDecoder.h"
#include "scan/WirelessTelegram.h"

using namespace scan;
using namespace testsupport;
using namespace wirelesstest;

namespace {

// This reads the header of a telegram framed as the given module relays it, with the fixture's
// default signal byte.
std::optional<WirelessHeader> header(const QByteArray &telegram, TRadioModule module = TRadioModule::rmTelit)
{
    return readWirelessHeader(bytesOf(relayed(telegram, module)), module);
}

// Without a key, an encrypted payload stays unread; the reception time is fixed to receivedAt().
WirelessPayload payload(const QByteArray &telegram, std::optional<AesKey> key = std::nullopt,
                        TRadioModule module = TRadioModule::rmTelit)
{
    return readWirelessPayload(bytesOf(relayed(telegram, module)), module, key, receivedAt());
}

TEST(WirelessTelegram, IdentityOfTheLinkAndTheApplicationLayer)
{
    const MeterIdentity link{0x2C2D, 0x12345678, 3, 7};
    const MeterIdentity application{0x1596, 0x87654321, 0x10, 0x04};
    const WirelessIdentity linkId{0x2C2D, 0x12345678, 3, 7};
    // The address field is a qint32, so 0x87654321 is given as a cast.
    const WirelessIdentity applicationId{0x1596, qint32(0x87654321), 0x10, 0x04};
    struct Case {
        TransportLayout layout;
        quint8 ci;
        WirelessIdentity expected;
    };
    // Only the long header (CI 0x72) names the meter by its application layer. The short header
    // and every link-extension layout report the link identity in place of the application's.
    const Case cases[] = {
        {TransportLayout::Short, 0x7A, linkId},          {TransportLayout::Long, 0x72, applicationId},
        {TransportLayout::ShortLinkShort, 0x8C, linkId}, {TransportLayout::ShortLinkLong, 0x8C, linkId},
        {TransportLayout::LongLinkShort, 0x8D, linkId},  {TransportLayout::LongLinkLong, 0x8D, linkId},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.layout));
        WirelessTelegramSpec spec;
        spec.cField = 0x46;
        spec.link = link;
        spec.application = application;
        spec.layout = c.layout;
        spec.records = realRecords("frame2");
        // Both modules' framings must give the same header.
        for (const TRadioModule module : {TRadioModule::rmTelit, TRadioModule::rmRadioCrafts}) {
            const auto h = header(wirelessTelegram(spec), module);
            ASSERT_TRUE(h);
            EXPECT_EQ(h->cField, 0x46);
            EXPECT_EQ(h->ci, c.ci);
            EXPECT_EQ(h->link, linkId);
            EXPECT_EQ(h->application, c.expected);
        }
    }
    // A CI no layout covers still names its meter from the long header's place.
    WirelessTelegramSpec spec;
    spec.layout = TransportLayout::Long;
    spec.application = application;
    QByteArray other = wirelessTelegram(spec);
    // Byte 10 holds the CI. 0x8E is none of the CIs above, yet the application identity is still
    // read from where the long header keeps it.
    other[10] = char(0x8E);
    EXPECT_EQ(header(other)->application, applicationId);
}

TEST(WirelessTelegram, SignalStrengthByModuleSaturates)
{
    struct Case {
        TRadioModule module;
        std::uint8_t last;
        qint8 rssi;
    };
    // Telit gives -last - 2, held at -128: 0x50 is 80, so -82, and 255 would be -257. RadioCrafts
    // gives the signed byte halved, plus one: 0x9C is -100, so -50 + 1 = -49, and 0x7F gives 63 +
    // 1 = 64.
    const Case cases[] = {
        {TRadioModule::rmTelit, 0x50, -82},       {TRadioModule::rmTelit, 0x00, -2},
        {TRadioModule::rmTelit, 125, -127},       {TRadioModule::rmTelit, 126, -128},
        {TRadioModule::rmTelit, 0xFF, -128}, // -257 does not wrap to -1
        {TRadioModule::rmRadioCrafts, 0x9C, -49}, {TRadioModule::rmRadioCrafts, 0x00, 1},
        {TRadioModule::rmRadioCrafts, 0xFF, 1}, // -1 / 2 rounds toward zero
        {TRadioModule::rmRadioCrafts, 0x7F, 64},  {TRadioModule::rmRadioCrafts, 0x80, -63},
    };
    WirelessTelegramSpec spec;
    spec.records = realRecords("frame2");
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.module) << " " << int(c.last));
        EXPECT_EQ(wirelessRssi(c.module, c.last), c.rssi);
        // relayed puts c.last in the datagram's signal byte, and the header must read the same
        // value that wirelessRssi gives.
        const QByteArray datagram = relayed(wirelessTelegram(spec), c.module, c.last);
        EXPECT_EQ(readWirelessHeader(bytesOf(datagram), c.module)->rssi, c.rssi);
    }
}

TEST(WirelessTelegram, WholeTelegramsAsEachModuleFramesThem)
{
    WirelessTelegramSpec spec;
    spec.records = realRecords("frame2");
    const QByteArray telegram = wirelessTelegram(spec);
    for (const TRadioModule module : {TRadioModule::rmTelit, TRadioModule::rmRadioCrafts}) {
        SCOPED_TRACE(int(module));
        const QByteArray datagram = relayed(telegram, module);
        // The datagram is three bytes longer than the value of its first byte for Telit, and one
        // byte longer for RadioCrafts.
        EXPECT_EQ(datagram.size(), std::uint8_t(datagram[0]) + (module == TRadioModule::rmTelit ? 3 : 1));
        EXPECT_TRUE(isWholeTelegram(bytesOf(datagram), module));
        // One byte more or one byte less than that size is not a whole telegram.
        EXPECT_FALSE(isWholeTelegram(bytesOf(datagram.chopped(1)), module));
        EXPECT_FALSE(isWholeTelegram(bytesOf(datagram + '\0'), module));
    }
    EXPECT_FALSE(isWholeTelegram({}, TRadioModule::rmRadioCrafts));
    // "\n\rConfiguration_Mode Disabled!\n\r" is no telegram to either module.
    const QByteArray reply = "\n\rConfiguration_Mode Disabled!\n\r";
    // The reply's first byte is '\n', which is 10, so a whole telegram would be 13 or 11 bytes
    // long; the reply is 32.
    EXPECT_FALSE(isWholeTelegram(bytesOf(reply), TRadioModule::rmTelit));
    EXPECT_FALSE(isWholeTelegram(bytesOf(reply), TRadioModule::rmRadioCrafts));
}

TEST(WirelessTelegram, WhichLayoutsReadInPlain)
{
    const QByteArray records = realRecords("frame2");
    // The two 0x2F bytes mark a payload the module has already decrypted.
    const QByteArray marked = QByteArray(2, '\x2F') + records;
    struct Case {
        const char *name;
        TransportLayout layout;
        std::uint8_t mode;
        QByteArray records;
        bool cripted;
    };
    // With the short header, mode 0 or a marked payload reads in plain; with the long header, only
    // a marked payload does. Behind a link extension, mode 0 and a marked mode 5 read, but a
    // marked mode 7 stays encrypted.
    const Case cases[] = {
        {"short header, mode 0", TransportLayout::Short, 0, records, false},
        {"short header, mode 5 decrypted by the module", TransportLayout::Short, 5, marked, false},
        {"short header, mode 5 not decrypted", TransportLayout::Short, 5, records, true},
        {"long header without the mark", TransportLayout::Long, 0, records, true},
        {"long header with the mark, whatever the mode", TransportLayout::Long, 7, marked, false},
        {"short link, short header, mode 0", TransportLayout::ShortLinkShort, 0, records, false},
        {"short link, long header, mode 0", TransportLayout::ShortLinkLong, 0, records, false},
        {"short link, long header, mode 5 marked", TransportLayout::ShortLinkLong, 5, marked, false},
        {"short link, no header", TransportLayout::ShortLinkNone, 0, records, false},
        {"long link, short header, mode 0", TransportLayout::LongLinkShort, 0, records, false},
        {"long link, short header, mode 5 marked", TransportLayout::LongLinkShort, 5, marked, false},
        {"long link, short header, mode 7", TransportLayout::LongLinkShort, 7, marked, true},
        {"long link, long header, mode 0", TransportLayout::LongLinkLong, 0, records, false},
        {"long link, no header", TransportLayout::LongLinkNone, 0, records, false},
    };
    const std::vector<QString> expected = realValues(decodedRecords(records));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WirelessTelegramSpec spec;
        spec.layout = c.layout;
        spec.mode = c.mode;
        spec.records = c.records;
        const WirelessPayload p = payload(wirelessTelegram(spec));
        // Every layout here is taken; the cases differ only in whether the records are read.
        EXPECT_TRUE(p.taken);
        EXPECT_EQ(p.cripted, c.cripted);
        // An encrypted payload yields no records.
        EXPECT_EQ(realValues(p.records), c.cripted ? std::vector<QString>{} : expected);
    }
}

TEST(WirelessTelegram, LinkExtensionsWithAForeignTransportLayer)
{
    WirelessTelegramSpec spec;
    spec.layout = TransportLayout::LongLinkShort;
    spec.records = realRecords("frame2");
    QByteArray foreign = wirelessTelegram(spec);
    // Byte 19 holds the transport CI behind a long link extension; 0x7F names no layout, so the
    // payload is not taken at all.
    foreign[19] = char(0x7F);
    EXPECT_FALSE(payload(foreign).taken);

    // An authenticated link extension: its transport CI sits at byte 27.
    QByteArray authenticated = wirelessTelegram(spec);
    // 0x8F in the CI byte makes the link extension authenticated, and the transport CI then sits
    // at byte 27.
    authenticated[10] = char(0x8F);
    authenticated[27] = char(0x7A);
    const WirelessPayload readable = payload(authenticated);
    EXPECT_TRUE(readable.taken);
    EXPECT_TRUE(readable.cripted) << "no layout is read behind it";
    authenticated[27] = char(0x7F);
    EXPECT_FALSE(payload(authenticated).taken);
}

TEST(WirelessTelegram, DecryptsModeFiveBehindAShortLinkExtension)
{
    const AesKey key = testKey(1);
    const AesKey wrong = testKey(2);
    const QByteArray records = realRecords("frame2");
    const std::vector<QString> expected = realValues(decodedRecords(records));

    WirelessTelegramSpec spec = encryptedSpec(records, key);
    const QByteArray telegram = wirelessTelegram(spec);
    // If the two numbers were equal, the test could not tell which one the decryption used.
    ASSERT_NE(spec.linkAccessNumber, spec.accessNumber) << "the vector must take the transport's access number";

    const WirelessPayload right = payload(telegram, key);
    EXPECT_FALSE(right.cripted);
    EXPECT_EQ(realValues(right.records), expected);
    // The RadioCrafts framing decrypts the same telegram as well.
    EXPECT_EQ(payload(telegram, key, TRadioModule::rmRadioCrafts).cripted, false);

    // Decrypted with the wrong key, the payload is still reported as encrypted and no records are
    // kept.
    const WirelessPayload garbled = payload(telegram, wrong);
    EXPECT_TRUE(garbled.cripted);
    EXPECT_TRUE(garbled.records.empty());
    EXPECT_TRUE(payload(telegram).cripted) << "no key";

    // A payload the module has already decrypted is not decrypted again.
    WirelessTelegramSpec decrypted = spec;
    decrypted.key.reset();
    decrypted.mode = 5;
    // This is mode 5 with the mark and no encryption, as the module delivers a payload it
    // decrypted itself.
    decrypted.records = QByteArray(2, '\x2F') + records;
    const WirelessPayload plain = payload(wirelessTelegram(decrypted), key);
    EXPECT_FALSE(plain.cripted);
    EXPECT_EQ(realValues(plain.records), expected);

    // Only this layout is decrypted here; the module decrypts the others.
    WirelessTelegramSpec shortHeader = spec;
    // The short header without a link extension stays encrypted here, even with the right key.
    shortHeader.layout = TransportLayout::Short;
    EXPECT_TRUE(payload(wirelessTelegram(shortHeader), key).cripted);
}

TEST(WirelessTelegram, FiveEncryptedBlocksAreEightyBytes)
{
    const AesKey key = testKey(3);
    // "2F 2F" and 70 bytes of records: five blocks.
    const QByteArray records = QByteArray::fromHex("0C1378563412").repeated(11); // volumes, 8 BCD digits
    const QByteArray telegram = wirelessTelegram(encryptedSpec(records, key));
    // Byte 16 gives five blocks in its high nibble, just as 0xF0 gives fifteen; byte 17 holds mode
    // 5.
    ASSERT_EQ(std::uint8_t(telegram[16]), 0x50);
    ASSERT_EQ(std::uint8_t(telegram[17]), 0x05);
    // This is 18 bytes before the payload, then five 16-byte blocks.
    ASSERT_EQ(telegram.size(), 18 + 80);
    const WirelessPayload p = payload(telegram, key);
    EXPECT_FALSE(p.cripted);
    EXPECT_EQ(realValues(p.records).size(), 11u);
}

// Five blocks announced, three and a half arrived: the three whole ones
// decrypt and their records are read; the half block is never decrypted,
// so the record that runs into it is left out.
TEST(WirelessTelegram, OnlyTheBlocksThatArrivedWholeAreDecrypted)
{
    const AesKey key = testKey(3);
    const QByteArray records = QByteArray::fromHex("0C1378563412").repeated(11);
    // This keeps 18 header bytes, three whole blocks and seven bytes of the fourth block.
    const QByteArray telegram = wirelessTelegram(encryptedSpec(records, key)).left(18 + 3 * 16 + 7);
    const WirelessPayload p = payload(telegram, key);
    EXPECT_FALSE(p.cripted);
    // 2F 2F and seven records of six bytes fill 44 of the 48 bytes.
    EXPECT_EQ(realValues(p.records), realValues(decodedRecords(records.left(7 * 6))));
    EXPECT_EQ(realValues(p.records).size(), 7u);
}

TEST(WirelessTelegram, ShortOrLyingTelegramsAreNeverReadPastTheirEnd)
{
    const AesKey key = testKey(4);
    const QByteArray records = realRecords("frame2");
    WirelessTelegramSpec plainSpec;
    plainSpec.records = records;
    const QByteArray plain = wirelessTelegram(plainSpec);
    const QByteArray encrypted = wirelessTelegram(encryptedSpec(records, key));
    WirelessTelegramSpec longLink;
    longLink.layout = TransportLayout::LongLinkLong;
    longLink.records = records;

    // Each becomes an exactly sized datagram: any read past it is a fault
    // the address sanitizer reports. What the telegram holds is read as far
    // as it goes: the records before a cut one, the blocks that arrived whole.
    struct Case {
        const char *name;
        QByteArray telegram;
        bool cripted;
        QByteArray records; // read from these bytes, as far as they go
    };
    QByteArray moreBlocks = encrypted;
    moreBlocks[16] = char(0xF0); // fifteen blocks claimed, two present
    // Cuts at 13 and 15 bytes fall on either side of the short header's two-byte configuration
    // field. Without the field the payload counts as encrypted; with it the payload is plain but
    // empty. The long link cut at 19 lacks the transport CI, which sits at byte 19.
    const Case cases[] = {
        {"encrypted blocks past the end", moreBlocks, false, records},
        {"last record cut short", plain.left(plain.size() - 2), false, records.chopped(2)},
        {"short header without its configuration field", plain.left(13), true, {}},
        {"short header with nothing after its configuration field", plain.left(15), false, {}},
        {"encrypted, cut inside the first block", encrypted.left(25), true, {}},
        {"long link extension cut before its transport CI", wirelessTelegram(longLink).left(19), true, {}},
        {"long link, long header cut before its data", wirelessTelegram(longLink).left(31), true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WirelessPayload p = payload(c.telegram, key);
        // Every case is still taken, however short it is.
        EXPECT_TRUE(p.taken);
        EXPECT_EQ(p.cripted, c.cripted);
        EXPECT_EQ(realValues(p.records), realValues(decodedRecords(c.records)));
    }
    // These checks make sure the cut-record case drops some records but not all, so it really
    // tests a partial read.
    ASSERT_FALSE(realValues(decodedRecords(records.chopped(2))).empty());
    ASSERT_LT(realValues(decodedRecords(records.chopped(2))).size(), realValues(decodedRecords(records)).size());

    // Too short for the meter's identity: no header at all.
    for (const TRadioModule module : {TRadioModule::rmTelit, TRadioModule::rmRadioCrafts}) {
        // Eleven bytes are enough for the short header's identity and ten are not, while the long
        // header needs more than 18.
        EXPECT_FALSE(header(plain.left(10), module));
        EXPECT_TRUE(header(plain.left(11), module));
        WirelessTelegramSpec longSpec;
        longSpec.layout = TransportLayout::Long;
        EXPECT_FALSE(header(wirelessTelegram(longSpec).left(18), module));
        // An empty datagram gives no header.
        EXPECT_FALSE(readWirelessHeader({}, module));
    }
}

} // namespace
