// Real meter answers with the values an established decoder reads from them.
// Every frame our rules accept must agree with those values record by
// record, except for the deviations listed below, where our rules read the
// bytes differently on purpose.
#include "scan/RspUdDecoder.h"
#include "support/MeterFrames.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>
#include <iterator>

#include <cmath>
#include <map>
#include <set>

using namespace scan;

namespace {

// Every frame path is built under this folder, with a "good" or "bad" subfolder beneath it.
QString framesDir() { return testsupport::meterFramesDir(); }

// The files hold hex text; QByteArray::fromHex skips characters that are not hex digits, so line
// breaks and spaces in a file do not end up in the frame.
QByteArray readHexFrame(const QString &path) { return QByteArray::fromHex(testsupport::readFile(path)); }

// One "record" row of a reference file: tab-separated columns 1 to 5 fill index, function,
// storage, tariff and device, and columns 7 and 8 fill quantity and value. Column 6 is not read.
struct ExpectedRecord {
    int index = 0;
    QString function;
    qint64 storage = 0;
    qint64 tariff = 0;
    qint64 device = 0;
    QString quantity;
    QString value;
};

// Holds what the reference read from one frame. The slave map comes from "slave" rows, keyed by
// their second column. The records stay in file order, which is the order the decoded records are
// compared in.
struct Expected {
    std::map<QString, QString> slave;
    std::vector<ExpectedRecord> records;
};

// Rows whose first column is neither "slave" nor "record", and record rows with fewer than nine
// columns, are dropped. QStringList::value gives an empty string past the end, so a short slave
// row stores empty text instead of failing. Numeric columns that do not parse become 0.
Expected readExpected(const QString &path)
{
    Expected expected;
    const QStringList lines = QString::fromUtf8(testsupport::readFile(path)).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.value(0) == QLatin1String("slave")) {
            expected.slave[f.value(1)] = f.value(2);
        } else if (f.value(0) == QLatin1String("record") && f.size() >= 9) {
            ExpectedRecord r;
            r.index = f[1].toInt();
            r.function = f[2];
            r.storage = f[3].toLongLong();
            r.tariff = f[4].toLongLong();
            r.device = f[5].toLongLong();
            r.quantity = f[7];
            r.value = f[8];
            expected.records.push_back(r);
        }
    }
    return expected;
}

// Turns the reference's function text into our 0 to 3 code. Any other text gives -1, so that
// record's function check fails.
int functionCode(const QString &text)
{
    static const std::map<QString, int> codes = {{QStringLiteral("Instantaneous value"), 0},
                                                 {QStringLiteral("Maximum value"), 1},
                                                 {QStringLiteral("Minimum value"), 2},
                                                 {QStringLiteral("Value during error state"), 3}};
    const auto it = codes.find(text);
    return it == codes.end() ? -1 : it->second;
}

// Both texts mark where our decoder stops reading, so the comparison must stop there too.
bool endsTheRecords(const ExpectedRecord &r)
{
    return r.function == QLatin1String("Manufacturer specific") || r.function == QLatin1String("More records follow");
}

// The reference gives durations in seconds and energy in Wh; we keep the
// unit that the telegram names.
double toReferenceUnit(const QString &description)
{
    // Example: our "… Minutes" value 5 becomes 300 seconds, and an "Energy MWh" value 0.5 becomes
    // 500000 Wh, before it is compared with the reference number.
    if (description.endsWith(QLatin1String("Minutes")))
        return 60;
    if (description.endsWith(QLatin1String("Hours")))
        return 3600;
    if (description.endsWith(QLatin1String("Days")))
        return 86400;
    if (description.startsWith(QLatin1String("Energy MWh")))
        return 1e6;
    return 1;
}

