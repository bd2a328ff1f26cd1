// A .xls workbook's stream is read whole or the workbook is refused as
// damaged: a chain of sectors that ends early, leaves the file or comes
// back to a sector it took gives only part of the workbook, which a load
// would otherwise show as all of it.
#include "OfficeFiles.h"

#include "controls/grid/model/core/office/SheetCells.h"
#include "controls/grid/model/core/office/XlsRecords.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <vector>

using namespace controls;
using officetest::fixtureBytes;

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFree = 0xFFFFFFFF;

void put32(QByteArray &bytes, qsizetype at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }

// The file with entry `sector` of its first table of sectors set to `next`.
QByteArray withNextSector(QByteArray file, quint32 sector, quint32 next)
{
    const quint32 table = qFromLittleEndian<quint32>(file.constData() + 0x4C);
    put32(file, 512 + qsizetype(table) * 512 + qsizetype(sector) * 4, next);
    return file;
}

TEST(XlsWorkbook, AStreamWhoseSectorsDoNotGiveItWholeIsRefusedAsDamaged)
{
    // A hundred numbers in a stream of 4,096 bytes, eight sectors from 0 in
    // order: whole, every cell reads.
    const QByteArray whole = fixtureBytes("xlwt-numbers.xls");
    QString error;
    const auto book = openWorkbook(officetest::fixture("xlwt-numbers.xls"), error);
    ASSERT_TRUE(book) << error.toStdString();
    const auto sheet = book->readSheet(0, error);
    ASSERT_TRUE(sheet) << error.toStdString();
    EXPECT_EQ(sheet->cells.size(), 100U);

    struct Case {
        const char *name;
        quint32 sector;
        quint32 next;
        int bytesRead;
    };
    const Case cases[] = {
        // The library follows this one and reads 40 of the 100 cells.
        {"a sector leading back", 2, 1, 1536},
        {"a sector leading to itself", 3, 3, 2048},
        {"the chain ended early", 5, kEndOfChain, 3072},
        {"a sector past the end of the file", 4, 500, 2560},
    };
    const QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("damaged.xls"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(withNextSector(whole, c.sector, c.next));
        file.close();
        const QString damage = QStringLiteral("its Workbook stream ends after %1 of its 4096 bytes").arg(c.bytesRead);
        EXPECT_FALSE(openWorkbook(path, error));
        EXPECT_EQ(error, QStringLiteral("The .xls workbook is damaged: ") + damage);
        QString told;
        EXPECT_FALSE(xlsWorkbookStream(withNextSector(whole, c.sector, c.next), told));
        EXPECT_EQ(told, damage);
    }
}

// A compound file of four sectors (the table of sectors, the directory, the
// table of mini sectors, the mini stream) whose workbook stream is small
// enough to lie in the mini stream, in the 64-byte pieces `miniTable` chains.
QByteArray smallCompoundFile(const QByteArray &stream, const std::vector<quint32> &miniTable)
{
    QByteArray file(512 * 5, '\0');
    file.replace(0, 8, QByteArray::fromHex("d0cf11e0a1b11ae1"));
    qToLittleEndian<quint16>(0x3E, file.data() + 0x18);
    qToLittleEndian<quint16>(3, file.data() + 0x1A);
    qToLittleEndian<quint16>(0xFFFE, file.data() + 0x1C);
    qToLittleEndian<quint16>(9, file.data() + 0x1E);
    qToLittleEndian<quint16>(6, file.data() + 0x20);
    put32(file, 0x2C, 1);    // sectors of the table of sectors
    put32(file, 0x30, 1);    // the directory's first sector
    put32(file, 0x38, 4096); // smaller streams lie in the mini stream
    put32(file, 0x3C, 2);    // the table of mini sectors
    put32(file, 0x40, 1);
    put32(file, 0x44, kEndOfChain);
    for (int i = 0; i < 109; ++i)
        put32(file, 0x4C + 4 * i, i == 0 ? 0 : kFree);
    const auto sector = [](int n) { return 512 + 512 * qsizetype(n); };
    const quint32 table[] = {0xFFFFFFFD, kEndOfChain, kEndOfChain, kEndOfChain};
    for (int i = 0; i < 128; ++i)
        put32(file, sector(0) + 4 * i, i < 4 ? table[i] : kFree);
    const auto entry = [&](int index, const QString &name, int type, quint32 start, quint32 size) {
        const qsizetype at = sector(1) + 128 * index;
        for (int i = 0; i < name.size(); ++i)
            qToLittleEndian<quint16>(name[i].unicode(), file.data() + at + 2 * i);
        qToLittleEndian<quint16>(quint16(2 * name.size() + 2), file.data() + at + 0x40);
        file[at + 0x42] = char(type);
        put32(file, at + 0x74, start);
        put32(file, at + 0x78, size);
    };
    entry(0, QStringLiteral("Root Entry"), 5, 3, 512);
    entry(1, QStringLiteral("Workbook"), 2, 0, quint32(stream.size()));
    for (int i = 0; i < 128; ++i)
        put32(file, sector(2) + 4 * i, i < int(miniTable.size()) ? miniTable[size_t(i)] : kFree);
    file.replace(sector(3), stream.size(), stream);
    return file;
}

TEST(XlsRecords, ASmallStreamTakesEachPieceOfTheMiniStreamOnce)
{
    QByteArray stream(200, '\0');
    for (int i = 0; i < stream.size(); ++i)
        stream[i] = char(i);
    QString damage;
    EXPECT_EQ(xlsWorkbookStream(smallCompoundFile(stream, {1, 2, 3, kEndOfChain}), damage), stream);
    EXPECT_EQ(damage, QString());

    const std::pair<std::vector<quint32>, int> damaged[] = {
        {{1, 2, 1, kEndOfChain}, 192},  // the third piece leads back to the second
        {{1, kEndOfChain}, 128},        // the chain ends early
        {{1, 2, 40, kEndOfChain}, 192}, // a piece past the mini stream
    };
    for (const auto &[miniTable, bytesRead] : damaged) {
        EXPECT_FALSE(xlsWorkbookStream(smallCompoundFile(stream, miniTable), damage));
        EXPECT_EQ(damage, QStringLiteral("its Workbook stream ends after %1 of its 200 bytes").arg(bytesRead));
    }
}

} // namespace
