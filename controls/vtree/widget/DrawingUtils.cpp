/*
 * Helpers the tree's painting shares: ordering rectangles, shortening and wrapping text measured
 * through a width callback, blending 32-bit images byte by byte, grabbing the screen at one pixel
 * per point, and reading settings and fonts from Qt objects. The blends work directly on QImage
 * scan lines, four bytes per pixel, and fail the assertion for a null image or one that is not
 * 32-bit. None of these routines keeps state between calls.
 */
#include "controls/vtree/widget/DrawingUtils.h"

#include "controls/vtree/TreeErrors.h"
#include "platform/Color.h"
#include "platform/draw/DrawFlags.h"

#include "platform/draw/Fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace vtree {

using platform::TRect;

TextExtentFn canvasExtent(platform::TCanvas &Canvas)
{
    // The lambda holds the canvas by reference, so it must not outlive Canvas.
    return [&Canvas](const QString &text) { return Canvas.TextWidth(text); };
}

TRect NormalizeRect(TRect R)
{
    if (R.Left > R.Right)
        std::swap(R.Left, R.Right);
    if (R.Top > R.Bottom)
        std::swap(R.Top, R.Bottom);
    return R;
}

void CalcTextRect(platform::TCanvas &Canvas, const QString &Text, TRect &R, unsigned Format)
{
    // R shrinks to one pixel at its top-left before measuring, so the DT_CALCRECT pass sets it
    // from the text rather than from a previous size.
    R.Right = R.Left + 1;
    R.Bottom = R.Top + 1;
    Canvas.DrawText(Text, R, Format | platform::DT_CALCRECT);
}

QString EllipsizeText(const TextExtentFn &Extent, const QString &S, int Width, int EllipsisWidth)
{
    static const QString ellipsis = QStringLiteral("...");
    if (S.isEmpty() || Width <= 0)
        return {};
    if (EllipsisWidth == 0)
        EllipsisWidth = Extent(ellipsis);
    // Binary search for the longest prefix whose width plus the ellipsis fits. low is a length
    // known to fit (0 counts as fitting), and high is the largest length not yet ruled out.
    qsizetype low = 0;
    qsizetype high = S.size();
    while (high > low) {
        // Rounding up makes n greater than low, so each pass narrows the range. Example: ten
        // 6-pixel characters, a 18-pixel ellipsis and Width 50. n=5 gives 48 (low=5), n=8 gives 66
        // (high=7), n=6 gives 54 (high=5), so the result is five characters and "...".
        const qsizetype n = (low + high + 1) / 2;
        if (Extent(S.left(n)) + EllipsisWidth <= Width)
            low = n;
        else
            high = n - 1;
    }
    // The test above counted the ellipsis too, so a string that fits alone but not with the
    // ellipsis is still shortened.
    if (low == S.size())
        return S;
    // When Width is no wider than the ellipsis, even an empty prefix with "..." cannot show, so
    // the result is empty.
    if (Width > EllipsisWidth)
        return S.left(low) + ellipsis;
    return {};
}

QString WrapTextLines(const TextExtentFn &Extent, const QString &S, int MaxWidth, bool RTL)
{
    const QString text = S.trimmed();
    if (text.isEmpty())
        return {};
    // Splitting on single spaces leaves an empty word between consecutive spaces.
    QStringList words = text.split(QLatin1Char(' '));
    QString result;
    QString line;
    auto joined = [RTL](const QString &l, const QString &word) {
        if (l.isEmpty())
            return word;
        return RTL ? word + QLatin1Char(' ') + l : l + QLatin1Char(' ') + word;
    };
    while (!words.isEmpty()) {
        // word refers into the list, so a split-off remainder below replaces the word in place.
        // Right-to-left takes words from the end, and joined puts each one in front of the line.
        QString &word = RTL ? words.last() : words.first();
        const QString candidate = joined(line, word);
        if (Extent(candidate) <= MaxWidth) {
            line = candidate;
            if (RTL)
                words.removeLast();
            else
                words.removeFirst();
            // The last word flushes its line here because the loop then ends without reaching the
            // append below.
            if (words.isEmpty())
                result += line + QLatin1Char('\n');
            continue;
        }
        if (line.isEmpty()) {
            // Not even alone on a line: the part that fits goes here.
            qsizetype take = word.size() - 1;
            while (take > 1 && Extent(RTL ? word.right(take) : word.left(take)) > MaxWidth)
                --take;
            take = std::max<qsizetype>(take, 1);
            line = RTL ? word.right(take) : word.left(take);
            word = RTL ? word.left(word.size() - take) : word.mid(take);
            if (word.isEmpty()) {
                if (RTL)
                    words.removeLast();
                else
                    words.removeFirst();
            }
        }
        // A full line is emitted. A word that did not fit stays in the list and is tried again on
        // an empty line.
        result += line + QLatin1Char('\n');
        line.clear();
    }
    if (result.endsWith(QLatin1Char('\n')))
        result.chop(1);
    return result;
}

std::uint8_t BlendByte(TPixelBlend Mode, int S, int D, int A, int Bias)
{
    // Tint is a plain weighted average with no bias. Every other mode is D + A·(S−D)/256 plus
    // Bias, clamped to 0..255. Example: S=200, D=100, A=128, Bias=10 gives (25600+12800)>>8 = 150,
    // then 160.
    if (Mode == TPixelBlend::pbColorTint)
        return std::uint8_t((S * A + D * (256 - A)) >> 8);
    const int value = ((D * 256 + A * (S - D)) >> 8) + Bias;
    return std::uint8_t(std::clamp(value, 0, 255));
}

