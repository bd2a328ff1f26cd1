// The zip package under the workbooks and documents: what it writes reads
// back, and what it reads stays within its caps.
#include "LibraryMapped.h"
#include "OfficeFiles.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <cstdlib>

using namespace controls;
using officetest::zipOf;

TEST(ZipPackage, PartsWrittenReadBackInTheirOrderWithTheMimetypeStored)
{
    const QByteArray bytes = zipOf({{"mimetype", "application/x-test"}, {"a/b.xml", QByteArray(5000, 'x')}});
    // A stored first part: its name and text stand in the local header.
    EXPECT_EQ(bytes.mid(30, 8), QByteArray("mimetype"));
    EXPECT_EQ(bytes.mid(38, 18), QByteArray("application/x-test"));
    QString error;
    const auto zip = TZipReader::open(bytes, error);
    ASSERT_TRUE(zip) << error.toStdString();
    EXPECT_EQ(zip->names(), QStringList({"mimetype", "a/b.xml"}));
    EXPECT_EQ(zip->part("a/b.xml", error), QByteArray(5000, 'x'));
    EXPECT_FALSE(zip->part("missing", error));
    EXPECT_TRUE(error.contains("missing"));
}

TEST(ZipPackage, DamagedAndOversizedPackagesAreRefusedWithTheReason)
{
    QString error;
    EXPECT_FALSE(TZipReader::open("PK\x03\x04 not really", error));
    EXPECT_FALSE(error.isEmpty());

    // A bomb: megabytes of zeros pack into a few kilobytes.
    const QByteArray bomb = zipOf({{"zeros", QByteArray(4 << 20, '\0')}, {"small", "ok"}});
    ASSERT_LT(bomb.size(), 64 * 1024);
    TZipLimits limits;
    limits.maxPartSize = 1 << 20;
    const auto zip = TZipReader::open(bomb, error, limits);
    ASSERT_TRUE(zip);
    EXPECT_FALSE(zip->part("zeros", error));
    EXPECT_EQ(error, QStringLiteral("The part zeros unpacks to more than 1 MiB"));
    EXPECT_EQ(zip->part("small", error), QByteArray("ok"));

    // The total over all parts is capped too.
    limits.maxPartSize = 3 << 20;
    limits.maxTotalSize = 5 << 20;
    const QByteArray two = zipOf({{"a", QByteArray(3 << 20, 'a')}, {"b", QByteArray(3 << 20, 'b')}});
    const auto both = TZipReader::open(two, error, limits);
    ASSERT_TRUE(both);
    EXPECT_TRUE(both->part("a", error));
    EXPECT_FALSE(both->part("b", error));
    EXPECT_EQ(error, QStringLiteral("The package's parts unpack to more than 5 MiB"));

    limits.maxParts = 1;
    EXPECT_FALSE(TZipReader::open(two, error, limits));
    EXPECT_TRUE(error.contains("more parts"));
}

TEST(ZipPackage, APartNamedTwiceIsRefused)
{
    // Two entries of the same name: readers differ on which one counts.
    QByteArray twice = zipOf({{"xl/a.xml", "<first/>"}, {"xl/b.xml", "<second/>"}});
    ASSERT_EQ(twice.count("xl/b.xml"), 2); // the local and the central header
    twice.replace("xl/b.xml", "xl/a.xml");
    QString error;
    EXPECT_FALSE(TZipReader::open(twice, error));
    EXPECT_EQ(error, QStringLiteral("The package holds the part xl/a.xml twice"));
}

// Part names compare as the format means them: dot segments resolved and
// ASCII letters without case, no other letter folded.
TEST(ZipPackage, OnePartUnderTwoSpellingsIsRefusedAndOnlyThose)
{
    struct Case {
        const char *first;
        const char *second;
        bool onePart;
    };
    const Case cases[] = {
        {"xl/a.xml", "XL/A.xml", true},
        {"xl/worksheets/sheet1.xml", "xl/./worksheets/sheet1.xml", true},
        {"xl/worksheets/sheet1.xml", "xl/charts/../worksheets/sheet1.xml", true},
        {"xl/worksheets/sheet1.xml", "xl//worksheets/sheet1.xml", true},
        {"xl/worksheets/sheet1.xml", "/xl/worksheets/sheet1.xml", true},
        {"xl/k.xml", "xl/\u212A.xml", false}, // the Kelvin sign
        {"xl/s.xml", "xl/\u017F.xml", false}, // the long s, whose upper case is S
        {"xl/stra\u00DFe.xml", "xl/STRASSE.xml", false},
        {"xl/\u00E4.xml", "xl/\u00C4.xml", false},
    };
    for (const Case &c : cases) {
        const QString first = QString::fromUtf8(c.first);
        const QString second = QString::fromUtf8(c.second);
        QString error;
        const auto zip = TZipReader::open(zipOf({{first, "<first/>"}, {second, "<second/>"}}), error);
        EXPECT_EQ(!zip, c.onePart) << c.second;
        if (c.onePart) {
            EXPECT_EQ(error, QStringLiteral("The package holds the part %1 twice, also as %2").arg(first, second));
        } else if (zip) {
            EXPECT_EQ(zip->part(second, error), QByteArray("<second/>")) << c.second;
        }
    }
}

