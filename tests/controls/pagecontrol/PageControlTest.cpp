/*
 * Checks the page control's behaviour through its public calls and synthetic events: tab text
 * derived from captions, padding for a bold active font, room for pictures and margins, the active
 * page and its rules, the order of change and show or hide notices, keyboard and mouse tab
 * changes, closing and reopening tabs, moving sheets, docking and tab painting. Pages builds a
 * control with one sheet per caption, each sheet holding a line edit that focus tests use. click,
 * clickTab and ctrlTab send events straight to a widget. message turns a thrown platform::Error
 * into its text so refusals can be compared.
 */
#include "controls/pagecontrol/PageControl.h"

#include "platform/Error.h"
#include "platform/draw/ImageList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>

using controls::TExPageControl;
using controls::TExTabSheet;
using controls::TTabPosition;

namespace {

// The control owns its sheets as child widgets; the vectors only keep pointers in creation order
// for the tests.
struct Pages {
    TExPageControl control;
    std::vector<TExTabSheet *> sheets;
    std::vector<QLineEdit *> edits;

    explicit Pages(std::initializer_list<const char *> captions)
    {
        control.resize(400, 300);
        for (const char *caption : captions) {
            auto *sheet = new TExTabSheet(&control);
            // The trimmed caption becomes the object name, which the notice test logs to tell the
            // pages apart.
            sheet->setObjectName(QString::fromLatin1(caption).trimmed());
            sheet->setCaption(QString::fromLatin1(caption));
            sheets.push_back(sheet);
            edits.push_back(new QLineEdit(sheet));
        }
    }
    // Indexes by creation order, which is also the page order until a test moves a sheet.
    TExTabSheet &operator[](std::size_t i) { return *sheets[i]; }
};

// Defaults to a press; a release reports no button held.
void click(QWidget &widget, QPoint at, QEvent::Type type = QEvent::MouseButtonPress)
{
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void clickTab(TExPageControl &control, int page)
{
    click(control, control.GetPageTabRect(page).center());
    click(control, control.GetPageTabRect(page).center(), QEvent::MouseButtonRelease);
}

void ctrlTab(QWidget &focus, bool backward)
{
    // A backward step is Ctrl+Shift with Key_Backtab, the key Qt reports for Shift+Tab.
    const Qt::KeyboardModifiers modifiers = backward ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    QKeyEvent press(QEvent::KeyPress, backward ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
    QApplication::sendEvent(&focus, &press);
}

// Returns the message of a platform::Error thrown by the action, or an empty string when nothing
// is thrown.
std::string message(const std::function<void()> &action)
{
    try {
        action();
    } catch (const platform::Error &e) {
        return e.message().toStdString();
    }
    return {};
}

} // namespace

// Without a close button the last two characters are dropped: "abc" gives "a", "ab" gives "". With
// one, the whole caption is kept and one blank is added: "" gives " ".
TEST(PageControl, TabTextDropsTheLastTwoCharactersOrAddsABlankForTheCloseButtonUnlessThePlatformDraws)
{
    const struct {
        const char *caption;
        bool close;
        const char *tab;
    } cases[] = {
        {"  Nodes    ", false, "  Nodes  "},
        {"  Nodes    ", true, "  Nodes     "},
        {"Variables     ", false, "Variables   "},
        {"ab", false, ""},
        {"abc", false, "a"},
        {"", true, " "},
    };
    for (const auto &c : cases) {
        // A fresh control for each case, so an earlier case's close button or border cannot carry
        // over.
        Pages f{"first"};
        f[0].setShowClose(c.close);
        f[0].setCaption(QString::fromLatin1(c.caption));
        EXPECT_EQ(f.control.tabText(0), QString::fromLatin1(c.tab)) << '"' << c.caption << '"';
        EXPECT_EQ(f[0].Caption(), QString::fromLatin1(c.caption)) << "the caption itself stays whole";
        // Tabs the platform draws are sized by, and show, the whole caption.
        f.control.setTabBorder3D(true);
        EXPECT_EQ(f.control.tabText(0), QString::fromLatin1(c.caption)) << '"' << c.caption << '"';
        f.control.setTabBorder3D(false);
        EXPECT_EQ(f.control.tabText(0), QString::fromLatin1(c.tab)) << '"' << c.caption << '"';
    }
}

// The active tab of a bold active font is sized by its text and the blanks
// that make up the difference in the plain font; a caption written later
// sizes it by its text alone, until the active page changes.
TEST(PageControl, ABoldActiveTabIsPaddedWhenItBecomesActiveOrItsFontChanges)
{
    Pages f{"  Nodes    ", "Variables    "};
    f.control.setActivePage(&f[0]);
    // The font is copied, made bold and set back, which triggers the padding.
    controls::TLbFont bold = f.control.ActiveFont();
    bold.font.setBold(true);
    f.control.setActiveFont(bold);
    const QString padded = f.control.tabText(0);
    // The padded text starts with the trimmed caption and adds at least one blank for the bold
    // text's extra width.
    EXPECT_TRUE(padded.startsWith(QStringLiteral("  Nodes  ")));
    EXPECT_GT(padded.size(), QStringLiteral("  Nodes  ").size());
    // The inactive tab keeps the plain trimmed caption.
    EXPECT_EQ(f.control.tabText(1), QStringLiteral("Variables  "));

    f[0].setCaption(QStringLiteral("  Knoten    "));
    EXPECT_EQ(f.control.tabText(0), QStringLiteral("  Knoten  "));

    f.control.setActivePage(&f[1]);
    EXPECT_EQ(f.control.tabText(0), QStringLiteral("  Knoten  "));
    // Once page 1 is active, its tab gets the padding and tab 0 loses it.
    EXPECT_GT(f.control.tabText(1).size(), QStringLiteral("Variables  ").size());
}

// With pictures the tabs make room for a picture and the margins, along
// the strip; without pictures the margins only move the caption and the tab
// keeps its text's length.
TEST(PageControl, PicturesAndMarginsLengthenEveryTab)
{
    // growth is the expected increase of each tab's length along the strip: width for top and
    // bottom tabs, height for side tabs.
    struct Case {
        TTabPosition position;
        bool pictures;
        int left, top, right;
        int growth;
    };
    // Traced with 16 by 12 pictures: top tabs grow by 16 plus left and right margins (16+5+7=28);
    // side tabs grow by 12 plus top and right margins (12+3+7=22, 12+10+20=42); without pictures
    // the growth is 0.
    const Case cases[] = {
        {TTabPosition::tpTop, true, 0, 0, 0, 16},     {TTabPosition::tpTop, true, 5, 3, 7, 28},
        {TTabPosition::tpBottom, true, 5, 3, 7, 28},  {TTabPosition::tpLeft, true, 5, 3, 7, 12 + 3 + 7},
        {TTabPosition::tpRight, true, 0, 10, 20, 42}, {TTabPosition::tpTop, false, 5, 3, 7, 0},
        {TTabPosition::tpLeft, false, 0, 10, 20, 0},
    };
    platform::TImageList pictures(16, 12);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.position) << " " << c.pictures << " " << c.left << c.top << c.right);
        Pages f{"Nodes     ", "Variables     "};
        f.control.setTabPosition(c.position);
        const auto lengths = [&] {
            std::vector<int> out;
            for (int page = 0; page < 2; ++page) {
                const QRect r = f.control.GetPageTabRect(page);
                // isSideTab chooses the height for left and right tabs.
                out.push_back(controls::isSideTab(c.position) ? r.height() : r.width());
            }
            return out;
        };
        // Measured before pictures and margins are set, so the difference is their effect alone.
        const std::vector<int> before = lengths();
        if (c.pictures)
            f.control.setImages(&pictures);
        f.control.TabMargin().setLeftMargin(c.left);
        f.control.TabMargin().setTopMargin(c.top);
        f.control.TabMargin().setRightMargin(c.right);
        const std::vector<int> after = lengths();
        for (int page = 0; page < 2; ++page)
            EXPECT_EQ(after[std::size_t(page)] - before[std::size_t(page)], c.growth) << page;
        f.control.setImages(nullptr);
    }
}

