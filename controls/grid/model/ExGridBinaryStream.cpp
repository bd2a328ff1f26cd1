// The binary cell stream: a header record and, per cell of a rectangle, a
// record of its text, one of its properties, one of its graphic and one of
// the graphic's content, all in the component-stream form
// (core/ComponentStream.h). Loading reads the whole stream before it
// touches a cell, so a stream that does not read changes nothing.
#include "controls/base/PercentSteps.h"
#include "controls/base/paint/FilePicture.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridExchangeState.h"
#include "controls/grid/model/GridSortFilter.h"
#include "controls/grid/model/GridStreamNames.h"
#include "controls/grid/model/IconPicture.h"
#include "controls/grid/model/JpegCellPicture.h"
#include "controls/grid/model/core/ComponentStream.h"
#include "controls/grid/model/core/GridError.h"
#include "platform/AtomicFile.h"
#include "platform/ColorNames.h"
#include "platform/Error.h"
#include "platform/FileRead.h"

#include <QBuffer>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <atomic>
#include <cmath>
#include <limits>

namespace controls {

namespace names = streamnames;

namespace {

// A full-grid stream may not ask for a grid larger than this, nor for more
// cells than it holds records for.
constexpr int kMaxStreamCols = 1 << 16;
// Bounds the row count a stream header may give.
constexpr int kMaxStreamRows = 1 << 24;
// Bounds cell spans and node levels.
constexpr int kMaxSpan = 1 << 16;
// Upper bound for column widths, row heights and border widths read from a stream. A font size may
// lie anywhere within plus or minus this value.
constexpr int kMaxCellSize = 32767;
// Largest pixel count a stored picture may declare, 16,777,216, checked before its pixels are
// decoded.
constexpr qint64 kMaxPicturePixels = 4096 * 4096;

// --- writing -------------------------------------------------------------------------------------------

std::vector<QByteArrayView> fontStyleMembers(const platform::FontStyle &style)
{
    // Collects the names of the set style bits in the order bold, italic, underline, strike-out.
    // The position in that list is each bit's ordinal in the name table. A plain style gives an
    // empty set.
    std::vector<QByteArrayView> members;
    const bool bits[] = {style.bold, style.italic, style.underline, style.strikeOut};
    for (int i = 0; i < 4; ++i)
        if (bits[i])
            members.push_back(names::nameOf(names::FontStyle, i));
    return members;
}

// Encodes the image in the given format into a byte array held in memory.
QByteArray imageBytes(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A file's bytes after their size, as bitmaps and JPEG pictures are kept.
QByteArray sizedData(const QByteArray &file)
{
    // Writes a 4-byte little-endian length and then the bytes. For example, a 1000-byte file
    // becomes e8 03 00 00 followed by its 1000 bytes.
    QByteArray data(4, '\0');
    qToLittleEndian<std::int32_t>(std::int32_t(file.size()), data.data());
    return data + file;
}

// A bitmap's data: its size, then the BMP file.
QByteArray bitmapData(const QImage &image) { return sizedData(imageBytes(image, "BMP")); }

// What a graphic of this kind needs after its record: a content record.
bool hasContentRecord(TCellType type)
{
    // Exactly these seven kinds are followed by a content record. Every other kind has its graphic
    // record only.
    switch (type) {
    case ctBitmap:
    case ctBitButton:
    case ctIcon:
    case ctRadio:
    case ctImages:
    case ctPicture:
    case ctFilePicture:
        return true;
    default:
        return false;
    }
}

bool graphicRecorded(const TCellGraphic *g)
{
    // A null graphic or an empty one writes no graphic record.
    if (!g || g->FCellType == ctEmpty)
        return false;
    // A kind with a content record is written only once its content is created. So an uncreated
    // bitmap cell writes HasGraphic false and nothing after it. Kinds without content are always
    // written.
    return hasContentRecord(g->FCellType) ? g->FCellCreated : true;
}

void writeProperties(TComponentWriter &w, const TCellProperties &p, bool hasGraphic)
{
    // The property order here matches kNames in readPropsRecord. HasGraphic comes last and tells
    // the reader whether graphic records follow.
    w.beginRecord("TGridCellPropIO");
    w.writeBoolean("CellProperties.IsBaseCell", p.FIsBaseCell);
    w.writeInteger("CellProperties.CellSpanX", p.FCellSpanX);
    w.writeInteger("CellProperties.CellSpanY", p.FCellSpanY);
    w.writeIdent("CellProperties.Alignment", names::nameOf(names::Alignment, p.FAlignment));
    writeColor(w, "CellProperties.BorderColor", p.FBorderColor);
    w.writeInteger("CellProperties.BorderWidth", p.FBorderWidth);
    writeColor(w, "CellProperties.BrushColor", p.BrushColor());
    writeColor(w, "CellProperties.BrushColorTo", p.BrushColorTo());
    w.writeIdent("CellProperties.BrushStyle", names::nameOf(names::BrushStyle, int(p.FBrushStyle)));
    // The object slot as the number it holds; 32 bits, as the stream has.
    w.writeInteger("CellProperties.CellObject", std::int32_t(p.FObject));
    writeColor(w, "CellProperties.FontColor", p.FFontColor);
    // An empty font name is left out. The reader then leaves the cell's own font name as it is.
    if (!p.FFontName.isEmpty())
        w.writeString("CellProperties.FontName", p.FFontName);
    w.writeInteger("CellProperties.FontSize", p.FFontSize);
    w.writeSet("CellProperties.FontStyle", fontStyleMembers(p.FFontStyle));
    w.writeIdent("CellProperties.Editor", names::nameOf(names::EditorType, p.FEditor));
    w.writeIdent("CellProperties.GradientDirection", names::nameOf(names::GradientDirection, p.FGradientDirection));
    w.writeBoolean("CellProperties.ReadOnly", p.FReadOnly);
    w.writeIdent("CellProperties.VAlignment", names::nameOf(names::VAlignment, p.VAlignment()));
    w.writeBoolean("CellProperties.WordWrap", p.WordWrap());
    w.writeInteger("CellProperties.NodeLevel", p.FNodeLevel);
    // A named control is stored as "owner.control", or as "control.Owner" when its parent has no
    // name. The reader checks this identifier and drops it.
    if (const QWidget *control = p.FControl.data(); control && !control->objectName().isEmpty()) {
        const QWidget *owner = control->parentWidget();
        const QString ref = owner && !owner->objectName().isEmpty() ? owner->objectName() + u'.' + control->objectName()
                                                                    : control->objectName() + QStringLiteral(".Owner");
        w.writeIdent("CellProperties.Control", ref.toUtf8());
    }
    w.writeBoolean("HasGraphic", hasGraphic);
    w.endRecord();
}

void writeGraphic(TComponentWriter &w, const TCellGraphic &g)
{
    // A zero CellValue and an empty CellText are left out. The reader's defaults for them are 0
    // and empty, so both come back the same.
    w.beginRecord("TGridGraphicIO");
    w.writeIdent("CellGraphic.CellType", names::nameOf(names::CellType, g.FCellType));
    w.writeIdent("CellGraphic.CellVAlign", names::nameOf(names::CellVAlign, g.FCellVAlign));
    w.writeIdent("CellGraphic.CellHAlign", names::nameOf(names::CellHAlign, g.FCellHAlign));
    w.writeInteger("CellGraphic.CellIndex", g.FCellIndex);
    w.writeBoolean("CellGraphic.CellTransparent", g.FCellTransparent);
    w.writeBoolean("CellGraphic.CellCreated", g.FCellCreated);
    w.writeBoolean("CellGraphic.CellBoolean", g.FCellBoolean);
    w.writeIdent("CellGraphic.CellCheckBoxState", names::nameOf(names::CheckBoxState, g.FCellCheckBoxState));
    w.writeInteger("CellGraphic.CellAngle", g.FCellAngle);
    if (g.FCellValue != 0)
        w.writeExtended("CellGraphic.CellValue", g.FCellValue);
    w.writeInteger("CellGraphic.CellErrFrom", g.FCellErrFrom);
    w.writeInteger("CellGraphic.CellErrLen", g.FCellErrLen);
    if (!g.FCellText.isEmpty())
        w.writeString("CellGraphic.CellText", g.FCellText);
    w.endRecord();
}

void writeContent(TComponentWriter &w, const TCellGraphic &g)
{
    // Each kind begins its own record, and the shared endRecord at the end closes it. The default
    // case returns before endRecord because it began no record.
    switch (g.FCellType) {
    case ctBitmap:
    case ctBitButton: {
        w.beginRecord("TGridBMPIO");
        // CellBitmap is read as the type that goes with the cell type. A missing or null image
        // leaves the record empty, and the reader then keeps a null image.
        const auto *image = static_cast<const QImage *>(g.CellBitmap());
        if (image && !image->isNull())
            w.writeBinary("Bitmap.Data", bitmapData(*image));
        break;
    }
    case ctIcon: {
        w.beginRecord("TGridIconIO");
        const auto *icon = static_cast<const QIcon *>(g.CellIcon());
        if (icon && !icon->isNull())
            w.writeBinary("Icon.Data", imageBytes(iconPicture(*icon), "ICO"));
        break;
    }
    case ctRadio:
    case ctImages: {
        w.beginRecord("TGridSLIO");
        QStringList lines;
        // Radio cells store their strings as they are. Image cells store each integer as decimal
        // text, which the reader parses back.
        if (g.FCellType == ctRadio) {
            if (const auto *list = static_cast<const QStringList *>(g.CellBitmap()))
                lines = *list;
        } else if (const auto *list = static_cast<const TIntList *>(g.CellBitmap())) {
            for (int i = 0; i < list->Count(); ++i)
                lines << QString::number(list->Items(i));
        }
        if (!lines.isEmpty())
            w.writeStringList("Strings.Strings", lines);
        break;
    }
    case ctPicture: {
        w.beginRecord("TGridPicIO");
        const auto *image = static_cast<const QImage *>(g.CellBitmap());
        if (image && !image->isNull()) {
            // A picture read from a JPEG goes back as the JPEG read; an image
            // with transparency keeps it as PNG; others go as bitmaps.
            const QByteArray *jpeg = TJpegCellPicture::keptJpeg(*image);
            const bool png = !jpeg && image->hasAlphaChannel();
            const QByteArray className = jpeg ? "TJPEGImage" : png ? "TPngImage" : "TBitmap";
            // The payload is one byte holding the class name's length, then the name, then that
            // class's data. For example, "TBitmap" gives the byte 7, seven name bytes, then the
            // sized BMP.
            QByteArray data(1, char(className.size()));
            data += className;
            data += jpeg ? sizedData(*jpeg) : png ? imageBytes(*image, "PNG") : bitmapData(*image);
            w.writeBinary("Picture.Data", data);
        }
        break;
    }
    case ctFilePicture: {
        w.beginRecord("TGridFilePicIO");
        const auto *file = static_cast<const TFilePicture *>(g.CellBitmap());
        if (file && !file->Filename().isEmpty())
            w.writeString("Picture.Filename", file->Filename());
        break;
    }
    default:
        return;
    }
    w.endRecord();
}

// --- reading -------------------------------------------------------------------------------------------

struct THeaderRecord {
    // Header values as read. Fields the header leaves out keep these defaults.
    int colCount = 0;
    int rowCount = 0;
    // Comma-separated sizes, one per column or row of the saved rectangle, parsed by sizeList only
    // for a full grid.
    QString colWidths;
    QString rowHeights;
    bool fullGrid = false;
};

// The properties a cell record carried; what it left out stays the cell's.
struct TPropsPatch {
    // Every field is empty unless its property was present, so applyPatch overwrites only what the
    // record carried.
    std::optional<bool> isBaseCell;
    std::optional<int> spanX, spanY;
    std::optional<TAlignment> alignment;
    std::optional<platform::TColor> borderColor;
    std::optional<int> borderWidth;
    std::optional<platform::TColor> brushColor, brushColorTo;
    std::optional<platform::TBrushStyle> brushStyle;
    std::optional<std::intptr_t> object;
    std::optional<platform::TColor> fontColor;
    std::optional<QString> fontName;
    std::optional<int> fontSize;
    std::optional<platform::FontStyle> fontStyle;
    std::optional<TEditorType> editor;
    std::optional<TCellGradientDirection> gradient;
    std::optional<bool> readOnly;
    std::optional<TVAlignment> valignment;
    std::optional<bool> wordWrap;
    std::optional<int> nodeLevel;
};

struct TGraphicRecord {
    // Defaults are used for fields the record omits. They match what writeGraphic leaves out,
    // namely a zero value and empty text.
    TCellType type = ctNone;
    TCellVAlign valign = vaTop;
    TCellHAlign halign = haLeft;
    int index = 0;
    bool transparent = false;
    bool created = false;
    bool boolean = false;
    TCheckBoxState checkState = cbUnchecked;
    int angle = 0;
    double value = 0;
    int errFrom = 0;
    int errLen = 0;
    QString text;
    // The content record's payload; a picture read from a JPEG has its bytes.
    QImage image;
    QByteArray jpeg;
    QStringList lines;
    // A file picture's name, its size read from the file as the record is.
    TFilePicture filePicture;
};

struct TLoadedCell {
    // Col and Row default to 0 and Cell to empty text when the record leaves them out.
    int col = 0;
    int row = 0;
    QString text;
    // Null when HasProp was false.
    std::unique_ptr<TPropsPatch> props;
    // Null when HasGraphic was false.
    std::unique_ptr<TGraphicRecord> graphic;
};

int intValue(QByteArrayView name, const TStreamValue &v, int min = std::numeric_limits<int>::min(),
             int max = std::numeric_limits<int>::max())
{
    // Range checking is left to integerValue. By default any int is accepted.
    return int(integerValue(name, v, min, max));
}

template <class Enum>
Enum enumValue(QByteArrayView name, const TStreamValue &v, names::NameTable table)
{
    // A value that is not an identifier is passed to identValue for its type check.
    if (v.type != vaIdent)
        identValue(name, v);
    const auto ordinal = names::ordinalOf(table, v.ident);
    // An identifier missing from the name table raises EReadError.
    if (!ordinal)
        throw EReadError(QStringLiteral("Invalid property value for %1").arg(QString::fromUtf8(name)));
    return Enum(*ordinal);
}

platform::TColor colorValue(QByteArrayView name, const TStreamValue &v)
{
    // A colour may come as a colour name or as a number.
    if (v.type == vaIdent) {
        if (const auto color = platform::identToColor(v.ident))
            return *color;
        throw EReadError(QStringLiteral("Invalid property value for %1").arg(QString::fromUtf8(name)));
    }
    // Numbers from the int32 minimum up to the uint32 maximum are accepted and cast to 32 bits.
    // For example, -1 becomes 0xFFFFFFFF.
    return platform::TColor(std::uint32_t(
        integerValue(name, v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max())));
}

platform::FontStyle fontStyleValue(QByteArrayView name, const TStreamValue &v)
{
    // Only a set value is accepted. Each member must be a known style name, and a repeated member
    // just sets its bit again.
    if (v.type != vaSet)
        throw EReadError(QStringLiteral("Invalid property value for %1").arg(QString::fromUtf8(name)));
    platform::FontStyle style;
    bool *bits[] = {&style.bold, &style.italic, &style.underline, &style.strikeOut};
    for (const QString &member : v.names) {
        const auto ordinal = names::ordinalOf(names::FontStyle, member);
        if (!ordinal)
            throw EReadError(QStringLiteral("Invalid property value for %1").arg(QString::fromUtf8(name)));
        *bits[*ordinal] = true;
    }
    return style;
}

THeaderRecord readHeader(TComponentReader &reader)
{
    THeaderRecord h;
    reader.beginRecord();
    QByteArrayView name;
    TStreamValue v;
    // The header properties may come in any order. Any name not listed is passed to
    // unknownProperty.
    while (reader.nextProperty(name, v)) {
        if (name == "ColCount")
            h.colCount = intValue(name, v, 0, kMaxStreamCols);
        else if (name == "RowCount")
            h.rowCount = intValue(name, v, 0, kMaxStreamRows);
        else if (name == "ColWidths")
            h.colWidths = stringValue(name, v);
        else if (name == "RowHeights")
            h.rowHeights = stringValue(name, v);
        else if (name == "FullGrid")
            h.fullGrid = booleanValue(name, v);
        else if (name == "ID")
            intValue(name, v);
        else
            unknownProperty(name);
    }
    return h;
}

void readPropsRecord(TComponentReader &reader, TPropsPatch &p, bool &hasGraphic)
{
    reader.beginRecord();
    // Written in this order; the names carry the nested object's path.
    static constexpr QByteArrayView kNames[] = {"CellProperties.IsBaseCell",  "CellProperties.CellSpanX",
                                                "CellProperties.CellSpanY",   "CellProperties.Alignment",
                                                "CellProperties.BorderColor", "CellProperties.BorderWidth",
                                                "CellProperties.BrushColor",  "CellProperties.BrushColorTo",
                                                "CellProperties.BrushStyle",  "CellProperties.CellObject",
                                                "CellProperties.FontColor",   "CellProperties.FontName",
                                                "CellProperties.FontSize",    "CellProperties.FontStyle",
                                                "CellProperties.Editor",      "CellProperties.GradientDirection",
                                                "CellProperties.ReadOnly",    "CellProperties.VAlignment",
                                                "CellProperties.WordWrap",    "CellProperties.NodeLevel",
                                                "CellProperties.Control",     "HasGraphic"};
    TPropertyNames names(kNames);
    QByteArrayView name;
    TStreamValue v;
    // names.find gives a name's index in kNames, so properties are matched by name and may come in
    // any order. HasGraphic stays false if it is absent.
    while (reader.nextProperty(name, v)) {
        switch (names.find(name)) {
        case 0:
            p.isBaseCell = booleanValue(name, v);
            break;
        case 1:
            // -1 is allowed as a span. The loader starts a merge only when a span is 0 or more.
            p.spanX = intValue(name, v, -1, kMaxSpan);
            break;
        case 2:
            p.spanY = intValue(name, v, -1, kMaxSpan);
            break;
        case 3:
            p.alignment = enumValue<TAlignment>(name, v, names::Alignment);
            break;
        case 4:
            p.borderColor = colorValue(name, v);
            break;
        case 5:
            p.borderWidth = intValue(name, v, 0, kMaxCellSize);
            break;
        case 6:
            p.brushColor = colorValue(name, v);
            break;
        case 7:
            p.brushColorTo = colorValue(name, v);
            break;
        case 8:
            p.brushStyle = enumValue<platform::TBrushStyle>(name, v, names::BrushStyle);
            break;
        case 9:
            // Read in 32-bit range, the width the writer stores.
            p.object = intValue(name, v);
            break;
        case 10:
            p.fontColor = colorValue(name, v);
            break;
        case 11:
            p.fontName = stringValue(name, v);
            break;
        case 12:
            p.fontSize = intValue(name, v, -kMaxCellSize, kMaxCellSize);
            break;
        case 13:
            p.fontStyle = fontStyleValue(name, v);
            break;
        case 14:
            p.editor = enumValue<TEditorType>(name, v, names::EditorType);
            break;
        case 15:
            p.gradient = enumValue<TCellGradientDirection>(name, v, names::GradientDirection);
            break;
        case 16:
            p.readOnly = booleanValue(name, v);
            break;
        case 17:
            p.valignment = enumValue<TVAlignment>(name, v, names::VAlignment);
            break;
        case 18:
            p.wordWrap = booleanValue(name, v);
            break;
        case 19:
            p.nodeLevel = intValue(name, v, 0, kMaxSpan);
            break;
        case 20:
            identValue(name, v);
            break; // a control of another window: nothing to bind to here
        case 21:
            hasGraphic = booleanValue(name, v);
            break;
        default:
            unknownProperty(name);
        }
    }
}

// Every name must start with "CellGraphic.". Matching uses the rest of the name, while error
// messages show the full name.
void readGraphicRecord(TComponentReader &reader, TGraphicRecord &g)
{
    reader.beginRecord();
    static constexpr QByteArrayView prefix("CellGraphic.");
    QByteArrayView full;
    TStreamValue v;
    while (reader.nextProperty(full, v)) {
        if (!full.startsWith(prefix))
            unknownProperty(full);
        const QByteArrayView name = full.sliced(prefix.size());
        if (name == "CellType")
            g.type = enumValue<TCellType>(full, v, names::CellType);
        else if (name == "CellVAlign")
            g.valign = enumValue<TCellVAlign>(full, v, names::CellVAlign);
        else if (name == "CellHAlign")
            g.halign = enumValue<TCellHAlign>(full, v, names::CellHAlign);
        else if (name == "CellIndex")
            g.index = intValue(full, v);
        else if (name == "CellTransparent")
            g.transparent = booleanValue(full, v);
        else if (name == "CellCreated")
            g.created = booleanValue(full, v);
        else if (name == "CellBoolean")
            g.boolean = booleanValue(full, v);
        else if (name == "CellCheckBoxState")
            g.checkState = enumValue<TCheckBoxState>(full, v, names::CheckBoxState);
        else if (name == "CellAngle")
            g.angle = intValue(full, v);
        else if (name == "CellValue") {
            // CellValue may be an extended value or an integer, and an integer is turned into a
            // double.
            if (v.type != vaExtended && !v.isInteger())
                throw EReadError(QStringLiteral("Invalid property value for %1").arg(QString::fromUtf8(full)));
            g.value = v.type == vaExtended ? v.real : double(v.integer);
        } else if (name == "CellErrFrom")
            g.errFrom = intValue(full, v);
        else if (name == "CellErrLen")
            g.errLen = intValue(full, v);
        else if (name == "CellText")
            g.text = stringValue(full, v);
        else
            unknownProperty(full);
    }
}

QImage decodeImage(QByteArrayView bytes, const char *format)
{
    // The view is copied so that QBuffer has a byte array of its own to read.
    QByteArray data = bytes.toByteArray();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // A header may claim any size: a cell picture larger than this is a lie
    // to be refused before its pixels are allocated.
    const QSize size = reader.size();
    // The size comes from the image header before any decoding. A header that gives no size, or
    // one above the pixel cap, is refused; for example, 5000 by 4000 is 20,000,000 pixels.
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPicturePixels)
        throw EReadError(QStringLiteral("Invalid picture data"));
    QImage image;
    if (!reader.read(&image))
        throw EReadError(QStringLiteral("Invalid picture data"));
    return image;
}

// A bitmap's data: a size within the bytes, then that many bytes of BMP.
QImage decodeBitmapData(QByteArrayView data)
{
    // The data must hold the 4-byte length, and the length must fit within what follows. For
    // example, 104 bytes may claim up to 100. Bytes after the length are ignored.
    if (data.size() < 4)
        throw EReadError(QStringLiteral("Invalid picture data"));
    const std::int32_t size = qFromLittleEndian<std::int32_t>(data.data());
    if (size < 0 || size > data.size() - 4)
        throw EReadError(QStringLiteral("Invalid picture data"));
    return decodeImage(data.sliced(4, size), "BMP");
}

// A picture's data: the class name of its graphic, then that graphic's data;
// a JPEG's bytes are kept in jpeg.
QImage decodePictureData(QByteArrayView data, QByteArray &jpeg)
{
    // The first byte is the class name's length and must fit in the bytes after it. For example, 5
    // bytes starting with 7 are refused.
    if (data.isEmpty() || std::uint8_t(data[0]) > data.size() - 1)
        throw EReadError(QStringLiteral("Invalid picture data"));
    const qsizetype n = std::uint8_t(data[0]);
    const QByteArrayView className = data.sliced(1, n);
    const QByteArrayView rest = data.sliced(1 + n);
    // TBitmap, TIcon, TPngImage, TPNGObject and TJPEGImage are read. Any other class name raises.
    if (className == "TBitmap")
        return decodeBitmapData(rest);
    if (className == "TIcon")
        return decodeImage(rest, "ICO");
    if (className == "TPngImage" || className == "TPNGObject")
        return decodeImage(rest, "PNG");
    if (className == "TJPEGImage") {
        if (rest.size() < 4)
            throw EReadError(QStringLiteral("Invalid picture data"));
        const std::int32_t size = qFromLittleEndian<std::int32_t>(rest.data());
        if (size < 0 || size > rest.size() - 4)
            throw EReadError(QStringLiteral("Invalid picture data"));
        QImage image = decodeImage(rest.sliced(4, size), "JPEG");
        // The JPEG bytes are kept so that restoreGraphic can hand them to a TJpegCellPicture.
        jpeg = rest.sliced(4, size).toByteArray();
        return image;
    }
    throw EReadError(QStringLiteral("Invalid picture data"));
}

void readContentRecord(TComponentReader &reader, TGraphicRecord &g)
{
    reader.beginRecord();
    QByteArrayView name;
    TStreamValue v;
    // A property is taken only when its name and value type match the graphic's kind. Any other
    // name or type goes to unknownProperty.
    while (reader.nextProperty(name, v)) {
        const bool bitmap = g.type == ctBitmap || g.type == ctBitButton;
        const bool lines = g.type == ctRadio || g.type == ctImages;
        if (bitmap && name == "Bitmap.Data" && v.type == vaBinary) {
            g.image = decodeBitmapData(v.binary);
        } else if (g.type == ctIcon && name == "Icon.Data" && v.type == vaBinary) {
            g.image = decodeImage(v.binary, "ICO");
        } else if (lines && name == "Strings.Strings" && v.type == vaList) {
            g.lines = v.names;
            // Each image index must parse as an integer after trimming. The check runs here,
            // before any cell changes, because restoreGraphic converts the lines without checking.
            if (g.type == ctImages)
                for (const QString &line : g.lines)
                    if (bool ok = false; line.trimmed().toInt(&ok), !ok)
                        throw EReadError(QStringLiteral("Invalid property value for Strings.Strings"));
        } else if (g.type == ctPicture && name == "Picture.Data" && v.type == vaBinary) {
            g.image = decodePictureData(v.binary, g.jpeg);
        } else if (g.type == ctFilePicture && name == "Picture.Filename") {
            // The picture learns its size from its file here, before any
            // cell changes: a file that does not read fails the load. Only a
            // plain file is opened: a pipe or a device named by the stream
            // would hold the load up for ever.
            if (const QString file = stringValue(name, v); !file.isEmpty()) {
                if (!QFileInfo(file).isFile())
                    throw platform::Error(QStringLiteral("Cannot open file ") + file);
                g.filePicture.setFilename(file);
            }
        } else {
            unknownProperty(name);
        }
    }
}

TLoadedCell readCell(TComponentReader &reader)
{
    // A cell may span up to four records in the writer's order: the cell, its properties, its
    // graphic and the graphic's content. Each record is read only if the one before it announces
    // it.
    TLoadedCell cell;
    bool hasProp = false;
    reader.beginRecord();
    static constexpr QByteArrayView kNames[] = {"Col", "Row", "Cell", "HasProp"};
    TPropertyNames names(kNames);
    QByteArrayView name;
    TStreamValue v;
    while (reader.nextProperty(name, v)) {
        switch (names.find(name)) {
        // Above 65,535 an index is stored whole, not cut to 16 bits.
        case 0:
            // Col and Row must not be negative.
            cell.col = intValue(name, v, 0);
            break;
        case 1:
            cell.row = intValue(name, v, 0);
            break;
        case 2:
            // The value is moved, so its string is not copied.
            cell.text = stringValue(name, std::move(v));
            break;
        case 3:
            hasProp = booleanValue(name, v);
            break;
        default:
            unknownProperty(name);
        }
    }
    if (!hasProp)
        return cell;
    cell.props = std::make_unique<TPropsPatch>();
    bool hasGraphic = false;
    readPropsRecord(reader, *cell.props, hasGraphic);
    if (!hasGraphic)
        return cell;
    cell.graphic = std::make_unique<TGraphicRecord>();
    readGraphicRecord(reader, *cell.graphic);
    // The content record is read only for kinds that have one, just as writeContent writes one.
    if (hasContentRecord(cell.graphic->type))
        readContentRecord(reader, *cell.graphic);
    return cell;
}

// "12,20,7" as numbers; raises for any that is none or out of range.
std::vector<int> sizeList(const QString &text, const char *what)
{
    std::vector<int> sizes;
    // Empty text gives no sizes. Each part is trimmed and must be a whole number from 0 to 32767,
    // so "12,,7" is refused at its empty middle part.
    if (text.isEmpty())
        return sizes;
    for (const QStringView part : QStringView(text).split(u',')) {
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        if (!ok || size < 0 || size > kMaxCellSize)
            throw EReadError(QStringLiteral("Invalid property value for %1").arg(QLatin1StringView(what)));
        sizes.push_back(size);
    }
    return sizes;
}

void applyPatch(TCellProperties &p, const TPropsPatch &patch)
{
    // Only a field the record carried overwrites the cell's value. An absent field leaves the
    // current value in place.
    const auto set = [](auto &field, const auto &value) {
        if (value)
            field = *value;
    };
    // The merge state is not copied: areas are merged through the grid
    // once every cell is in place (LoadAtPointFromBinStream).
    set(p.FAlignment, patch.alignment);
    set(p.FBorderColor, patch.borderColor);
    set(p.FBorderWidth, patch.borderWidth);
    set(p.FBrushStyle, patch.brushStyle);
    set(p.FObject, patch.object);
    set(p.FFontColor, patch.fontColor);
    set(p.FFontName, patch.fontName);
    set(p.FFontSize, patch.fontSize);
    set(p.FFontStyle, patch.fontStyle);
    set(p.FEditor, patch.editor);
    set(p.FGradientDirection, patch.gradient);
    set(p.FReadOnly, patch.readOnly);
    set(p.FNodeLevel, patch.nodeLevel);
    // The look the cell shows goes through the setters, which repaint it.
    if (patch.brushColor)
        p.setBrushColor(*patch.brushColor);
    if (patch.brushColorTo)
        p.setBrushColorTo(*patch.brushColorTo);
    if (patch.valignment)
        p.setVAlignment(*patch.valignment);
    if (patch.wordWrap)
        p.setWordWrap(*patch.wordWrap);
}

// A cell graphic as its record gives it: its picture, list or file, then
// its fields.
void restoreGraphic(TExStringGrid &grid, TCellGraphic &g, TGraphicRecord &rec, int col, int row)
{
    // Each payload is moved out of the record, which leaves the record spent after this call.
    switch (rec.type) {
    case ctPicture:
        // A picture that came from a JPEG keeps its original bytes with the image. Any other
        // picture falls through to a plain QImage.
        if (!rec.jpeg.isEmpty()) {
            g.setCellBitmap(g.adopt(std::make_unique<TJpegCellPicture>(std::move(rec.image), std::move(rec.jpeg))));
            break;
        }
        [[fallthrough]];
    case ctBitmap:
    case ctBitButton:
        g.setCellBitmap(g.adopt(std::make_unique<QImage>(std::move(rec.image))));
        break;
    case ctIcon:
        g.setCellIcon(g.adopt(std::make_unique<QIcon>(QPixmap::fromImage(rec.image))));
        break;
    case ctRadio:
        g.setCellBitmap(g.adopt(std::make_unique<QStringList>(std::move(rec.lines))));
        break;
    case ctImages: {
        // The image list is created with a callback that reports later changes to the grid for
        // this cell. The indexes were already checked as integers while reading.
        TIntList *list = g.SetMultiImage(col, row, 0, rec.halign, rec.valign, [&grid](TIntList *List, int c, int r) {
            grid.CellImageListChanged(List, c, r);
        });
        for (const QString &line : rec.lines)
            list->Add(line.trimmed().toInt());
        break;
    }
    case ctFilePicture: {
        auto file = std::make_unique<TFilePicture>();
        file->Assign(rec.filePicture);
        g.setCellBitmap(g.adopt(std::move(file)));
        break;
    }
    default:
        break;
    }
    // The record's fields are copied onto the graphic in full, including kinds that had no payload
    // above.
    g.FCellType = rec.type;
    g.FCellVAlign = rec.valign;
    g.FCellHAlign = rec.halign;
    g.FCellIndex = rec.index;
    g.FCellTransparent = rec.transparent;
    g.FCellCreated = rec.created;
    g.FCellBoolean = rec.boolean;
    g.FCellCheckBoxState = rec.checkState;
    g.FCellAngle = rec.angle;
    g.FCellValue = rec.value;
    g.FCellErrFrom = rec.errFrom;
    g.FCellErrLen = rec.errLen;
    g.FCellText = rec.text;
}

} // namespace

int TExStringGrid::GridID() const
{
    // IDs come from one counter shared by all grids. The first grid asks for one and gets 1, and
    // each later grid gets the next number. A grid keeps its ID once it has one.
    static std::atomic<int> next{0};
    if (m_gridId == 0)
        m_gridId = ++next;
    return m_gridId;
}

QByteArray TExStringGrid::SaveToBinStream()
{
    // Saves the rectangle set by the save start and end columns and rows.
    return SaveRectToBinStream(platform::Rect(SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()));
}

QByteArray TExStringGrid::SaveRectToBinStream(const platform::TRect &Rect)
{
    QByteArray out;
    TComponentWriter w(out);
    // Rect is inclusive, so Left 2 and Right 5 give 4 columns.
    const int cols = Rect.Right - Rect.Left + 1;
    const int rows = Rect.Bottom - Rect.Top + 1;
    // The stream counts as a full grid when the rectangle covers the whole grid, without its fixed
    // rows and columns unless SaveFixedCells is set. For example, a 10×6 grid with one fixed row
    // and column, saved without fixed cells, is full at 9×5.
    const bool fullGrid = SaveFixedCells() ? rows == RowCount() && cols == ColCount()
                                           : rows == RowCount() - FixedRows() && cols == ColCount() - FixedCols();
    QStringList widths, heights;
    for (int c = Rect.Left; c <= Rect.Right; ++c)
        widths << QString::number(AllColWidths(c));
    for (int r = Rect.Top; r <= Rect.Bottom; ++r)
        heights << QString::number(RowHeights(r));
    // The header record comes first, and cell records follow it row by row.
    w.beginRecord("TGridPropIO");
    w.writeInteger("ColCount", cols);
    w.writeInteger("RowCount", rows);
    w.writeString("ColWidths", widths.join(u','));
    w.writeString("RowHeights", heights.join(u','));
    w.writeBoolean("FullGrid", fullGrid);
    w.writeInteger("ID", GridID());
    w.endRecord();

    ExportNotification(esExportStart, Rect.Top);
    int last = -1;
    for (int r = Rect.Top; r <= Rect.Bottom; ++r) {
        ExportNotification(esExportNextRow, r);
        for (int c = Rect.Left; c <= Rect.Right; ++c) {
            // The properties are looked up before the cell record is written, because that
            // record's HasProp tells whether a properties record follows.
            const TCellProperties *props = propsOf(TRealCol(c), TDisplRow(r));
            w.beginRecord("TGridCellIO");
            w.writeInteger("Col", c);
            w.writeInteger("Row", r);
            if (const QString text = Cells(c, r); !text.isEmpty())
                w.writeString("Cell", text);
            w.writeBoolean("HasProp", props != nullptr);
            w.endRecord();
            if (!props)
                continue;
            const TCellGraphic *g = graphicOf(TRealCol(c), TDisplRow(r));
            const bool hasGraphic = graphicRecorded(g);
            writeProperties(w, *props, hasGraphic);
            if (!hasGraphic)
                continue;
            writeGraphic(w, *g);
            writeContent(w, *g);
        }
        // Progress is reported after each row. last holds the previous percentage for
        // fireFileProgress.
        fireFileProgress(percentOfSteps(r - Rect.Top, Rect.Bottom - Rect.Top), last);
    }
    ExportNotification(esExportDone, -1);
    return out;
}

void TExStringGrid::LoadFromBinStream(QByteArrayView Stream)
{
    // Loads at the top-left cell. The node graphics in column 0 of the normal rows are then
    // counted again, and column 0 is repainted if any are found.
    LoadAtPointFromBinStream(QPoint(0, 0), Stream);
    int nodes = 0;
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (const TCellGraphic *g = graphicOf(TRealCol(0), TDisplRow(r)); g && g->FCellType == ctNode)
            ++nodes;
    sortFilter().numNodes = nodes;
    if (nodes > 0)
        InvalidateCol(0);
}

void TExStringGrid::LoadAtPointFromBinStream(QPoint Point, QByteArrayView Stream)
{
    // Everything is read and checked first: a fault raises before the
    // grid has changed.
    TComponentReader reader(Stream);
    const THeaderRecord header = readHeader(reader);
    std::vector<TLoadedCell> cells;
    // A full grid's header tells how many records follow; a cell record
    // takes at least 40 bytes, which caps what a header may claim.
    const std::int64_t claimed = header.fullGrid ? std::int64_t(header.colCount) * header.rowCount : 0;
    // Reserves space for no more records than the stream could hold. For example, a 4000-byte
    // stream whose header claims 1000×1000 reserves room for 100.
    cells.reserve(std::size_t(std::min<std::int64_t>(claimed > 0 ? claimed : Stream.size(), Stream.size() / 40)));
    // Records are read until fewer than two bytes remain.
    while (reader.remaining() >= 2)
        cells.push_back(readCell(reader));
    std::vector<int> widths, heights;
    int cols = ColCount();
    int rows = RowCount();
    if (header.fullGrid) {
        // Counts that ask for more cells than the stream holds are a lie.
        if (std::int64_t(header.colCount) * header.rowCount > std::int64_t(cells.size()))
            throw EReadError(QStringLiteral("Invalid stream format"));
        widths = sizeList(header.colWidths, "ColWidths");
        heights = sizeList(header.rowHeights, "RowHeights");
        // A stream saved without its fixed cells keeps their places: the
        // grid grows by at most its fixed rows and columns to hold them.
        cols = header.colCount;
        rows = header.rowCount;
        const int maxCols = header.colCount + FixedCols();
        const int maxRows = header.rowCount + FixedRows();
        for (const TLoadedCell &cell : cells) {
            if (cell.col < maxCols)
                cols = std::max(cols, cell.col + 1);
            if (cell.row < maxRows)
                rows = std::max(rows, cell.row + 1);
        }
    }

    if (header.fullGrid) {
        // Only a full grid clears the target and resizes it. Widths and heights are set for as
        // many entries as both the grid and the size list have. A partial stream keeps the grid's
        // size and contents.
        Clear();
        setRowCount(rows);
        setColCount(cols);
        for (int i = 0; i < ColCount() && std::size_t(i) < widths.size(); ++i)
            setColWidths(i, widths[std::size_t(i)]);
        for (int i = 0; i < RowCount() && std::size_t(i) < heights.size(); ++i)
            setRowHeights(i, heights[std::size_t(i)]);
    }
    // A full grid uses stored positions plus Point. A partial stream is placed with its first
    // record at Point. For example, with a first record at (3,4) and Point (1,1), a cell stored at
    // (5,6) lands at (3,3).
    const QPoint origin = header.fullGrid || cells.empty() ? QPoint(0, 0) : QPoint(cells[0].col, cells[0].row);
    int last = -1;
    int lastRow = -1;
    std::vector<std::pair<QPoint, QSize>> merges;
    // The count of cells left out is kept in the exchange state for the caller. It is reset to 0
    // for each load.
    int &leftOut = exchange().pasteLeftOut;
    leftOut = 0;
    for (TLoadedCell &cell : cells) {
        const std::int64_t tc = std::int64_t(cell.col) + Point.x() - origin.x();
        const std::int64_t tr = std::int64_t(cell.row) + Point.y() - origin.y();
        // Cells that fall outside the grid are left out, not written to
        // whatever lies there.
        if (tc < 0 || tr < 0 || tc >= TotalColCount() || tr >= RowCount()) {
            ++leftOut;
            continue;
        }
        const int col = int(tc);
        const int row = int(tr);
        setCells(col, row, cell.text);
        // Progress is reported once each time the target row changes.
        if (row != lastRow) {
            lastRow = row;
            fireFileProgress(percentOfSteps(row, RowCount()), last);
        }
        if (!cell.props)
            continue;
        TCellProperties &props = GetCellProperties(col, row);
        applyPatch(props, *cell.props);
        props.placedAt(col, row);
        const TPropsPatch &patch = *cell.props;
        // A merge is recorded when the cell is a base cell, or does not say, and either span is 0
        // or more. The merge size is the span plus one, so spanX 2 with no spanY gives 3×1.
        if (patch.isBaseCell.value_or(true) && (patch.spanX.value_or(-1) >= 0 || patch.spanY.value_or(-1) >= 0))
            merges.emplace_back(QPoint(col, row), QSize(std::max(0, patch.spanX.value_or(0)) + 1,
                                                        std::max(0, patch.spanY.value_or(0)) + 1));
        if (!cell.graphic)
            continue;
        // If no graphic can be attached, the graphic record is dropped.
        if (TCellGraphic *g = AttachNewCellGraphic(col, row))
            restoreGraphic(*this, *g, *cell.graphic, col, row);
    }
    // Merges run once every cell holds its text and properties.
    for (const auto &[base, span] : merges)
        MergeCells(base.x(), base.y(), span.width(), span.height());
}

void TExStringGrid::SaveToBinFile(const QString &FileName)
{
    // Written atomically. If the write fails, an exception naming the file is raised.
    if (!platform::writeFileAtomically(FileName, SaveToBinStream()))
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + FileName);
}

void TExStringGrid::LoadFromBinFile(const QString &FileName)
{
    const platform::FileRead read = platform::readWholeFile(FileName);
    // If the file cannot be read, an error naming it is raised before the grid is touched.
    if (!read.ok())
        throw platform::Error(QStringLiteral("Cannot open file ") + FileName);
    LoadFromBinStream(read.bytes);
}

} // namespace controls