// Our value text against theirs: numbers within rounding, dates by day,
// month and two-digit year, date-times also by hour and minute.
QString compareValue(const QString &ours, const QString &description, const QString &theirs)
{
    // Example: theirs "2024-03-07" against ours "07/03/24" matches day 7, month 3 and year 24 ==
    // 2024 % 100. The missing hour and minute give 0 on both sides, so the result is an empty
    // string, meaning agreement. A three-digit year such as 127 can never equal a two-digit
    // remainder.
    static const QRegularExpression isoDate(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2}):\\d{2}Z?)?$"));
    static const QRegularExpression ourDate(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{2,3})(?: (\\d{2}):(\\d{2}))?$"));
    if (const auto iso = isoDate.match(theirs); iso.hasMatch()) {
        const auto mine = ourDate.match(ours);
        if (!mine.hasMatch())
            return QStringLiteral("date expected, we show \"%1\"").arg(ours);
        const bool same = mine.captured(1).toInt() == iso.captured(3).toInt()
                          && mine.captured(2).toInt() == iso.captured(2).toInt()
                          && mine.captured(3).toInt() == iso.captured(1).toInt() % 100
                          && mine.captured(4).toInt() == iso.captured(4).toInt()
                          && mine.captured(5).toInt() == iso.captured(5).toInt();
        return same ? QString() : QStringLiteral("date %1 read as %2").arg(theirs, ours);
    }
    // A reference value that is neither a date nor a number always returns a difference, even when
    // both texts are equal. Text values therefore have to appear in the known deviations.
    bool theirsIsNumber = false;
    const double expected = theirs.toDouble(&theirsIsNumber);
    if (!theirsIsNumber)
        return QStringLiteral("text \"%1\" shown as \"%2\"").arg(theirs, ours);
    bool oursIsNumber = false;
    // Parsing with the C locale takes '.' as the decimal point whatever the default locale is. The
    // unit factor then scales our value to the reference's seconds or Wh.
    const double actual = QLocale::c().toDouble(ours, &oursIsNumber) * toReferenceUnit(description);
    if (!oursIsNumber)
        return QStringLiteral("number %1 shown as \"%2\"").arg(theirs, ours);
    // The reference prints six decimals.
    const double tolerance = std::max(1e-6, std::abs(expected) * 1e-12);
    return std::abs(actual - expected) <= tolerance ? QString()
                                                    : QStringLiteral("value %1 read as %2").arg(theirs, ours);
}

// Where our rules read another value than the reference, and why.
const QString kPlainTextValue = QStringLiteral("plain-text unit (VIF 7C/FC): the data bytes show as characters");
const QString kInvalidBitIgnored = QStringLiteral("the date's invalid bit is not read");
const QString kYearAbove99 = QStringLiteral("year bits give 127, shown as written");
const QString kCombinableDate = QStringLiteral("combinable VIFE 6F (End of Last) shows the value as a date");
const QString kLvarTextIsZero = QStringLiteral("variable-length ASCII data under a non-text VIF has the value 0");

// Keyed by frame name without ".hex" and by the reference's record index, which is not our
// position in the decoded list.
const std::map<std::pair<QString, int>, QString> &knownDeviations()
{
    static const std::map<std::pair<QString, int>, QString> deviations = {
        {{QStringLiteral("EDC"), 17}, kPlainTextValue},
        {{QStringLiteral("EDC"), 18}, kPlainTextValue},
        {{QStringLiteral("EDC"), 19}, kPlainTextValue},
        {{QStringLiteral("EDC"), 20}, kPlainTextValue},
        {{QStringLiteral("ELV-Elvaco-CMa10"), 1}, kPlainTextValue},
        {{QStringLiteral("ELV-Elvaco-CMa10"), 2}, kPlainTextValue},
        {{QStringLiteral("ELV-Elvaco-CMa10"), 3}, kPlainTextValue},
        {{QStringLiteral("THI_cma10"), 1}, kPlainTextValue},
        {{QStringLiteral("THI_cma10"), 2}, kPlainTextValue},
        {{QStringLiteral("THI_cma10"), 3}, kPlainTextValue},
        {{QStringLiteral("elv_temp_humid"), 1}, kPlainTextValue},
        {{QStringLiteral("elv_temp_humid"), 2}, kPlainTextValue},
        {{QStringLiteral("elv_temp_humid"), 3}, kPlainTextValue},
        {{QStringLiteral("itron_cyble_m-bus_v1.4_cold_water"), 1}, kPlainTextValue},
        {{QStringLiteral("itron_cyble_m-bus_v1.4_cold_water"), 3}, kPlainTextValue},
        {{QStringLiteral("itron_cyble_m-bus_v1.4_water"), 1}, kPlainTextValue},
        {{QStringLiteral("itron_cyble_m-bus_v1.4_water"), 3}, kPlainTextValue},
        {{QStringLiteral("REL-Relay-Padpuls2"), 1}, kInvalidBitIgnored},
        {{QStringLiteral("landis+gyr_ultraheat_t230"), 19}, kCombinableDate},
        {{QStringLiteral("landis+gyr_ultraheat_t230"), 20}, kCombinableDate},
        {{QStringLiteral("landis+gyr_ultraheat_t230"), 21}, kCombinableDate},
        {{QStringLiteral("landis+gyr_ultraheat_t230"), 22}, kCombinableDate},
        {{QStringLiteral("landis+gyr_ultraheat_t230"), 32}, kYearAbove99},
        {{QStringLiteral("siemens_rvd235"), 2}, kLvarTextIsZero},
        {{QStringLiteral("siemens_wfh21"), 6}, kLvarTextIsZero},
    };
    return deviations;
}

