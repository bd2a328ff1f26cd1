#include "platform/ui/StyleThemes.h"

#include "platform/SystemColors.h"
#include "platform/draw/Canvas.h"
#include "platform/ui/CheckIndicator.h"
#include "platform/ui/ThemeElements.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <array>
#include <map>

namespace platform {
namespace {

constexpr long kOk = 0;
constexpr long kFailed = 1;

bool &enabledFlag()
{
    static bool enabled = true;
    return enabled;
}

struct OpenTheme {
    TThemeClass themeClass;
    QPointer<const QWidget> window;
};

// Open themes by handle. Windows open, draw and close them while they
// paint, on the interface thread.
class OpenThemes {
public:
    HTHEME open(TThemeClass themeClass, const QWidget *window)
    {
        const HTHEME handle = ++m_last;
        m_open.emplace(handle, OpenTheme{themeClass, window});
        return handle;
    }
    bool close(HTHEME handle) { return m_open.erase(handle) != 0; }
    // Null for a handle not open. Read in place: a draw asks once or more
    // per cell, and the entry outlives the call that reads it.
    const OpenTheme *find(HTHEME handle) const
    {
        const auto found = m_open.find(handle);
        return found == m_open.end() ? nullptr : &found->second;
    }

private:
    HTHEME m_last = 0;
    std::map<HTHEME, OpenTheme> m_open;
};

OpenThemes &openThemes()
{
    static OpenThemes themes;
    return themes;
}

QStyle *applicationStyle()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
}

// The style a window is drawn with is its own (a style sheet's, or one set
// on it); off any window, the application's.
QStyle *styleOf(const QWidget *window) { return window ? window->style() : applicationStyle(); }

// One palette for every window of the same colours, in the colour group
// drawn. The styles keep the pictures they drew under the palette's cache
// key, which differs for every window that was given colours of its own
// (an editor made in its parent's colour has a palette of its own): each
// such window would draw its parts afresh, where windows of the same
// colours draw the same pictures. The group is part of the key, as the
// state handed the style does not say whether the window is active. A
// palette with a brush other than a plain colour or none is left as it is.
QPalette sharedPalette(const QPalette &palette, QPalette::ColorGroup drawn)
{
    constexpr int kGroups = 3;
    // Each brush's style and colour, then the group.
    using Colours = std::array<quint64, 2 * kGroups * QPalette::NColorRoles + 1>;
    Colours colours{};
    std::size_t next = 0;
    for (int group = 0; group < kGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush &brush = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
            if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) {
                QPalette unchanged = palette;
                unchanged.setCurrentColorGroup(drawn);
                return unchanged;
            }
            colours[next++] = quint64(brush.style());
            colours[next++] = quint64(brush.color().rgba64());
        }
    }
    colours[next] = quint64(drawn);
    static std::map<Colours, QPalette> shared;
    if (const auto found = shared.find(colours); found != shared.end())
        return found->second;
    // The same colours under a cache key of their own (a brush changed
    // and put back makes the palette's own copy of its colours), so that
    // no other group's or window's pictures are taken for these.
    QPalette own = palette;
    const QBrush window = own.brush(QPalette::Active, QPalette::Window);
    own.setBrush(QPalette::Active, QPalette::Window, QBrush());
    own.setBrush(QPalette::Active, QPalette::Window, window);
    own.setCurrentColorGroup(drawn);
    // The colours windows use are few; a program that makes many forgets
    // the older ones.
    constexpr std::size_t kMostPalettes = 64;
    if (shared.size() >= kMostPalettes)
        shared.clear();
    shared.emplace(colours, own);
    return own;
}

// An option made from the window (its palette and direction) when there
// is one, carrying the element's state, in the colours of that state: a
// disabled element's, else those of a window that is active or not.
template <typename Option>
Option optionFor(const QWidget *window, const QRect &rect, QStyle::State state)
{
    Option option;
    if (window)
        option.initFrom(window);
    else
        option.palette = QApplication::palette();
    option.rect = rect;
    option.state = state;
    const QPalette::ColorGroup drawn = !(state & QStyle::State_Enabled)      ? QPalette::Disabled
                                       : window && !window->isActiveWindow() ? QPalette::Inactive
                                                                             : QPalette::Active;
    if (window)
        option.palette = sharedPalette(option.palette, drawn);
    else
        option.palette.setCurrentColorGroup(drawn);
    return option;
}

