/*
 * A proxy style that answers Qt's sub-control geometry and hit tests for widgets implementing
 * IEditorGeometry with the rectangles those widgets report, and hands everything else to the
 * wrapped application style. editorStyle gives out one shared instance and makes a new one when
 * the application style's kind changes.
 */
#include "controls/base/editors/EditorStyle.h"

#include "platform/ui/ApplicationStyle.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace controls {

QRect TEditorStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                                   const QWidget *widget) const
{
    // Widgets without IEditorGeometry, and parts not listed, get the base style's answer.
    if (const auto *geometry = dynamic_cast<const IEditorGeometry *>(widget)) {
        if (control == CC_ComboBox && part == SC_ComboBoxEditField)
            return geometry->editFieldRect();
        if (control == CC_ComboBox && part == SC_ComboBoxArrow)
            return geometry->dropButtonRect();
        if (control == CC_SpinBox && part == SC_SpinBoxEditField)
            return geometry->editFieldRect();
        if (control == CC_SpinBox && part == SC_SpinBoxUp)
            return geometry->upButtonRect();
        if (control == CC_SpinBox && part == SC_SpinBoxDown)
            return geometry->downButtonRect();
    }
    return QProxyStyle::subControlRect(control, option, part, widget);
}

QStyle::SubControl TEditorStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                       const QPoint &pos, const QWidget *widget) const
{
    if (const auto *geometry = dynamic_cast<const IEditorGeometry *>(widget)) {
        // Any point off the drop button counts as the edit field, even one outside editFieldRect.
        if (control == CC_ComboBox)
            return geometry->dropButtonRect().contains(pos) ? SC_ComboBoxArrow : SC_ComboBoxEditField;
        if (control == CC_SpinBox) {
            if (geometry->upButtonRect().contains(pos))
                return SC_SpinBoxUp;
            if (geometry->downButtonRect().contains(pos))
                return SC_SpinBoxDown;
            // Up is tested before down, so an overlap goes to up. A point in none of the three
            // rectangles is SC_None.
            return geometry->editFieldRect().contains(pos) ? SC_SpinBoxEditField : SC_None;
        }
    }
    return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
}

TEditorStyle::TEditorStyle() : QProxyStyle(platform::newStyleOfApplicationKind()) {}

TEditorStyle &editorStyle()
{
    // The QPointer turns null if the style is deleted, which makes a new one next call.
    static QPointer<TEditorStyle> style;
    static QString kind;
    // One made over an earlier application style stays with the editors
    // that took it until they take the new one (followApplicationStyle).
    if (!style || kind != platform::applicationStyleKind()) {
        kind = platform::applicationStyleKind();
        style = new TEditorStyle;
        // Parented to qApp, so it lives until the application is destroyed. The earlier style is
        // not deleted here.
        style->setParent(qApp);
    }
    return *style;
}

} // namespace controls
