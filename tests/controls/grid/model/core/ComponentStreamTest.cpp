/*
 * Exercises the component stream. Values written by TComponentWriter are compared byte for byte
 * with expected streams and read back through TComponentReader, either whole with readRecord or
 * one property at a time with beginRecord and nextProperty. A record is opened with beginRecord
 * and closed with endRecord, and collections and items nest in begin/end pairs between them.
 * Damaged or too deeply nested input must raise EReadError. The colour name lookups that colour
 * idents rely on are checked at the end.
 */
#include "controls/grid/model/core/ComponentStream.h"
#include "platform/ColorNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace controls;

namespace {

TEST(ComponentStream, StringsTakeTheTagTheirBytesCallFor)
{
    struct Case {
        QString text;
        TValueType type;
    } cases[] = {
        {QStringLiteral("A"), vaString},
        {QString::fromUtf8("é"), vaWString},
        {QString::fromUtf8("aé"), vaUTF8String},
        {QString(300, u'x'), vaLString},
        {QString(), vaWString},
        {QString(255, u'x'), vaString},
        {QString(256, u'x'), vaLString},
    };
    // The 255 and 256 character cases bracket the point where a plain string turns into vaLString.
    for (const Case &c : cases) {
        QByteArray out;
        TComponentWriter w(out);
        w.writeString("S", c.text);
        ASSERT_GT(out.size(), 2);
        // A property starts with the name's length byte and the name itself, so with the
        // one-letter name "S" the value's tag sits at index 2.
        EXPECT_EQ(std::uint8_t(out[2]), c.type) << c.text.size();
        // And each reads back as it went in.
        QByteArray record;
        // The read-back needs a whole record, because readRecord takes the signature and class
        // name before any property.
        TComponentWriter r(record);
        r.beginRecord("T");
        r.writeString("S", c.text);
        r.endRecord();
        TPropertyList props;
        TComponentReader(record).readRecord(props);
        ASSERT_EQ(props.size(), 1u);
        EXPECT_EQ(props[0].value.text, c.text);
    }
}

TEST(ComponentStream, IntegersTakeTheSmallestTag)
{
    struct Case {
        std::int64_t value;
        QByteArray tagged; // the tag and its payload
    } cases[] = {
        {0, QByteArray("\x02\x00", 2)},
        {127, QByteArray("\x02\x7f", 2)},
        {-128, QByteArray("\x02\x80", 2)},
        {128, QByteArray("\x03\x80\x00", 3)},
        {-32768, QByteArray("\x03\x00\x80", 3)},
        {32768, QByteArray("\x04\x00\x80\x00\x00", 5)},
        {65536, QByteArray("\x04\x00\x00\x01\x00", 5)},
    };
    // Each expected stream is the name's length byte, the name "I", then the tagged payload. The
    // values on either side of each boundary show where the wider tag takes over.
    for (const Case &c : cases) {
        QByteArray out;
        TComponentWriter w(out);
        w.writeInteger("I", c.value);
        EXPECT_EQ(out, QByteArray("\x01I", 2) + c.tagged) << c.value;
    }
}

TEST(ComponentStream, ExtendedIsTheSame80BitsOnEveryHost)
{
    struct Case {
        double value;
        const char *bytes;
    } cases[] = {
        {1.0, "0000000000000080ff3f"},
        {-2.5, "00000000000000a000c0"},
        {0.1, "00d0cccccccccccc fb3f"},
        {0.0, "00000000000000000000"},
    };
    // The blank in one expected hex string is stripped before fromHex. The ten bytes must also
    // give back exactly the same double.
    for (const Case &c : cases) {
        std::uint8_t out[10];
        doubleToExtended(c.value, out);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(out), 10),
                  QByteArray::fromHex(QByteArray(c.bytes).replace(' ', "")))
            << c.value;
        EXPECT_EQ(extendedToDouble(out), c.value);
    }
    // Extremes of the double range must survive the round trip unchanged: the smallest denormal,
    // the largest finite value, a tiny negative and infinity.
    for (const double v : {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(), -1e-300,
                           std::numeric_limits<double>::infinity()}) {
        std::uint8_t out[10];
        doubleToExtended(v, out);
        EXPECT_EQ(extendedToDouble(out), v);
    }
}

TEST(ComponentStream, CollectionsAreItemListsEndedByZero)
{
    QByteArray out;
    TComponentWriter w(out);
    w.beginRecord("TC");
    w.beginCollection("Items");
    w.beginItem();
    w.writeInteger("A", 1);
    w.endItem();
    w.beginItem();
    w.endItem();
    w.endCollection();
    w.endRecord();
    // The length 26 is passed explicitly because the expected stream holds zero bytes, which would
    // end a plain C string early.
    EXPECT_EQ(out, QByteArray("TPF0\x02TC\x00\x05Items\x0e\x01\x01"
                              "A\x02\x01\x00\x01\x00\x00\x00\x00",
                              26));
    TPropertyList props;
    // readRecord returns the class name. The collection becomes one property whose items list
    // keeps the empty second item as an empty property list.
    EXPECT_EQ(TComponentReader(out).readRecord(props), "TC");
    ASSERT_EQ(props.size(), 1u);
    ASSERT_EQ(props[0].value.items.size(), 2u);
    EXPECT_EQ(props[0].value.items[0][0].name, "A");
    EXPECT_TRUE(props[0].value.items[1].empty());
}

