// Lays out, draws and hit-tests arbitrary mini-HTML with arbitrary switches
// in a rectangle of arbitrary size: cell texts, hints and captions come from
// files, the clipboard and the user, so the renderer must end, stay in
// bounds and hand the canvas back with its font, pen and brush as they were.
#include "controls/base/html/DrawHtmlText.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

using namespace platform;
using namespace controls;

// Built once in LLVMFuzzerInitialize and shared by every input: one red 16x16 image in the list
// and one 12x9 blue PNG picture named "pic", so image and picture tags in the text can resolve.
struct Fixture {
    TImageList images{16, 16};
    TPictureContainer container;
    Fixture()
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        images.Add(pixmap);
        QImage picture(12, 9, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        buffer.close();
        TPictureItem &item = container.Items().Add();
        item.Name = QStringLiteral("pic");
        // Reopening after close puts the read position back at the start of the PNG bytes just
        // written.
        buffer.open(QIODevice::ReadOnly);
        item.Picture().LoadFromStream(&buffer);
    }
};

// Set once at start-up and never deleted; every input draws with the same images and pictures.
Fixture *fixture = nullptr;

// Reads two bytes in host byte order via memcpy, which works at any alignment; callers read at
// offsets 4, 6 and 8, all inside the 12 checked bytes.
std::int16_t int16At(const std::uint8_t *data, int at)
{
    std::int16_t value = 0;
    std::memcpy(&value, data + at, 2);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    fixture = new Fixture;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first twelve bytes are settings: switches, colour, BiDi and scale bits, two anchor
    // indices, three 16-bit rectangle values, then the hit point.
    if (size < 12)
        return 0;
    const std::uint8_t switches = data[0];
    THtmlDrawParams params;
    params.HitTestOnly = switches & 0x01;
    params.MeasureOnly = switches & 0x02;
    params.WordWrap = switches & 0x04;
    params.ScaleImages = switches & 0x08;
    params.KeepColors = switches & 0x10;
    params.HoverOnly = switches & 0x20;
    params.MouseDown = switches & 0x40;
    params.BlinkVisible = switches & 0x80;
    params.HoverBackColor = data[1] & 1 ? clLime : clNone;
    params.HoverTextColor = data[1] & 2 ? clPurple : clNone;
    params.BiDiMode = TBiDiMode(data[1] >> 2 & 3);
    // The int8 cast lets anchor indices be negative: 0xFF gives -1.
    params.FocusAnchorIndex = std::int8_t(data[2]);
    params.HoverAnchorIndex = std::int8_t(data[3]);
    params.ImageScale = data[1] >> 4;
    params.Images = &fixture->images;
    params.PictureContainer = &fixture->container;
    THTMLPictureCache cache;
    params.PictureCache = &cache;
    params.ControlID = QStringLiteral("c");
    // The % keeps the sign of the int16, so values may be negative: -500 % 400 gives -100; the top
    // is fixed at 3.
    const TRect rect = Bounds(int16At(data, 4) % 64, 3, int16At(data, 6) % 400, int16At(data, 8) % 400);
    params.HitX = data[10] % 80;
    params.HitY = data[11] % 80;
    // The remaining bytes are read as UTF-16 in host order; an odd trailing byte is dropped by the
    // division.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data + 12), qsizetype((size - 12) / 2));

    QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    canvas.Font().setName(QStringLiteral("Verdana"));
    canvas.Font().setSize(8);
    canvas.Font().setStyle({.italic = true});
    canvas.Pen().setColor(clAqua);
    canvas.Pen().setWidth(2);
    canvas.Brush().setColor(clYellow);
    TFont font;
    // A copy of the font as set, so that after drawing its look can be compared.
    font.Assign(canvas.Font());

    THtmlDrawResult result;
    const bool hit = DrawHtmlText(canvas, text, rect, params, result);
    // The canvas must come back with exactly the font, pen and brush set above.
    if (!canvas.Font().sameLook(font) || canvas.Pen().Color() != clAqua || canvas.Pen().Width() != 2
        || canvas.Brush().Color() != clYellow || canvas.Brush().Style() != TBrushStyle::bsSolid)
        __builtin_trap();
    if (result.TotalHeight <= 0 || result.MaxLineWidth < 0 || (hit && params.MeasureOnly)
        || result.AnchorCount > text.size())
        __builtin_trap();
    return 0;
}