void drawButtonBevel(QStyle &style, QPainter &painter, const QWidget *window, const QRect &rect, QStyle::State state,
                     bool defaultButton = false)
{
    auto option = optionFor<QStyleOptionButton>(window, rect, state);
    if (defaultButton)
        option.features |= QStyleOptionButton::DefaultButton;
    style.drawControl(QStyle::CE_PushButtonBevel, &option, &painter, window);
}

// The arrow a button-like part shows over its bevel.
QStyle::PrimitiveElement buttonArrow(TStyleDraw draw)
{
    switch (draw) {
    case TStyleDraw::SpinUp:
        return QStyle::PE_IndicatorSpinUp;
    case TStyleDraw::SpinDown:
        return QStyle::PE_IndicatorSpinDown;
    case TStyleDraw::SpinRight:
        return QStyle::PE_IndicatorArrowRight;
    case TStyleDraw::SpinLeft:
        return QStyle::PE_IndicatorArrowLeft;
    default:
        return QStyle::PE_IndicatorArrowDown;
    }
}

void drawElement(QStyle &style, QPainter &painter, const QWidget *window, const TThemeElement &element,
                 const QRect &rect)
{
    const QStyle::State state = element.state;
    switch (element.draw) {
    case TStyleDraw::PushButton:
        drawButtonBevel(style, painter, window, rect, state, element.defaultButton);
        break;
    case TStyleDraw::CheckBox:
    case TStyleDraw::RadioButton:
        drawCheckIndicator(style, painter, optionFor<QStyleOptionButton>(window, rect, state),
                           element.draw == TStyleDraw::RadioButton, window);
        break;
    case TStyleDraw::ComboArrow:
    case TStyleDraw::SpinUp:
    case TStyleDraw::SpinDown:
    case TStyleDraw::SpinRight:
    case TStyleDraw::SpinLeft: {
        const auto button = optionFor<QStyleOptionButton>(window, rect, state);
        style.drawControl(QStyle::CE_PushButtonBevel, &button, &painter, window);
        // The arrow takes the bevel's option as a plain one: the same
        // rectangle, state and palette, taken from the window once.
        const QStyleOption option(button);
        style.drawPrimitive(buttonArrow(element.draw), &option, &painter, window);
        break;
    }
    case TStyleDraw::HeaderSection: {
        auto option = optionFor<QStyleOptionHeader>(window, rect, state);
        option.orientation = Qt::Horizontal;
        option.position = element.position;
        style.drawControl(QStyle::CE_HeaderSection, &option, &painter, window);
        break;
    }
    case TStyleDraw::SortArrow: {
        auto option = optionFor<QStyleOptionHeader>(window, rect, state);
        option.orientation = Qt::Horizontal;
        option.sortIndicator = element.sortIndicator;
        style.drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &option, &painter, window);
        break;
    }
    case TStyleDraw::ProgressBar:
    case TStyleDraw::ProgressChunk: {
        auto option = optionFor<QStyleOptionProgressBar>(window, rect, state);
        option.minimum = 0;
        option.maximum = 100;
        option.progress = 100;
        style.drawControl(element.draw == TStyleDraw::ProgressBar ? QStyle::CE_ProgressBarGroove
                                                                  : QStyle::CE_ProgressBarContents,
                          &option, &painter, window);
        break;
    }
    case TStyleDraw::BranchGlyph: {
        const auto option = optionFor<QStyleOption>(window, rect, state);
        style.drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, window);
        break;
    }
    case TStyleDraw::ItemPanel: {
        auto option = optionFor<QStyleOptionViewItem>(window, rect, state);
        option.showDecorationSelected = true;
        option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
        style.drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, window);
        break;
    }
    case TStyleDraw::FocusFrame: {
        const auto option = optionFor<QStyleOptionFocusRect>(window, rect, state);
        style.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, window);
        break;
    }
    case TStyleDraw::TipPanel: {
        const auto option = optionFor<QStyleOptionFrame>(window, rect, state);
        style.drawPrimitive(QStyle::PE_PanelTipLabel, &option, &painter, window);
        break;
    }
    }
}

