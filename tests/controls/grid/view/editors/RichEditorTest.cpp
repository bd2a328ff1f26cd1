// The rich-text converter and editor: cell RTF into a document and back,
// the offsets above and below the base line, the editor that loads and
// stores a cell.
#include "../KeyFixture.h"

#include "controls/grid/model/core/RtfWriter.h"
#include "controls/grid/view/editors/RichEditor.h"

#include <QTextCursor>

using namespace controls;
using viewtest::KeyGrid;

namespace {

const char *const kDocuments[] = {
    R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}\f0\fs24 H\b ello\b0\cf1  red\par second\up4 2\dn4 i})",
    R"({\rtf1 plain})",
    R"({\rtf1 \u8364? \'e9\tab x\par\par end})",
    R"({\rtf1{\i\ul\strike all}})",
};

struct RichText : KeyGrid {};

// The first trip may write the RTF differently from the source, so only the plain text is
// compared; the second trip must give back exactly what the first wrote.
TEST_F(RichText, RichToCellThenCellToRichGivesTheSameRtf)
{
    for (const char *doc : kDocuments) {
        grid->setCells(1, 1, QString::fromLatin1(doc));
        grid->CellToRich(1, 1, grid->RichEdit());
        grid->RichToCell(2, 2, grid->RichEdit());
        const QString written = grid->Cells(2, 2);
        EXPECT_EQ(readRichText(written).plainText(), readRichText(QString::fromLatin1(doc)).plainText()) << doc;
        grid->CellToRich(2, 2, grid->RichEdit());
        grid->RichToCell(3, 3, grid->RichEdit());
        EXPECT_EQ(grid->Cells(3, 3), written) << doc;
    }
}

// The runs read back from the converter must match the runs read straight from the RTF in count,
// text and format, so no format is lost on the way through the document.
TEST_F(RichText, FormatsSurviveTheDocument)
{
    grid->setCells(1, 1, QString::fromLatin1(kDocuments[0]));
    grid->CellToRich(1, 1, grid->RichEdit());
    const TRichText back = grid->RichEdit()->runs();
    const TRichText source = readRichText(QString::fromLatin1(kDocuments[0]));
    ASSERT_EQ(back.runs.size(), source.runs.size());
    for (std::size_t i = 0; i < back.runs.size(); ++i) {
        EXPECT_EQ(back.runs[i].text, source.runs[i].text) << i;
        EXPECT_TRUE(back.runs[i].format == source.runs[i].format) << i;
    }
}

TEST_F(RichText, AnEmptyCellClearsTheConverter)
{
    // Left-over text, so the test sees that an empty cell clears what was there rather than
    // leaving it.
    grid->RichEdit()->setPlainText(QStringLiteral("left over"));
    grid->CellToRich(4, 4, grid->RichEdit());
    EXPECT_TRUE(grid->RichEdit()->document()->isEmpty());
}

TEST_F(RichText, SuperAndSubscriptQueries)
{
    TExRichEdit *ed = grid->RichEdit();
    ed->setPlainText(QStringLiteral("x2"));
    QTextCursor c = ed->textCursor();
    c.setPosition(1);
    c.setPosition(2, QTextCursor::KeepAnchor);
    ed->setTextCursor(c);
    EXPECT_TRUE(ed->IsSelNormal());
    ed->SelSuperscript();
    EXPECT_TRUE(ed->IsSelSuperscript());
    EXPECT_FALSE(ed->IsSelSubscript());
    ed->SelSubscript();
    EXPECT_TRUE(ed->IsSelSubscript());
    EXPECT_FALSE(ed->IsSelSuperscript());
    ed->SelNormal();
    EXPECT_TRUE(ed->IsSelNormal());
    EXPECT_FALSE(ed->IsSelSuperscript());
    ed->SelSuperscript();
    EXPECT_TRUE(grid->RichToString(ed).contains(QStringLiteral("\\up4 2")));
}

