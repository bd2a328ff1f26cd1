// The themed looks of the check box, the grid button, the spin edit's
// arrows and the edit's button: the style's element in the themed place,
// size and state, and the classic look while themes are off.
#include "controls/base/editors/EditButton.h"
#include "controls/base/editors/EsgCombo.h"
#include "controls/base/editors/ExCheckBox.h"
#include "controls/base/editors/FramedPicker.h"
#include "controls/base/editors/GridButton.h"
#include "controls/base/editors/SpinEdit.h"

#include "EditorEvents.h"
#include "support/ManualIntervalTimer.h"
#include "support/ThemedLook.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>

#include <optional>

using namespace controls;
using namespace editortest;
using testsupport::ThemedLook;

namespace {

// What the style draws for a check box in the state, over the colour.
QImage styleCheckBox(const QWidget &window, QSize size, QColor ground, QStyle::State state)
{
    // Filled with the colour behind the box, because the control's shot shows that colour wherever
    // the style leaves pixels uncovered.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(ground);
    QPainter painter(&image);
    const auto option = testsupport::styleOption<QStyleOptionButton>(window, QRect(QPoint(0, 0), size), state);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, &window);
    return image;
}

// What the style draws for a push button's bevel in the state, with the
// arrow over it when one is given.
QImage styleButton(const QWidget &window, QSize size, QStyle::State state,
                   std::optional<QStyle::PrimitiveElement> arrow = std::nullopt)
{
    // A transparent image in the format the comparisons below need, since QImage equality fails
    // when formats differ.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionButton option;
    option.initFrom(&window);
    option.rect = QRect(QPoint(0, 0), size);
    option.state = state;
    // Uses the active colour group, so the reference does not depend on whether the window has
    // focus.
    option.palette.setCurrentColorGroup(QPalette::Active);
    QApplication::style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, &window);
    // The arrow is drawn over the bevel with the same option and rectangle.
    if (arrow)
        QApplication::style()->drawPrimitive(*arrow, &option, &painter, &window);
    return image;
}

using S = QStyle::StateFlag;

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
    // The control is 98×40, with a classic box of 13 pixels and a themed box of 14. Top alignment
    // keeps y at 4 and centre keeps 14 for both. Bottom alignment puts the themed box flush at 26
    // = 40 − 14 and the classic one at 23. Right alignment moves x from 85 = 98 − 13 to 83.
    for (const auto &c : cases) {
        box.setAlignment(c.align);
        box.setButtonVertAlign(c.layout);
        EXPECT_EQ(box.boxRect(), c.classic) << int(c.layout);
        // Themes are on only while look lives. Each pass therefore checks the classic rect before
        // it and the themed rect with it.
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
    // The same colour as the box's, so the reference has the same ground around the style's check
    // box.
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
        // Hover is set or cleared on every case, because it would otherwise carry over from the
        // previous one.
        if (c.hot)
            enter(box);
        else
            leave(box);
        // Cut to the box and converted to ARGB32, the reference's format, so equality compares
        // pixels only.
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
    // Themes alone leave a raised button classic; AutoXPStyle must also be set before the style's
    // bevel appears.
    EXPECT_EQ(button.paintFace(), classic) << "only with AutoXPStyle";
    button.setAutoXPStyle(true);
    EXPECT_EQ(button.paintFace(), styleButton(button, button.size(), S::State_Enabled | S::State_Raised));
}

TEST(GridButtonThemed, AThemeAdaptingButtonTakesTheLookOfTheStylesScheme)
{
    TExGridButton button;
    // Look 4 is set first, so the test shows that turning on theme adaptation replaces it.
    button.setLook(4);
    button.setAutoThemeAdapt(true);
    // No Luna scheme here: the style's "Light" gives look 1, and so does a
    // change of style.
    EXPECT_EQ(button.Look(), 1);
    button.setLook(2);
    const ThemedLook look;
    EXPECT_EQ(button.Look(), 1) << "the style's change is the theme's";
}

