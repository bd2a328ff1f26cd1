#include "platform/ui/StyleThemes.h"

#include "platform/draw/Canvas.h"
#include "platform/ui/ThemeElements.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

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

// An option made from the window (its palette and direction) when there
// is one, carrying the element's state.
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
    option.palette.setCurrentColorGroup(state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled);
    return option;
}

void drawButtonBevel(QStyle &style, QPainter &painter, const QWidget *window, const QRect &rect, QStyle::State state)
{
    const auto option = optionFor<QStyleOptionButton>(window, rect, state);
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
        drawButtonBevel(style, painter, window, rect, state);
        break;
    case TStyleDraw::CheckBox:
    case TStyleDraw::RadioButton: {
        const auto option = optionFor<QStyleOptionButton>(window, rect, state);
        style.drawPrimitive(element.draw == TStyleDraw::CheckBox ? QStyle::PE_IndicatorCheckBox
                                                                 : QStyle::PE_IndicatorRadioButton,
                            &option, &painter, window);
        break;
    }
    case TStyleDraw::ComboArrow:
    case TStyleDraw::SpinUp:
    case TStyleDraw::SpinDown:
    case TStyleDraw::SpinRight:
    case TStyleDraw::SpinLeft: {
        drawButtonBevel(style, painter, window, rect, state);
        const auto option = optionFor<QStyleOption>(window, rect, state);
        style.drawPrimitive(buttonArrow(element.draw), &option, &painter, window);
        break;
    }
    case TStyleDraw::HeaderSection: {
        auto option = optionFor<QStyleOptionHeader>(window, rect, state);
        option.orientation = Qt::Horizontal;
        style.drawControl(QStyle::CE_HeaderSection, &option, &painter, window);
        break;
    }
    case TStyleDraw::SortArrow: {
        auto option = optionFor<QStyleOptionHeader>(window, rect, state);
        option.orientation = Qt::Horizontal;
        option.sortIndicator = element.sortedUp ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown;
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

} // namespace

void installStyleThemes()
{
    setPlatformThemeLibrary([]() -> std::optional<TThemeEntryPoints> { return styleThemeEntryPoints(); });
}

void setThemesEnabled(bool enabled) { enabledFlag() = enabled; }

bool themesEnabled() { return enabledFlag(); }

bool IsThemeActive() { return themesEnabled() && applicationStyle() != nullptr; }

HTHEME OpenThemeData(const QObject *window, const QString &classList)
{
    if (!IsThemeActive())
        return 0;
    const std::optional<TThemeClass> themeClass = themeClassOf(classList);
    if (!themeClass)
        return 0;
    const auto *widget = qobject_cast<const QWidget *>(window);
    return openThemes().open(*themeClass, widget);
}

long CloseThemeData(HTHEME theme) { return openThemes().close(theme) ? kOk : kFailed; }

long DrawThemeBackground(HTHEME theme, TCanvas &canvas, int partId, int stateId, const TRect &rect, const TRect *clip)
{
    const OpenTheme *open = openThemes().find(theme);
    QStyle *style = applicationStyle();
    if (!open || !style)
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

long GetThemePartSize(HTHEME theme, int partId, int, THEMESIZE, QSize &size)
{
    const OpenTheme *open = openThemes().find(theme);
    const QStyle *style = applicationStyle();
    if (!open || !style)
        return kFailed;
    const std::optional<QSize> partSize = themePartSize(open->themeClass, partId, *style);
    if (!partSize)
        return kFailed;
    size = *partSize;
    return kOk;
}

long GetCurrentThemeName(QString &fileName, QString &colorName, QString &sizeName)
{
    const QStyle *style = applicationStyle();
    if (!style || !themesEnabled())
        return kFailed;
    fileName = style->name();
    colorName = QApplication::palette().color(QPalette::Window).lightness() < 128 ? QStringLiteral("Dark")
                                                                                  : QStringLiteral("Light");
    sizeName = QStringLiteral("NormalSize");
    return kOk;
}

TThemeEntryPoints styleThemeEntryPoints()
{
    TThemeEntryPoints entries;
    entries.OpenThemeData = OpenThemeData;
    entries.CloseThemeData = CloseThemeData;
    entries.DrawThemeBackground = DrawThemeBackground;
    entries.GetThemePartSize = GetThemePartSize;
    entries.IsThemeActive = IsThemeActive;
    entries.GetCurrentThemeName = GetCurrentThemeName;
    return entries;
}

} // namespace platform
