#pragma once
// Switches the style's themes on for the lifetime of the object, with the
// application's style the one named (Fusion by default), so that a test
// sees the controls' themed looks; the suites run with themes off.
#include "platform/ui/StyleThemes.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace testsupport {

class ThemedLook {
public:
    explicit ThemedLook(const QString &styleName = QStringLiteral("Fusion"))
        : m_wasEnabled(platform::themesEnabled()), m_oldStyle(QApplication::style()->name())
    {
        // On before the style changes, so that the controls' answer to the
        // change already sees themes.
        platform::setThemesEnabled(true);
        QApplication::setStyle(QStyleFactory::create(styleName));
    }
    ~ThemedLook()
    {
        platform::setThemesEnabled(m_wasEnabled);
        QApplication::setStyle(QStyleFactory::create(m_oldStyle));
    }
    ThemedLook(const ThemedLook &) = delete;
    ThemedLook &operator=(const ThemedLook &) = delete;

private:
    bool m_wasEnabled;
    QString m_oldStyle;
};

// A style the factory makes other than the application's: what a test
// sets to see a change of the application's style.
inline QString anotherStyleName()
{
    return QApplication::style()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("Fusion")
               : QStringLiteral("Windows");
}

// A style option for window's element in rect and state, coloured as the
// style colours that state in a window that is active or not: what a
// themed pixel test asks the style to draw.
template <typename Option>
Option styleOption(const QWidget &window, const QRect &rect, QStyle::State state)
{
    Option option;
    option.initFrom(&window);
    option.rect = rect;
    option.state = state;
    option.palette.setCurrentColorGroup(!(state & QStyle::State_Enabled) ? QPalette::Disabled
                                        : window.isActiveWindow()        ? QPalette::Active
                                                                         : QPalette::Inactive);
    return option;
}

} // namespace testsupport
