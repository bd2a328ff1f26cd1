#include "controls/vtree/widget/SharedImages.h"

#include "controls/vtree/TreeErrors.h"
#include "platform/draw/Bitmap.h"
#include "platform/draw/Resources.h"

#include <mutex>
#include <optional>

namespace vtree {

namespace {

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
    }
    platform::TImageList lightCheck, darkCheck, lightTick, darkTick, flat, xp, utilities;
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
    // The system's frame-control drawing (DrawFrameControl) of check boxes
    // and radio buttons has no counterpart here: the flat set stands in
    // for the system flat look and the XP set for the system look, also
    // for their push buttons. With themes on, the default kind is drawn
    // by the style instead.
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
    case TCheckImageKind::ckSystemDefault:
        return &images.xp;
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