TEST(PageControl, ActivePageShowsOneSheetAndRefusesForeignAndDisabledOnes)
{
    Pages f{"Nodes     ", "Variables     "};
    Pages other{"Other     "};
    f.control.show();
    EXPECT_EQ(f.control.ActivePage(), &f[0]) << "the first tab is selected from the start";
    f.control.setActivePage(&f[1]);
    EXPECT_EQ(f.control.ActivePageIndex(), 1);
    EXPECT_TRUE(f[1].isVisible());
    EXPECT_FALSE(f[0].isVisible());
    EXPECT_EQ(f.control.TabIndex(), 1);

    // A sheet of another control is ignored, and the active page stays.
    f.control.setActivePage(&other[0]);
    EXPECT_EQ(f.control.ActivePage(), &f[1]);
    f[0].setTabEnable(false);
    // A disabled sheet cannot be made active either.
    f.control.setActivePage(&f[0]);
    EXPECT_EQ(f.control.ActivePage(), &f[1]);

    // A null page is accepted: nothing is active and the tab index becomes -1.
    f.control.setActivePage(nullptr);
    EXPECT_EQ(f.control.ActivePage(), nullptr);
    EXPECT_EQ(f.control.TabIndex(), -1);
    f.control.setActivePageIndex(1);
    EXPECT_EQ(f.control.ActivePage(), &f[1]);
}