// Frames whose last record our rules leave out. sen_pollusonic_2 has CI 73,
// whose fixed data layout our rules read as variable data: its second
// record runs into the checksum, so its values are not compared.
const std::map<QString, QString> &knownCuts()
{
    // Compared for exact equality with the cuts the test collects, so the dropped-record text must
    // match word for word.
    static const std::map<QString, QString> cut = {
        {QStringLiteral("sen_pollusonic_2"), QStringLiteral("the record at byte 3 runs past the end of the data")},
    };
    return cut;
}

// Folder helpers shared by the tests below. Locale handling is kept per test so number texts are
// the same on every machine.
class RealFrames : public ::testing::Test {
protected:
    // Set before every test so that numbers in value texts use '.'; TearDown puts the system
    // locale back.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Sorted by name, so frames are visited, and failures reported, in a fixed order.
    static QStringList frameFiles(const QString &folder)
    {
        return QDir(framesDir() + QLatin1Char('/') + folder)
            .entryList({QStringLiteral("*.hex")}, QDir::Files, QDir::Name);
    }
    static QString framePath(const QString &folder, const QString &file)
    {
        return framesDir() + QLatin1Char('/') + folder + QLatin1Char('/') + file;
    }
};

} // namespace

TEST_F(RealFrames, GoodFramesAgreeWithTheReferenceReadings)
{
    const QStringList frames = frameFiles(QStringLiteral("good"));
    // Without this check, a missing frames folder would let the test pass having compared nothing.
    ASSERT_FALSE(frames.isEmpty()) << "no frames under " << framesDir().toStdString();

    std::map<std::pair<QString, int>, QString> deviations;
    std::map<QString, QString> rejections;
    std::map<QString, QString> cuts;
    int comparedRecords = 0;
    for (const QString &file : frames) {
        // Strips ".hex", giving the name that the expected file and the deviation keys use.
        const QString name = file.chopped(4);
        SCOPED_TRACE(name.toStdString());
        const QByteArray frame = readHexFrame(framePath(QStringLiteral("good"), file));
        const RspUdRecords decoded = decodeRspUdRecords(bytesOf(frame));
        // Rejections and cuts are gathered rather than failed at once. They are checked as whole
        // sets after the loop, and such a frame is not compared record by record.
        if (!decoded.ok()) {
            rejections[name] = decoded.error;
            continue;
        }
        if (!decoded.droppedRecord.isEmpty()) {
            cuts[name] = decoded.droppedRecord;
            continue;
        }
        const QString expectedPath = framePath(QStringLiteral("good"), name + QStringLiteral(".expected.tsv"));
        // A frame with no reference file is still decoded, so a rejection or cut still counts, but
        // its values are not compared.
        if (!QFile::exists(expectedPath))
            continue;
        const Expected expected = readExpected(expectedPath);

        TSlave_MBus slave;
        fillSlaveHeader(bytesOf(frame), slave);
        // std::map::at throws if the reference file lacks the row, and gtest then reports the test
        // as failed.
        EXPECT_EQ(slave.Secondary_Addresss.toLongLong(), expected.slave.at(QStringLiteral("Id")).toLongLong());
        EXPECT_EQ(slave.descManufacture, expected.slave.at(QStringLiteral("Manufacturer")));
        EXPECT_EQ(slave.Version, expected.slave.at(QStringLiteral("Version")).toInt());

        // Walks the decoded records in step with the reference records. The reference may list
        // records after the point where our decoder stops.
        std::size_t ours = 0;
        for (const ExpectedRecord &e : expected.records) {
            if (endsTheRecords(e))
                break; // our rules stop at manufacturer data and at DIF 1F
            // ASSERT ends the whole test at the first missing record, since dereferencing past the
            // end would be undefined.
            ASSERT_LT(ours, decoded.records.size()) << "record " << e.index << " missing";
            const TVariable_MBus &r = *decoded.records[ours++];
            SCOPED_TRACE(e.index);
            EXPECT_EQ(r.function_fild, functionCode(e.function));
            EXPECT_EQ(r.storage_number, e.storage);
            EXPECT_EQ(r.tarif, e.tariff);
            EXPECT_EQ(r.device, e.device);
            // A value difference is recorded, not failed, so that it can be matched against the
            // known list below.
            if (const QString d = compareValue(r.ValueStr, r.Desc_Type_Data, e.value); !d.isEmpty())
                deviations[{name, e.index}] = d;
            ++comparedRecords;
        }
        // Every decoded record must have been paired. Extra records after the reference's end
        // marker fail here.
        EXPECT_EQ(ours, decoded.records.size()) << "records the reference does not have";
    }

    // Every deviation is one we know and can explain, and every known one
    // still happens.
    for (const auto &[where, what] : deviations)
        EXPECT_TRUE(knownDeviations().count(where))
            << where.first.toStdString() << " #" << where.second << ": " << what.toStdString();
    // Checks the other way round, so that a listed deviation which no longer happens is reported
    // and can be removed.
    for (const auto &[where, why] : knownDeviations())
        EXPECT_TRUE(deviations.count(where))
            << where.first.toStdString() << " #" << where.second << " now agrees (" << why.toStdString() << ")";
    EXPECT_TRUE(rejections.empty());
    EXPECT_EQ(cuts, knownCuts());
    // Guards against the comparison quietly shrinking, for example when reference files go
    // missing.
    EXPECT_GT(comparedRecords, 400);
}

