#include "controls/dropdown/DetailDropDown.h"
#include "controls/dropdown/DropDownForm.h"

#include "controls/base/editors/EditorEvents.h"
#include "support/ManualIntervalTimer.h"
#include "support/PaletteLook.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

using namespace controls;
using namespace platform;
using editortest::key;
using editortest::settle;

namespace {

struct DetailWindow {
    QWidget window;
    testsupport::ManualIntervalTimer *timer = new testsupport::ManualIntervalTimer;
    TExDetailDropDown *detail =
        TExCustomDropDown::create<TExDetailDropDown>(&window, std::unique_ptr<IntervalTimer>(timer));
    QStringList events;

    explicit DetailWindow(const QStringList &captions = {QStringLiteral("Alpha"), QStringLiteral("Beta")})
    {
        for (const QString &caption : captions) {
            TDetailItem item;
            item.Caption = caption;
            item.Notes = caption + QStringLiteral(" <i>notes</i>");
            detail->Items().Add(item);
        }
        detail->OnSelect = [this](QObject *) { events << QStringLiteral("select %1").arg(detail->ItemIndex()); };
        detail->DropDownHeader().setVisible(false);
        detail->DropDownFooter().setVisible(false);
        window.resize(400, 300);
        detail->move(50, 40);
        window.show();
        window.activateWindow();
        detail->setFocus();
        settle();
    }
    void type(const QString &text) { editortest::type(*detail, text); }
    void open()
    {
        detail->ShowDropDown();
        settle();
    }
    void popupKey(int code, const QString &text = {}) { key(*detail->DropDownForm(), code, text); }
};

TEST(DetailDropDown, TypingCompletesToTheFirstCaptionWithoutChoosingAloud)
{
    for (const bool openedBefore : {false, true}) {
        DetailWindow w;
        if (openedBefore) {
            w.open();
            w.popupKey(Qt::Key_Escape);
        }
        w.type(QStringLiteral("b"));
        EXPECT_EQ(w.detail->text(), QStringLiteral("beta")) << openedBefore;
        EXPECT_EQ(w.detail->selectedText(), QStringLiteral("eta"));
        // The key's release selects the completed rest again, from the typed
        // part to the end, where the caret then stands.
        EXPECT_EQ(w.detail->cursorPosition(), 4);
        EXPECT_EQ(w.detail->selectionStart(), 1);
        EXPECT_EQ(w.detail->ItemIndex(), 1);
        EXPECT_TRUE(w.events.isEmpty());
    }
}

// Letters typed one after the other into the closed edit, after the popup
// was open once, complete what they spell together: the second does not
// search the list and take the whole caption to be typed over.
TEST(DetailDropDown, SecondLetterTypedIntoTheClosedEditKeepsTheCompletion)
{
    DetailWindow w({QStringLiteral("Gas"), QStringLiteral("Water"), QStringLiteral("Warm water")});
    w.open();
    w.popupKey(Qt::Key_Escape);
    w.type(QStringLiteral("wa"));
    EXPECT_EQ(w.detail->text(), QStringLiteral("water"));
    EXPECT_EQ(w.detail->selectedText(), QStringLiteral("ter"));
    w.type(QStringLiteral("r"));
    EXPECT_EQ(w.detail->text(), QStringLiteral("warm water"));
    EXPECT_EQ(w.detail->ItemIndex(), 2);
}

TEST(DetailDropDown, AMissDropsWhatFollowsTheCaret)
{
    DetailWindow w;
    w.detail->setText(QStringLiteral("Alpine"));
    w.detail->setCursorPosition(2);
    w.type(QStringLiteral("x"));
    EXPECT_EQ(w.detail->text(), QStringLiteral("Alx"));
    EXPECT_EQ(w.detail->cursorPosition(), 3);
}

TEST(DetailDropDown, EnterOnAnExactCaptionChoosesIt)
{
    DetailWindow w;
    w.detail->setText(QStringLiteral("Beta"));
    key(*w.detail, Qt::Key_Return);
    EXPECT_EQ(w.detail->ItemIndex(), 1);
    EXPECT_EQ(w.events, QStringList({"select 1"}));
    // Case matters.
    DetailWindow lower;
    lower.detail->setText(QStringLiteral("beta"));
    key(*lower.detail, Qt::Key_Return);
    EXPECT_EQ(lower.detail->ItemIndex(), -1);
    EXPECT_EQ(lower.detail->Items().IndexOf(QStringLiteral("beta")), -1);
}

// Enter on a caption reports the text once more, whether or not it changes
// the choice.
TEST(DetailDropDown, EnterOnAnExactCaptionReportsTheTextOnceMore)
{
    for (const int chosenBefore : {-1, 1}) {
        DetailWindow w;
        w.detail->setText(QStringLiteral("Beta"));
        if (chosenBefore >= 0)
            w.detail->setItemIndex(chosenBefore);
        w.events.clear();
        w.detail->OnChange = [&](QObject *) { w.events << QStringLiteral("change"); };
        key(*w.detail, Qt::Key_Return);
        const QStringList expected = chosenBefore < 0 ? QStringList({"select 1", "change"}) : QStringList({"change"});
        EXPECT_EQ(w.events, expected) << chosenBefore;
        EXPECT_EQ(w.detail->Text(), QStringLiteral("Beta"));
    }
}

// Text the user puts in without keys (a paste from the edit's menu, a drop)
// completes as typed text does.
TEST(DetailDropDown, APasteCompletesLikeTyping)
{
    DetailWindow w;
    QApplication::clipboard()->setText(QStringLiteral("b"));
    w.detail->paste();
    EXPECT_EQ(w.detail->text(), QStringLiteral("beta"));
    EXPECT_EQ(w.detail->selectedText(), QStringLiteral("eta"));
    EXPECT_EQ(w.detail->ItemIndex(), 1);
    EXPECT_TRUE(w.events.isEmpty());
}

// Every change of the text marks the edit modified when it leaves text and
// clears the mark when it leaves none, whoever made it; only the Text
// setter clears the mark after its own change. Text set by code is not
// completed.
TEST(DetailDropDown, TextSetByCodeMarksTheEditModifiedWhenItLeavesText)
{
    struct Case {
        const char *name;
        bool markedBefore;
        void (*set)(TExDetailDropDown &);
        bool modified;
        const char *text;
    };
    const Case cases[] = {
        {"plain text", false, [](TExDetailDropDown &d) { d.SetPlainText(QStringLiteral("b")); }, true, "b"},
        {"plain empty", true, [](TExDetailDropDown &d) { d.SetPlainText(QString()); }, false, ""},
        {"the edit's own setter", false,
         [](TExDetailDropDown &d) { static_cast<QLineEdit &>(d).setText(QStringLiteral("Gamma")); }, true, "Gamma"},
        {"the edit cleared", true, [](TExDetailDropDown &d) { d.clear(); }, false, ""},
        {"the Text setter", false, [](TExDetailDropDown &d) { d.setText(QStringLiteral("b")); }, false, "b"},
    };
    for (const Case &c : cases) {
        DetailWindow w;
        w.detail->SetPlainText(QStringLiteral("x"));
        w.detail->setModified(c.markedBefore);
        c.set(*w.detail);
        EXPECT_EQ(w.detail->isModified(), c.modified) << c.name;
        EXPECT_EQ(w.detail->text(), QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(w.detail->ItemIndex(), -1) << c.name;
    }
}

// Typing ends with the text written back through the Text setter, which
// leaves the edit unmarked: completed or not, once something stands before
// the caret.
TEST(DetailDropDown, TypedTextIsWrittenBackUnmarked)
{
    struct Case {
        const char *name;
        const char *start;
        int caret;
        const char *typed;
        const char *text;
        int itemIndex;
    };
    const Case cases[] = {
        {"a caption completed", "", 0, "b", "beta", 1},
        {"a caption typed to its end", "Bet", 3, "a", "Beta", 1},
        {"nothing completed at the end", "", 0, "x", "x", -1},
        {"nothing completed inside the text", "Alpine", 2, "x", "Alx", -1},
    };
    for (const Case &c : cases) {
        DetailWindow w;
        w.detail->setText(QString::fromLatin1(c.start));
        w.detail->setCursorPosition(c.caret);
        w.type(QString::fromLatin1(c.typed));
        EXPECT_EQ(w.detail->text(), QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(w.detail->ItemIndex(), c.itemIndex) << c.name;
        EXPECT_FALSE(w.detail->isModified()) << c.name;
    }
}

// Backspace, Escape and Delete switch the marking off with the completion.
TEST(DetailDropDown, TextSetByCodeAfterBackspaceLeavesTheMarkAlone)
{
    DetailWindow w;
    w.type(QStringLiteral("x"));
    key(*w.detail, Qt::Key_Backspace);
    w.detail->setModified(false);
    static_cast<QLineEdit &>(*w.detail).setText(QStringLiteral("Gamma"));
    EXPECT_FALSE(w.detail->isModified());
}

TEST(DetailDropDown, ItemIndexMinusOneClearsAndTheCountIsIgnored)
{
    DetailWindow w;
    w.detail->setItemIndex(0);
    EXPECT_EQ(w.detail->Text(), QStringLiteral("Alpha"));
    EXPECT_EQ(w.events, QStringList({"select 0"}));
    w.events.clear();
    w.detail->setItemIndex(2);
    EXPECT_EQ(w.detail->ItemIndex(), 0);
    w.detail->setItemIndex(-1);
    EXPECT_EQ(w.detail->Text(), QString());
    EXPECT_EQ(w.detail->ItemIndex(), -1);
    EXPECT_TRUE(w.events.isEmpty());
}

TEST(DetailDropDown, ANewDropDownDoesNotClaimToMatchAtTheStart)
{
    DetailWindow w;
    EXPECT_FALSE(w.detail->MatchStart());
    EXPECT_FALSE(w.detail->MatchCase());
}

// The object an item is given is the caller's: deleted first, the item
// names none instead of the freed one.
TEST(DetailDropDown, AnItemForgetsItsObjectWhenTheCallerDeletesIt)
{
    DetailWindow w;
    auto object = std::make_unique<QObject>();
    w.detail->Items().Update(0, [&](TDetailItem &item) { item.ItemObject = object.get(); });
    const TDetailItem copy = w.detail->Items().at(0);
    const auto held = [](const TDetailItem &item) -> QObject * { return item.ItemObject; };
    EXPECT_EQ(held(copy), object.get());
    object.reset();
    EXPECT_EQ(held(w.detail->Items().at(0)), nullptr);
    EXPECT_EQ(held(copy), nullptr);
}

TEST(DetailDropDown, EscapeRestoresTheChoiceOfTheOpeningNoneIncluded)
{
    for (const int atOpening : {0, -1}) {
        DetailWindow w({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
        w.detail->setItemIndex(atOpening);
        w.open();
        w.popupKey(Qt::Key_Down);
        w.popupKey(Qt::Key_Down);
        EXPECT_TRUE(w.detail->DroppedDown());
        EXPECT_EQ(w.detail->ItemIndex(), atOpening + 2);
        w.popupKey(Qt::Key_Escape);
        EXPECT_FALSE(w.detail->DroppedDown());
        EXPECT_EQ(w.detail->ItemIndex(), atOpening) << atOpening;
        EXPECT_EQ(w.detail->Text(), atOpening < 0 ? QString() : QStringLiteral("Alpha"));
    }
}

// A cancel's OnDropUp sees the item and the text of the opening together.
TEST(DetailDropDown, ACancelHasTheOpeningsItemBackBeforeOnDropUp)
{
    DetailWindow w({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    w.detail->setItemIndex(1);
    w.detail->OnDropUp = [&](QObject *, bool cancelled) {
        w.events << QStringLiteral("drop-up %1 %2 %3").arg(cancelled).arg(w.detail->ItemIndex()).arg(w.detail->Text());
    };
    w.open();
    w.popupKey(Qt::Key_Down);
    w.events.clear();
    w.popupKey(Qt::Key_Escape);
    EXPECT_EQ(w.events, QStringList({"select 1", "drop-up 1 1 Beta"}));
}

TEST(DetailDropDown, AClickChoosesAndClosesKeysKeepItOpen)
{
    DetailWindow w({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    w.open();
    TCustomItemSelector &panel = w.detail->ItemSelector()->Panel();
    w.popupKey(Qt::Key_Down);
    EXPECT_TRUE(w.detail->DroppedDown());
    EXPECT_EQ(w.detail->Text(), QStringLiteral("Alpha"));
    EXPECT_EQ(w.events, QStringList({"select 0"}));
    editortest::press(panel, panel.ItemRect(2).center());
    settle();
    EXPECT_FALSE(w.detail->DroppedDown());
    EXPECT_EQ(w.detail->Text(), QStringLiteral("Gamma"));
    EXPECT_EQ(w.detail->ItemIndex(), 2);
}

// The list follows the choice made on the closed control, so that a page
// key moves on from the item chosen, not from where the list last was.
TEST(DetailDropDown, APageKeyOnTheClosedControlMovesOnFromTheChosenItem)
{
    QStringList captions;
    for (int i = 0; i < 30; ++i)
        captions << QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0'));
    DetailWindow w(captions);
    w.detail->setItemIndex(12);
    w.open();
    w.popupKey(Qt::Key_Escape);
    ASSERT_FALSE(w.detail->DroppedDown());
    const int page = w.detail->ItemSelector()->GetVisibleItemCount();
    ASSERT_GE(page, 1);
    ASSERT_LT(page, 10);
    for (int i = 0; i < 10; ++i)
        key(*w.detail, Qt::Key_Up);
    ASSERT_EQ(w.detail->ItemIndex(), 2);
    key(*w.detail, Qt::Key_PageDown);
    EXPECT_EQ(w.detail->ItemIndex(), 2 + page);
    EXPECT_EQ(w.detail->Text(), captions[2 + page]);
}

TEST(DetailDropDown, TheWheelOverTheOpenListMovesTheChoice)
{
    DetailWindow w({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    w.open();
    QWidget &panel = *w.detail->ItemSelector()->viewport();
    const auto wheel = [&](int step) {
        const QPointF at(5, 5);
        QWheelEvent event(at, panel.mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&panel, &event);
    };
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(w.detail->ItemIndex(), 1);
    wheel(120);
    EXPECT_EQ(w.detail->ItemIndex(), 0);
    EXPECT_TRUE(w.detail->DroppedDown());
    EXPECT_EQ(w.detail->ItemSelector()->verticalScrollBar()->value(), 0);
}

TEST(DetailDropDown, ListSearchCollectsKeysForHalfASecondWhenTypingIsOff)
{
    DetailWindow w({QStringLiteral("Beta"), QStringLiteral("Bravo"), QStringLiteral("Echo")});
    w.detail->setEditorEnabled(false);
    w.open();
    // A capital R typed with Shift searches R, not a key code.
    w.popupKey(Qt::Key_B, QStringLiteral("b"));
    w.timer->advance(std::chrono::milliseconds(200));
    w.popupKey(Qt::Key_R, QStringLiteral("R"));
    EXPECT_EQ(w.detail->CurrentSearch(), QStringLiteral("BR"));
    EXPECT_EQ(w.detail->ItemIndex(), 1);
    EXPECT_TRUE(w.detail->DroppedDown());
    w.timer->advance(std::chrono::milliseconds(400));
    EXPECT_EQ(w.detail->CurrentSearch(), QString());
    w.popupKey(Qt::Key_E, QStringLiteral("e"));
    EXPECT_EQ(w.detail->ItemIndex(), 2);
    // Keys that type nothing add nothing.
    w.popupKey(Qt::Key_F5);
    EXPECT_EQ(w.detail->CurrentSearch(), QStringLiteral("E"));
}

// The list is filled at the first opening: with the edit not typed in, a
// key typed before it searches an empty list and chooses nothing.
TEST(DetailDropDown, TypedKeysSearchTheListFromTheFirstOpeningOn)
{
    for (const bool openedBefore : {false, true}) {
        DetailWindow w;
        w.detail->setEditorEnabled(false);
        if (openedBefore) {
            w.open();
            w.popupKey(Qt::Key_Escape);
        }
        w.type(QStringLiteral("b"));
        EXPECT_EQ(w.detail->ItemIndex(), openedBefore ? 1 : -1) << openedBefore;
        EXPECT_EQ(w.detail->Text(), openedBefore ? QStringLiteral("Beta") : QString()) << openedBefore;
        EXPECT_EQ(w.events, openedBefore ? QStringList{QStringLiteral("select 1")} : QStringList()) << openedBefore;
    }
}

TEST(DetailDropDown, TheOpenListSearchesTypedKeysAlsoWhenTheEditTakesThem)
{
    DetailWindow w({QStringLiteral("Gas"), QStringLiteral("Water")});
    ASSERT_TRUE(w.detail->EditorEnabled());
    w.open();
    w.popupKey(Qt::Key_W, QStringLiteral("w"));
    EXPECT_EQ(w.detail->CurrentSearch(), QStringLiteral("W"));
    EXPECT_EQ(w.detail->ItemIndex(), 1);
    EXPECT_EQ(w.detail->ItemSelector()->ItemIndex(), 1);
    EXPECT_EQ(w.events, QStringList{QStringLiteral("select 1")});
    EXPECT_EQ(w.detail->text(), QStringLiteral("Water"));
    EXPECT_TRUE(w.detail->DroppedDown());
    // Half a second on the search starts again.
    w.timer->advance(std::chrono::milliseconds(600));
    EXPECT_EQ(w.detail->CurrentSearch(), QString());
    w.popupKey(Qt::Key_G, QStringLiteral("g"));
    EXPECT_EQ(w.detail->ItemIndex(), 0);
    EXPECT_EQ(w.events.last(), QStringLiteral("select 0"));
    EXPECT_EQ(w.detail->text(), QStringLiteral("Gas"));
}

// Keys typed into the open list add up to one search, and the edit shows the
// item they found: the edit's own completion does not type them again over
// the chosen caption.
TEST(DetailDropDown, TypedKeysInTheOpenListAddUpAndTheTextFollowsTheChoice)
{
    const QStringList captions{QStringLiteral("Electricity"), QStringLiteral("Heat"), QStringLiteral("Heating oil"),
                               QStringLiteral("Water"), QStringLiteral("Warm water")};
    struct Case {
        const char *typed;
        int index;
    };
    for (const Case c : {Case{"he", 1}, Case{"wa", 3}, Case{"heati", 2}, Case{"war", 4}, Case{"e", 0}, Case{"hx", 1}}) {
        SCOPED_TRACE(c.typed);
        DetailWindow w(captions);
        ASSERT_TRUE(w.detail->EditorEnabled());
        w.open();
        for (const QChar ch : QString::fromLatin1(c.typed))
            w.popupKey(Qt::Key_A + (ch.unicode() - u'a'), QString(ch));
        EXPECT_EQ(w.detail->ItemIndex(), c.index);
        EXPECT_EQ(w.detail->text(), captions[c.index]);
        EXPECT_TRUE(w.detail->DroppedDown());
        w.popupKey(Qt::Key_Return);
        EXPECT_FALSE(w.detail->DroppedDown());
        EXPECT_EQ(w.detail->ItemIndex(), c.index);
        EXPECT_EQ(w.detail->text(), captions[c.index]);
    }
}

TEST(DetailDropDown, EveryEditOfTheItemsRefillsTheList)
{
    DetailWindow w;
    w.open();
    w.popupKey(Qt::Key_Escape);
    w.detail->Items().Update(1, [](TDetailItem &item) { item.Caption = QStringLiteral("Bravo"); });
    w.open();
    EXPECT_EQ(w.detail->ItemSelector()->Items().at(1).Caption, QStringLiteral("Bravo"));
    // While open too.
    w.detail->Items().Update(0, [](TDetailItem &item) { item.Caption = QStringLiteral("Able"); });
    EXPECT_EQ(w.detail->ItemSelector()->Items().at(0).Caption, QStringLiteral("Able"));
}

TEST(DetailDropDown, RowsShowCaptionEllipsisAndNotes)
{
    DetailWindow w({QStringLiteral("A caption far too long to fit into the row of this popup at all, really"),
                    QStringLiteral("Short")});
    w.detail->setItemHeight(40);
    w.open();
    TCustomItemSelector &panel = w.detail->ItemSelector()->Panel();
    const QImage image = editortest::shot(panel);
    const QRect row = panel.ItemRect(0);
    const auto inkIn = [&](int top, int bottom, int left, int right) {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++ink;
        return ink;
    };
    // The caption's line and the notes' line below it.
    EXPECT_GT(inkIn(row.top() + 2, row.top() + 15, row.left(), row.right()), 20);
    EXPECT_GT(inkIn(row.top() + 16, row.bottom(), row.left(), row.right()), 10);
    // The caption stops 4 pixels short of the row's right edge, with its ellipsis.
    EXPECT_EQ(inkIn(row.top(), row.top() + 15, row.right() - 3, row.right() + 1), 0);
    EXPECT_GT(inkIn(row.top(), row.top() + 15, row.right() - 30, row.right() - 7), 0);
}

// A caption's ampersand marks the character after it: "R&D" takes the
// width of "RD".
TEST(DetailDropDown, ACaptionsAmpersandMarksTheNextCharacter)
{
    DetailWindow w({QStringLiteral("R&D"), QStringLiteral("RD")});
    for (int i = 0; i < 2; ++i)
        w.detail->Items().Update(i, [](TDetailItem &item) { item.Notes.clear(); });
    w.open();
    TCustomItemSelector &panel = w.detail->ItemSelector()->Panel();
    const QImage image = editortest::shot(panel);
    const auto inkRight = [&](int index) {
        const QRect row = panel.ItemRect(index);
        int right = -1;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    right = std::max(right, x);
        return right;
    };
    ASSERT_GT(inkRight(1), 0);
    EXPECT_NEAR(inkRight(0), inkRight(1), 1);
}

// A bitmap shows with its lower-left colour taken out; any other picture
// shows whole.
TEST(DetailDropDown, OnlyABitmapShowsTransparent)
{
    for (const bool bitmap : {true, false}) {
        DetailWindow w;
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(QColor(0, 0, 255));
        w.detail->Items().Update(0, [&](TDetailItem &item) {
            item.Image = picture;
            item.ImageIsBitmap = bitmap;
        });
        w.open();
        TCustomItemSelector &panel = w.detail->ItemSelector()->Panel();
        const QImage image = editortest::shot(panel);
        const QRect row = panel.ItemRect(0);
        const QColor shown = image.pixelColor(row.left() + 2 + 4, row.center().y());
        EXPECT_EQ(shown == QColor(0, 0, 255), !bitmap) << bitmap;
    }
}

// Every row is ItemHeight high, notes or not, and as wide as the popup less
// the scroll bar, the system's border on each side and a margin of 4.
TEST(DetailDropDown, RowsTakeTheItemHeightAndThePopupsWidth)
{
    const struct {
        int borderWidth;
        bool notes;
    } cases[] = {{1, true}, {1, false}, {3, true}};
    for (const auto &c : cases) {
        DetailWindow w;
        ASSERT_EQ(w.detail->ItemHeight(), 22);
        w.detail->setDropDownBorderWidth(c.borderWidth);
        if (!c.notes)
            for (int i = 0; i < w.detail->Items().Count(); ++i)
                w.detail->Items().Update(i, [](TDetailItem &item) { item.Notes.clear(); });
        w.open();
        const TExCustomItemSelector &selector = *w.detail->ItemSelector();
        const int bar =
            selector.verticalScrollBar()->isVisible() ? selector.style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        EXPECT_EQ(w.detail->ItemSelector()->Panel().ItemRect(0).size(),
                  QSize(w.detail->DropDownForm()->width() - bar - 2 - 4, 22))
            << c.borderWidth << c.notes;
    }
}

// A plain row writes its caption and notes in their fonts' colours; the
// chosen row in the appearance's selected text colour.
TEST(DetailDropDown, RowsWriteInTheColoursOfTheirFonts)
{
    DetailWindow w;
    w.detail->setItemHeight(40);
    w.detail->CaptionFont().setColor(clRed);
    w.detail->NotesFont().setColor(clBlue);
    w.detail->setItemIndex(0);
    w.open();
    TCustomItemSelector &panel = w.detail->ItemSelector()->Panel();
    const QImage image = editortest::shot(panel);
    const auto has = [&](int row, int top, int bottom, TColor color) {
        const QRect r = panel.ItemRect(row);
        for (int y = r.top() + top; y < r.top() + bottom; ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (editortest::pixel(image, x, y) == color)
                    return true;
        return false;
    };
    EXPECT_TRUE(has(1, 2, 15, clRed)) << "the caption";
    EXPECT_TRUE(has(1, 16, 38, clBlue)) << "the notes";
    EXPECT_FALSE(has(0, 2, 38, clRed) || has(0, 2, 38, clBlue)) << "the chosen row";
}

TEST(DetailDropDown, RowsThatAreNotChosenReadOnTheListWhateverThePalette)
{
    // The list is white unless the caller gives it a colour; a dark
    // desktop's window text is white.
    struct Case {
        const char *what;
        QPalette palette;
        TColor listColor;
    };
    const Case cases[] = {
        {"dark desktop, white list", testsupport::darkPalette(), clWhite},
        {"dark desktop, dark list", testsupport::darkPalette(), RGB(0x20, 0x30, 0x50)},
        {"light desktop, white list", QApplication::palette(), clWhite},
    };
    for (const Case &c : cases) {
        const testsupport::PaletteLook look(c.palette);
        DetailWindow w;
        w.detail->setDropDownColor(c.listColor);
        w.open();
        ASSERT_EQ(w.detail->ItemIndex(), -1) << c.what;
        TCustomItemSelector &panel = w.detail->ItemSelector()->Panel();
        const QImage image = editortest::shot(panel);
        for (int row = 0; row < w.detail->Items().Count(); ++row)
            EXPECT_GE(testsupport::inkContrast(image, panel.ItemRect(row)), 3.0) << c.what << ", row " << row;
    }
}

} // namespace