// The page left is hidden before the new one becomes the active page: its
// OnHide, like the new page's OnShow before it, still sees the page left.
TEST(PageControl, TheSheetsNoticesOfAChangeSeeThePageLeftStillActive)
{
    Pages f{"Nodes     ", "Variables     "};
    f.control.show();
    QStringList seen;
    // Returns a handler that logs its label with the object name of the page active at the moment
    // it runs.
    const auto note = [&](const char *what) {
        return [&seen, &f, what](QObject *) {
            seen << QString::fromLatin1(what) + QLatin1Char(' ') + f.control.ActivePage()->objectName();
        };
    };
    f[0].OnHide = note("hide, active");
    f[1].OnShow = note("show, active");
    f.control.setActivePage(&f[1]);
    EXPECT_EQ(seen.join(u'|').toStdString(), "show, active Nodes|hide, active Nodes");
    EXPECT_EQ(f.control.ActivePage(), &f[1]);
}

TEST(PageControl, TheActiveTabCannotBeDisabledAndADisabledTabCannotBeEntered)
{
    Pages f{"one  ", "two  ", "three  "};
    f.control.show();
    // Disabling the active tab throws with this message and leaves it enabled.
    EXPECT_EQ(message([&] { f[0].setTabEnable(false); }), "Can not disable active tab.");
    EXPECT_TRUE(f[0].TabEnable());
    f[1].setTabEnable(false);

    int changes = 0;
    f.control.OnChange = [&](QObject *) { ++changes; };
    // Clicking the disabled tab leaves the first page active.
    clickTab(f.control, 1);
    EXPECT_EQ(f.control.ActivePage(), &f[0]);
    EXPECT_EQ(f.control.TabIndex(), 0) << "the selection stays with the page shown";
    f.edits[0]->setFocus();
    // Ctrl+Tab is sent from the edit inside the active sheet.
    ctrlTab(*f.edits[0], false);
    EXPECT_EQ(f.control.ActivePage(), &f[0]) << "Ctrl+Tab stops at the disabled tab";
    clickTab(f.control, 2);
    EXPECT_EQ(f.control.ActivePage(), &f[2]);
    EXPECT_EQ(changes, 3);
}