TEST(SpinEditThemed, TheArrowsAreTheStylesSpinButtonsInTheirState)
{
    TEsgSpinButton button;
    // Manual timers, so a press never starts a real repeat.
    for (TExTimerSpeedButton *arrow : {&button.UpButton(), &button.DownButton()})
        arrow->setRepeatTimer(std::make_unique<testsupport::ManualIntervalTimer>());
    button.SetWinXPLook(true);
    // Captured before themes are on, for the check made after the XP look is turned off.
    const QImage classic = button.UpButton().paintFace();
    const ThemedLook look;
    enum class Mouse { Away, Over, Pressed };
    const struct {
        TSpinDirection direction;
        bool up;
        Mouse mouse;
        QStyle::State state;
        QStyle::PrimitiveElement arrow;
    } cases[] = {
        {TSpinDirection::spVertical, true, Mouse::Away, S::State_Enabled | S::State_Raised, QStyle::PE_IndicatorSpinUp},
        {TSpinDirection::spVertical, false, Mouse::Over, S::State_Enabled | S::State_MouseOver | S::State_Raised,
         QStyle::PE_IndicatorSpinDown},
        {TSpinDirection::spHorizontal, true, Mouse::Pressed, S::State_Enabled | S::State_Sunken,
         QStyle::PE_IndicatorArrowRight},
        {TSpinDirection::spHorizontal, false, Mouse::Away, S::State_Enabled | S::State_Raised,
         QStyle::PE_IndicatorArrowLeft},
    };
    // Vertical arrows are the style's spin indicators, and horizontal ones its left and right
    // arrows. A pressed arrow is sunken and not raised; a hovered one adds MouseOver.
    for (const auto &c : cases) {
        button.setDirection(c.direction);
        TExTimerSpeedButton &arrow = c.up ? button.UpButton() : button.DownButton();
        const QPoint inside = arrow.geometry().center();
        // Hover is set on every case, since it persists on the button from one case to the next.
        if (c.mouse == Mouse::Away)
            leave(button);
        else
            moveTo(button, inside);
        if (c.mouse == Mouse::Pressed)
            press(button, inside);
        EXPECT_EQ(arrow.paintFace(), styleButton(button, arrow.size(), c.state, c.arrow))
            << int(c.direction) << " up " << c.up << " mouse " << int(c.mouse);
        if (c.mouse == Mouse::Pressed)
            release(button, inside);
    }
    button.setDirection(TSpinDirection::spVertical);
    leave(button);
    button.SetWinXPLook(false);
    EXPECT_EQ(button.UpButton().paintFace(), classic) << "only with the XP look";
}

TEST(EditButtonThemed, AnXPButtonIsTheStylesPushButtonInItsState)
{
    TEsgEditBtn edit;
    TExSpeedButton &button = edit.EditButton().Button();
    button.resize(18, 18);
    // The XP look is on but themes are off, so classic is what must return once the themed scope
    // ends.
    edit.setIsWinXP(true);
    const QImage classic = button.paintFace();
    {
        const ThemedLook look;
        EXPECT_EQ(button.paintFace(), styleButton(button, button.size(), S::State_Enabled | S::State_Raised));
        enter(button);
        EXPECT_EQ(button.paintFace(),
                  styleButton(button, button.size(), S::State_Enabled | S::State_MouseOver | S::State_Raised));
        press(button, {2, 2});
        EXPECT_EQ(button.paintFace(), styleButton(button, button.size(), S::State_Enabled | S::State_Sunken));
        release(button, {2, 2});
        leave(button);
        // With the XP look off inside the themed scope, the bevel is unlike the style's; the look
        // is then turned back on.
        edit.setIsWinXP(false);
        EXPECT_NE(button.paintFace(), styleButton(button, button.size(), S::State_Enabled | S::State_Raised))
            << "only with the XP look";
        edit.setIsWinXP(true);
    }
    EXPECT_EQ(button.paintFace(), classic) << "themes off";
}

// The editors' own styles stand on the application's style: a program
// that sets another one has them stand on the new one, as Qt's own widgets
// follow it, with their measures asked of it.
TEST(EditorStyles, TheEditorsFollowTheApplicationsStyle)
{
    // The original style's name is kept and applied last, so later tests run under it.
    const QString before = QApplication::style()->name();
    const QString other = testsupport::anotherStyleName();
    QWidget window;
    auto *combo = new TEsgComboBox(&window);
    auto *picker = new TEsgDateTimePicker(&window);
    auto *spin = new TEsgSpinEdit(&window);
    window.show();
    // Gives the name of the style an editor's proxy stands on. An editor without a proxy style
    // gives an empty name, which fails the check.
    const auto kindOf = [](const QWidget *w) {
        const auto *proxy = qobject_cast<const QProxyStyle *>(w->style());
        return proxy ? proxy->baseStyle()->name().toLower() : QString();
    };
    for (const QString &kind : {other, before}) {
        // QApplication takes ownership of the created style.
        QApplication::setStyle(QStyleFactory::create(kind));
        for (const QWidget *editor :
             {static_cast<QWidget *>(combo), static_cast<QWidget *>(picker), static_cast<QWidget *>(spin)})
            EXPECT_EQ(kindOf(editor), kind.toLower()) << editor->metaObject()->className();
        // The picker's button width is measured again from each current style: its scroll-bar
        // extent plus two.
        EXPECT_EQ(picker->ButtonWidth(), QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    }
}
