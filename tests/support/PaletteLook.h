#pragma once
// Sets the application's palette for the lifetime of the object and hands
// the change to the widgets there are, as a desktop's new colour scheme
// reaches them; the suites run with the classic scheme's (TestMain.cpp).
#include "platform/draw/ColorMath.h"
#include "platform/ui/QtColor.h"
#include "tests/support/DarkPalette.h"

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>

#include <algorithm>

namespace testsupport {

class PaletteLook {
public:
    explicit PaletteLook(const QPalette &palette) : m_old(QApplication::palette()) { apply(palette); }
    ~PaletteLook() { apply(m_old); }
    PaletteLook(const PaletteLook &) = delete;
    PaletteLook &operator=(const PaletteLook &) = delete;

private:
    static void apply(const QPalette &palette)
    {
        QApplication::setPalette(palette);
        // The application posts the change to its windows; their children
        // hear it from them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
    }
    QPalette m_old;
};

// A palette in which every role of every group has a colour of its own.
inline QPalette everyRoleApart()
{
    QPalette palette;
    for (int group = 0; group < 3; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                             QColor(10 + 60 * group, 10 + 11 * role, 200 - 9 * role));
    return palette;
}

// The face of area (its most frequent colour) and the lightest pixel in it:
// a caption is readable on a dark face when the one is dark and the other
// light.
struct FaceAndText {
    QColor face;
    QColor lightest;
};

inline FaceAndText faceAndText(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    FaceAndText result{QColor(), QColor(Qt::black)};
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ++counts[pixel.rgb()];
            if (pixel.lightness() > result.lightest.lightness())
                result.lightest = pixel;
        }
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            result.face = QColor::fromRgb(it.key());
        }
    return result;
}

// How far the pixel of area that stands out most from its face (the most
// frequent colour) stands out, as a contrast ratio: 1 where nothing shows on
// the face, a caption drawn in the face's own colour included; 3 or more
// where a caption reads.
inline double inkContrast(const QImage &image, const QRect &area)
{
    const platform::TColor face = platform::fromQColor(faceAndText(image, area).face);
    double most = 1.0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            most = std::max(most, platform::contrastRatio(face, platform::fromQColor(image.pixelColor(x, y))));
    return most;
}

// How many pixels of a picture that read on the light face (a contrast of 3
// or more once the picture is drawn on it) are drawn, in the picture as
// drawn for the dark scheme, in a colour that does not read on the dark
// face: 0 when the picture reads on both. Pixels the picture covers less
// than half (its edges, which mix with the face) are not counted.
inline int pixelsLostOnDark(const QImage &light, const QColor &lightFace, const QImage &dark, const QColor &darkFace)
{
    const QImage lightPicture = light.convertToFormat(QImage::Format_ARGB32);
    const QImage darkPicture = dark.convertToFormat(QImage::Format_ARGB32);
    QImage seen(lightPicture.size(), QImage::Format_RGB32);
    seen.fill(lightFace);
    QPainter(&seen).drawImage(0, 0, lightPicture);
    const auto reads = [](const QColor &face, QColor ink) {
        ink.setAlpha(255);
        return platform::contrastRatio(platform::fromQColor(face), platform::fromQColor(ink)) >= 3;
    };
    int lost = 0;
    for (int y = 0; y < seen.height() && y < darkPicture.height(); ++y)
        for (int x = 0; x < seen.width() && x < darkPicture.width(); ++x) {
            const QColor inDark = darkPicture.pixelColor(x, y);
            if (lightPicture.pixelColor(x, y).alpha() < 128 || inDark.alpha() < 128)
                continue;
            if (reads(lightFace, seen.pixelColor(x, y)) && !reads(darkFace, inDark))
                ++lost;
        }
    return lost;
}

// What a test of a dark look asks of a face and its caption.
inline bool lightOnDark(const FaceAndText &look)
{
    return look.face.lightness() < 90 && look.lightest.lightness() > 180;
}

} // namespace testsupport