TEST(PageControl, CtrlTabAndCtrlShiftTabWalkTheVisiblePagesRoundTheEnds)
{
    QWidget window;
    Pages f{"one  ", "two  ", "three  ", "four  "};
    // A parent window that is shown, so the sheets and their edits are visible when keys are sent.
    f.control.setParent(&window);
    window.show();
    // Tab 2 is hidden: from tab 1 Ctrl+Tab skips to 3, from 3 it wraps to 0, and Ctrl+Shift+Tab
    // from 0 wraps back to 3.
    f[2].setTabVisible(false);
    f.control.setActivePage(&f[1]);
    ctrlTab(*f.edits[1], false);
    EXPECT_EQ(f.control.ActivePage(), &f[3]) << "past the hidden tab";
    ctrlTab(*f.edits[3], false);
    EXPECT_EQ(f.control.ActivePage(), &f[0]) << "round the end";
    ctrlTab(*f.edits[0], true);
    EXPECT_EQ(f.control.ActivePage(), &f[3]);

    bool allowed = false;
    // The handler sets allow to false, so the backward step sent to the control itself is refused.
    f.control.OnCanChange = [&](TExPageControl *, int, int, bool &allow) { allow = allowed; };
    ctrlTab(f.control, true);
    EXPECT_EQ(f.control.ActivePage(), &f[3]) << "refused by OnCanChange";
}

TEST(PageControl, AClickOnATabChangesThePageAndRaisesOnChangeButCodeDoesNot)
{
    Pages f{"Nodes     ", "Variables     "};
    f.control.show();
    int changes = 0;
    f.control.OnChange = [&](QObject *sender) {
        EXPECT_EQ(sender, &f.control);
        ++changes;
    };
    // A change made by code raises no OnChange; only the click below does.
    f.control.setActivePage(&f[1]);
    EXPECT_EQ(changes, 0);
    clickTab(f.control, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.control.ActivePage(), &f[0]);
    EXPECT_EQ(f.control.PageIndexAt(f.control.GetPageTabRect(1).center()), 1);
    // The control's bottom-right corner lies on no tab, so no page index is found.
    EXPECT_EQ(f.control.PageIndexAt(QPoint(399, 299)), -1);
}

TEST(PageControl, FocusFollowsIntoTheNewSheetOnlyWhenItWasInsideTheOldOne)
{
    QWidget window;
    Pages f{"Nodes     ", "Variables     "};
    f.control.setParent(&window);
    auto *outside = new QLineEdit(&window);
    // The outside edit sits below the 300-pixel control, so it is not part of any sheet.
    outside->move(0, 310);
    window.resize(400, 340);
    window.show();
    window.activateWindow();
    // Lets the window show and activate before focus is set.
    QApplication::processEvents();

    f.edits[0]->setFocus();
    f.control.setActivePage(&f[1]);
    EXPECT_TRUE(f.edits[1]->hasFocus());
    outside->setFocus();
    f.control.setActivePage(&f[0]);
    // Focus stays outside because it was not inside the page that was left.
    EXPECT_TRUE(outside->hasFocus());
}

TEST(PageControl, HidingTheActiveTabActivatesTheTabThatTakesItsPlace)
{
    const struct {
        int active;
        int expected;
    } cases[] = {{0, 1}, {1, 2}, {2, 1}};
    for (const auto &c : cases) {
        Pages f{"one  ", "two  ", "three  "};
        f.control.setActivePageIndex(c.active);
        f[static_cast<std::size_t>(c.active)].setTabVisible(false);
        EXPECT_EQ(f.control.ActivePageIndex(), c.expected) << "hiding " << c.active;
        // A hidden tab is not counted in tabCount.
        EXPECT_EQ(f.control.tabCount(), 2);
    }
}

