/*
 * Tests of the scan model: the default state of records, meters and slaves, records handed out by
 * a RecordArena, the locked lists, and RSP_UD frame checking and decoding. makeFrame builds a long
 * frame from header fields and records, and the tests pass it to checkRspUdFrame, fillSlaveHeader
 * or Add_Slave_From_RSP_UD. List contents are reached only through lock(), whose access object the
 * tests use from more than one thread. The two process-wide lists must be empty when their test
 * starts, and that test empties them again before it ends.
 */
#include "LongFrame.h"
#include "scan/RecordArena.h"
#include "scan/RspUdDecoder.h"
#include "scan/ScanLists.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <utility>
#include <vector>

using namespace scan;

namespace {

// A long frame around the given records, with the header fields given and
// a correct length and checksum.
std::vector<std::uint8_t> makeFrame(std::vector<std::uint8_t> id, std::uint16_t manufacturer,
                                    std::vector<std::uint8_t> records = {0x01, 0x13, 0x05}, std::uint8_t medium = 7)
{
    // Start bytes 0x68, two length bytes left at zero, a second 0x68, then C field 0x08, primary
    // address 0x05 (read back as Primary_Addresss 5) and CI 0x72. The frame closedLongFrame
    // returns must carry real lengths, since FrameChecks expects checkRspUdFrame to accept it.
    std::vector<std::uint8_t> f = {0x68, 0, 0, 0x68, 0x08, 0x05, 0x72};
    f.insert(f.end(), id.begin(), id.end());
    // Fixed header after the four ID bytes: manufacturer low byte first (0x2C2D becomes 2D 2C),
    // version 1, medium, access number 0x2A, status 0x10 and two zero signature bytes. Records
    // therefore start at byte 19, and the default three-byte record makes a 24-byte frame.
    f.insert(f.end(), {std::uint8_t(manufacturer), std::uint8_t(manufacturer >> 8), 0x01, medium, 0x2A, 0x10, 0, 0});
    f.insert(f.end(), records.begin(), records.end());
    return closedLongFrame(std::move(f));
}

} // namespace

// Every field of a new record is zero, false or empty, except vifvalue (-1:
// no VIF read yet) and Enable (true: selected for saving).
void expectNewRecord(const TVariable_MBus &r)
{
    // Each entry pairs a field name with its value, so a failing EXPECT_EQ names the field.
    const std::pair<const char *, qint64> numbers[] = {
        {"dato_A", r.dato_A},
        {"dato_B", r.dato_B},
        {"dimension", r.dimension},
        {"function_fild", r.function_fild},
        {"storage_number", r.storage_number},
        {"tarif", r.tarif},
        {"device", r.device},
        {"type_data", r.type_data},
        {"scale", r.scale},
        {"nbyte", r.nbyte},
        {"numdife", r.numdife},
        {"numvife", r.numvife},
        {"vifvalue", r.vifvalue + 1}, // -1
        {"PrinVIFE", r.PrinVIFE},
        {"casovif", r.casovif},
        {"numdato", r.numdato},
        {"VIF", r.VIF},
        {"Type_Data_Vife", r.Type_Data_Vife},
    };
    for (const auto &[name, value] : numbers)
        EXPECT_EQ(value, 0) << name;
    const std::pair<const char *, const QString *> texts[] = {
        {"sterror", &r.sterror},
        {"descdim", &r.descdim},
        {"VIFE", &r.VIFE},
        {"DIF", &r.DIF},
        {"DIFE", &r.DIFE},
        {"totdati", &r.totdati},
        {"VIF_ASCII", &r.VIF_ASCII},
        {"Description", &r.Description},
        {"datagiorno", &r.datagiorno},
        {"tempo", &r.tempo},
        {"icon", &r.icon},
        {"Desc_Type_Data", &r.Desc_Type_Data},
        {"ValueStr", &r.ValueStr},
        {"FunctionFieldStr", &r.FunctionFieldStr},
        {"DataFieldStr", &r.DataFieldStr},
    };
    for (const auto &[name, text] : texts)
        EXPECT_TRUE(text->isEmpty()) << name;
    EXPECT_EQ(r.vifvalue, -1);
    EXPECT_TRUE(r.Enable);
    EXPECT_FALSE(r.Real_Wireless_Var);
    EXPECT_FALSE(r.errata);
    EXPECT_FALSE(r.Is_BCD);
    EXPECT_EQ(r.Node, nullptr);
}

