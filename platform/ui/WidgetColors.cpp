/*
 * Resolves system colours against a widget's palette in the colour group it is drawn in, and keeps
 * chosen palette roles in a system colour. setRoleColor attaches one TRoleColor child per widget,
 * which rewrites those roles whenever the widget's palette changes.
 */
#include "platform/ui/WidgetColors.h"

#include "platform/ui/QtColor.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <vector>

namespace platform {
namespace {

// Keeps a widget's roles in a system colour across palette changes.
class TRoleColor : public QObject {
public:
    // A child of the widget and a filter of its events, so it lives and dies with the widget.
    explicit TRoleColor(QWidget &widget) : QObject(&widget), m_widget(widget) { widget.installEventFilter(this); }

    void set(std::initializer_list<QPalette::ColorRole> roles, TColor color)
    {
        m_roles.assign(roles.begin(), roles.end());
        m_color = color;
        apply();
    }

    // Finds the keeper an earlier call left, so repeated calls reuse one object.
    static TRoleColor *of(const QWidget &widget)
    {
        for (QObject *child : widget.children())
            if (auto *keeper = dynamic_cast<TRoleColor *>(child))
                return keeper;
        return nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a system colour needs resolving again; a fixed RGB value reads the same in any
        // palette. The event always passes on.
        if (watched == &m_widget && event->type() == QEvent::PaletteChange && isSystemColor(m_color))
            apply();
        return false;
    }

private:
    // Setting the palette sends a palette change again; it changes nothing
    // then and stops.
    void apply()
    {
        const QWidget *parent = m_widget.parentWidget();
        // Based on the palette the widget would inherit, so roles set here never feed back into
        // their own value.
        QPalette under = parent ? parent->palette() : QApplication::palette();
        QPalette palette = m_widget.palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            under.setCurrentColorGroup(group);
            const QColor value = toQColor(colorIn(under, m_color));
            for (const QPalette::ColorRole role : m_roles)
                palette.setColor(group, role, value);
        }
        // The resolve mask is compared too, so that a palette equal in colours but without these
        // roles marked as the widget's own is still set.
        if (!(palette == m_widget.palette()) || palette.resolveMask() != m_widget.palette().resolveMask())
            m_widget.setPalette(palette);
    }

    QWidget &m_widget;
    std::vector<QPalette::ColorRole> m_roles;
    TColor m_color = clNone;
};

} // namespace

QPalette::ColorGroup drawnColorGroup(const QWidget &widget)
{
    if (!widget.isEnabled())
        return QPalette::Disabled;
    return widget.isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

QPalette drawnPalette(const QWidget &widget)
{
    QPalette palette = widget.palette();
    palette.setCurrentColorGroup(drawnColorGroup(widget));
    return palette;
}

TWidgetCanvas::TWidgetCanvas(QWidget &widget) : TWidgetColors(widget), TCanvas(&widget) {}

TColor colorFor(const QWidget &widget, TColor color) { return colorIn(drawnPalette(widget), color); }

void setRoleColor(QWidget &widget, std::initializer_list<QPalette::ColorRole> roles, TColor color)
{
    TRoleColor *keeper = TRoleColor::of(widget);
    if (!keeper)
        keeper = new TRoleColor(widget);
    keeper->set(roles, color);
}

} // namespace platform