TEST(PageControl, PageIndexMovesASheetAndRefusesPositionsOutsideTheList)
{
    Pages f{"one  ", "two  ", "three  "};
    // Moving a sheet to its own index changes nothing.
    f[0].setPageIndex(0);
    EXPECT_EQ(f.control.Pages(0), &f[0]);
    // Moving the first sheet to the end shifts the others down by one: "two" is now at 0, and each
    // tab text has lost its last two blanks.
    f[0].setPageIndex(2);
    EXPECT_EQ(f.control.Pages(2), &f[0]);
    EXPECT_EQ(f.control.tabText(2), QStringLiteral("one"));
    EXPECT_EQ(f.control.tabText(0), QStringLiteral("two"));
    EXPECT_EQ(f.control.ActivePage(), &f[0]) << "the selection moved with its tab";
    EXPECT_EQ(f.control.TabIndex(), 2);
    // With three pages the valid range is 0 to 2; 3 and -1 both throw, and the sheet stays at
    // index 0.
    EXPECT_EQ(message([&] { f[1].setPageIndex(3); }),
              "3 is an invalid PageIndex value.  PageIndex must be between 0 and 2");
    EXPECT_FALSE(message([&] { f[1].setPageIndex(-1); }).empty());
    EXPECT_EQ(f[1].PageIndex(), 0);
}

TEST(PageControl, AClosedTabIsKeptHiddenAndReopensByName)
{
    QWidget window;
    Pages f{"Nodes  "};
    f.control.setParent(&window);
    window.show();
    f[0].setShowClose(true);
    int closed = 0;
    f[0].OnClose = [&](QObject *) { ++closed; };
    // A point 8 pixels into the tab, confirmed to be on its close button before clicking.
    const QPoint button = f.control.GetPageTabRect(0).topLeft() + QPoint(8, 8);
    ASSERT_TRUE(f.control.IsOnCloseButton(0, button));
    click(f.control, button);
    click(f.control, button, QEvent::MouseButtonRelease);

    EXPECT_EQ(closed, 1);
    EXPECT_EQ(f.control.ActivePage(), nullptr);
    // A closed tab no longer counts as a page, yet the sheet stays a hidden child of the control,
    // listed under its trimmed caption.
    EXPECT_EQ(f.control.PageCount(), 0);
    EXPECT_EQ(f.control.closedTabNames(), QStringList{QStringLiteral("Nodes")});
    EXPECT_FALSE(f[0].isVisible());
    EXPECT_FALSE(f[0].isWindow()) << "never a window of its own";
    EXPECT_EQ(f[0].parentWidget(), &f.control);

    // Reopening by name activates it; reopening an open tab still returns true without adding a
    // page, and an unknown name returns false.
    EXPECT_TRUE(f.control.OpenClosedTab(QStringLiteral("Nodes")));
    EXPECT_EQ(f.control.PageCount(), 1);
    EXPECT_EQ(f.control.ActivePage(), &f[0]);
    EXPECT_TRUE(f.control.OpenClosedTab(QStringLiteral("Nodes")));
    EXPECT_EQ(f.control.PageCount(), 1);
    EXPECT_FALSE(f.control.OpenClosedTab(QStringLiteral("Variables")));
}

TEST(PageControl, APressThatSelectsATabDoesNotCloseItOnTheRelease)
{
    QWidget window;
    Pages f{"Nodes  ", "Variables  "};
    f.control.setParent(&window);
    window.show();
    f.control.setActivePage(&f[0]);
    f[1].setShowClose(true);
    int closed = 0;
    f[1].OnClose = [&](QObject *) { ++closed; };
    const QPoint button = f.control.GetPageTabRect(1).topLeft() + QPoint(8, 8);
    ASSERT_TRUE(f.control.IsOnCloseButton(1, button));

    // The press on an inactive tab's close button only selects it; the release that follows closes
    // nothing, while a second press and release closes it.
    click(f.control, button);
    ASSERT_EQ(f.control.ActivePage(), &f[1]) << "the press selects the tab";
    click(f.control, button, QEvent::MouseButtonRelease);
    EXPECT_EQ(closed, 0) << "its close button never saw the press";

    click(f.control, button);
    click(f.control, button, QEvent::MouseButtonRelease);
    EXPECT_EQ(closed, 1);
}

