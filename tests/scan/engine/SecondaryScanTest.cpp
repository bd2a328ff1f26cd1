// The wildcard search over the identification number: a collision goes one
// digit deeper, nothing moves to the next digit, an acknowledgement reads
// the selected slave and the search goes on at the same digit.
#include "EngineFixture.h"
#include "support/QtPrinters.h"

#include "scan/RspUdDecoder.h"

#include <QRegularExpression>

using namespace enginetest;
using namespace scan;
using testsupport::realFrame;

namespace {

// A frame counts as a selection only when it is 17 bytes long and byte 6 holds 0x52; any other
// frame falls through to the request check or to hex in walk.
bool isSelection(const QByteArray &f) { return f.size() == 17 && quint8(f[6]) == 0x52; }

// "1234567F" for a selection of 1234567 and a wildcard last digit.
QString pattern(const QByteArray &selection)
{
    // Bytes 10 down to 7 are printed as upper-case hex pairs, highest index first, so bytes 7 to
    // 10 holding 7F 56 34 12 read "1234567F".
    QString digits;
    for (int i = 10; i >= 7; --i)
        digits += QStringLiteral("%1").arg(quint8(selection[i]), 2, 16, QLatin1Char('0')).toUpper();
    return digits;
}

// The frames as patterns, "REQ" for a REQ_UD2 to the selected slave, the
// rest in hexadecimal.
QStringList walk(const std::vector<QByteArray> &frames)
{
    // One step per frame, in the order sent; both forms of REQ_UD2 to address 253, built with 0x7B
    // or 0x5B, become "REQ", so a step list doesn't depend on which form went out.
    QStringList steps;
    for (const QByteArray &f : frames) {
        if (isSelection(f))
            steps << pattern(f);
        else if (f == Build_REQ_UD2(253, 0x7B) || f == Build_REQ_UD2(253, 0x5B))
            steps << QStringLiteral("REQ");
        else
            steps << QString::fromLatin1(f.toHex());
    }
    return steps;
}

// Only the scan type is set; sndNke and appReset keep their defaults, under which the search
// begins right after one frame (the first case of OptionsResetTheBusBeforeTheSearch).
ScanOptions secondary()
{
    ScanOptions o;
    o.type = TScanType::saSecondaryAddress;
    return o;
}

class SecondaryScan : public EngineTest {};

TEST_F(SecondaryScan, SlavesThatDifferInTheLastDigitAreSplitThere)
{
    // Each case changes only how the bus behaves: whether it stays silent where no slave answers,
    // and the bytes it sends for a collision.
    struct Case {
        const char *name;
        bool silent; // nothing instead of NO_SLAVE where no slave answers
        const char *collision;
    };
    const Case cases[] = {
        {"NO_SLAVE", false, "E5E5"},
        {"silence", true, "E5E5"},
        {"noise", false, "3F"},
        {"a broken frame", false, "6803"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new converter per case, so its frame log and its bus start over.
        freshConverter();
        converter().setSilentWhenNoSlave(c.silent);
        converter().bus().setCollisionAnswer(hex(c.collision));
        // The two identification numbers share their first seven digits, so the first seven levels
        // each meet a collision. Each of the eight levels tries all ten digits, which gives the 80
        // patterns counted below.
        converter().bus().addSlave(1, 0x12345679, {realFrame(Single)});
        converter().bus().addSlave(2, 0x12345678, {realFrame("kamstrup_382_005")});
        scanToEnd(secondary());

        // Kind 2 reports come in the order the search meets the slaves, by identification number,
        // not by primary address: slave 2 is reported first.
        EXPECT_EQ(reports(),
                  (std::vector<Report>{{1, 0, 0, 2}, {2, 0x12345678, 1, 2}, {2, 0x12345679, 1, 2}, {3, 0, 0, 2}}));
        const QStringList steps = walk(converter().frames());
        EXPECT_EQ(steps.filter(QRegularExpression(QStringLiteral("^[0-9F]{8}$"))).size(), 80) << "ten digits a level";
        // At least one frame is sent before the first selection, so 12345678 can't be at index 0.
        const qsizetype at = steps.indexOf(QStringLiteral("12345678"));
        ASSERT_GT(at, 0);
        // Each lone answer at the last level is followed by one read. After 12345679, the last
        // digit of that level, the search climbs back and goes on with 1234568F.
        EXPECT_EQ(steps.mid(at, 5),
                  (QStringList{QStringLiteral("12345678"), QStringLiteral("REQ"), QStringLiteral("12345679"),
                               QStringLiteral("REQ"), QStringLiteral("1234568F")}));
        // The found slaves are listed in the same order as the reports.
        auto list = slaves.lock();
        ASSERT_EQ(list.count(), 2);
        EXPECT_EQ(list.at(0).Secondary_Addresss, QStringLiteral("12345678"));
        EXPECT_EQ(list.at(1).Secondary_Addresss, QStringLiteral("12345679"));
        EXPECT_EQ(engine->Result(), 1);
    }
}

TEST_F(SecondaryScan, ASlaveAloneUnderItsFirstDigitIsReadThere)
{
    // Each slave is the only one under its first digit, so 0FFFFFFF and 9FFFFFFF each get a single
    // answer and the slave is read at once. No deeper level appears in the steps.
    converter().bus().addSlave(5, 0x00000001, {realFrame(Single)});
    converter().bus().addSlave(6, 0x90000000, {realFrame(Single)});
    scanToEnd(secondary());
    const QStringList steps = walk(converter().frames());
    EXPECT_EQ(steps, (QStringList{QStringLiteral("1040ff3f16"), QStringLiteral("0FFFFFFF"), QStringLiteral("REQ"),
                                  QStringLiteral("1FFFFFFF"), QStringLiteral("2FFFFFFF"), QStringLiteral("3FFFFFFF"),
                                  QStringLiteral("4FFFFFFF"), QStringLiteral("5FFFFFFF"), QStringLiteral("6FFFFFFF"),
                                  QStringLiteral("7FFFFFFF"), QStringLiteral("8FFFFFFF"), QStringLiteral("9FFFFFFF"),
                                  QStringLiteral("REQ")}));
    // 0x90000000 doesn't fit a positive qint32, hence the cast for the report's field.
    EXPECT_EQ(reports(),
              (std::vector<Report>{{1, 0, 0, 2}, {2, 1, 1, 2}, {2, qint32(0x90000000), 1, 2}, {3, 0, 0, 2}}));
}

TEST_F(SecondaryScan, OptionsResetTheBusBeforeTheSearch)
{
    struct Case {
        bool sndNke, appReset;
        QStringList first;
    };
    const Case cases[] = {
        {false, false, {QStringLiteral("1040ff3f16"), QStringLiteral("0FFFFFFF")}},
        {true, false, {QStringLiteral("1040fd3d16"), QStringLiteral("1040ff3f16"), QStringLiteral("0FFFFFFF")}},
        {false, true, {QStringLiteral("6803036873ff50c216"), QStringLiteral("1040ff3f16"), QStringLiteral("0FFFFFFF")}},
        {true,
         true,
         {QStringLiteral("1040fd3d16"), QStringLiteral("6803036873ff50c216"), QStringLiteral("1040ff3f16"),
          QStringLiteral("0FFFFFFF")}},
    };
    // Each case gets a new converter. The sndNke frame comes before the appReset frame, and both
    // come before the frame that always precedes the first pattern.
    for (const Case &c : cases) {
        freshConverter();
        ScanOptions o = secondary();
        o.sndNke = c.sndNke;
        o.appReset = c.appReset;
        scanToEnd(o);
        EXPECT_EQ(walk(converter().frames()).mid(0, c.first.size()), c.first);
    }
}

TEST_F(SecondaryScan, SeveralTelegramsAreReadFromTheSelectedSlave)
{
    converter().bus().addSlave(1, 0x00000042, {realFrame(MoreFollow)});
    ScanOptions o = secondary();
    // With cutAfter 2, two telegrams are read from the one selected slave.
    o.cutAfter = 2;
    scanToEnd(o);
    std::vector<QByteArray> requests;
    // Keeps the 5-byte frames whose byte 2 is 253, the requests to the selected slave; they must
    // alternate, 0x7B first and then 0x5B.
    for (const QByteArray &f : converter().frames())
        if (f.size() == 5 && quint8(f[2]) == 253)
            requests.push_back(f);
    EXPECT_EQ(requests, (std::vector<QByteArray>{Build_REQ_UD2(253, 0x7B), Build_REQ_UD2(253, 0x5B)}));
    auto list = slaves.lock();
    ASSERT_EQ(list.count(), 1);
    // The records of both telegrams end up in the one slave's List_Var, so it holds twice the
    // records of a single telegram.
    EXPECT_EQ(qsizetype(list.at(0).List_Var.size()),
              2 * qsizetype(decodeRspUdRecords(bytesOf(realFrame(MoreFollow))).records.size()));
}

TEST_F(SecondaryScan, AnAnswerTheDecoderRefusesIsSkippedWithoutAReport)
{
    testsupport::SimulatedSlave slave;
    slave.identification = 0x30000000;
    // The slave's only telegram is one the decoder refuses.
    slave.telegrams = {hex("6803036808FD72")};
    converter().bus().addSlave(slave);
    scanToEnd(secondary());
    EXPECT_EQ(reports(), (std::vector<Report>{{1, 0, 0, 2}, {3, 0, 0, 2}}));
    // One initial frame, the ten first-digit selections and one read: after the refused answer the
    // search still reached 9FFFFFFF.
    EXPECT_EQ(walk(converter().frames()).size(), 1 + 10 + 1) << "the search went on after the read";
    EXPECT_EQ(slaveCount(), 0);
}

TEST_F(SecondaryScan, StopEndsTheSearchWithoutTheEndReport)
{
    converter().bus().addSlave(1, 0x10000000, {realFrame(Single)});
    converter().bus().addSlave(2, 0x20000000, {realFrame(Single)});
    makeEngine();
    // The hook stops the scan on the first kind 2 report, that of 0x10000000. The second slave is
    // never selected and no kind 3 report follows.
    onReport = [this](const Report &r) {
        if (r.kind == 2)
            engine->Stop_Scan();
    };
    scanToEnd(secondary());
    EXPECT_EQ(reports(), (std::vector<Report>{{1, 0, 0, 2}, {2, 0x10000000, 1, 2}}));
    // The last frame is the read of the first slave, yet analyzer mode is still left once.
    EXPECT_EQ(walk(converter().frames()).last(), QStringLiteral("REQ"));
    EXPECT_EQ(converter().commandCount(analyzer::DisableAnalyzerMode), 1);
}

} // namespace