// A frame that is no RSP_UD answer is refused and changes nothing; an
// answer whose last record is cut short or broken is taken with the records
// before it, which read as in the whole answer they were cut from.
TEST_F(RealFrames, MalformedFramesKeepTheRecordsBeforeTheFault)
{
    // For refused frames, records is -1 and whole is null. For cut frames, whole names the uncut
    // answer in "good" whose leading records must match.
    const struct {
        const char *file;
        int records;       // -1: refused
        const char *whole; // the same answer uncut, whose first records these are
    } cases[] = {
        {"application_busy.hex", -1, nullptr},
        {"error.hex", -1, nullptr},
        {"too_many_difes.hex", -1, nullptr},
        {"too_many_records.hex", -1, nullptr},
        {"too_many_vifes.hex", -1, nullptr},
        {"unimplemented_ci.hex", -1, nullptr},
        {"premature_end_of_data2.hex", 2, "manual_frame3.hex"}, // the last record's data cut short
        {"premature_end_of_dif2.hex", 2, "manual_frame3.hex"},  // cut inside the last record's DIFE
        {"premature_end_of_var_vif1.hex", 3, nullptr},          // a plain-text unit running past the end
        {"too_long_var_vif.hex", 3, nullptr},                   // a plain-text unit of 243 characters
    };
    // A new file under "bad" without a row here makes this fail, so every bad frame is covered.
    ASSERT_EQ(frameFiles(QStringLiteral("bad")).size(), qsizetype(std::size(cases)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        TSlaveMBusList list;
        const QByteArray frame = readHexFrame(framePath(QStringLiteral("bad"), QString::fromLatin1(c.file)));
        // Position -1 adds a new slave, as the index 0 returned in the next test shows.
        const RspUdResult result = Add_Slave_From_RSP_UD(list, -1, bytesOf(frame));
        if (c.records < 0) {
            EXPECT_FALSE(result.accepted);
            EXPECT_FALSE(result.error.isEmpty());
            // A refused answer must leave the list empty, not hold a half-filled slave.
            EXPECT_EQ(list.lock().count(), 0);
            continue;
        }
        ASSERT_TRUE(result.accepted) << result.error.toStdString();
        // A cut answer still reports recordsEnded 1, the same as a complete answer ending
        // normally.
        EXPECT_EQ(result.recordsEnded, 1);
        auto slaves = list.lock();
        ASSERT_EQ(slaves.count(), 1);
        const TVariableList &kept = slaves.at(0).List_Var;
        ASSERT_EQ(kept.size(), std::size_t(c.records));
        if (!c.whole)
            continue;
        const RspUdRecords whole =
            decodeRspUdRecords(bytesOf(readHexFrame(framePath(QStringLiteral("good"), QString::fromLatin1(c.whole)))));
        // The uncut answer must have more records; otherwise the prefix check below would prove
        // nothing about the cut.
        ASSERT_GT(whole.records.size(), kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i]->ValueStr, whole.records[i]->ValueStr) << i;
            EXPECT_EQ(kept[i]->Desc_Type_Data, whole.records[i]->Desc_Type_Data) << i;
            EXPECT_EQ(kept[i]->storage_number, whole.records[i]->storage_number) << i;
        }
    }
}