TEST(ScanModel, NewObjectsStartAsTheScanExpects)
{
    const TVariable_MBus record;
    EXPECT_EQ(record.vifvalue, -1);
    EXPECT_TRUE(record.Enable);
    EXPECT_FALSE(record.Real_Wireless_Var);
    EXPECT_FALSE(record.errata);
    EXPECT_EQ(record.type_data, 0);
    EXPECT_TRUE(record.ValueStr.isEmpty() && record.Desc_Type_Data.isEmpty() && record.DIF.isEmpty());
    EXPECT_EQ(record.Node, nullptr);
    expectNewRecord(record);

    // A record of a telegram starts the same in a slot that an earlier
    // telegram's record filled and gave back.
    for (const std::size_t count : {std::size_t(1), std::size_t(3)}) {
        {
            // The first arena's records get non-default values and are freed at the end of this
            // block, so their storage may serve the second arena of the same size. The second
            // arena must still hand out records in their new state.
            RecordArena arena(count);
            TVariableList earlier;
            for (std::size_t i = 0; i < count; ++i) {
                earlier.push_back(arena.make());
                TVariable_MBus &r = *earlier.back();
                // 0x7E and 101 are only markers that differ from the defaults.
                r.dato_A = r.dato_B = r.nbyte = r.numdato = r.vifvalue = 0x7E;
                r.casovif = 101;
                r.Enable = false;
                r.errata = r.Is_BCD = r.Real_Wireless_Var = true;
                r.ValueStr = r.DIF = r.VIF_ASCII = r.Description = QStringLiteral("earlier");
            }
        }
        // The same count as the arena above, so any reused allocation lines up with the slots that
        // were written.
        RecordArena arena(count);
        for (std::size_t i = 0; i < count; ++i)
            expectNewRecord(*arena.make());
    }

    const TSlave_wMBus meter;
    EXPECT_TRUE(meter.Enable);
    EXPECT_FALSE(meter.Enable_Key);
    EXPECT_TRUE(meter.List_Var.empty());
    EXPECT_EQ(meter.Node, nullptr);
    // Nothing of a telegram yet: the intake fills every field from the first.
    const std::pair<const char *, qint64> meterNumbers[] = {
        {"Message_Type", meter.Message_Type},
        {"LLA_Manufacturer", meter.LLA_Manufacturer},
        {"LLA_Address", meter.LLA_Address},
        {"LLA_Version", meter.LLA_Version},
        {"LLA_DeviceType", meter.LLA_DeviceType},
        {"ALA_Manufacturer", meter.ALA_Manufacturer},
        {"ALA_Address", meter.ALA_Address},
        {"ALA_Version", meter.ALA_Version},
        {"ALA_DeviceType", meter.ALA_DeviceType},
        {"RSSI", meter.RSSI},
        {"RadioCrafts_Ind_Tab_Decript", meter.RadioCrafts_Ind_Tab_Decript},
    };
    for (const auto &[name, value] : meterNumbers)
        EXPECT_EQ(value, 0) << name;
    EXPECT_TRUE(meter.LLA_Manu_str.isEmpty() && meter.ALA_Manu_str.isEmpty());
    EXPECT_FALSE(meter.DateTime.isValid());
    EXPECT_FALSE(meter.Cripted);
    EXPECT_EQ(meter.Key, (std::array<std::uint8_t, 16>{}));

    const TSlave_MBus slave;
    const std::pair<const char *, qint64> slaveNumbers[] = {
        {"Primary_Addresss", slave.Primary_Addresss},
        {"Manufacture", slave.Manufacture},
        {"Version", slave.Version},
        {"Medium", slave.Medium},
        {"Status", slave.Status},
    };
    for (const auto &[name, value] : slaveNumbers)
        EXPECT_EQ(value, 0) << name;
    EXPECT_TRUE(slave.Secondary_Addresss.isEmpty() && slave.descManufacture.isEmpty() && slave.descmedium.isEmpty()
                && slave.description.isEmpty());
    EXPECT_TRUE(slave.List_Var.empty());
    EXPECT_EQ(slave.Node, nullptr);
}

// Cancel_Var on an empty list does nothing; on a filled list it frees every record.
TEST(ScanModel, CancelVarEmptiesTheRecords)
{
    TSlave_wMBus meter;
    meter.Cancel_Var();
    EXPECT_TRUE(meter.List_Var.empty());
    meter.List_Var.push_back(std::make_unique<TVariable_MBus>());
    meter.List_Var.push_back(std::make_unique<TVariable_MBus>());
    meter.Cancel_Var();
    EXPECT_TRUE(meter.List_Var.empty());
}

