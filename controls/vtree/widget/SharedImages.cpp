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

// The resource lists every tree shares, each loaded when first asked for
// (a tree that is never shown asks for none). The mapped ones are drawn in
// the system colours and those loaded are loaded again when the colours
// changed since: every tree asks when it is made and when the palette
// changes, so a tree made after a change no tree saw draws in the new
// colours too. The XP set is drawn in its own colours.
class TInternalImages {
public:
    enum TList { LightCheck, DarkCheck, LightTick, DarkTick, Flat, Utilities, System, XP, ListCount };

    platform::TImageList &list(TList Which)
    {
        if (!m_loaded[Which]) {
            // The lists loaded before come to the current colours first:
            // every loaded list is in the same ones.
            followSystemColors();
            load(Which);
        }
        return m_lists[Which];
    }

    void followSystemColors()
    {
        const platform::TResourceMapping now = platform::resourceMapping();
        if (mappedWith && *mappedWith == now)
            return;
        // Kept first, so that a picture that fails to load fails once.
        mappedWith = now;
        // In the order of the lists: the system list's push buttons are the
        // dark check set's, drawn before it.
        for (int which = LightCheck; which <= System; ++which)
            if (m_loaded[which])
                load(TList(which));
    }

private:
    void load(TList Which)
    {
        m_loaded[Which] = true;
        static constexpr const char *names[] = {"LT_CHECK_LIGHT", "LT_CHECK_DARK", "LT_TICK_LIGHT", "LT_TICK_DARK",
                                                "LT_FLAT",        "LT_UTILITIES",  nullptr,         "LT_XP"};
        if (Which == System)
            // The style draws in the palette's colours too.
            buildSystemCheckImages(m_lists[System], list(DarkCheck));
        else
            LoadInternalImage(m_lists[Which], names[Which], Which != XP);
    }

    std::array<platform::TImageList, ListCount> m_lists;
    std::array<bool, ListCount> m_loaded{};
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
        return &images.list(TInternalImages::LightCheck);
    case TCheckImageKind::ckDarkCheck:
        return &images.list(TInternalImages::DarkCheck);
    case TCheckImageKind::ckLightTick:
        return &images.list(TInternalImages::LightTick);
    case TCheckImageKind::ckDarkTick:
        return &images.list(TInternalImages::DarkTick);
    case TCheckImageKind::ckFlat:
    case TCheckImageKind::ckSystemFlat:
        return &images.list(TInternalImages::Flat);
    case TCheckImageKind::ckXP:
        return &images.list(TInternalImages::XP);
    case TCheckImageKind::ckSystemDefault:
        return &images.list(TInternalImages::System);
    case TCheckImageKind::ckCustom:
        return nullptr;
    }
    return nullptr;
}

platform::TImageList &UtilityImages() { return internalImages().list(TInternalImages::Utilities); }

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