// Sees the editor's text as the editor loses the focus.
struct FocusOutReader : QObject {
    TExStringGrid *grid;
    QString seen = QStringLiteral("unread");
    explicit FocusOutReader(TExStringGrid *g) : grid(g) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            seen = grid->RichToString(static_cast<TExRichEdit *>(watched));
        // Returning false lets the focus-out still reach the editor.
        return false;
    }
};

// Deleting the grid takes the focus from its editor, so the filter reads during destruction; it
// must get an empty text, not "unread" and not "kept".
TEST_F(RichText, AGridBeingDestroyedGivesAnEmptyText)
{
    TExRichEdit *ed = grid->InplaceRichEdit();
    ed->setPlainText(QStringLiteral("kept"));
    ed->show();
    ed->setFocus();
    // The focus arrives through events, so this waits for it, for at most five seconds.
    testsupport::processEventsUntil([ed] { return ed->hasFocus(); }, std::chrono::seconds(5));
    ASSERT_TRUE(ed->hasFocus());
    FocusOutReader reader(grid);
    ed->installEventFilter(&reader);
    EXPECT_FALSE(grid->RichToString(ed).isEmpty()) << "a living grid";
    delete grid;
    // Nothing later uses the freed pointer.
    grid = nullptr;
    EXPECT_EQ(reader.seen, QString()) << "read while the grid went";
}

// ReCreate makes the editor anew around its document: the text and its
// looks stay, its history, its modified mark and its selection start over.
TEST_F(RichText, ReCreateKeepsTheDocumentAndStartsItsHistoryAnew)
{
    TExRichEdit *ed = grid->InplaceRichEdit();
    grid->setCells(1, 1, QString::fromLatin1(kDocuments[0]));
    grid->CellToRich(1, 1, ed);
    ed->moveCursor(QTextCursor::End);
    // The typed "!" gives the document an undo step and a modified mark for ReCreate to clear.
    ed->insertPlainText(QStringLiteral("!"));
    const TRichText before = ed->runs();
    ASSERT_TRUE(ed->document()->isUndoAvailable());
    ed->ReCreate();
    const TRichText after = ed->runs();
    ASSERT_EQ(after.runs.size(), before.runs.size());
    for (std::size_t i = 0; i < after.runs.size(); ++i) {
        EXPECT_EQ(after.runs[i].text, before.runs[i].text) << i;
        EXPECT_TRUE(after.runs[i].format == before.runs[i].format) << i;
    }
    EXPECT_FALSE(ed->document()->isUndoAvailable());
    EXPECT_FALSE(ed->document()->isModified());
    // The selection starts over at the document's start.
    EXPECT_EQ(ed->textCursor().position(), 0);
}

TEST_F(RichText, TheConverterReportsTheSizeItAsksFor)
{
    grid->setCells(1, 1, QStringLiteral(R"({\rtf1 one line\par and a longer second line})"));
    grid->CellToRich(1, 1, grid->RichEdit());
    // The two lines must ask for more than one line of height, with two pixels of slack, and for a
    // width over 40 pixels.
    EXPECT_GT(grid->RichEdit()->ReqWidth(), 40);
    EXPECT_GT(grid->RichEdit()->ReqHeight(), 2 * QFontMetrics(grid->RichEdit()->font()).height() - 2);
}

// Every cell edits with the rich editor, editing is on and the current cell is (1,1).
struct RichEditing : KeyGrid {
    void SetUp() override
    {
        KeyGrid::SetUp();
        grid->setOptions(grid->Options() | goEditing);
        grid->OnGetEditorType = [](TExStringGrid *, int, int, TEditorType &e) { e = edRichEdit; };
        at(1, 1);
    }
    TExRichEdit *ed() { return grid->InplaceRichEdit(); }
};

