/*
 * Checks TEsgComboBox's button-width limits, the placing and state of its attached label, its
 * colours when flat, focused or loaded, its button hover, its painting with themes on and off, its
 * repaint on opening and closing, its item selection, its popup list built on first opening, and
 * its completion while typing. Most tests build a ComboForm: a shown window with the combo on a
 * panel of a known green and a line edit that takes the focus away. Input goes through the
 * EditorEvents helpers, and settle() runs the resulting events before a test checks state or the
 * pixels of shot().
 */
#include "controls/base/editors/EsgCombo.h"

#include "EditorEvents.h"
#include "platform/ThemeParts.h"
#include "platform/ThemeService.h"
#include "platform/ui/WidgetColors.h"
#include "support/ThemedLook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <gtest/gtest.h>

#include <optional>

using namespace controls;
using namespace editortest;
using platform::TColor;

namespace {

// A shown window with a combo box on a panel of a known colour.
struct ComboForm {
    QWidget window;
    // The panel is the combo's parent, and its colour (10, 160, 20) is the one a flat combo is
    // expected to take.
    QWidget *panel = new QWidget(&window);
    TEsgComboBox *combo = new TEsgComboBox(panel);
    // Sits outside the panel; tests focus it to take the focus away from the combo.
    QLineEdit *other = new QLineEdit(&window);
    ComboForm()
    {
        window.resize(400, 200);
        panel->setGeometry(0, 0, 400, 150);
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, QColor(10, 160, 20));
        panel->setPalette(p);
        // Without auto-fill the panel would not paint its own Window colour behind the combo.
        panel->setAutoFillBackground(true);
        combo->setGeometry(100, 50, 120, 22);
        combo->addItems({"one", "two", "three"});
        other->setGeometry(0, 160, 50, 20);
        // Showing, activating and settling the window lets setFocus calls in the tests take effect
        // at once.
        window.show();
        window.activateWindow();
        settle();
    }
};

} // namespace

// Each case starts from 20, so the out-of-range widths 13, 33 and -1 leave 20, while both ends 14
// and 32 are taken.
TEST(EsgCombo, ButtonWidthTakesOnly14To32)
{
    const struct {
        int width;
        int result;
    } cases[] = {{13, 20}, {14, 14}, {32, 32}, {33, 20}, {-1, 20}};
    for (const auto &c : cases) {
        TEsgComboBox combo;
        combo.setButtonWidth(20);
        combo.setButtonWidth(c.width);
        EXPECT_EQ(combo.ButtonWidth(), c.result) << c.width;
    }
}

