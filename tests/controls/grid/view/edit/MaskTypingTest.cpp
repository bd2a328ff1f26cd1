// Edit masks while typing, through real keys, in each masked editor of the
// grid: the in-place edit, the masked edit button and the time picker.
#include "../KeyFixture.h"

#include "controls/grid/view/editors/GridDropDownEditors.h"

#include <QLineEdit>

#include <iterator>

using namespace controls;
using viewtest::EditorTypeGrid;
using viewtest::KeyGrid;

namespace {

struct MaskTyping : EditorTypeGrid {
    QLineEdit *lineEdit() const
    {
        if (type == edNormal)
            return grid->NormalEdit();
        return qobject_cast<QLineEdit *>(grid->EditCtrl());
    }
    // "^" is Home; every other character is typed.
    void press(const QString &keys)
    {
        for (const QChar c : keys) {
            if (c == u'^')
                key(Qt::Key_Home);
            else
                KeyGrid::type(QString(c));
        }
    }
};

TEST_F(MaskTyping, BangAndTypedBlanksInEveryMaskedEditor)
{
    struct Case {
        const char *name;
        TEditorType editor;
        const char *mask; // the grid's; the time picker has its own
        const char *cell;
        bool f2; // opened with F2, else by the first typed key
        const char *keys;
        const char *shown;
        const char *stored;
    };
    const Case cases[] = {
        // "!": the literal typed after a short field lays it to the field's end.
        {"edit, typed into an empty cell", edNormal, "!90:00;1;_", "", false, "8:30", "_8:30", "8:30"},
        {"edit, over a time", edNormal, "!90:00;1;_", "12:45", true, "^7:", "_7:45", "7:45"},
        {"edit, a date", edNormal, "!99/99/0000;1;_", "", false, "1/2/2024", "_1/_2/2024", "1/2/2024"},
        {"edit, no bang", edNormal, "90:00;1;_", "", false, "8:30", "8_:30", "8:30"},
        // A typed blank stands for a required digit.
        {"edit, blank digit", edNormal, "00-00;1;_", "12-34", true, "^ ", "_2-34", "2-34"},
        {"edit, blanks over a selection", edNormal, "00-00;1;_", "12-34", true, " 5", "_5-__", "5-"},
        {"mask button, bang", edMaskEditBtn, "!90:00;1;_", "12:45", true, "^7:", "_7:45", "7:45"},
        {"mask button, blank digit", edMaskEditBtn, "00-00;1;_", "12-34", true, "^ ", "_2-34", "2-34"},
        {"time picker, bang", edTimePickerDropDown, "", "12:45:00", true, "^7:", " 7:45:00", "7:45:00"},
        {"time picker, blank", edTimePickerDropDown, "", "12:45:00", true, "^ ", " 2:45:00", "2:45:00"},
    };
    grid->setRowCount(int(std::size(cases)) + 2);
    int row = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        grid->setEditMask(QString::fromUtf8(c.mask));
        grid->setCells(1, row, QString::fromUtf8(c.cell));
        at(1, row);
        type = c.editor;
        if (c.f2)
            key(Qt::Key_F2);
        press(QString::fromUtf8(c.keys));
        QLineEdit *edit = lineEdit();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->displayText(), QString::fromUtf8(c.shown));
        key(Qt::Key_Return);
        EXPECT_EQ(grid->Cells(1, row), QString::fromUtf8(c.stored));
        ++row;
    }
}

// A short hour laid with a blank in front leaves the time picker's text
// short of complete: its time stays, and the cell gets the text as typed.
TEST_F(MaskTyping, TheTimePickerLeavesTheTimeOfALaidField)
{
    grid->setCells(1, 1, QStringLiteral("12:45:00"));
    openEditor(edTimePickerDropDown);
    press(QStringLiteral("^7:"));
    EXPECT_EQ(grid->TimePickerDropDown()->displayText(), QStringLiteral(" 7:45:00"));
    EXPECT_EQ(grid->TimePickerDropDown()->Time(), QTime(12, 45, 0));
    press(QStringLiteral("^ 9"));
    EXPECT_EQ(grid->TimePickerDropDown()->displayText(), QStringLiteral(" 9:45:00"));
    EXPECT_EQ(grid->TimePickerDropDown()->Time(), QTime(12, 45, 0));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("9:45:00"));
    at(1, 1);
    openEditor(edTimePickerDropDown);
    EXPECT_EQ(grid->TimePickerDropDown()->displayText(), QStringLiteral(" 9:45:00"));
    key(Qt::Key_Escape);
}

// With ImproveMaskSel a masked edit opened from the keyboard selects its
// first place, so that typing replaces one character, not the whole text.
TEST_F(MaskTyping, ImproveMaskSelSelectsTheFirstPlace)
{
    grid->setEditMask(QStringLiteral("00-00;1;_"));
    for (const bool improve : {false, true}) {
        SCOPED_TRACE(improve);
        grid->changeNavigation([&](TNavigation &n) { n.ImproveMaskSel = improve; });
        grid->setCells(1, 1, QStringLiteral("12-34"));
        at(1, 1);
        openEditor(edNormal);
        press(QStringLiteral("5"));
        EXPECT_EQ(editor()->displayText(), improve ? QStringLiteral("52-34") : QStringLiteral("5_-__"));
        key(Qt::Key_Return);
        EXPECT_EQ(grid->Cells(1, 1), improve ? QStringLiteral("52-34") : QStringLiteral("5-"));
    }
}

} // namespace
