/*
 * Tests the grid's binary stream: SaveToBinStream writes a TGridPropIO record of sizes, then
 * TGridCellIO records, with property, graphic and picture records following a cell that has them,
 * and LoadFromBinStream or LoadAtPointFromBinStream reads them back. Helpers build the tagged
 * bytes of an integer, find the tag after a property's name and hand-write streams with
 * TComponentWriter, so loads can be fed records a grid would not write itself. The cases check
 * exact bytes, the tag each kind of text takes, round trips of properties, graphics, nodes and
 * merges, loading a rectangle at a point, and that a bad stream or missing picture file raises and
 * leaves the target as it was.
 */
#include "GridFixture.h"

#include "controls/base/FormatSettings.h"
#include "controls/base/paint/FilePicture.h"
#include "controls/grid/model/core/ComponentStream.h"
#include "controls/grid/model/core/GridError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace controls;
using stringgridtest::fillLabels;
using stringgridtest::label;

namespace {

// The bytes of an integer as the stream tags it (the ID of a grid).
QByteArray taggedInt(int value)
{
    // Values that fit a signed byte take tag 2 and that byte: 5 gives 02 05, -1 gives 02 FF.
    // Anything else takes tag 3 and its low 16 bits, low byte first: 300 (0x012C) gives 03 2C 01;
    // bits above 16 are dropped.
    if (value >= -128 && value <= 127)
        return QByteArray(1, '\x02') + char(value);
    // The length 3 is passed because the literal's zero bytes would otherwise end it early; bytes
    // 1 and 2 are overwritten next.
    QByteArray bytes("\x03\0\0", 3);
    bytes[1] = char(value & 0xFF);
    bytes[2] = char((value >> 8) & 0xFF);
    return bytes;
}

// Fixed rows and columns go to zero first, so every cell of the requested size is a plain cell, as
// the tests' byte checks and cell checks expect.
void sizeGrid(TExStringGrid &grid, int cols, int rows)
{
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setColCount(cols);
    grid.setRowCount(rows);
}

// The tag byte that follows a property's name; -1 when it is not there.
int tagAfter(const QByteArray &stream, const QByteArray &name)
{
    // Names go out after their length byte, so "Cell" is searched as 04 "Cell", which does not
    // match inside "CellProperties…" whose length byte differs; the first match wins.
    const QByteArray key = char(name.size()) + name;
    const qsizetype at = stream.indexOf(key);
    // The cast to uint8 keeps tags above 127 from coming back negative.
    return at < 0 ? -1 : std::uint8_t(stream[at + key.size()]);
}

TEST(BinaryStream, OneCellHoldingAGoesOutAsTheseBytes)
{
    TExStringGrid grid;
    sizeGrid(grid, 1, 1);
    grid.setColWidths(0, 64);
    grid.setRowHeights(0, 22);
    grid.setCells(0, 0, QStringLiteral("A"));
    // Explicit lengths are given to literals that hold zero bytes; the ID part is built with
    // taggedInt because it depends on the grid. Widths and heights go out as the texts "64" and
    // "22" with a length byte.
    const QByteArray expected = QByteArray("TPF0\x0bTGridPropIO\x00", 17)
                                + QByteArray("\x08"
                                             "ColCount\x02\x01"
                                             "\x08"
                                             "RowCount\x02\x01",
                                             22)
                                + QByteArray("\x09"
                                             "ColWidths\x06\x02"
                                             "64"
                                             "\x0a"
                                             "RowHeights\x06\x02"
                                             "22")
                                + QByteArray("\x08"
                                             "FullGrid\x09"
                                             "\x02"
                                             "ID")
                                + taggedInt(grid.GridID()) + QByteArray("\x00\x00", 2)
                                + QByteArray("TPF0\x0bTGridCellIO\x00", 17)
                                + QByteArray("\x03"
                                             "Col\x02\x00"
                                             "\x03"
                                             "Row\x02\x00",
                                             12)
                                + QByteArray("\x04"
                                             "Cell\x06\x01"
                                             "A"
                                             "\x07"
                                             "HasProp\x08\x00\x00",
                                             19);
    EXPECT_EQ(grid.SaveToBinStream(), expected);

    TExStringGrid copy;
    // The copy starts at 4×4, so counts of 1 show the stream sets the size.
    sizeGrid(copy, 4, 4);
    copy.LoadFromBinStream(expected);
    EXPECT_EQ(copy.ColCount(), 1);
    EXPECT_EQ(copy.RowCount(), 1);
    EXPECT_EQ(copy.Cells(0, 0), QStringLiteral("A"));
}

TEST(BinaryStream, TextsTakeTheirTagsAndComeBack)
{
    // The four texts pair by index with the four tags expected after "Cell": a short ASCII text, a
    // lone "é", "aé", and 300 characters, more than a one-byte length counts.
    const QString texts[] = {QStringLiteral("A"), QString::fromUtf8("é"), QString::fromUtf8("aé"), QString(300, u'q')};
    const int tags[] = {vaString, vaWString, vaUTF8String, vaLString};
    for (int i = 0; i < 4; ++i) {
        TExStringGrid grid;
        sizeGrid(grid, 1, 1);
        grid.setCells(0, 0, texts[i]);
        const QByteArray stream = grid.SaveToBinStream();
        EXPECT_EQ(tagAfter(stream, "Cell"), tags[i]);
        TExStringGrid copy;
        copy.LoadFromBinStream(stream);
        EXPECT_EQ(copy.Cells(0, 0), texts[i]);
    }
}

// Colours with a name go as an identifier ("clRed"), others as four bytes low first: 0x123456 goes
// as 56 34 12 00. Font styles go as a set of names closed by a zero byte.
TEST(BinaryStream, PropertiesAndColoursByNameOrNumberRoundTrip)
{
    TExStringGrid grid;
    sizeGrid(grid, 2, 1);
    grid.setColors(0, 0, platform::clRed);
    grid.setColors(1, 0, 0x123456);
    grid.setFontStyles(1, 0, platform::FontStyle{true, false, true, false});
    grid.setFontNames(1, 0, QStringLiteral("Courier New"));
    grid.setAlignments(1, 0, taCenter);
    grid.setReadOnly(1, 0, true);
    const QByteArray stream = grid.SaveToBinStream();
    EXPECT_TRUE(stream.contains(QByteArray("\x19"
                                           "CellProperties.BrushColor\x07\x05"
                                           "clRed")));
    EXPECT_TRUE(stream.contains(QByteArray("\x19"
                                           "CellProperties.BrushColor\x04\x56\x34\x12\x00",
                                           31)));
    EXPECT_TRUE(stream.contains(QByteArray("\x18"
                                           "CellProperties.FontStyle\x0b\x06"
                                           "fsBold\x0b"
                                           "fsUnderline\x00",
                                           46)));

    TExStringGrid copy;
    copy.LoadFromBinStream(stream);
    EXPECT_EQ(copy.Colors(0, 0), platform::clRed);
    EXPECT_EQ(copy.Colors(1, 0), 0x123456);
    EXPECT_TRUE(copy.FontStyles(1, 0).bold);
    EXPECT_TRUE(copy.FontStyles(1, 0).underline);
    EXPECT_FALSE(copy.FontStyles(1, 0).italic);
    EXPECT_EQ(copy.FontNames(1, 0), QStringLiteral("Courier New"));
    EXPECT_EQ(copy.Alignments(1, 0), taCenter);
    EXPECT_TRUE(copy.ReadOnly(1, 0));
}

TEST(BinaryStream, CellValueIsAnExtendedOfTenBytes)
{
    TExStringGrid grid;
    sizeGrid(grid, 1, 1);
    // AddRotated creates the cell graphic whose value is set next; the ten bytes after tag 5 must
    // match exactly, and the angle 45 must come back too.
    grid.AddRotated(0, 0, 45, QStringLiteral("r"));
    grid.GetCellGraphic(0, 0)->FCellValue = 12.5;
    const QByteArray stream = grid.SaveToBinStream();
    const QByteArray key = QByteArray("\x15"
                                      "CellGraphic.CellValue\x05");
    const qsizetype at = stream.indexOf(key);
    ASSERT_GE(at, 0);
    EXPECT_EQ(stream.mid(at + key.size(), 10), QByteArray::fromHex("00000000000000c80240"));
    TExStringGrid copy;
    copy.LoadFromBinStream(stream);
    ASSERT_NE(copy.GetCellGraphic(0, 0), nullptr);
    EXPECT_EQ(copy.GetCellGraphic(0, 0)->FCellValue, 12.5);
    EXPECT_EQ(copy.GetCellGraphic(0, 0)->FCellAngle, 45);
}

TEST(BinaryStream, ARectangleLoadsAtThePointGiven)
{
    TExStringGrid grid;
    sizeGrid(grid, 5, 5);
    fillLabels(grid);
    // The rectangle is inclusive: (2,2)-(3,3) is four cells, landing at (0,0)-(1,1); (2,2) of the
    // target stays empty and (4,4) outside the area keeps its text.
    const QByteArray stream = grid.SaveRectToBinStream(platform::Rect(2, 2, 3, 3));
    TExStringGrid target;
    sizeGrid(target, 5, 5);
    target.setCells(4, 4, QStringLiteral("kept"));
    target.LoadAtPointFromBinStream(QPoint(0, 0), stream);
    EXPECT_EQ(target.Cells(0, 0), label(2, 2));
    EXPECT_EQ(target.Cells(1, 1), label(3, 3));
    EXPECT_EQ(target.Cells(2, 2), QString());
    EXPECT_EQ(target.Cells(4, 4), QStringLiteral("kept"));
    // At the bottom-right corner the cells that fall outside are left out.
    target.LoadAtPointFromBinStream(QPoint(4, 4), stream);
    EXPECT_EQ(target.Cells(4, 4), label(2, 2));
    // The grid does not grow to take the three cells that fall past column and row 4.
    EXPECT_EQ(target.RowCount(), 5);
}

TEST(BinaryStream, GraphicsAndNodesSurvive)
{
    QTemporaryDir dir;
    const QString pictureFile = dir.filePath(QStringLiteral("p.png"));
    QImage onDisk(7, 5, QImage::Format_RGB32);
    onDisk.fill(Qt::green);
    ASSERT_TRUE(onDisk.save(pictureFile));

    TExStringGrid grid;
    // Each kind of cell graphic gets its own cell of row 1: icon at 1, picture at 2, radio at 3,
    // multi-image at 4, file picture at 5, bitmap at 6, with a node at (1,2).
    sizeGrid(grid, 7, 3);
    // The Create calls hand back the graphic's storage, so assigning through the pointer sets what
    // gets saved.
    QImage *bmp = grid.CreateBitmap(6, 1, false, haLeft, vaTop);
    *bmp = QImage(4, 3, QImage::Format_RGB32);
    bmp->fill(Qt::red);
    QIcon *icon = grid.CreateIcon(1, 1, haLeft, vaTop);
    QImage iconImage(16, 16, QImage::Format_ARGB32);
    iconImage.fill(Qt::blue);
    *icon = QIcon(QPixmap::fromImage(iconImage));
    QImage *picture = grid.CreatePicture(2, 1, false, noStretch, 0, haLeft, vaTop);
    *picture = QImage(3, 2, QImage::Format_ARGB32);
    // An alpha of 100 shows the picture keeps its transparency through the stream.
    picture->fill(QColor(1, 2, 3, 100));
    *grid.CreateRadio(3, 1, 0, 1) = QStringList{QStringLiteral("one"), QStringLiteral("two")};
    platform::TImageList images;
    grid.setGridImages(&images);
    grid.AddMultiImage(4, 1, 0, haLeft, vaTop);
    // The image indexes 3 and 7 must come back in this order.
    grid.CellImages(4, 1)->Add(3);
    grid.CellImages(4, 1)->Add(7);
    grid.CreateFilePicture(5, 1, false, noStretch, 0, haLeft, vaTop)->setFilename(pictureFile);
    grid.AddNode(1, 2);

    TExStringGrid copy;
    copy.LoadFromBinStream(grid.SaveToBinStream());
    ASSERT_NE(copy.GetBitmap(6, 1), nullptr);
    EXPECT_EQ(copy.GetBitmap(6, 1)->size(), QSize(4, 3));
    EXPECT_EQ(copy.GetBitmap(6, 1)->pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(copy.GetCellType(1, 1), ctIcon);
    const auto *copiedIcon = static_cast<const QIcon *>(copy.GetCellGraphic(1, 1)->CellIcon());
    ASSERT_NE(copiedIcon, nullptr);
    EXPECT_FALSE(copiedIcon->isNull());
    ASSERT_NE(copy.GetPicture(2, 1), nullptr);
    EXPECT_EQ(copy.GetPicture(2, 1)->pixelColor(0, 0).alpha(), 100);
    ASSERT_NE(copy.GetRadioStrings(3, 1), nullptr);
    EXPECT_EQ(*copy.GetRadioStrings(3, 1), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    ASSERT_NE(copy.CellImages(4, 1), nullptr);
    ASSERT_EQ(copy.CellImages(4, 1)->Count(), 2);
    EXPECT_EQ(copy.CellImages(4, 1)->Items(1), 7);
    // The file picture keeps its name and has the size its file had when
    // the stream was read.
    ASSERT_NE(copy.GetFilePicture(5, 1), nullptr);
    EXPECT_EQ(copy.GetFilePicture(5, 1)->Filename(), pictureFile);
    ASSERT_TRUE(QImage(9, 4, QImage::Format_RGB32).save(pictureFile));
    EXPECT_EQ(copy.GetFilePicture(5, 1)->Width(), 7);
    EXPECT_EQ(copy.GetFilePicture(5, 1)->Height(), 5);
    EXPECT_EQ(copy.NumNodes(), 1);
}

// The stream is saved while the file exists and the file is removed afterwards, so the load meets
// a file picture whose file cannot be opened.
TEST(BinaryStream, AFilePictureWhoseFileDoesNotReadFailsTheLoad)
{
    QTemporaryDir dir;
    const QString pictureFile = dir.filePath(QStringLiteral("gone.png"));
    ASSERT_TRUE(QImage(3, 3, QImage::Format_RGB32).save(pictureFile));
    TExStringGrid grid;
    sizeGrid(grid, 2, 2);
    grid.setCells(0, 0, QStringLiteral("saved"));
    grid.CreateFilePicture(1, 1, false, noStretch, 0, haLeft, vaTop)->setFilename(pictureFile);
    const QByteArray stream = grid.SaveToBinStream();
    ASSERT_TRUE(QFile::remove(pictureFile));

    // Missing, then a folder of that name: neither is a picture's file.
    for (const bool folder : {false, true}) {
        if (folder) {
            ASSERT_TRUE(QDir().mkdir(pictureFile));
        }
        TExStringGrid copy;
        sizeGrid(copy, 2, 2);
        copy.setCells(0, 0, QStringLiteral("kept"));
        try {
            copy.LoadFromBinStream(stream);
            ADD_FAILURE() << "no error";
        } catch (const ZOraZaziRarar &) {
            ADD_FAILURE() << "the grid's error in place of the file error";
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Cannot open file ") + pictureFile) << folder;
        }
        // The whole load is undone: the target's text stays and no file picture is left at (1,1).
        EXPECT_EQ(copy.Cells(0, 0), QStringLiteral("kept"));
        EXPECT_EQ(copy.GetFilePicture(1, 1), nullptr);
    }
}

// The property record of a hand-made stream of a grid of one cell.
void writeOneCellGrid(TComponentWriter &w)
{
    // Both hand-made streams open with this record, so their one cell record lands on a 1×1 grid.
    w.beginRecord("TGridPropIO");
    w.writeInteger("ColCount", 1);
    w.writeInteger("RowCount", 1);
    w.writeBoolean("FullGrid", false);
    w.endRecord();
}

// A hand-made stream of one cell whose property record names only the font
// size.
QByteArray fontSizeOnlyStream(int fontSize)
{
    // The property record names only FontSize, so every other property of the target cell, such as
    // its colour, has nothing in the stream to overwrite it.
    QByteArray out;
    TComponentWriter w(out);
    writeOneCellGrid(w);
    w.beginRecord("TGridCellIO");
    w.writeInteger("Col", 0);
    w.writeInteger("Row", 0);
    w.writeString("Cell", QStringLiteral("t"));
    w.writeBoolean("HasProp", true);
    w.endRecord();
    w.beginRecord("TGridCellPropIO");
    w.writeInteger("CellProperties.FontSize", fontSize);
    w.endRecord();
    return out;
}

// A hand-made stream of one cell holding a picture, given as the class
// name of its graphic and that graphic's data.
QByteArray pictureStream(const QByteArray &className, const QByteArray &data)
{
    // Each record flags the one after it: HasProp brings the property record, HasGraphic the
    // graphic record, and ctPicture with CellCreated the picture record.
    QByteArray out;
    TComponentWriter w(out);
    writeOneCellGrid(w);
    w.beginRecord("TGridCellIO");
    w.writeInteger("Col", 0);
    w.writeInteger("Row", 0);
    w.writeBoolean("HasProp", true);
    w.endRecord();
    w.beginRecord("TGridCellPropIO");
    w.writeBoolean("HasGraphic", true);
    w.endRecord();
    w.beginRecord("TGridGraphicIO");
    w.writeIdent("CellGraphic.CellType", "ctPicture");
    w.writeBoolean("CellGraphic.CellCreated", true);
    w.endRecord();
    w.beginRecord("TGridPicIO");
    // Picture.Data starts with the class name after its length byte, followed by the graphic's own
    // data.
    w.writeBinary("Picture.Data", QByteArray(1, char(className.size())) + className + data);
    w.endRecord();
    return out;
}

// A picture read from a JPEG is written as the JPEG read, byte for byte, by
// the cell stream (under the JPEG's class name) and by the HTML export's
// picture file; once its pixels change, both encode it afresh.
TEST(BinaryStream, APictureReadFromAJpegIsWrittenAsTheJpegRead)
{
    QImage drawn(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            drawn.setPixel(x, y, qRgb(x * 16, y * 32, 200));
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(drawn.save(&buffer, "JPEG", 30));
    }
    // The JPEG goes after its size as a four-byte little-endian integer; kept is that data after
    // "TJPEGImage" and its length byte 10, as the cell stream must hold it.
    QByteArray data(4, '\0');
    qToLittleEndian<std::int32_t>(std::int32_t(jpeg.size()), data.data());
    data += jpeg;
    const QByteArray kept = QByteArray("\x0aTJPEGImage") + data;

    TExStringGrid grid;
    sizeGrid(grid, 1, 1);
    grid.LoadFromBinStream(pictureStream("TJPEGImage", data));
    ASSERT_NE(grid.GetPicture(0, 0), nullptr);
    EXPECT_EQ(grid.GetPicture(0, 0)->size(), drawn.size());
    // Exports HTML into a temporary folder and returns the bytes of the first picture file, or an
    // empty array when it is not there.
    const auto htmlPicture = [&grid] {
        QTemporaryDir dir;
        grid.SaveToHTMLString(dir.path() + u'/');
        QFile file(dir.path() + QStringLiteral("/images/img0.jpg"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_TRUE(grid.SaveToBinStream().contains(kept));
    EXPECT_EQ(htmlPicture(), jpeg);
    TExStringGrid copy;
    copy.LoadFromBinStream(grid.SaveToBinStream());
    ASSERT_NE(copy.GetPicture(0, 0), nullptr);
    // The kept bytes survive a second save from a grid that was itself loaded from the stream.
    EXPECT_TRUE(copy.SaveToBinStream().contains(kept)) << "and again after a round trip";

    // Changing one pixel drops the kept JPEG: the stream then holds a TBitmap and the HTML picture
    // is encoded anew, unlike the JPEG read.
    grid.GetPicture(0, 0)->setPixel(0, 0, qRgb(255, 0, 0));
    const QByteArray changed = grid.SaveToBinStream();
    EXPECT_FALSE(changed.contains(QByteArray("TJPEGImage")));
    EXPECT_TRUE(changed.contains(QByteArray("\x07TBitmap")));
    const QByteArray encoded = htmlPicture();
    EXPECT_FALSE(encoded.isEmpty());
    EXPECT_NE(encoded, jpeg);
}

TEST(BinaryStream, PropertiesMissingFromTheStreamKeepTheTargets)
{
    TExStringGrid grid;
    sizeGrid(grid, 3, 3);
    grid.setColors(1, 1, platform::clLime);
    // At point (1,1) the stream brings text and font size, while the lime colour stays because the
    // stream does not name it.
    grid.LoadAtPointFromBinStream(QPoint(1, 1), fontSizeOnlyStream(14));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("t"));
    EXPECT_EQ(grid.FontSizes(1, 1), 14);
    EXPECT_EQ(grid.Colors(1, 1), platform::clLime);
}

TEST(BinaryStream, ABadStreamRaisesAndChangesNothing)
{
    TExStringGrid source;
    sizeGrid(source, 2, 2);
    fillLabels(source);
    source.setColors(0, 0, platform::clRed);
    const QByteArray good = source.SaveToBinStream();

    // HasPrup has the same length as HasProp, so the length byte still fits and the stream stays
    // well formed but names an unknown property.
    QByteArray unknownProperty = good;
    unknownProperty.replace(QByteArray("\x07"
                                       "HasProp"),
                            QByteArray("\x07"
                                       "HasPrup"));
    // Counts of 60000 by 10000000 with FullGrid set and a single cell record: the load must reject
    // counts the cells do not back.
    QByteArray lyingCounts;
    {
        TComponentWriter w(lyingCounts);
        w.beginRecord("TGridPropIO");
        w.writeInteger("ColCount", 60000);
        w.writeInteger("RowCount", 10000000);
        w.writeBoolean("FullGrid", true);
        w.endRecord();
        w.beginRecord("TGridCellIO");
        w.writeInteger("Col", 0);
        w.writeInteger("Row", 0);
        w.writeBoolean("HasProp", false);
        w.endRecord();
    }
    // Six bytes of bitmap data that cannot back the bitmap size they claim.
    QByteArray badBitmap;
    {
        TComponentWriter w(badBitmap);
        w.beginRecord("TGridPropIO");
        w.endRecord();
        w.beginRecord("TGridCellIO");
        w.writeBoolean("HasProp", true);
        w.endRecord();
        w.beginRecord("TGridCellPropIO");
        w.writeBoolean("HasGraphic", true);
        w.endRecord();
        w.beginRecord("TGridGraphicIO");
        w.writeIdent("CellGraphic.CellType", "ctBitmap");
        w.endRecord();
        w.beginRecord("TGridBMPIO");
        w.writeBinary("Bitmap.Data", QByteArray("\xff\xff\x00\x00"
                                                "BM",
                                                6));
        w.endRecord();
    }
    // An empty message lets any EReadError pass; a set message must match.
    struct Case {
        const char *name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"cut short", good.left(good.size() - 7), {}},
        {"no signature", QByteArray("TPF1") + good.mid(4), QStringLiteral("Invalid stream format")},
        {"unknown property", unknownProperty, QStringLiteral("Property HasPrup does not exist")},
        {"counts beyond the cells", lyingCounts, QStringLiteral("Invalid stream format")},
        {"a bitmap size beyond its bytes", badBitmap, {}},
    };
    for (const Case &c : cases) {
        TExStringGrid grid;
        sizeGrid(grid, 3, 3);
        fillLabels(grid);
        try {
            grid.LoadFromBinStream(c.bytes);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EReadError &e) {
            if (!c.message.isEmpty()) {
                EXPECT_EQ(e.message(), c.message) << c.name;
            }
        }
        // After each failure the grid must still be the 3×3 labelled grid with no properties:
        // nothing of the 2×2 stream, nor its red at (0,0), may land.
        EXPECT_EQ(grid.ColCount(), 3) << c.name;
        EXPECT_EQ(grid.RowCount(), 3) << c.name;
        EXPECT_EQ(grid.Cells(0, 0), label(0, 0)) << c.name;
        EXPECT_FALSE(grid.CellHasProperties(0, 0)) << c.name;
    }
}

TEST(BinaryStream, MergedAreasAreMergedAgain)
{
    TExStringGrid grid;
    sizeGrid(grid, 4, 4);
    grid.setCells(1, 1, QStringLiteral("wide"));
    // Merging (1,1) to (2,3) spans one more column and two more rows, so the base span is 1 and 2,
    // and (2,3) is a merged cell reading the base's text.
    grid.MergeCells(1, 1, 2, 3);
    TExStringGrid copy;
    copy.LoadFromBinStream(grid.SaveToBinStream());
    EXPECT_GT(copy.MergeCount(), 0);
    EXPECT_EQ(copy.CellSpan(1, 1).X, 1);
    EXPECT_EQ(copy.CellSpan(1, 1).Y, 2);
    EXPECT_TRUE(copy.IsMergedNonBaseCell(2, 3));
    EXPECT_EQ(copy.Cells(2, 3), QStringLiteral("wide"));
}

TEST(BinaryStream, IndexesAbove65535AreStoredWhole)
{
    TExStringGrid grid;
    sizeGrid(grid, 1, 70002);
    grid.setCells(0, 70000, QStringLiteral("far"));
    grid.setCells(0, 70001, QStringLiteral("further"));
    // Row 70000 does not fit the 16 bits of taggedInt's longer form, so it goes out as four bytes
    // after tag 4.
    const QByteArray stream = grid.SaveRectToBinStream(platform::Rect(0, 70000, 0, 70001));
    EXPECT_TRUE(stream.contains(QByteArray("\x03"
                                           "Row\x04\x70\x11\x01\x00",
                                           9)));
    TExStringGrid target;
    sizeGrid(target, 2, 2);
    // Loaded at (0,0), rows 70000 and 70001 become rows 0 and 1.
    target.LoadAtPointFromBinStream(QPoint(0, 0), stream);
    EXPECT_EQ(target.Cells(0, 0), QStringLiteral("far"));
    EXPECT_EQ(target.Cells(0, 1), QStringLiteral("further"));
}

TEST(BinaryStream, FilesWrapTheStream)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cells.bin"));
    TExStringGrid grid;
    sizeGrid(grid, 2, 2);
    fillLabels(grid);
    // The file holds the stream, so a fresh grid loaded from it brings back the labels.
    grid.SaveToBinFile(file);
    TExStringGrid copy;
    copy.LoadFromBinFile(file);
    EXPECT_EQ(copy.Cells(1, 1), label(1, 1));
}

TEST(BinaryStream, CellToRealReadsTheWholeTextOrNamesTheBadCharacter)
{
    // With ',' as decimal and '.' as thousands separator, "12,5" reads 12.5, the empty (3,1) reads
    // 0, and "1,2,3" fails at its second comma, position 4 counted from 1.
    const TFormatSettings saved = formatSettings();
    TFormatSettings comma;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    setFormatSettings(comma);
    TExStringGrid grid;
    grid.setCells(1, 1, QStringLiteral("12,5"));
    grid.setCells(2, 1, QStringLiteral("1,2,3"));
    EXPECT_EQ(grid.CellToReal(1, 1), 12.5);
    EXPECT_EQ(grid.CellToReal(3, 1), 0);
    try {
        grid.CellToReal(2, 1);
        ADD_FAILURE() << "no error";
    } catch (const ZOraZaziRarar &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Error at position: 4 in Cell [2, 1]."));
    }
    // The global format settings are put back so later tests read numbers as before.
    setFormatSettings(saved);
}

} // namespace