TEST(ScanModel, ListPositionsAndBounds)
{
    // append returns the index of the new element. tryAt answers nullptr for an index past the
    // end, while at throws platform::Error, here for -1.
    TSlaveWMBusList list;
    auto meters = list.lock();
    EXPECT_EQ(meters.append(std::make_unique<TSlave_wMBus>()), 0);
    EXPECT_EQ(meters.append(std::make_unique<TSlave_wMBus>()), 1);
    EXPECT_EQ(meters.count(), 2);
    EXPECT_EQ(meters.tryAt(2), nullptr);
    EXPECT_THROW(meters.at(-1), platform::Error);
    meters.clear();
    EXPECT_TRUE(meters.isEmpty());
}

TEST(ScanModel, ProcessWideListsAreSingle)
{
    // Each call returns the same object, so every thread shares one list.
    EXPECT_EQ(&List_Slave_MBus(), &List_Slave_MBus());
    EXPECT_EQ(&List_Wireless_Key(), &List_Wireless_Key());

    // What the engine's thread appends, the dialog's thread finds in the
    // same list. The test leaves the lists as it found them: empty.
    ASSERT_TRUE(List_Slave_MBus().lock().isEmpty());
    ASSERT_TRUE(List_Wireless_Key().lock().isEmpty());
    // The destructor clears both lists even when an ASSERT below returns early, so later tests
    // still find them empty.
    struct EmptyLists {
        ~EmptyLists()
        {
            List_Slave_MBus().lock().clear();
            List_Wireless_Key().lock().clear();
        }
    } emptyLists;
    std::thread engine([] {
        auto slave = std::make_unique<TSlave_MBus>();
        slave->Primary_Addresss = 17;
        List_Slave_MBus().lock().append(std::move(slave));
        auto meter = std::make_unique<TSlave_wMBus>();
        meter->ALA_Address = 0x12345678;
        List_Wireless_Key().lock().append(std::move(meter));
    });
    // Joining before the reads makes the test about sharing the list, not about timing.
    engine.join();
    auto slaves = List_Slave_MBus().lock();
    ASSERT_EQ(slaves.count(), 1);
    EXPECT_EQ(slaves.at(0).Primary_Addresss, 17);
    slaves.clear();
    auto meters = List_Wireless_Key().lock();
    ASSERT_EQ(meters.count(), 1);
    EXPECT_EQ(meters.at(0).ALA_Address, 0x12345678);
    meters.clear();
}

TEST(ScanModel, SlaveHeaderFields)
{
    struct Case {
        std::vector<std::uint8_t> id;
        const char *secondary;
    };
    // The four ID bytes are read last first as hex text, and leading zeros are dropped but never
    // below two characters: 45 23 01 00 gives 00012345 and then "12345", and 01 00 00 00 gives
    // "01".
    const std::vector<Case> cases = {
        {{0x78, 0x56, 0x34, 0x12}, "12345678"}, {{0x45, 0x23, 0x01, 0x00}, "12345"},
        {{0x01, 0x00, 0x00, 0x00}, "01"},       {{0x00, 0x00, 0x00, 0x00}, "00"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, "FFFFFFFF"},
    };
    for (const Case &c : cases) {
        // Medium 0x0C reads back as 12 with its text, and manufacturer 0x2C2D as "KAM".
        const auto frame = makeFrame(c.id, 0x2C2D, {0x01, 0x13, 0x05}, 0x0C);
        ASSERT_EQ(checkRspUdFrame(frame), QString());
        TSlave_MBus slave;
        fillSlaveHeader(frame, slave);
        EXPECT_EQ(slave.Secondary_Addresss, QString::fromLatin1(c.secondary));
        EXPECT_EQ(slave.Primary_Addresss, 5);
        EXPECT_EQ(slave.Manufacture, 0x2C2D);
        EXPECT_EQ(slave.descManufacture, QStringLiteral("KAM"));
        EXPECT_EQ(slave.Version, 1);
        EXPECT_EQ(slave.Medium, 12);
        EXPECT_EQ(slave.descmedium, QStringLiteral("Heat (inlet) "));
        EXPECT_EQ(slave.Status, 0x10);
    }
}