TEST(PageControl, ASheetDestroyedAfterClosingLeavesTheClosedList)
{
    Pages f{"Nodes  ", "Variables  "};
    f.control.show();
    f[0].setShowClose(true);
    const QPoint button = f.control.GetPageTabRect(0).topLeft() + QPoint(8, 8);
    click(f.control, button);
    click(f.control, button, QEvent::MouseButtonRelease);
    // Closing the active first tab makes the second one active.
    EXPECT_EQ(f.control.ActivePage(), &f[1]);
    // Destroying a closed sheet removes its name, so it can no longer be reopened and reopening
    // all adds nothing.
    delete f.sheets[0];
    EXPECT_TRUE(f.control.closedTabNames().isEmpty());
    EXPECT_FALSE(f.control.OpenClosedTab(QStringLiteral("Nodes")));
    f.control.OpenAllClosedTabs();
    EXPECT_EQ(f.control.PageCount(), 1);
}

TEST(PageControl, FreeOnCloseDestroysTheSheetAndCanCloseMayRefuse)
{
    Pages f{"Nodes  ", "Variables  "};
    f.control.show();
    // With FreeOnClose a closed sheet is deleted; the QPointer shows whether it still exists.
    f.control.setFreeOnClose(true);
    f[0].setShowClose(true);
    bool may = false;
    f[0].OnCanClose = [&](TExTabSheet *, bool &canClose) { canClose = may; };
    QPointer<TExTabSheet> sheet = &f[0];
    const QPoint button = f.control.GetPageTabRect(0).topLeft() + QPoint(8, 8);
    click(f.control, button);
    click(f.control, button, QEvent::MouseButtonRelease);
    // OnCanClose set canClose to false, so the first click left the sheet alive.
    EXPECT_FALSE(sheet.isNull());
    may = true;
    click(f.control, button);
    click(f.control, button, QEvent::MouseButtonRelease);
    EXPECT_TRUE(sheet.isNull());
    EXPECT_EQ(f.control.ActivePage(), f.sheets[1]);
}

TEST(PageControl, DefaultColoursChangeOnlyTheSheetsThatStillHadTheOldDefault)
{
    Pages f{"one  ", "two  "};
    // An explicitly set colour is kept, while the sheet that still had the old default takes the
    // new one.
    f[1].setTabColor(platform::clRed);
    f.control.setDefaultTabColor(platform::clYellow);
    EXPECT_EQ(f[0].TabColor(), platform::clYellow);
    EXPECT_EQ(f[1].TabColor(), platform::clRed);
}

TEST(PageControl, SplitLineIsRefusedWithTheDotNetStyle)
{
    TExPageControl control;
    control.setTabStyle(controls::TTabStyle::tsDotNet);
    // Split lines are refused while the style is tsDotNet. Set under the classic style, they stay
    // after switching to tsDotNet.
    EXPECT_EQ(message([&] { control.setTabSplitLine(true); }), "TabSplitLine must be false when TabStyle is tsDotNet");
    control.setTabStyle(controls::TTabStyle::tsClassic);
    control.setTabSplitLine(true);
    control.setTabStyle(controls::TTabStyle::tsDotNet);
    EXPECT_TRUE(control.TabSplitLine()) << "the style may change afterwards";
}

TEST(PageControl, SheetsMoveBetweenControlsAndLeaveWhenDestroyed)
{
    Pages f{"one  ", "two  "};
    TExPageControl other;
    // The sheet is reparented to the other control, and the remaining sheet's index closes the gap
    // to 0.
    f[0].setExPageControl(&other);
    EXPECT_EQ(f.control.PageCount(), 1);
    EXPECT_EQ(f[1].PageIndex(), 0);
    EXPECT_EQ(other.Pages(0), &f[0]);
    EXPECT_EQ(f[0].parentWidget(), &other);
    // Deleting the remaining sheet leaves the control empty with nothing active.
    delete f.sheets[1];
    EXPECT_EQ(f.control.PageCount(), 0);
    EXPECT_EQ(f.control.ActivePage(), nullptr);
}

TEST(PageControl, TheSheetFillsTheControlBesideTheTabs)
{
    Pages f{"Nodes     ", "Variables     "};
    f.control.setTabPosition(TTabPosition::tpLeft);
    const QRect tab = f.control.GetPageTabRect(0);
    // For a 400 by 300 control, the sheet keeps a 4-pixel border: left at the tab's right edge
    // plus 1 plus 4, top at 4, and its last pixel at 395,295, since QRect's corner points are
    // inclusive.
    EXPECT_EQ(f[0].geometry(), QRect(QPoint(tab.right() + 1 + 4, 4), QPoint(395, 295)));
}