TEST_F(RealFrames, AnswerBecomesASlaveWithItsRecords)
{
    const QByteArray frame = readHexFrame(framePath(QStringLiteral("good"), QStringLiteral("manual_frame3.hex")));
    TSlaveMBusList list;
    const RspUdResult result = Add_Slave_From_RSP_UD(list, -1, bytesOf(frame));
    ASSERT_TRUE(result.accepted) << result.error.toStdString();
    EXPECT_EQ(result.index, 0);
    EXPECT_EQ(result.recordsEnded, 1);

    auto slaves = list.lock();
    ASSERT_EQ(slaves.count(), 1);
    const TSlave_MBus &slave = slaves.at(0);
    EXPECT_EQ(slave.Primary_Addresss, 2);
    EXPECT_EQ(slave.Secondary_Addresss, QStringLiteral("12345678"));
    // The three letters of the manufacturer name take five bits each: P=16, A=1, D=4 gives 16·1024
    // + 1·32 + 4 = 0x4024.
    EXPECT_EQ(slave.Manufacture, 0x4024);
    EXPECT_EQ(slave.descManufacture, QStringLiteral("PAD"));
    EXPECT_EQ(slave.Version, 1);
    EXPECT_EQ(slave.Medium, 7);
    EXPECT_EQ(slave.descmedium, QStringLiteral("Water"));
    EXPECT_EQ(slave.Status, 0);
    ASSERT_EQ(slave.List_Var.size(), 3u);

    // DA 02 3B 13 01: maximum, storage 5 (DIFE 02 and DIF bit 6), 4-digit BCD volume flow.
    const TVariable_MBus &flow = *slave.List_Var[1];
    EXPECT_EQ(flow.DIF, QStringLiteral("$DA"));
    EXPECT_EQ(flow.DIFE, QStringLiteral("$02 "));
    EXPECT_EQ(flow.numdife, 1);
    EXPECT_EQ(flow.VIF, 0x3B);
    EXPECT_EQ(flow.VIFE, QString());
    // Storage 5: DIF bit 6 gives the lowest bit, 1, and the low nibble 2 of DIFE 02 is shifted up
    // one place to give 4.
    EXPECT_EQ(flow.storage_number, 5);
    EXPECT_EQ(flow.function_fild, 1);
    EXPECT_EQ(flow.FunctionFieldStr, QStringLiteral("Maximum value"));
    EXPECT_EQ(flow.DataFieldStr, QStringLiteral("4 Digit BCD"));
    EXPECT_TRUE(flow.Is_BCD);
    EXPECT_EQ(flow.totdati, QStringLiteral("1301"));
    EXPECT_EQ(flow.Desc_Type_Data, QStringLiteral("Volume Flow m3/h"));
    EXPECT_EQ(flow.type_data, 8);
    // VIF 3B is volume flow with exponent 3 − 6 = −3. The BCD bytes 13 01 are read least
    // significant first as 0113, so 113 × 0.001 = 0.113.
    EXPECT_EQ(flow.ValueStr, QStringLiteral("0.113"));

    // 8B 60 04 37 18 02: 6-digit BCD energy with tariff 2 and sub-unit 1.
    const TVariable_MBus &energy = *slave.List_Var[2];
    // DIFE 60: bits 4 and 5 give tariff 2 and bit 6 gives sub-unit 1. VIF 04 is energy in units of
    // 10 Wh, so BCD 37 18 02, read as 021837, gives 218370.
    EXPECT_EQ(energy.tarif, 2);
    EXPECT_EQ(energy.device, 1);
    EXPECT_TRUE(energy.Is_BCD);
    EXPECT_EQ(energy.DataFieldStr, QStringLiteral("6 Digit BCD"));
    EXPECT_EQ(energy.descdim, QStringLiteral("6 digit BCD"));
    EXPECT_EQ(energy.ValueStr, QStringLiteral("218370"));
}