// Damaged records: each raises EReadError and reads nothing past its bytes.
TEST(ComponentStream, DamagedRecordsRaise)
{
    // good is a valid record whose long string and binary value give the damaged cases real bytes
    // to cut or overwrite.
    const QByteArray good = [] {
        QByteArray out;
        TComponentWriter w(out);
        w.beginRecord("TGridCellIO");
        w.writeString("Cell", QString(300, u'x'));
        w.writeBinary("B", QByteArray(10, 'b'));
        w.endRecord();
        return out;
    }();
    // Bytes 23 to 26 of good hold the Cell string's length. Before them come 4 signature bytes,
    // the class name's length byte and 11 letters, one zero byte, the length byte and 4 letters of
    // Cell, and the tag: 4+1+11+1+1+4+1 = 23.
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"no signature", QByteArray("TPF1") + good.mid(4)},
        {"cut short", good.left(good.size() - 3)},
        {"long string longer than the bytes", good.left(23) + QByteArray("\xff\xff\xff\x7f", 4) + good.mid(27)},
        {"negative length", good.left(23) + QByteArray("\xff\xff\xff\xff", 4) + good.mid(27)},
        {"unknown tag", QByteArray("TPF0\x01T\x00\x01X\x7f\x00\x00", 12)},
        {"wide string beyond the bytes", QByteArray("TPF0\x01T\x00\x01X\x12\x00\x00\x00\x40\x00\x00", 16)},
        {"empty", QByteArray()},
    };
    for (const Case &c : cases) {
        TPropertyList props;
        // Each damaged case must end the read with EReadError. The intact record is read last, to
        // show the cases differ from good only by their damage.
        EXPECT_THROW(TComponentReader(c.bytes).readRecord(props), EReadError) << c.name;
    }
    TPropertyList props;
    EXPECT_NO_THROW(TComponentReader(good).readRecord(props));
}

// An ident is read as a view of the stream's bytes: its text is made when
// asked for, and a record read and written again gives the same bytes.
TEST(ComponentStream, IdentsReadAsTheirBytesAndWriteBackTheSame)
{
    QByteArray out;
    TComponentWriter w(out);
    w.beginRecord("TC");
    w.writeIdent("Align", "taCenter");
    w.writeString("Text", QStringLiteral("caf\u00e9"));
    w.writeIdent("Color", "clBtnFace");
    w.endRecord();
    // beginRecord reads the header. After that, each nextProperty call fills a name view and a
    // value, until it returns false at the record's end.
    TComponentReader reader(out);
    reader.beginRecord();
    QByteArrayView name;
    TStreamValue v;
    QByteArray again;
    TComponentWriter copy(again);
    copy.beginRecord("TC");
    std::vector<QString> idents;
    while (reader.nextProperty(name, v)) {
        // identValue gives the text of an ident and throws EReadError for any other value type,
        // here the Text string.
        if (v.type == vaIdent)
            idents.push_back(identValue(name, v));
        else
            EXPECT_THROW(identValue(name, v), EReadError);
        copy.writeValue(name, v);
    }
    copy.endRecord();
    EXPECT_EQ(idents, (std::vector<QString>{QStringLiteral("taCenter"), QStringLiteral("clBtnFace")}));
    // Writing each value straight back with writeValue must rebuild the stream byte for byte.
    EXPECT_EQ(again, out);
}

TEST(ComponentStream, NestedCollectionsAreCapped)
{
    QByteArray bytes("TPF0\x01T\x00\x01X", 9);
    for (int i = 0; i < 40; ++i)
        bytes += QByteArray("\x0e\x01\x01Y", 4);
    TPropertyList props;
    // Forty repeats of the same nested collection opening go past the reader's depth cap, which
    // must end the read with EReadError.
    EXPECT_THROW(TComponentReader(bytes).readRecord(props), EReadError);
}

TEST(ColorNames, StandardColoursGoByNameOthersByNumber)
{
    // Standard colours map to their ident, while a plain value such as 0x123456 has none.
    // identToColor ignores case, takes clLtGray as clSilver, and refuses a name that is one letter
    // short or one too many.
    EXPECT_EQ(platform::colorToIdent(platform::clBlack), QByteArrayView("clBlack"));
    EXPECT_EQ(platform::colorToIdent(platform::clWindow), QByteArrayView("clWindow"));
    EXPECT_EQ(platform::colorToIdent(platform::clNone), QByteArrayView("clNone"));
    EXPECT_FALSE(platform::colorToIdent(0x123456));
    EXPECT_EQ(platform::identToColor("clBtnFace"), platform::clBtnFace);
    EXPECT_EQ(platform::identToColor("clLtGray"), platform::clSilver);
    EXPECT_EQ(platform::identToColor("CLBTNFACE"), platform::clBtnFace);
    EXPECT_FALSE(platform::identToColor("clPlaid"));
    EXPECT_FALSE(platform::identToColor("clBtnFac"));
    EXPECT_FALSE(platform::identToColor("clBtnFaces"));
    EXPECT_FALSE(platform::identToColor(""));
}

} // namespace