namespace {

bool is32Bit(const QImage &image)
{
    return image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
           || image.format() == QImage::Format_ARGB32_Premultiplied;
}

void requireBits(const QImage &image)
{
    if (image.isNull())
        failAssertion(QString::fromUtf8(assertions::blendNoBitmap), unitUtils, __LINE__);
    if (!is32Bit(image))
        failAssertion(QString::fromUtf8(assertions::blendBitmapDepth), unitUtils, __LINE__);
}

} // namespace

void AlphaBlendRect(const QImage *Source, QImage &Destination, TRect R, platform::TPoint Target, TPixelBlend Mode,
                    int ConstantAlpha, int Bias)
{
    // For an empty rectangle nothing is checked, not even the images.
    if (IsRectEmpty(R))
        return;
    // The images are the bitmaps themselves: their own size and scanLine
    // stand in for DCBitmapBits and RowAddress, whichever way up the rows
    // lie. The blend is plain C++, so no HasMMXSupport test goes before it
    // and no processor state is reset after it.
    requireBits(Destination);
    // Tint mode never reads Source, and R indexes the destination itself. In the other modes a
    // missing Source makes the call do nothing once the destination has been checked.
    const bool tint = Mode == TPixelBlend::pbColorTint;
    if (!tint) {
        if (!Source)
            return;
        requireBits(*Source);
    }
    // The tint colour's bytes in pixel order: blue, green, red, no alpha.
    const platform::TColor tintColor = tint ? platform::ColorToRGB(platform::TColor(Bias)) : 0;
    const int tintBytes[4] = {(tintColor >> 16) & 0xFF, (tintColor >> 8) & 0xFF, tintColor & 0xFF, 0};
    // Rows and columns that fall outside either image are skipped one by one, so R and Target may
    // reach past the edges.
    for (int i = 0; i < R.Height(); ++i) {
        const int destY = tint ? R.Top + i : Target.Y + i;
        if (destY < 0 || destY >= Destination.height())
            continue;
        auto *dest = reinterpret_cast<std::uint8_t *>(Destination.scanLine(destY));
        const std::uint8_t *src = nullptr;
        if (!tint) {
            const int sourceY = R.Top + i;
            if (sourceY < 0 || sourceY >= Source->height())
                continue;
            src = reinterpret_cast<const std::uint8_t *>(Source->constScanLine(sourceY));
        }
        for (int j = 0; j < R.Width(); ++j) {
            const int sx = R.Left + j;
            const int dx = tint ? sx : Target.X + j;
            if (dx < 0 || dx >= Destination.width() || (!tint && (sx < 0 || sx >= Source->width())))
                continue;
            std::uint8_t *d = dest + 4 * dx;
            const std::uint8_t *s = src ? src + 4 * sx : nullptr;
            // The alpha is the constant, the source pixel's own alpha, or the constant scaled by
            // it (128·255>>8 = 127).
            int alpha = ConstantAlpha;
            if (Mode == TPixelBlend::pbSourceAlpha)
                alpha = s[3];
            else if (Mode == TPixelBlend::pbScaledSourceAlpha)
                alpha = (ConstantAlpha * s[3]) >> 8;
            // All four bytes are blended, alpha included; in tint mode the alpha byte blends
            // towards 0.
            for (int b = 0; b < 4; ++b)
                d[b] = BlendByte(Mode, tint ? tintBytes[b] : s[b], d[b], alpha, tint ? 0 : Bias);
        }
    }
}

QImage GrabScreen(const QRect &Screen, const TScreenGrab &Grab)
{
    QImage image;
    // A given Grab wins. Otherwise the screen holding the area's centre is read, with the area
    // moved into that screen's own coordinates.
    if (Grab) {
        image = Grab(Screen);
    } else if (QScreen *screen = QGuiApplication::screenAt(Screen.center())) {
        const QPoint at = Screen.topLeft() - screen->geometry().topLeft();
        image = screen->grabWindow(0, at.x(), at.y(), Screen.width(), Screen.height()).toImage();
    }
    // A screen at a scale gives more pixels than the area holds, marked
    // with that ratio: the pictures drawn over the area are of its own
    // size, so its pixels are brought to one a point.
    if (image.size() != Screen.size())
        image = image.isNull() ? QImage() : image.scaled(Screen.size());
    image.setDevicePixelRatio(1);
    if (image.isNull()) {
        // Off every screen: nothing to show through.
        image = QImage(Screen.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    // The final conversion means callers always get RGB32, whichever way the image was made.
    return image.convertToFormat(QImage::Format_RGB32);
}

std::optional<bool> ParentSetting(const QWidget &Window, const char *Name)
{
    // The search starts at the parent, not at Window. The nearest valid property wins even when
    // its value converts to false.
    for (const QWidget *parent = Window.parentWidget(); parent; parent = parent->parentWidget())
        if (const QVariant value = parent->property(Name); value.isValid())
            return value.toBool();
    return std::nullopt;
}

platform::TFont FontLike(const platform::TFont &Base, const QFont &Font)
{
    platform::TFont font;
    font.Assign(Base);
    font.setName(Font.family());
    // The height is stored negated. A Qt font set in points has no pixel size (pixelSize gives
    // -1), so its point size is converted instead.
    font.setHeight(-(Font.pixelSize() > 0 ? Font.pixelSize() : platform::pointsToPixels(Font.pointSize())));
    font.setStyle({Font.bold(), Font.italic(), Font.underline(), Font.strikeOut()});
    return font;
}

} // namespace vtree