TEST_F(RealFrames, FurtherTelegramsAddToTheSameSlave)
{
    const QByteArray first = readHexFrame(framePath(QStringLiteral("good"), QStringLiteral("elv_temp_humid.hex")));
    const QByteArray second = readHexFrame(framePath(QStringLiteral("good"), QStringLiteral("manual_frame3.hex")));
    TSlaveMBusList list;
    const RspUdResult a = Add_Slave_From_RSP_UD(list, -1, bytesOf(first));
    ASSERT_TRUE(a.accepted);
    // 0 shows that this first telegram stopped at DIF 1F, where more records follow.
    EXPECT_EQ(a.recordsEnded, 0) << "the telegram ends with DIF 1F";
    const std::size_t firstCount = list.lock().at(0).List_Var.size();

    // Passing the first slave's index appends to it instead of creating a second slave.
    const RspUdResult b = Add_Slave_From_RSP_UD(list, a.index, bytesOf(second));
    ASSERT_TRUE(b.accepted);
    EXPECT_EQ(b.index, a.index);
    EXPECT_EQ(b.recordsEnded, 1);

    auto slaves = list.lock();
    ASSERT_EQ(slaves.count(), 1);
    EXPECT_EQ(slaves.at(0).descManufacture, QStringLiteral("ELV")) << "the header stays the first telegram's";
    // Exactly the three records of manual_frame3 are appended after the first telegram's records.
    EXPECT_EQ(slaves.at(0).List_Var.size(), firstCount + 3);
    EXPECT_EQ(slaves.at(0).List_Var.back()->ValueStr, QStringLiteral("218370"));
}

TEST_F(RealFrames, UnknownSlavePositionRaisesTheListsIndexErrorAndChangesNothing)
{
    const QByteArray frame = readHexFrame(framePath(QStringLiteral("good"), QStringLiteral("manual_frame3.hex")));
    TSlaveMBusList list;
    // Position 3 does not exist in an empty list, so the call must throw before it adds anything.
    try {
        Add_Slave_From_RSP_UD(list, 3, bytesOf(frame));
        ADD_FAILURE() << "no error raised";
    } catch (const platform::Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("List index out of bounds (3)"));
    }
    // The failed call leaves no slave behind.
    EXPECT_EQ(list.lock().count(), 0);
}