TEST_F(RichEditing, TheEditorLoadsAndStoresTheCell)
{
    int selectionChanges = 0;
    grid->OnRichEditSelectionChange = [&](QObject *) { ++selectionChanges; };
    // Writing what was read gives the cell in the grid's own RTF form, so the stored text is
    // compared with like.
    const QString rtf = writeRichText(readRichText(QStringLiteral(R"({\rtf1{\b bold} text})")));
    grid->setCells(1, 1, rtf);
    key(Qt::Key_F2);
    ASSERT_TRUE(ed()->isVisible());
    EXPECT_EQ(ed()->toPlainText(), QStringLiteral("bold text"));
    EXPECT_TRUE(ed()->hasFocus());
    // Ctrl+End moves the cursor to the end, which counts as a selection change, and the "!" is
    // typed there.
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_GT(selectionChanges, 0);
    type(QStringLiteral("!"));
    grid->HideInplaceEdit();
    EXPECT_FALSE(ed()->isVisible());
    EXPECT_EQ(readRichText(grid->Cells(1, 1)).plainText(), QStringLiteral("bold text!"));
    // The first run keeps its bold after the edit is stored.
    EXPECT_TRUE(readRichText(grid->Cells(1, 1)).runs.front().format.bold);
}

// The editor takes the colour the cell is painted with.
TEST_F(RichEditing, TheEditorTakesTheCellsColour)
{
    // platform::clYellow is expected to give the same colour as Qt::yellow in the editor's base.
    grid->setColors(1, 1, platform::clYellow);
    key(Qt::Key_F2);
    ASSERT_TRUE(ed()->isVisible());
    EXPECT_EQ(ed()->palette().color(QPalette::Base), QColor(Qt::yellow));
}

TEST_F(RichEditing, AnUnchangedDocumentIsNotWritten)
{
    // Another writer's RTF stays as it is when the edit changed nothing.
    const QString foreign = QStringLiteral(R"({\rtf1\ansi {\b bold}   text})");
    // Extra spaces and \ansi make this text differ from what a rewrite through the converter would
    // be expected to give, so equality shows nothing was written back.
    grid->setCells(1, 1, foreign);
    key(Qt::Key_F2);
    ASSERT_TRUE(ed()->isVisible());
    grid->HideInplaceEdit();
    EXPECT_EQ(grid->Cells(1, 1), foreign);
}

TEST_F(RichEditing, EscapeKeepsTheOldText)
{
    grid->setCells(1, 1, writeRichText(readRichText(QStringLiteral("old"))));
    const QString before = grid->Cells(1, 1);
    key(Qt::Key_F2);
    type(QStringLiteral("new"));
    // Escape closes the editor without storing the typed "new".
    key(Qt::Key_Escape);
    EXPECT_FALSE(ed()->isVisible());
    EXPECT_EQ(grid->Cells(1, 1), before);
}

// Tab belongs to the rich editor: without goTabs it types a tab into the
// document; with goTabs the grid takes it, moves on and edits there.
TEST_F(RichEditing, TabTypesATabOrMovesOnWithGoTabs)
{
    key(Qt::Key_F2);
    ASSERT_TRUE(ed()->isVisible());
    // Without goTabs the tab goes into the document, and the column stays 1.
    key(Qt::Key_Tab);
    EXPECT_TRUE(ed()->isVisible());
    EXPECT_EQ(ed()->toPlainText(), QStringLiteral("\t"));
    EXPECT_EQ(grid->Col(), 1);
    key(Qt::Key_Escape);
    grid->setOptions(grid->Options() | goTabs);
    key(Qt::Key_F2);
    ASSERT_TRUE(ed()->isVisible());
    // With goTabs the grid moves to column 2 and opens the rich editor there.
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_TRUE(ed()->isVisible());
}

TEST_F(RichEditing, DownLeavesASingleLineGrid)
{
    // With word wrap off the editor has one line, so Down leaves it and moves to row 2.
    grid->setWordWrap(false);
    key(Qt::Key_F2);
    ASSERT_TRUE(ed()->isVisible());
    key(Qt::Key_Down);
    EXPECT_FALSE(ed()->isVisible());
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(RichEditing, DownStaysInAWrappingGrid)
{
    // With word wrap on, Down stays inside the document and the row stays 1.
    grid->setWordWrap(true);
    key(Qt::Key_F2);
    key(Qt::Key_Down);
    EXPECT_TRUE(ed()->isVisible());
    EXPECT_EQ(grid->Row(), 1);
}

} // namespace