TEST(ScanModel, FrameChecks)
{
    const auto good = makeFrame({0x78, 0x56, 0x34, 0x12}, 0x0442);
    EXPECT_EQ(checkRspUdFrame(good), QString());

    struct Case {
        const char *what;
        std::vector<std::uint8_t> frame;
        QString reason;
    };
    // Each case changes one byte of a copy, so every frame differs from the good one in exactly
    // one way.
    auto changed = [&](std::size_t at, std::uint8_t value) {
        auto f = good;
        f[at] = value;
        return f;
    };
    // cut keeps the first size bytes of the good frame.
    auto cut = [&](std::size_t size) { return std::vector<std::uint8_t>(good.begin(), good.begin() + size); };
    auto longer = good;
    longer.push_back(0x00);
    // A truncated frame and one with a trailing byte both fail on the stop byte, because the last
    // byte is then not the 0x16 stop. Changing only byte 2 makes the two length fields differ.
    // Changing data byte 20 (the record's second byte) breaks only the checksum.
    const std::vector<Case> cases = {
        {"start byte", changed(0, 0x10), "no long frame start bytes"},
        {"second start byte", changed(3, 0x10), "no long frame start bytes"},
        {"length fields differ", changed(2, good[2] + 1), "the two length fields differ"},
        {"stop byte", changed(good.size() - 1, 0x17), "no stop byte"},
        {"checksum", changed(good.size() - 2, good[good.size() - 2] + 1), "checksum error"},
        {"data byte changed", changed(20, 0x14), "checksum error"},
        {"truncated", cut(good.size() - 1), "no stop byte"},
        {"trailing byte", longer, "no stop byte"},
        {"21 bytes", cut(21), "frame of 21 bytes is too short for an RSP_UD answer"},
        {"empty", {}, "frame of 0 bytes is too short for an RSP_UD answer"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(checkRspUdFrame(c.frame), c.reason) << c.what;
        TSlaveMBusList list;
        // Index -1 asks for a new slave. No rejected frame may leave an entry in the list.
        EXPECT_FALSE(Add_Slave_From_RSP_UD(list, -1, c.frame).accepted) << c.what;
        EXPECT_EQ(list.lock().count(), 0) << c.what;
    }
}

TEST(ScanModel, AnAnswerWhoseLengthFieldDisagreesWithTheDatagramIsDecoded)
{
    // Both L fields agree with each other but not with the bytes that
    // arrived: the answer is the datagram, decoded to its checksum.
    for (const int offset : {-3, 4}) {
        auto frame = makeFrame({0x78, 0x56, 0x34, 0x12}, 0x0442);
        // Both L fields move by the same offset, so they still match each other, and the checksum
        // does not cover them. With -3 the fields claim fewer bytes than arrived and with 4 more,
        // yet decoding follows the bytes that arrived.
        frame[1] = std::uint8_t(frame[1] + offset);
        frame[2] = frame[1];
        EXPECT_EQ(checkRspUdFrame(frame), QString()) << offset;
        TSlaveMBusList list;
        const RspUdResult added = Add_Slave_From_RSP_UD(list, -1, frame);
        EXPECT_TRUE(added.accepted) << offset;
        auto slaves = list.lock();
        ASSERT_EQ(slaves.count(), 1) << offset;
        EXPECT_EQ(slaves.at(0).Secondary_Addresss, QStringLiteral("12345678")) << offset;
        // One record, the default three-byte record of makeFrame.
        EXPECT_EQ(slaves.at(0).List_Var.size(), 1u) << offset;
    }
}

TEST(ScanModel, ListsAreSafeToShareBetweenScanAndDialogThreads)
{
    // Engine threads add slaves and replace a meter's records while the
    // dialog's thread reads them, as during a scan.
    TSlaveMBusList slaves;
    TSlaveWMBusList meters;
    meters.lock().append(std::make_unique<TSlave_wMBus>());

    constexpr int kWriters = 4;
    constexpr int kFramesEach = 150;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            // The first frame's records end with DIF 0x1F, telling that more records follow. The
            // next frame, passed with the index the first call returned, adds its one record to
            // that same slave. Each slave should therefore end with two records.
            const auto first = makeFrame({std::uint8_t(w), 0, 0, 0}, 0x0442, {0x01, 0x13, 0x05, 0x1F});
            const auto next = makeFrame({std::uint8_t(w), 0, 0, 0}, 0x0442, {0x02, 0x13, 0x05, 0x00});
            for (int i = 0; i < kFramesEach; ++i) {
                const RspUdResult a = Add_Slave_From_RSP_UD(slaves, -1, first);
                Add_Slave_From_RSP_UD(slaves, a.index, next);
            }
        });
    }
    // Each new set of records is built outside the lock and swapped in under a single lock. A
    // reader therefore sees either no records or all three, never a partial set.
    std::thread intake([&] {
        for (int i = 0; i < 2000; ++i) {
            TVariableList fresh;
            for (int k = 0; k < 3; ++k)
                fresh.push_back(std::make_unique<TVariable_MBus>());
            auto access = meters.lock();
            TSlave_wMBus &meter = access.at(0);
            meter.Cancel_Var();
            for (auto &r : fresh)
                meter.List_Var.push_back(std::move(r));
        }
    });

    // reads is only touched on the main thread, so it needs no lock.
    std::size_t reads = 0;
    auto reader = [&] {
        {
            // The slave list's lock is released at the end of this block, before the meter list is
            // locked.
            auto access = slaves.lock();
            for (const auto &slave : access)
                reads += slave->List_Var.size();
        }
        auto access = meters.lock();
        EXPECT_TRUE(access.at(0).List_Var.empty() || access.at(0).List_Var.size() == 3);
    };
    // The main thread keeps reading under the locks while the writers still append. Every writer's
    // first frame must be in before the loop stops.
    while (slaves.lock().count() < kWriters * kFramesEach)
        reader();
    for (auto &t : writers)
        t.join();
    intake.join();
    // One read after every thread has joined, so reads is above zero even if the loop never found
    // a record.
    reader();

    auto access = slaves.lock();
    ASSERT_EQ(access.count(), kWriters * kFramesEach);
    // Every slave holds both records, so no second frame lost its first frame's slave under
    // contention.
    for (const auto &slave : access)
        EXPECT_EQ(slave->List_Var.size(), 2u);
    EXPECT_GT(reads, 0u);
}