bool styleThemeActive() { return themesEnabled() && applicationStyle() != nullptr; }

HTHEME styleOpenThemeData(const QObject *window, const QString &classList)
{
    if (!styleThemeActive())
        return 0;
    const std::optional<TThemeClass> themeClass = themeClassOf(classList);
    if (!themeClass)
        return 0;
    const auto *widget = qobject_cast<const QWidget *>(window);
    return openThemes().open(*themeClass, widget);
}

long styleCloseThemeData(HTHEME theme) { return openThemes().close(theme) ? kOk : kFailed; }

long styleDrawThemeBackground(HTHEME theme, TCanvas &canvas, int partId, int stateId, const TRect &rect,
                              const TRect *clip)
{
    const OpenTheme *open = openThemes().find(theme);
    QStyle *style = open ? styleOf(open->window.data()) : nullptr;
    if (!style)
        return kFailed;
    const std::optional<TThemeElement> element = themeElement(open->themeClass, partId, stateId);
    if (!element)
        return kFailed;
    QPainter *painter = canvas.painter();
    if (!painter)
        return kOk;
    painter->save();
    if (clip)
        painter->setClipRect(canvas.toDevice(*clip), Qt::IntersectClip);
    drawElement(*style, *painter, open->window.data(), *element, canvas.toDevice(rect));
    painter->restore();
    return kOk;
}

long styleGetThemePartSize(HTHEME theme, int partId, int, THEMESIZE, QSize &size)
{
    const OpenTheme *open = openThemes().find(theme);
    const QStyle *style = open ? styleOf(open->window.data()) : nullptr;
    if (!style)
        return kFailed;
    const std::optional<QSize> partSize = themePartSize(open->themeClass, partId, *style);
    if (!partSize)
        return kFailed;
    size = *partSize;
    return kOk;
}

// The style's name as the file; "Light" or "Dark" as the colour scheme, by
// the one rule the windows follow to tell a dark desktop; "NormalSize": none
// of the schemes the controls tell apart.
long styleGetCurrentThemeName(QString &fileName, QString &colorName, QString &sizeName)
{
    const QStyle *style = applicationStyle();
    if (!style || !themesEnabled())
        return kFailed;
    fileName = style->name();
    colorName = darkSystemColors() ? QStringLiteral("Dark") : QStringLiteral("Light");
    sizeName = QStringLiteral("NormalSize");
    return kOk;
}

// Every window hears of the change as Qt tells it of a change of the
// desktop's theme.
void sendThemeChange()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    for (QWidget *widget : QApplication::allWidgets()) {
        QEvent change(QEvent::ThemeChange);
        QCoreApplication::sendEvent(widget, &change);
    }
}

} // namespace

void installStyleThemes()
{
    setThemeChangeBroadcast(sendThemeChange);
    installThemeLibrary(styleThemeEntryPoints());
}

void setThemesEnabled(bool enabled)
{
    if (enabled == enabledFlag())
        return;
    enabledFlag() = enabled;
    broadcastThemeChange();
}

bool themesEnabled() { return enabledFlag(); }

TThemeEntryPoints styleThemeEntryPoints()
{
    TThemeEntryPoints entries;
    entries.OpenThemeData = styleOpenThemeData;
    entries.CloseThemeData = styleCloseThemeData;
    entries.DrawThemeBackground = styleDrawThemeBackground;
    entries.GetThemePartSize = styleGetThemePartSize;
    entries.IsThemeActive = styleThemeActive;
    entries.GetCurrentThemeName = styleGetCurrentThemeName;
    return entries;
}

} // namespace platform

// A Qt application always has a style: every program's controls draw
// themed from its start, without a call of its own. Whoever links the
// layer links this file: the layer's link option asks for the anchor.
extern "C" void configuratorStyleThemesAtStart() {}
namespace {
void installStyleThemesAtStart() { platform::installStyleThemes(); }
} // namespace
Q_COREAPP_STARTUP_FUNCTION(installStyleThemesAtStart)