TEST(ZipPackage, APartIsFoundByItsNameInAnyCase)
{
    QString error;
    const auto zip = TZipReader::open(zipOf({{"xl/Workbook.xml", "<book/>"}}), error);
    ASSERT_TRUE(zip) << error.toStdString();
    EXPECT_TRUE(zip->contains("XL/WORKBOOK.XML"));
    EXPECT_TRUE(zip->contains("/xl/./media/../Workbook.xml"));
    EXPECT_FALSE(zip->contains("../xl/Workbook.xml"));
    EXPECT_EQ(zip->part("xl/workbook.xml", error), QByteArray("<book/>"));
    EXPECT_EQ(zip->names(), QStringList({"xl/Workbook.xml"}));
}

// A name resolves its dot steps and drops empty ones; one that climbs above
// the root is null. Names with nothing to resolve stand as they are.
TEST(ZipPackage, PartNamesResolveTheirStepsAsThePackageFormatDoes)
{
    const struct {
        const char *name;
        const char *normalised; // null: above the root
    } cases[] = {
        {"xl/workbook.xml", "xl/workbook.xml"},
        {"a..b/c.d", "a..b/c.d"},
        {"_rels/.rels", "_rels/.rels"},
        {".rels", ".rels"},
        {"/xl/./worksheets//sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/media/../Workbook.xml", "xl/Workbook.xml"},
        {"xl/media/.", "xl/media"},
        {"xl//a.xml", "xl/a.xml"},
        {"xl/", "xl"},
        {"../sheet1.xml", nullptr},
        {"xl/../../sheet1.xml", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString normalised = normalisedPartName(QString::fromLatin1(c.name));
        if (c.normalised) {
            EXPECT_EQ(normalised, QString::fromLatin1(c.normalised));
        } else {
            EXPECT_TRUE(normalised.isNull());
        }
    }
    EXPECT_EQ(partNameKey("XL/Media/../Workbook.XML"), QStringLiteral("xl/workbook.xml"));
    EXPECT_EQ(partNameKey("xl/media/"), QStringLiteral("xl/media/"));
    EXPECT_EQ(partNameKey("../Up.xml"), QStringLiteral("/../up.xml"));
}

namespace {

// Bytes that do not pack: the archive holds them stored or barely smaller.
QByteArray noise(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / qsizetype(sizeof(quint32)));
    return bytes;
}

quint32 littleEndian32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// The archive ends with its end record, the central directory right before
// it: no byte written past them, none missing.
void expectEndsWithItsDirectory(const QByteArray &package)
{
    ASSERT_GE(package.size(), 22);
    const qsizetype end = package.size() - 22;
    EXPECT_EQ(package.mid(end, 4), QByteArray("PK\x05\x06"));
    EXPECT_EQ(package.mid(end + 20, 2), QByteArray(2, '\0')); // no comment
    EXPECT_EQ(qsizetype(littleEndian32(package, end + 16)) + qsizetype(littleEndian32(package, end + 12)), end);
}

} // namespace

// The package is written in place into one array, which grows as the parts
// come: parts of megabytes, packed or not, read back whole, and a package
// rewritten with a part grown and one left out ends where its directory
// does.
TEST(ZipPackage, PackagesOfMegabytesReadBackWholeWithNothingPastTheirEnd)
{
    const TZipParts parts{{"mimetype", "application/x-test"},
                          {"big.bin", noise(3 << 20, 1)},
                          {"text.xml", QByteArray("<row/>").repeated(100000)},
                          {"gone.txt", "x"}};
    const QByteArray bytes = zipOf(parts);
    expectEndsWithItsDirectory(bytes);
    QString error;
    const auto zip = TZipReader::open(bytes, error);
    ASSERT_TRUE(zip) << error.toStdString();
    for (const auto &[name, content] : parts)
        EXPECT_EQ(zip->part(name, error), content) << name.toStdString();

    const QByteArray grown = noise(5 << 20, 2);
    const std::optional<QByteArray> rewritten =
        zip->rewritten({{"big.bin", grown}, {"new.txt", "y"}}, {QStringLiteral("gone.txt")}, error);
    ASSERT_TRUE(rewritten) << error.toStdString();
    expectEndsWithItsDirectory(*rewritten);
    const auto again = TZipReader::open(*rewritten, error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(again->names(), QStringList({"mimetype", "big.bin", "text.xml", "new.txt"}));
    EXPECT_EQ(again->part("big.bin", error), grown);
    EXPECT_EQ(again->part("text.xml", error), parts[2].second);
    EXPECT_EQ(again->part("new.txt", error), QByteArray("y"));
}

// An archive of no parts is no bytes, as libzip leaves its own memory
// target: not a failure.
TEST(ZipPackage, APackageOfNoPartsIsEmpty)
{
    QString error;
    const std::optional<QByteArray> bytes = writeZipPackage({}, error);
    ASSERT_TRUE(bytes) << error.toStdString();
    EXPECT_TRUE(bytes->isEmpty());
}

// Linked, libzip and the crypto library it needs would be mapped and
// relocated at every start of the program, before its window shows; it is
// loaded with the first package instead. A process of its own, so that no
// earlier test has loaded it.
TEST(ZipPackageDeathTest, LibzipIsLoadedWithTheFirstPackage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (libraryMapped("libzip.so"))
                std::_Exit(1);
            const QByteArray bytes = zipOf({{"a.txt", "x"}});
            QString error;
            const auto zip = TZipReader::open(bytes, error);
            std::_Exit(zip && zip->names() == QStringList({"a.txt"}) && libraryMapped("libzip.so") ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}
