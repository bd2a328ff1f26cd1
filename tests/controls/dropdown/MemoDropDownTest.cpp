/*
 * Tests of TExMemoDropDown, whose value is a list of lines (MemoText) edited in a popup
 * QPlainTextEdit reached through Memo(). MemoWindow shows the control in a window next to a
 * QLineEdit that can take the focus, and counts OnMemoChange calls. open() drops the popup with
 * F4, and settle() lets queued events run before each check. With the editor enabled, the edit
 * shows the lines joined, each ending in a newline. With it off, the edit shows a summary: the
 * first line, with "..." added while there are more lines or when the line is cut to fit. Escape
 * puts the lines and text back, while F4 or losing the popup keeps what was typed.
 */
#include "controls/dropdown/MemoDropDown.h"
#include "controls/dropdown/DropDownForm.h"

#include "controls/base/editors/EditorDrawing.h"
#include "controls/base/editors/EditorEvents.h"
#include "platform/draw/Canvas.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

using namespace controls;
using editortest::key;
using editortest::settle;

namespace {

struct MemoWindow {
    QWidget window;
    // Created through TExCustomDropDown::create with the window as parent, before the constructor
    // body runs, so the body can place it.
    TExMemoDropDown *memo = TExCustomDropDown::create<TExMemoDropDown>(&window);
    QLineEdit *other = new QLineEdit(&window);
    int memoChanges = 0;
    MemoWindow()
    {
        window.resize(400, 300);
        memo->move(50, 40);
        other->setGeometry(50, 200, 100, 21);
        memo->OnMemoChange = [this](QObject *) { ++memoChanges; };
        window.show();
        window.activateWindow();
        memo->setFocus();
        settle();
    }
    // Deletions posted during the test run here, while the window and its children still exist.
    ~MemoWindow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void open()
    {
        // An ASSERT in this void helper ends only open() on failure, not the calling test.
        key(*memo, Qt::Key_F4);
        settle();
        ASSERT_TRUE(memo->DroppedDown());
    }
    QPlainTextEdit &editor() { return *memo->Memo(); }
    // Keys typed where the focus is in the open popup: the memo.
    void typeInMemo(const QString &text) { editortest::type(editor(), text); }
};

const QStringList TwoLines{QStringLiteral("Meter 1"), QStringLiteral("Meter 2")};

TEST(MemoDropDown, TheEditShowsTheLinesOrASummary)
{
    MemoWindow w;
    w.memo->setMemoText(TwoLines);
    EXPECT_TRUE(w.memo->EditorEnabled());
    EXPECT_EQ(w.memo->Text(), u"Meter 1\nMeter 2\n");
    w.memo->setEditorEnabled(false);
    // Two lines with the editor off show the first line followed by "...".
    EXPECT_EQ(w.memo->Text(), u"Meter 1...");
    EXPECT_EQ(w.memo->MemoText(), TwoLines);
    w.memo->setMemoText({QStringLiteral("Meter 1")});
    EXPECT_EQ(w.memo->Text(), u"Meter 1");
    // A line too wide for the edit is cut, ending in "...", to a prefix of the line that is
    // narrower than the edit's text room.
    const QString longLine = QStringLiteral("A meter far away in the cellar of the third house on the left");
    w.memo->setMemoText({longLine});
    const QString shown = w.memo->Text();
    EXPECT_TRUE(shown.endsWith(u"...")) << shown.toStdString();
    EXPECT_TRUE(longLine.startsWith(shown.chopped(3)));
    EXPECT_LT(w.memo->fontMetrics().horizontalAdvance(shown), w.memo->EditRect().Right - w.memo->EditRect().Left);
}

// The summary's first line gets "..." only while it is narrower than the
// edit's text room; a line just as wide is not wider than the room and
// stands as it is; a wider one is cut to fit with the dots.
TEST(MemoDropDown, TheSummaryFitsTheFirstLineToTheTextRoom)
{
    MemoWindow w;
    const QString first = QStringLiteral("Meter 1 in the cellar");
    w.memo->setEditorEnabled(false);
    w.memo->setMemoText({first, QStringLiteral("Meter 2")});
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    platform::TCanvas canvas(&scratch);
    // The line is measured with the memo's font on a canvas, so the room is compared with the same
    // width the summary uses.
    setCanvasFont(canvas.Font(), w.memo->font(), platform::clWindowText);
    const int lineWidth = canvas.TextWidth(first);
    const auto room = [&] { return w.memo->EditRect().Right - w.memo->EditRect().Left; };
    struct Case {
        int roomOverLine;
        const char *shown;
    };
    // One pixel of spare room gives the line followed by "..."; no spare room leaves the line as
    // it is.
    for (const Case &c : {Case{1, "Meter 1 in the cellar..."}, Case{0, "Meter 1 in the cellar"}}) {
        // Resizes the memo so that the room becomes exactly the line's width plus roomOverLine;
        // the ASSERT checks that the room grew pixel for pixel.
        w.memo->resize(w.memo->width() + lineWidth + c.roomOverLine - room(), w.memo->height());
        ASSERT_EQ(room(), lineWidth + c.roomOverLine);
        EXPECT_EQ(w.memo->Text(), QString::fromLatin1(c.shown)) << "room " << room();
    }
    // One pixel less than the line's width forces a cut.
    w.memo->resize(w.memo->width() - 1, w.memo->height());
    const QString cut = w.memo->Text();
    EXPECT_TRUE(cut.endsWith(u"...")) << cut.toStdString();
    EXPECT_TRUE(first.startsWith(cut.chopped(3))) << cut.toStdString();
    EXPECT_LT(canvas.TextWidth(cut), room());
}

TEST(MemoDropDown, EscapeKeepsTheLinesAndTheText)
{
    MemoWindow w;
    w.memo->setMemoText(TwoLines);
    const QString before = w.memo->text();
    w.open();
    EXPECT_EQ(w.editor().toPlainText(), u"Meter 1\nMeter 2");
    // The typed x counts as a memo change even though Escape then discards it.
    w.typeInMemo(QStringLiteral("x"));
    EXPECT_GT(w.memoChanges, 0);
    key(w.editor(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(w.memo->DroppedDown());
    EXPECT_EQ(w.memo->MemoText(), TwoLines);
    EXPECT_EQ(w.memo->text(), before);
}

// A descendant's key press step hears every character typed into the memo,
// those the memo keeps from the edit too, and may clear one.
class TKeyPressProbe : public TExMemoDropDown {
public:
    TKeyPressProbe(TConstructKey key, QWidget *parent) : TExMemoDropDown(key, parent) {}
    QString heard;

protected:
    // Records each key, and turns x into a null character before passing it on. Typing "axb"
    // therefore logs "axb" but leaves "ab" in the memo.
    void ControlKeyPress(QChar &key) override
    {
        heard += key;
        if (key == u'x')
            key = QChar();
        TExMemoDropDown::ControlKeyPress(key);
    }
};

TEST(MemoDropDown, ADescendantsKeyPressHearsEveryCharacterTypedIntoTheMemo)
{
    QWidget window;
    // create builds the probe in place of the plain memo drop-down, so its key press override is
    // the one called.
    auto *memo = TExCustomDropDown::create<TKeyPressProbe>(&window);
    window.show();
    memo->setFocus();
    settle();
    // Opens the popup directly, without a key.
    memo->ShowDropDown();
    settle();
    ASSERT_TRUE(memo->DroppedDown());
    editortest::type(*memo->Memo(), QStringLiteral("axb"));
    EXPECT_EQ(memo->heard, u"axb");
    EXPECT_EQ(memo->Memo()->toPlainText(), u"ab");
    // Kept by the memo: the edit's text is the lines, not the keys.
    EXPECT_EQ(memo->Text(), QString());
}

TEST(MemoDropDown, TheEditsTextIsTheValueWithOrWithoutTheEditor)
{
    // Runs once with the editor on and once with it off; setText splits on newlines into the lines
    // either way.
    for (const bool editor : {true, false}) {
        MemoWindow w;
        w.memo->setMemoText(TwoLines);
        w.memo->setEditorEnabled(editor);
        w.memo->setText(QStringLiteral("Hall\nStairs"));
        EXPECT_EQ(w.memo->MemoText(), (QStringList{QStringLiteral("Hall"), QStringLiteral("Stairs")})) << editor;
        // A cancel puts the opening's text back and keeps the lines.
        w.open();
        w.typeInMemo(QStringLiteral("x"));
        key(w.editor(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(w.memo->MemoText(), (QStringList{QStringLiteral("Hall"), QStringLiteral("Stairs")})) << editor;
    }
}

TEST(MemoDropDown, EnterMakesALineAndAClickElsewhereKeepsTheTyping)
{
    MemoWindow w;
    w.memo->setMemoText({QStringLiteral("Meter 1")});
    w.open();
    // The memo opens with the caret before its text.
    EXPECT_EQ(w.editor().textCursor().position(), 0);
    // Ctrl+End moves to the end, and Return sent with "\r" starts a new line after "Meter 1".
    key(w.editor(), Qt::Key_End, {}, Qt::ControlModifier);
    key(w.editor(), Qt::Key_Return, QStringLiteral("\r"));
    w.typeInMemo(QStringLiteral("Hall"));
    EXPECT_TRUE(w.memo->DroppedDown());
    EXPECT_EQ(w.editor().toPlainText(), u"Meter 1\nHall");
    // Handling the popup's deactivation with the form's CancelOnDeActivate value closes it and
    // keeps the typed line. The edit shows each line ending in a newline, with the cursor at 0.
    w.memo->DropDownFormDeactivated(w.memo->DropDownForm()->CancelOnDeActivate());
    EXPECT_FALSE(w.memo->DroppedDown());
    EXPECT_EQ(w.memo->MemoText(), (QStringList{QStringLiteral("Meter 1"), QStringLiteral("Hall")}));
    EXPECT_EQ(w.memo->Text(), u"Meter 1\nHall\n");
    EXPECT_EQ(w.memo->cursorPosition(), 0);
}

// Enter with Ctrl or Shift held makes a line in the memo as Enter does,
// up to the length limit, and leaves the popup open.
TEST(MemoDropDown, EnterWithCtrlOrShiftMakesALineToo)
{
    struct Case {
        Qt::KeyboardModifiers mods;
        int maxLength;
        const char16_t *text;
    };
    // A max length of 0 sets no limit, so a newline is added. With 2 the memo already holds "ab",
    // so the newline is refused.
    for (const Case c : {Case{Qt::ControlModifier, 0, u"ab\n"}, Case{Qt::ShiftModifier, 0, u"ab\n"},
                         Case{Qt::ControlModifier, 2, u"ab"}}) {
        SCOPED_TRACE(testing::Message() << c.mods << " " << c.maxLength);
        MemoWindow w;
        w.memo->setMaxLength(c.maxLength);
        w.memo->setMemoText({QStringLiteral("ab")});
        w.open();
        key(w.editor(), Qt::Key_End);
        key(w.editor(), Qt::Key_Return, QStringLiteral("\r"), c.mods);
        EXPECT_TRUE(w.memo->DroppedDown());
        EXPECT_EQ(w.editor().toPlainText(), QString::fromUtf16(c.text));
    }
}

// Tab and Shift+Tab type nothing into the popup's memo, which takes no
// tabs; Ctrl+Tab types one, as in the platform's multi-line edit. The
// popup stays open.
TEST(MemoDropDown, OnlyCtrlTabTypesATabIntoTheMemo)
{
    struct Case {
        int code;
        Qt::KeyboardModifiers mods;
        const char16_t *text;
    };
    // Every case sends "\t" as the key's text, so only the key and its modifiers decide whether a
    // tab is typed.
    for (const Case c : {Case{Qt::Key_Tab, Qt::NoModifier, u"ab"}, Case{Qt::Key_Backtab, Qt::ShiftModifier, u"ab"},
                         Case{Qt::Key_Tab, Qt::ControlModifier, u"ab\t"}}) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.mods);
        MemoWindow w;
        w.memo->setMemoText({QStringLiteral("ab")});
        w.open();
        key(w.editor(), Qt::Key_End);
        key(w.editor(), c.code, QStringLiteral("\t"), c.mods);
        EXPECT_TRUE(w.memo->DroppedDown());
        EXPECT_EQ(w.editor().toPlainText(), QString::fromUtf16(c.text));
    }
}

TEST(MemoDropDown, LineBreaksSurviveTheEditThePopupAndEscape)
{
    MemoWindow w;
    // As if typed or pasted into the edit.
    w.memo->SetPlainText(QStringLiteral("a\nb\nc"));
    const QStringList three{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    EXPECT_EQ(w.memo->MemoText(), three);
    w.open();
    EXPECT_EQ(w.editor().toPlainText(), u"a\nb\nc");
    w.typeInMemo(QStringLiteral("d"));
    key(w.editor(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(w.memo->MemoText(), three);
    // Escape puts back the edit's text from before opening, with its 2 newlines. Closing with F4
    // later rewrites the text from the lines, each ending in a newline, which makes 3.
    EXPECT_EQ(w.memo->text().count(u'\n'), 2);
    w.open();
    key(w.editor(), Qt::Key_F4);
    settle();
    EXPECT_FALSE(w.memo->DroppedDown());
    EXPECT_EQ(w.memo->MemoText(), three);
    EXPECT_EQ(w.memo->Text(), u"a\nb\nc\n");
}

TEST(MemoDropDown, MaxLengthLimitsTypingButNeverCutsTheValue)
{
    MemoWindow w;
    w.memo->setMaxLength(5);
    // The value is set at 8 characters, over the limit of 5, and is not cut.
    w.memo->setMemoText({QStringLiteral("abcdefgh")});
    w.open();
    EXPECT_EQ(w.editor().toPlainText(), u"abcdefgh");
    w.typeInMemo(QStringLiteral("x"));
    key(w.editor(), Qt::Key_Return, QStringLiteral("\r"));
    // Already over the limit, both the x and the Return are refused.
    EXPECT_EQ(w.editor().toPlainText(), u"abcdefgh");
    w.editor().selectAll();
    // Replacing everything with six characters keeps only the first five, and F4 keeps that as the
    // value.
    w.typeInMemo(QStringLiteral("123456"));
    EXPECT_EQ(w.editor().toPlainText(), u"12345");
    key(w.editor(), Qt::Key_F4);
    settle();
    EXPECT_EQ(w.memo->MemoText(), QStringList{QStringLiteral("12345")});
}

TEST(MemoDropDown, AutoDropOpensOnEnteringAndNotWhenTheFocusComesBack)
{
    MemoWindow w;
    w.memo->setAutoDrop(true);
    w.other->setFocus();
    settle();
    // Entering by Tab from the other edit drops the popup when AutoDrop is on.
    w.memo->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_TRUE(w.memo->DroppedDown());
    key(w.editor(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(w.memo->DroppedDown());
    EXPECT_TRUE(w.memo->AutoDrop());
    // The focus coming back after Escape does not open it again, though AutoDrop stays set.
    settle();
    EXPECT_FALSE(w.memo->DroppedDown());
}

TEST(MemoDropDown, TheLinesOfATextAndBack)
{
    // An empty text gives no lines, and "\r\n" splits as "\n" does.
    EXPECT_EQ(TExMemoDropDown::linesOfText(QString()), QStringList());
    // A trailing newline adds no empty last line, while an empty line between two others is kept.
    EXPECT_EQ(TExMemoDropDown::linesOfText(QStringLiteral("a\r\nb\n")), (QStringList{"a", "b"}));
    EXPECT_EQ(TExMemoDropDown::linesOfText(QStringLiteral("a\n\nb")), (QStringList{"a", "", "b"}));
    // textOfLines ends every line, the last one too, with a newline.
    EXPECT_EQ(TExMemoDropDown::textOfLines({"a", "", "b"}), u"a\n\nb\n");
}

} // namespace