TEST(PageControl, VersionReadsTheFourBytesOfItsNumber)
{
    EXPECT_EQ(TExPageControl::Version(), QStringLiteral("1.4.0.0"));
}

TEST(PageControl, ADockedControlBecomesASheetThatFollowsItsTitleAndVisibility)
{
    QWidget window;
    Pages f{"Nodes  "};
    f.control.setParent(&window);
    window.show();
    auto *client = new QLineEdit;
    // The caption takes the title only up to its first line break, "\n" here and "\r" below.
    client->setWindowTitle(QStringLiteral("Meter\nsecond line"));
    client->show();
    // Not a dock site: nothing docks.
    EXPECT_EQ(f.control.DockClient(client), nullptr);
    f.control.setDockSite(true);
    TExTabSheet *sheet = f.control.DockClient(client);
    ASSERT_NE(sheet, nullptr);
    // Docking the same client again returns null and adds no second sheet.
    EXPECT_EQ(f.control.DockClient(client), nullptr) << "docked once only";
    EXPECT_EQ(f.control.PageCount(), 2);
    EXPECT_EQ(sheet->Caption(), QStringLiteral("Meter"));
    EXPECT_EQ(client->parentWidget(), sheet);
    EXPECT_FALSE(client->isWindow());
    EXPECT_EQ(f.control.ActivePage(), sheet);
    // The docked client fills its sheet.
    EXPECT_EQ(client->geometry(), sheet->rect());
    EXPECT_EQ(f.control.GetDockClientPage(client), sheet);

    client->setWindowTitle(QStringLiteral("Water\rmeter"));
    EXPECT_EQ(sheet->Caption(), QStringLiteral("Water"));
    // Hiding the client hides its tab, and showing it brings the tab back.
    client->hide();
    EXPECT_FALSE(sheet->TabVisible());
    client->show();
    EXPECT_TRUE(sheet->TabVisible());

    // A double click on its tab lets it float; its sheet goes.
    f.control.setActivePage(sheet);
    const QPoint tab = f.control.GetPageTabRect(1).center();
    click(f.control, tab);
    click(f.control, tab, QEvent::MouseButtonRelease);
    // Press, release and double click on the client's tab let it float and remove its sheet.
    click(f.control, tab, QEvent::MouseButtonDblClick);
    EXPECT_EQ(f.control.PageCount(), 1);
    EXPECT_EQ(f.control.ActivePage(), &f[0]);
    EXPECT_TRUE(client->isWindow());
    EXPECT_EQ(f.control.GetDockClientPage(client), nullptr);
    // The floating client has no parent, so the test deletes it.
    delete client;
}

TEST(PageControl, UndockingTheOnlySheetLeavesNoActivePage)
{
    TExPageControl control;
    control.resize(300, 200);
    control.setDockSite(true);
    auto *client = new QLineEdit;
    ASSERT_NE(control.DockClient(client), nullptr);
    control.UndockClient(client);
    EXPECT_EQ(control.PageCount(), 0);
    EXPECT_EQ(control.ActivePage(), nullptr);
    // Undocking leaves the client without a parent.
    EXPECT_EQ(client->parentWidget(), nullptr);
    delete client;
}

TEST(PageControl, WithTabBorder3DThePlaceOfTheCloseButtonClosesNothing)
{
    QWidget window;
    Pages f{"Nodes  "};
    f.control.setParent(&window);
    window.show();
    f[0].setShowClose(true);
    f.control.setTabBorder3D(true);
    // With 3D borders the close button's spot is an ordinary part of the tab.
    const QPoint button = f.control.GetPageTabRect(0).topLeft() + QPoint(8, 8);
    click(f.control, button);
    click(f.control, button, QEvent::MouseButtonRelease);
    EXPECT_EQ(f.control.PageCount(), 1);
}