TEST(EsgCombo, LabelStandsAtEachOfItsThirteenPlaces)
{
    // A control at (100, 50) of 80 x 20; a label of 30 x 13 whose caption is 28 wide; margin 4.
    const QRect control(100, 50, 80, 20);
    using P = TLabelPosition;
    // Worked numbers: left places use the caption width, 100 - 28 - 4 = 68; centred places split
    // the spare space, 50 + (20 - 13) / 2 = 53 and 100 + (80 - 30) / 2 = 125; top places use 50 -
    // 13 - 4 = 33; bottom places 50 + 20 + 4 = 74; right places 100 + 80 + 4 = 184.
    const struct {
        P position;
        QPoint at;
    } cases[] = {
        {P::lpLeftTop, {68, 50}},        {P::lpLeftCenter, {68, 53}},     {P::lpLeftBottom, {68, 57}},
        {P::lpTopLeft, {100, 33}},       {P::lpBottomLeft, {100, 74}},    {P::lpLeftTopLeft, {96, 50}},
        {P::lpLeftCenterLeft, {96, 53}}, {P::lpLeftBottomLeft, {96, 57}}, {P::lpTopCenter, {125, 33}},
        {P::lpBottomCenter, {125, 74}},  {P::lpRightTop, {184, 50}},      {P::lpRightCenter, {184, 53}},
        {P::lpRighBottom, {184, 57}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(labelTopLeft(c.position, control, {30, 13}, 28, 4), c.at) << int(c.position);
    // Centring truncates toward zero when the label is the larger.
    EXPECT_EQ(labelTopLeft(P::lpLeftCenter, QRect(0, 0, 10, 10), {5, 15}, 5, 0).y(), -2);
}

TEST(EsgCombo, LabelFollowsTheComboAndSurvivesItsParentFreeingIt)
{
    ComboForm form;
    TEsgComboBox &combo = *form.combo;
    // A combo has no label until a caption is given.
    EXPECT_EQ(combo.ComboLabel(), nullptr);
    combo.setLabelCaption("Unit");
    platform::TLabel *label = combo.ComboLabel();
    ASSERT_NE(label, nullptr);
    // The label is made as a sibling on the combo's parent, not as a child of the combo.
    EXPECT_EQ(label->parentWidget(), form.panel);
    EXPECT_EQ(label->geometry().top(), 50);
    // By default the label's right edge stands one margin (4) left of the combo's x of 100, and
    // its top is level with the combo's top.
    EXPECT_EQ(label->geometry().right() + 1, 100 - 4);

    combo.setLabelPosition(TLabelPosition::lpRightCenter);
    EXPECT_EQ(label->x(), 100 + 120 + 4);
    // Centred on the combo's height of 22, with the label's own height.
    EXPECT_EQ(label->y(), 50 + (22 - label->height()) / 2);
    combo.move(10, 10);
    EXPECT_EQ(label->x(), 10 + 120 + 4);

    combo.setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    combo.setEnabled(true);
    EXPECT_TRUE(label->isEnabled());
    // With LabelAlwaysEnabled on, disabling the combo leaves its label enabled.
    combo.setLabelAlwaysEnabled(true);
    combo.setEnabled(false);
    EXPECT_TRUE(label->isEnabled());
    combo.setEnabled(true);
    // Writing the flag leaves the label's state until the next change.
    combo.setLabelAlwaysEnabled(false);
    combo.setEnabled(false);
    combo.setLabelAlwaysEnabled(true);
    EXPECT_FALSE(label->isEnabled());
    combo.setLabelAlwaysEnabled(false);
    combo.setEnabled(true);
    EXPECT_TRUE(label->isEnabled());

    // The label's visibility follows the combo's.
    combo.hide();
    EXPECT_FALSE(label->isVisible());
    combo.show();
    EXPECT_TRUE(label->isVisible());

    // The parent's child, freed by it while the combo lives on elsewhere.
    combo.setParent(&form.window);
    // Moving the combo to a new parent takes the label with it.
    EXPECT_EQ(label->parentWidget(), &form.window);
    combo.setParent(form.panel);
    // The label is freed from outside; the combo must then report no label, and the move, disable
    // and margin change that follow must run without reaching the freed label.
    delete label;
    EXPECT_EQ(combo.ComboLabel(), nullptr);
    combo.move(20, 20);
    combo.setEnabled(false);
    combo.setLabelMargin(8);
}

TEST(EsgCombo, FlatAndFocusColours)
{
    ComboForm form;
    TEsgComboBox &combo = *form.combo;
    const TColor panel = platform::RGB(10, 160, 20);

    combo.setFlat(true);
    // FlatParentColor is on at this point, so the flat combo shows the panel's green.
    EXPECT_EQ(combo.Color(), panel) << "a flat combo takes its parent's colour";
    combo.setFlatParentColor(false);
    combo.setColor(platform::RGB(250, 250, 200));
    combo.setEnabled(false);
    // While disabled, the flat combo still shows the parent's colour, not the one it was given.
    EXPECT_EQ(combo.Color(), panel);
    combo.setEnabled(true);
    EXPECT_EQ(combo.Color(), platform::RGB(250, 250, 200));
    combo.setFlat(false);
    EXPECT_EQ(combo.Color(), platform::clWindow) << "turning flat off restores the colour it was given";

    // FocusColor is shown only while the combo has the focus; the colour set next, before Init, is
    // the one it shows once the focus leaves.
    combo.FocusColor = platform::RGB(255, 255, 0);
    combo.setColor(platform::RGB(200, 220, 240));
    combo.Init();
    // FocusLabel makes the label bold while the combo is focused and plain again once it loses the
    // focus.
    combo.setFocusLabel(true);
    combo.setLabelCaption("Value");
    combo.setFocus();
    settle();
    EXPECT_EQ(combo.Color(), platform::RGB(255, 255, 0));
    EXPECT_TRUE(combo.ComboLabel()->font().bold());
    form.other->setFocus();
    settle();
    EXPECT_EQ(combo.Color(), platform::RGB(200, 220, 240));
    EXPECT_FALSE(combo.ComboLabel()->font().bold());
}

namespace {

// Counts each call of Loaded and still runs the base's, so the test can see a descendant's
// override is the one run.
class LoadedCombo : public TEsgComboBox {
public:
    using TEsgComboBox::TEsgComboBox;
    void Loaded() override
    {
        ++loaded;
        TEsgComboBox::Loaded();
    }
    int loaded = 0;
};

} // namespace

// A combo box made in code, whose colour no form's loading settled, goes
// back to the window colour when it loses the focus.
TEST(EsgCombo, AComboMadeInCodeGoesBackToTheWindowColourOnLeaving)
{
    ComboForm form;
    TEsgComboBox &combo = *form.combo;
    // The focus starts elsewhere so that focusing the combo is a real change of focus.
    form.other->setFocus();
    settle();
    combo.FocusColor = platform::RGB(255, 255, 0);
    combo.setFocus();
    settle();
    EXPECT_EQ(combo.Color(), platform::RGB(255, 255, 0));
    form.other->setFocus();
    settle();
    // No loading settled a colour, so leaving goes to the window colour.
    EXPECT_EQ(combo.Color(), platform::clWindow);
}

TEST(EsgCombo, TheColourGivenWhileLoadingIsTheOneItComesBackTo)
{
    ComboForm form;
    const TColor cream = platform::RGB(250, 250, 200);
    const TColor yellow = platform::RGB(255, 255, 0);
    auto *combo = new LoadedCombo(form.panel);
    combo->setGeometry(100, 80, 120, 22);
    // Between BeginLoading and Loaded, the colour, drop width, label and enabled state are given;
    // the checks after Loaded show each one in effect.
    combo->BeginLoading();
    EXPECT_TRUE(combo->IsLoading());
    combo->setColor(cream);
    combo->FocusColor = yellow;
    combo->setDropWidth(260);
    combo->setLabelCaption("Unit");
    combo->setEnabled(false);
    combo->Loaded();
    combo->show();
    settle();
    EXPECT_EQ(combo->loaded, 1) << "a descendant's Loaded is the one called";
    EXPECT_FALSE(combo->IsLoading());
    // The drop width given while loading becomes the list view's minimum width.
    EXPECT_EQ(combo->view()->minimumWidth(), 260);
    EXPECT_FALSE(combo->ComboLabel()->isEnabled()) << "the label takes the combo's state";
    combo->setEnabled(true);

    combo->setFocus();
    settle();
    EXPECT_EQ(combo->Color(), yellow);
    form.other->setFocus();
    settle();
    EXPECT_EQ(combo->Color(), cream) << "losing the focus restores the colour after loading";

    combo->setFlat(true);
    // Flat again, it takes the panel's green.
    EXPECT_EQ(combo->Color(), platform::RGB(10, 160, 20));
    combo->setFlat(false);
    EXPECT_EQ(combo->Color(), cream) << "turning flat off restores the colour given while loading";
}

TEST(EsgCombo, ALabelStandsByItsCaptionAsShownWithoutThePrefix)
{
    ComboForm form;
    TEsgComboBox &combo = *form.combo;
    const struct {
        const char *caption;
        const char *shown;
    } cases[] = {{"&Unit", "Unit"}, {"Fish && chips", "Fish & chips"}, {"A&&&B", "A&B"}};
    for (const auto &c : cases) {
        combo.setLabelCaption(c.caption);
        const platform::TLabel *label = combo.ComboLabel();
        // The same label is reused for each caption and sized to the shown text's width, not the
        // caption's.
        EXPECT_EQ(label->width(), QFontMetrics(label->font()).size(0, QString::fromLatin1(c.shown)).width())
            << c.caption;
        // However wide, the label's right edge stays at the margin left of the combo (100 - 4).
        EXPECT_EQ(label->x() + label->width(), 100 - 4) << c.caption;
    }
}

TEST(EsgCombo, LeavingClearsTheButtonsHoverAlsoWhileDisabled)
{
    ComboForm form;
    TEsgComboBox &combo = *form.combo;
    // Three pixels in from the right edge lies on the drop button, which lights its hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(combo.width() - 3, 10),
                     combo.mapToGlobal(QPointF(combo.width() - 3, 10)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&combo, &move);
    ASSERT_TRUE(combo.ButtonHover());
    combo.setEnabled(false);
    QEvent leave(QEvent::Leave);
    // The Leave arrives while the combo is disabled; the hover must be cleared even so.
    QApplication::sendEvent(&combo, &leave);
    combo.setEnabled(true);
    EXPECT_FALSE(combo.ButtonHover()) << "the button is not lit once the pointer has left";
}

// The edit text of an editable combo lies over it and takes the pointer's
// moves over it: the pointer that comes onto it from the button has left
// the button, whether the combo was made editable before it showed or
// while shown.
TEST(EsgCombo, ThePointerOnTheEditTextEndsTheButtonHover)
{
    for (const bool editableBeforeShown : {true, false}) {
        SCOPED_TRACE(editableBeforeShown ? "made editable before it showed" : "made editable while shown");
        ComboForm form;
        TEsgComboBox &combo = *form.combo;
        // Hidden so the editable style is set before the window shows again; in the other round it
        // is set while shown.
        if (editableBeforeShown)
            form.window.hide();
        combo.setStyle(TComboStyle::csDropDown);
        form.window.show();
        settle();
        QLineEdit *text = combo.lineEdit();
        ASSERT_NE(text, nullptr);
        // Entering and moving over the button lights its hover before the pointer goes onto the
        // edit text.
        enter(combo, {combo.width() - 3, 5});
        moveTo(combo, {combo.width() - 3, 5});
        ASSERT_TRUE(combo.ButtonHover());
        // Entering the line edit ends the button's hover, yet the pointer still counts as inside
        // the control.
        enter(*text, {text->width() - 2, 5});
        EXPECT_FALSE(combo.ButtonHover());
        EXPECT_TRUE(combo.MouseInControl());
    }
}

TEST(EsgCombo, BorderAndButtonPaintInTheirColours)
{
    ComboForm form;
    TEsgComboBox &combo = *form.combo;
    combo.setBorderColor(platform::RGB(200, 0, 0));
    combo.ButtonColor = platform::RGB(0, 0, 200);
    combo.ButtonTextColor = platform::RGB(255, 255, 255);
    QImage image = shot(combo);
    // (0, 11) lies on the left border and (60, 0) on the top border.
    EXPECT_EQ(pixel(image, 0, 11), platform::RGB(200, 0, 0));
    EXPECT_EQ(pixel(image, 60, 0), platform::RGB(200, 0, 0));
    const QRect button = combo.dropButtonRect();
    // Two pixels in from the button's right edge and three down from its top samples the button's
    // face.
    EXPECT_EQ(pixel(image, button.right() - 2, button.top() + 3), platform::RGB(0, 0, 200));

    combo.ButtonColorHot = platform::RGB(0, 200, 200);
    moveTo(combo, {button.center().x(), 5});
    EXPECT_TRUE(combo.ButtonHover());
    image = shot(combo);
    EXPECT_EQ(pixel(image, button.right() - 2, button.top() + 3), platform::RGB(0, 200, 200));
    moveTo(combo, {5, 5});
    EXPECT_FALSE(combo.ButtonHover());

    // With no border colour of its own, the focused combo paints its border in FocusBorderColor.
    combo.setBorderColor(platform::clNone);
    combo.FocusBorderColor = platform::RGB(0, 0, 0);
    combo.setFocus();
    settle();
    EXPECT_EQ(pixel(shot(combo), 0, 11), platform::RGB(0, 0, 0));
}

// A flat combo box, as the grid's editor opens it, shows the theme's drop
// button while themes are on and the classic one while they are off; a
// disabled one without its normal frame shows the themed library's frame.
TEST(EsgCombo, AFlatComboShowsTheThemesButtonAndDisabledFrame)
{
    ComboForm form;
    TEsgComboBox &combo = *form.combo;
    combo.setFlat(true);
    // Unfocused: disabling it below moves no focus.
    form.other->setFocus();
    settle();
    const QRect button = combo.dropButtonRect();
    // Two pixels are trimmed on each side so the comparisons look only inside the button, away
    // from its edges.
    const QRect inside = button.adjusted(2, 2, -2, -2);
    const QImage classic = shot(combo);
    // Draws the theme's drop button in the given state onto a magenta image the combo's size, with
    // the same rect, and crops it to the same inside area as the shots.
    const auto themeButton = [&](int state) {
        QImage image(combo.size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        platform::TCanvas canvas(&image);
        const platform::TWindowTheme theme(&combo, QStringLiteral("combobox"));
        EXPECT_TRUE(theme.DrawBackground(canvas, platform::CP_DROPDOWNBUTTON, state, platform::fromQRect(button)));
        canvas.endPainting();
        return image.copy(inside);
    };
    {
        // Themes are on only while this object lives; after the block the classic shot must come
        // back whole.
        const testsupport::ThemedLook look;
        EXPECT_EQ(shot(combo).copy(inside), themeButton(platform::TBS_NORMAL));
        EXPECT_NE(shot(combo).copy(inside), classic.copy(inside));
        moveTo(combo, button.center());
        ASSERT_TRUE(combo.ButtonHover());
        EXPECT_EQ(shot(combo).copy(inside), themeButton(platform::TBS_HOT));
        moveTo(combo, {5, 5});

        // DisabledBorder off while themes are on is the case that gives the themed frame, the same
        // colour on the left and top edges.
        combo.DisabledBorder = false;
        combo.setEnabled(false);
        const QImage disabled = shot(combo);
        EXPECT_EQ(pixel(disabled, 0, 11), platform::RGB(127, 157, 185));
        EXPECT_EQ(pixel(disabled, 60, 0), platform::RGB(127, 157, 185));
        EXPECT_EQ(disabled.copy(inside), themeButton(platform::TBS_DISABLED));
        combo.setEnabled(true);
    }
    EXPECT_EQ(shot(combo), classic) << "the classic look comes back whole";
}

// A flat combo box's focused field is highlighted up to the ground beside
// its button, and the unfocused one shows that ground around the button,
// never over it.
TEST(EsgCombo, AFlatCombosHighlightAndGroundStopAtTheButton)
{
    ComboForm form;
    TEsgComboBox &combo = *form.combo;
    combo.setFlat(true);
    // The first column past the focused highlight, left of the button's ground strip.
    const int edge = combo.width() - combo.ButtonWidth() - 4;
    const int middle = combo.height() / 2;
    const TColor highlight = platform::colorFor(combo, platform::clHighlight);
    const TColor ground = platform::colorFor(combo, platform::clBtnFace);

    combo.setFocus();
    settle();
    ASSERT_TRUE(combo.HasFocus());
    const QImage focused = shot(combo);
    // The last column before edge carries the highlight and edge itself does not.
    EXPECT_EQ(pixel(focused, edge - 1, middle), highlight);
    EXPECT_NE(pixel(focused, edge, middle), highlight) << "the highlight stops short of the button's ground";

    form.other->setFocus();
    settle();
    ASSERT_FALSE(combo.HasFocus());
    const QImage unfocused = shot(combo);
    const QRect button = combo.dropButtonRect();
    // From the left of the ButtonWidth strip to just left of the drawn button, at the top, middle
    // and bottom rows, only the ground shows.
    for (const int x : {combo.width() - combo.ButtonWidth(), button.left() - 1})
        for (const int y : {3, middle, combo.height() - 4})
            EXPECT_EQ(pixel(unfocused, x, y), ground) << x << "," << y;
    // Any pixel in the button rect that differs from the ground shows the button was not painted
    // over.
    bool buttonShows = false;
    for (int x = button.left(); x <= button.right(); ++x)
        for (int y = button.top(); y <= button.bottom(); ++y)
            buttonShows = buttonShows || pixel(unfocused, x, y) != ground;
    EXPECT_TRUE(buttonShows) << "the ground leaves the button as it was drawn";
}

// A disabled combo box of no look of its own shows the platform's frame and
// button, with themes on or off; only themes with DisabledBorder off give
// it the themed library's frame.
TEST(EsgCombo, ADisabledComboKeepsThePlatformsFrameUnlessTheThemedOneIsAsked)
{
    // Calls QComboBox's paintEvent directly, skipping TEsgComboBox's painting, to give the
    // platform's own drawing as the reference.
    struct PlatformPainted : TEsgComboBox {
        using TEsgComboBox::TEsgComboBox;
        void paintEvent(QPaintEvent *event) override { QComboBox::paintEvent(event); }
    };
    const struct {
        bool themes;
        bool disabledBorder;
        bool themedFrame;
    } cases[] = {{false, true, false}, {false, false, false}, {true, true, false}, {true, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "themes " << c.themes << ", DisabledBorder " << c.disabledBorder);
        // An optional, so the ThemedLook exists only in the themes-on cases and lasts through the
        // whole case.
        std::optional<testsupport::ThemedLook> look;
        if (c.themes)
            look.emplace();
        ComboForm form;
        auto *platformOnly = new PlatformPainted(form.panel);
        platformOnly->setGeometry(100, 90, 120, 22);
        platformOnly->addItems({"one", "two", "three"});
        platformOnly->show();
        form.other->setFocus();
        form.combo->DisabledBorder = c.disabledBorder;
        form.combo->setEnabled(false);
        platformOnly->setEnabled(false);
        settle();
        const QImage disabled = shot(*form.combo);
        if (c.themedFrame) {
            EXPECT_EQ(pixel(disabled, 0, 11), platform::RGB(127, 157, 185));
            EXPECT_EQ(pixel(disabled, 60, 0), platform::RGB(127, 157, 185));
        } else {
            EXPECT_EQ(disabled, shot(*platformOnly));
        }
    }
}

// Opening and closing the list repaint the whole button: the client area's
// right ButtonWidth pixels, at every height.
TEST(EsgCombo, DroppingDownAndClosingRepaintTheButtonArea)
{
    struct Recorder : TEsgComboBox {
        using TEsgComboBox::TEsgComboBox;
        // Collects every region painted since it was last cleared.
        QRegion painted;
        void paintEvent(QPaintEvent *event) override
        {
            painted += event->region();
            TEsgComboBox::paintEvent(event);
        }
    };
    ComboForm form;
    auto *combo = new Recorder(form.panel);
    combo->setGeometry(100, 90, 120, 22);
    combo->addItems({"one", "two", "three"});
    combo->show();
    settle();
    // The client area's right ButtonWidth pixels across the full height.
    const QRect button(combo->width() - combo->ButtonWidth(), 0, combo->ButtonWidth(), combo->height());
    for (const bool open : {true, false}) {
        // Cleared before each step, so opening and closing must each repaint the whole area on
        // their own.
        combo->painted = QRegion();
        if (open)
            combo->showPopup();
        else
            combo->hidePopup();
        settle();
        EXPECT_TRUE(combo->painted.contains(button)) << open;
    }
}

TEST(EsgCombo, SelectItemLeavesTheSelectionForAnUnknownText)
{
    TEsgComboBox combo;
    combo.addItems({"a", "b", "c"});
    combo.SelectItem("b");
    EXPECT_EQ(combo.ItemIndex(), 1);
    combo.SelectItem("z");
    EXPECT_EQ(combo.ItemIndex(), 1);
    // A text that differs only in case also leaves the selection, so matching keeps case.
    combo.SelectItem("B");
    EXPECT_EQ(combo.ItemIndex(), 1);
}

// Made for every cell that goes into editing, the combo builds its popup
// list only when it opens; the list then follows the editors' style as one
// built at once would.
TEST(EsgCombo, ThePopupListIsBuiltWhenFirstOpened)
{
    ComboForm form;
    // Before the first opening the combo has no item view at all.
    EXPECT_TRUE(form.combo->findChildren<QAbstractItemView *>().isEmpty());
    form.combo->showPopup();
    settle();
    ASSERT_EQ(form.combo->findChildren<QAbstractItemView *>().size(), 1);
    EXPECT_TRUE(form.combo->DroppedDown());
    form.combo->hidePopup();

    // A plain combo box given the same style after its list exists.
    QComboBox plain;
    plain.addItems({"one", "two", "three"});
    (void)plain.view();
    plain.setStyle(&editorStyle());
    EXPECT_STREQ(form.combo->itemDelegate()->metaObject()->className(),
                 plain.itemDelegate()->metaObject()->className());
    EXPECT_EQ(form.combo->view()->style(), plain.view()->style());
}

// Typed keys complete the edit to the first item that begins with them
// only while AutoComplete is on, and the setting outlives a change of style.
TEST(EsgCombo, AutoCompleteDecidesWhetherTypingCompletes)
{
    ComboForm form;
    TEsgComboBox &combo = *form.combo;
    EXPECT_TRUE(combo.AutoComplete());
    combo.setStyle(TComboStyle::csDropDown);
    combo.setFocus();
    settle();
    // Clears the edit text, types the keys one by one and returns what the combo then shows.
    const auto typed = [&](const QString &keys) {
        combo.setEditText({});
        type(combo, keys);
        return combo.currentText();
    };
    EXPECT_EQ(typed(QStringLiteral("tw")), QStringLiteral("two"));
    EXPECT_EQ(typed(QStringLiteral("Th")), QStringLiteral("Three")) << "what was typed keeps its case";

    combo.setAutoComplete(false);
    EXPECT_EQ(typed(QStringLiteral("tw")), QStringLiteral("tw"));
    // Switching the style to a list and back to editable gives a new edit, which still takes the
    // AutoComplete setting.
    combo.setStyle(TComboStyle::csDropDownList);
    combo.setStyle(TComboStyle::csDropDown);
    EXPECT_EQ(typed(QStringLiteral("th")), QStringLiteral("th")) << "a new edit completes no more";

    combo.setAutoComplete(true);
    EXPECT_EQ(typed(QStringLiteral("on")), QStringLiteral("one"));
}