// The records of a telegram share one allocation, yet each is deleted on its
// own; the sanitizers watch the allocation being freed exactly once.
TEST(ScanModel, RecordsOutliveTheirArenaInAnyOrderAndOnAnyThread)
{
    TVariableList records;
    {
        RecordArena arena(3);
        // Five records from an arena of three: the two extra come from elsewhere but must start
        // and behave the same.
        for (int i = 0; i < 5; ++i) { // two more than the arena holds
            records.push_back(arena.make());
            records.back()->dato_A = i;
            records.back()->DIF = QString::number(i);
        }
    }
    // The values written survive the arena's scope, and the untouched vifvalue is still -1.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(records[static_cast<std::size_t>(i)]->dato_A, i);
        EXPECT_EQ(records[static_cast<std::size_t>(i)]->vifvalue, -1);
    }
    // The first, then the others from another thread.
    records.erase(records.begin());
    // The moved-in vector is owned by the other thread, which frees the remaining four records
    // before the join.
    std::thread other([moved = std::move(records)]() mutable { clearFromLast(moved); });
    other.join();

    // An arena whose records are never made, or made and gone before it ends.
    {
        // An arena that never makes a record.
        const RecordArena unused(4);
    }
    {
        RecordArena arena(2);
        auto record = arena.make();
        // A record freed before its arena ends.
        record.reset();
    }
    // Records made by other code have an allocation of their own, and so do
    // those of an arena made for none.
    auto alone = std::make_unique<TVariable_MBus>();
    alone->ValueStr = QStringLiteral("1");
    EXPECT_EQ(alone->ValueStr, QStringLiteral("1"));
    // An arena of zero still makes records in their new state.
    RecordArena empty(0);
    auto beyond = empty.make();
    EXPECT_EQ(beyond->vifvalue, -1);
}

// The storage of a telegram whose records are all gone serves a later one;
// while one record of it lives, no later telegram writes over it.
TEST(ScanModel, ArenaStorageIsReusedOnlyWhenEveryRecordIsGone)
{
    TVariableList first;
    {
        // Both records of this arena live past it. The first is freed below while the second is
        // kept.
        RecordArena arena(2);
        first.push_back(arena.make());
        first.push_back(arena.make());
    }
    first[1]->ValueStr = QStringLiteral("kept");
    first[1]->dato_A = 41;
    first.erase(first.begin());
    // Each round's arena is the same size as the first, so it is the one that could take over its
    // storage while a record of it still lives.
    for (int round = 0; round < 3; ++round) {
        TVariableList later;
        RecordArena arena(2);
        for (int i = 0; i < 2; ++i) {
            later.push_back(arena.make());
            EXPECT_EQ(later.back()->vifvalue, -1);
            // Null, not just empty: no text from an earlier record is left in the slot.
            EXPECT_TRUE(later.back()->ValueStr.isNull());
            later.back()->ValueStr = QStringLiteral("later");
            later.back()->dato_A = round;
        }
    }
    // The kept record still holds its own values after three later telegrams wrote theirs, so its
    // storage was not handed out again.
    EXPECT_EQ(first[0]->ValueStr, QStringLiteral("kept"));
    EXPECT_EQ(first[0]->dato_A, 41);
}
