// The check box's and the grid button's themed looks: the style's element
// in the themed place and size, and the classic look while themes are off.
#include "controls/base/editors/ExCheckBox.h"
#include "controls/base/editors/GridButton.h"

#include "EditorEvents.h"
#include "support/ThemedLook.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <gtest/gtest.h>

using namespace controls;
using namespace editortest;
using testsupport::ThemedLook;

namespace {

// What the style draws for a check box in the state, over the colour.
QImage styleCheckBox(const QWidget &window, QSize size, QColor ground, QStyle::State state)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(ground);
    QPainter painter(&image);
    QStyleOptionButton option;
    option.initFrom(&window);
    option.rect = QRect(QPoint(0, 0), size);
    option.state = state;
    option.palette.setCurrentColorGroup(state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, &window);
    return image;
}

} // namespace

TEST(ExCheckBoxThemed, TheBoxIsFourteenPixelsAtItsThemedPlace)
{
    TExCheckBox box;
    box.resize(98, 40);
    const struct {
        TLeftRight align;
        TTextLayout layout;
        QRect classic, themed;
    } cases[] = {
        {TLeftRight::taLeftJustify, TTextLayout::tlTop, {0, 4, 13, 13}, {0, 4, 14, 14}},
        {TLeftRight::taLeftJustify, TTextLayout::tlCenter, {0, 14, 13, 13}, {0, 14, 14, 14}},
        {TLeftRight::taLeftJustify, TTextLayout::tlBottom, {0, 23, 13, 13}, {0, 26, 14, 14}},
        {TLeftRight::taRightJustify, TTextLayout::tlTop, {85, 4, 13, 13}, {83, 4, 14, 14}},
    };
    for (const auto &c : cases) {
        box.setAlignment(c.align);
        box.setButtonVertAlign(c.layout);
        EXPECT_EQ(box.boxRect(), c.classic) << int(c.layout);
        const ThemedLook look;
        EXPECT_EQ(box.boxRect(), c.themed) << int(c.layout);
    }
}

TEST(ExCheckBoxThemed, TheBoxIsTheStylesCheckBoxInItsState)
{
    const ThemedLook look;
    TExCheckBox box;
    box.resize(98, 20);
    box.setColor(platform::RGB(0, 0, 200));
    box.setCaption(QString());
    const QColor ground(0, 0, 200);
    using S = QStyle::StateFlag;
    const struct {
        TCheckBoxState state;
        bool hot, enabled;
        QStyle::State style;
    } cases[] = {
        {TCheckBoxState::cbUnchecked, false, true, S::State_Enabled | S::State_Off},
        {TCheckBoxState::cbChecked, true, true, S::State_Enabled | S::State_MouseOver | S::State_On},
        {TCheckBoxState::cbGrayed, false, false, S::State_NoChange},
    };
    for (const auto &c : cases) {
        box.setState(c.state);
        box.setEnabled(c.enabled);
        if (c.hot)
            enter(box);
        else
            leave(box);
        const QImage shown = shot(box).copy(box.boxRect()).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, styleCheckBox(box, {14, 14}, ground, c.style)) << int(c.state);
    }
}

TEST(GridButtonThemed, ARaisedButtonWithXPStyleIsTheStylesPushButton)
{
    TExGridButton button;
    button.resize(40, 22);
    button.setFlat(false);
    const QImage classic = button.paintFace();
    const ThemedLook look;
    EXPECT_EQ(button.paintFace(), classic) << "only with AutoXPStyle";
    button.setAutoXPStyle(true);
    QImage expected(button.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        QStyleOptionButton option;
        option.initFrom(&button);
        option.rect = button.rect();
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        option.palette.setCurrentColorGroup(QPalette::Active);
        QApplication::style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, &button);
    }
    EXPECT_EQ(button.paintFace(), expected);
}

TEST(GridButtonThemed, AThemeAdaptingButtonTakesTheLookOfTheStylesScheme)
{
    TExGridButton button;
    button.setLook(4);
    button.setAutoThemeAdapt(true);
    // No Luna scheme here: the style's "Light" gives look 1, and so does a
    // change of style.
    EXPECT_EQ(button.Look(), 1);
    button.setLook(2);
    const ThemedLook look;
    EXPECT_EQ(button.Look(), 1) << "the style's change is the theme's";
}
