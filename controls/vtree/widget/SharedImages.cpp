#include "controls/vtree/widget/SharedImages.h"

#include "controls/vtree/TreeErrors.h"
#include "platform/draw/Bitmap.h"
#include "platform/draw/Resources.h"
#include "platform/ui/CheckIndicator.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <array>
#include <mutex>
#include <optional>

namespace vtree {

namespace {

// The system look of check boxes and radio buttons is the style's: images
// 1 to 20 are its indicators, unchecked, checked and mixed, each normal,
// hot, pressed and disabled, at the style's indicator size, in the
// application's palette (the lists are no one window's); 21 to 24, the push
// button, are the dark check set's, centred. With no style (no
// application) the list stays empty.
void buildSystemCheckImages(platform::TImageList &List, const platform::TImageList &PushButtons)
{
    List.Clear();
    const QStyle *style = qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    if (!style)
        return;
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth), style->pixelMetric(QStyle::PM_IndicatorHeight));
    List.SetSize(size.width(), size.height());
    const auto add = [&](auto draw) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        draw(painter);
        painter.end();
        List.Add(QPixmap::fromImage(image));
    };
    add([](QPainter &) {});
    using S = QStyle::StateFlag;
    constexpr std::array<QStyle::State, 4> phases = {S::State_Enabled, S::State_Enabled | S::State_MouseOver,
                                                     S::State_Enabled | S::State_Sunken, S::State_None};
    for (int n = 0; n < 20; ++n) {
        const bool radio = n < 8;
        const QStyle::State mark = n >= 16                          ? S::State_NoChange
                                   : (n >= 4 && n < 8) || (n >= 12) ? S::State_On
                                                                    : S::State_Off;
        QStyleOptionButton option;
        option.rect = QRect(QPoint(0, 0), size);
        option.state = phases[std::size_t(n % 4)] | mark;
        option.palette = QApplication::palette();
        option.palette.setCurrentColorGroup(option.state & S::State_Enabled ? QPalette::Active : QPalette::Disabled);
        add([&](QPainter &painter) { platform::drawCheckIndicator(*style, painter, option, radio, nullptr); });
    }
    for (int index = 21; index <= 24; ++index) {
        const QImage button = PushButtons.imageAt(index);
        add([&](QPainter &painter) {
            painter.drawImage((size.width() - button.width()) / 2, (size.height() - button.height()) / 2, button);
        });
    }
}

// The resource lists every tree shares, made with the first one. The
// mapped ones are drawn in the system colours and loaded again when those
// changed since: every tree asks when it is made and when the palette
// changes, so a tree made after a change no tree saw draws in the new
// colours too. The XP set is drawn in its own colours.
struct TInternalImages {
    TInternalImages()
    {
        LoadInternalImage(xp, "LT_XP", false);
        followSystemColors();
    }
    void followSystemColors()
    {
        const platform::TResourceMapping now = platform::resourceMapping();
        if (mappedWith && *mappedWith == now)
            return;
        // Kept first, so that a picture that fails to load fails once.
        mappedWith = now;
        LoadInternalImage(lightCheck, "LT_CHECK_LIGHT", true);
        LoadInternalImage(darkCheck, "LT_CHECK_DARK", true);
        LoadInternalImage(lightTick, "LT_TICK_LIGHT", true);
        LoadInternalImage(darkTick, "LT_TICK_DARK", true);
        LoadInternalImage(flat, "LT_FLAT", true);
        LoadInternalImage(utilities, "LT_UTILITIES", true);
        // The style draws in the palette's colours too.
        buildSystemCheckImages(system, darkCheck);
    }
    platform::TImageList lightCheck, darkCheck, lightTick, darkTick, flat, xp, utilities, system;
    std::optional<platform::TResourceMapping> mappedWith;
};

TInternalImages &internalImages()
{
    static TInternalImages images;
    return images;
}

// The one lock of the resource loading: a standard mutex stands in for the
// critical-section object (TCriticalSection) the tree's units would share,
// held by a lock guard that leaves it free on every way out.
std::mutex &imageLoadingLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

void LoadInternalImage(platform::TImageList &List, const char *Name, bool Mapped)
{
    const std::lock_guard hold(imageLoadingLock());
    const QString name = QString::fromLatin1(Name);
    const QImage strip = platform::loadResourceImage(name, Mapped ? platform::TResourceColors::Mapped
                                                                  : platform::TResourceColors::AsStored);
    if (strip.height() < 1)
        failAssertion(assertions::internalImageMissing(name), unitLazyTrees, __LINE__);
    List.Clear();
    List.SetSize(strip.height(), strip.height());
    // The top-left pixel is the picture's background, which is transparent.
    const QRgb background = strip.pixel(0, 0);
    List.AddMasked(platform::TBitmap(strip), platform::RGB(qRed(background), qGreen(background), qBlue(background)));
}

void ReloadMappedImages() { internalImages().followSystemColors(); }

platform::TImageList *SharedCheckImages(TCheckImageKind Kind)
{
    // The style has no flat look of its indicators: the flat set stands in
    // for the system's flat check images, push buttons included.
    TInternalImages &images = internalImages();
    switch (Kind) {
    case TCheckImageKind::ckLightCheck:
        return &images.lightCheck;
    case TCheckImageKind::ckDarkCheck:
        return &images.darkCheck;
    case TCheckImageKind::ckLightTick:
        return &images.lightTick;
    case TCheckImageKind::ckDarkTick:
        return &images.darkTick;
    case TCheckImageKind::ckFlat:
    case TCheckImageKind::ckSystemFlat:
        return &images.flat;
    case TCheckImageKind::ckXP:
        return &images.xp;
    case TCheckImageKind::ckSystemDefault:
        return &images.system;
    case TCheckImageKind::ckCustom:
        return nullptr;
    }
    return nullptr;
}

platform::TImageList &UtilityImages() { return internalImages().utilities; }

const QCursor &HeaderSplitCursor()
{
    static const QCursor cursor = platform::loadResourceCursor(QStringLiteral("LT_HEADERSPLIT"));
    return cursor;
}

const QCursor &VertSplitCursor()
{
    static const QCursor cursor = platform::loadResourceCursor(QStringLiteral("LT_VERTSPLIT"));
    return cursor;
}

std::optional<QCursor> treeCursor(TCursor Number)
{
    if (Number == crHeaderHeightSplit)
        return VertSplitCursor();
    if (Number == crHeaderColumnSplit)
        return HeaderSplitCursor();
    if (Number >= 0 && Number <= Qt::LastCursor)
        return QCursor(Qt::CursorShape(Number));
    return std::nullopt;
}

} // namespace vtree