TEST(PageControl, OnChangingIsAskedAfterOnCanChangeAndShowControlActivatesASheet)
{
    QWidget window;
    Pages f{"first  ", "second  "};
    f.control.setParent(&window);
    window.show();
    std::vector<std::string> asked;
    // OnCanChange leaves allow untouched; OnChanging refuses, so the click is asked twice, in this
    // order, and the page stays.
    f.control.OnCanChange = [&](TExPageControl *, int, int, bool &) { asked.push_back("can"); };
    f.control.OnChanging = [&](TExPageControl *, bool &allow) {
        asked.push_back("changing");
        allow = false;
    };
    clickTab(f.control, 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"can", "changing"}));
    EXPECT_EQ(f.control.ActivePage(), &f[0]);
    f.control.ShowControl(&f[1]);
    EXPECT_EQ(f.control.ActivePage(), &f[1]);
    // A widget that is only inside a sheet, not a sheet of this control, does not change the
    // active page.
    f.control.ShowControl(f.edits[0]);
    EXPECT_EQ(f.control.ActivePage(), &f[1]);
}

TEST(PageControl, EachPaintDrawsEveryTabThroughOnDrawTabBeforeThePaintersOwnLook)
{
    Pages f{"Nodes", "Variables", "Hidden"};
    // The hidden tab is not drawn, so only tabs 0 and 1 appear in the log.
    f[2].setTabVisible(false);
    f.control.setActivePage(&f[1]);
    QStringList drawn;
    f.control.OnDrawTab = [&](TExPageControl *control, platform::TCanvas &canvas, int tabIndex, const QRect &rect,
                              bool active) {
        EXPECT_EQ(control, &f.control);
        // QRect's right() and bottom() are its last pixels, so one is added to each for the TRect.
        canvas.FillColor(platform::TRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1},
                         platform::clRed);
        drawn << QStringLiteral("%1 %2").arg(tabIndex).arg(active);
        EXPECT_EQ(rect, f.control.GetPageTabRect(tabIndex));
    };
    const QImage shown = f.control.grab().toImage();
    // The tabs shown, each once, the selected one marked; the control's
    // own painting covers what the handler drew.
    EXPECT_EQ(drawn, (QStringList{"0 0", "1 1"}));
    // The control's own painting covers the red the handler drew.
    EXPECT_NE(shown.pixel(f.control.GetPageTabRect(0).center()), qRgb(255, 0, 0));
    // Raised tabs are the style's: the tab control draws none itself.
    f.control.setTabBorder3D(true);
    drawn.clear();
    f.control.grab();
    EXPECT_TRUE(drawn.isEmpty());
    f.control.setTabBorder3D(false);
    // Without a handler nothing is asked.
    f.control.OnDrawTab = nullptr;
    drawn.clear();
    f.control.grab();
    EXPECT_TRUE(drawn.isEmpty());
}

TEST(PageControl, ScrollOppositeIsKeptAndTheSelectedRowStillLiesNextToTheSheet)
{
    Pages f{"First page", "Second page", "Third page", "Fourth page", "Fifth page", "Sixth page"};
    // Six tabs in 220 pixels with MultiLine on take several rows.
    f.control.resize(220, 200);
    f.control.setMultiLine(true);
    EXPECT_FALSE(f.control.ScrollOpposite());
    f.control.setActivePage(&f[0]);
    const QRect before = f.control.GetPageTabRect(0);
    f.control.setScrollOpposite(true);
    EXPECT_TRUE(f.control.ScrollOpposite());
    // Switching ScrollOpposite on leaves the selected first tab where it was.
    EXPECT_EQ(f.control.GetPageTabRect(0), before);
    // Several rows, and the selected tab's row is the one beside the sheet.
    EXPECT_NE(f.control.GetPageTabRect(5).top(), f.control.GetPageTabRect(0).top());
    for (int i = 1; i < 6; ++i)
        EXPECT_LE(f.control.GetPageTabRect(i).bottom(), f.control.GetPageTabRect(0).bottom()) << i;
}
