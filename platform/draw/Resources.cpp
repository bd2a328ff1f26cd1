/*
 * Loads the layer's own bitmaps and cursors from its Qt resource file by trimmed, upper-cased
 * name, and registers that resource file on the first load. Bitmaps are converted to premultiplied
 * ARGB. When colours are Mapped, their opaque white, silver, grey and black pixels are replaced by
 * the colours resourceMapping gives at the time of the call. Cursors take their hot spot from a
 * fixed table, or the top-left corner for names not in it.
 */
#include "platform/draw/Resources.h"

#include <QFile>
#include <QHash>
#include <QPixmap>

static void initDrawResources()
{
    // Resources of a static library register only when asked for.
    Q_INIT_RESOURCE(draw_resources);
}

namespace platform {
namespace {

void ensureRegistered()
{
    // A function-local static runs its initializer once, on the first call, even when threads race
    // to it; the comma operator calls the registration and yields true.
    static const bool once = (initDrawResources(), true);
    (void)once;
}

QRgb qRgbOf(TColor color) { return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)); }

QImage mapColors(QImage image)
{
    // Read on each call, so a picture is mapped with the colours current at that moment.
    const TResourceMapping to = resourceMapping();
    const QHash<QRgb, QRgb> map = {{qRgb(255, 255, 255), qRgbOf(to.white)},
                                   {qRgb(192, 192, 192), qRgbOf(to.silver)},
                                   {qRgb(128, 128, 128), qRgbOf(to.grey)},
                                   {qRgb(0, 0, 0), qRgbOf(to.black)}};
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const auto found = map.constFind(line[x] | 0xFF000000u);
            // The key is looked up with full alpha, but only fully opaque pixels are replaced, so
            // translucent pixels keep their stored colour.
            if (found != map.constEnd() && qAlpha(line[x]) == 255)
                line[x] = found.value();
        }
    }
    return image;
}

// Hot spots of the cursors, in their 32 by 32 pictures.
QPoint hotSpotOf(const QString &name)
{
    static const QHash<QString, QPoint> spots = {
        {QStringLiteral("FENLO_POINTER"), {15, 15}}, {QStringLiteral("LT_HEADERSPLIT"), {15, 15}},
        {QStringLiteral("LT_VERTSPLIT"), {15, 15}},  {QStringLiteral("LT_MOVEALL"), {15, 15}},
        {QStringLiteral("LT_MOVEEW"), {15, 15}},     {QStringLiteral("LT_MOVENS"), {15, 15}},
        {QStringLiteral("LT_MOVEN"), {15, 15}},      {QStringLiteral("LT_MOVES"), {15, 15}},
        {QStringLiteral("LT_MOVEE"), {15, 15}},      {QStringLiteral("LT_MOVEW"), {15, 15}},
        {QStringLiteral("LT_MOVENE"), {15, 15}},     {QStringLiteral("LT_MOVENW"), {15, 15}},
        {QStringLiteral("LT_MOVESE"), {15, 15}},     {QStringLiteral("LT_MOVESW"), {15, 15}},
    };
    // Names not in the table get (0, 0), the picture's top-left corner.
    return spots.value(name, QPoint(0, 0));
}

} // namespace

TResourceMapping resourceMapping()
{
    return {ColorToRGB(clWindow), ColorToRGB(clBtnFace), ColorToRGB(clBtnShadow), ColorToRGB(clBtnText)};
}

QImage loadResourceImage(const QString &name, TResourceColors colors)
{
    ensureRegistered();
    // Trimming and upper-casing make names match without regard to case; e.g. " arrow " looks for
    // :/draw/bitmaps/ARROW.png.
    const QString path = QStringLiteral(":/draw/bitmaps/%1.png").arg(name.trimmed().toUpper());
    // An empty name, a missing file and an image that fails to decode all give a null image.
    if (name.trimmed().isEmpty() || !QFile::exists(path))
        return {};
    QImage image(path);
    if (image.isNull())
        return {};
    // Mapping rewrites each scan line as 32-bit QRgb values, so the image must be in a 32-bit
    // format first.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return colors == TResourceColors::Mapped ? mapColors(image) : image;
}

QCursor loadResourceCursor(const QString &name, bool *found)
{
    ensureRegistered();
    const QString key = name.trimmed().toUpper();
    const QString path = QStringLiteral(":/draw/cursors/%1.png").arg(key);
    // found reports whether the name exists, since the arrow fallback alone cannot tell a missing
    // name from a cursor that was found.
    const bool exists = !key.isEmpty() && QFile::exists(path);
    if (found)
        *found = exists;
    if (!exists)
        return QCursor(Qt::ArrowCursor);
    const QPoint spot = hotSpotOf(key);
    return QCursor(QPixmap(path), spot.x(), spot.y());
}

} // namespace platform
