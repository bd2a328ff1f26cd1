// Every kind of cell editor, left every way a user leaves it, with no check,
// a check that accepts and one that refuses, all with real keys and clicks:
// an accepted or unchecked value is stored and the editor closes; Escape
// closes with the cell as it was; a refused value stays in its editor, open
// on its cell, the cell keeping its text, and the value typed is not lost
// (only the spin and unit edits' own keys show the cell's text again). The
// default editor and the edit link too: a refusal is one rule for all.
#include "../KeyFixture.h"
#include "../MouseEvents.h"

#include "controls/dropdown/DropDownForm.h"
#include "controls/grid/view/edit/EditLinks.h"
#include "controls/grid/view/editors/GridDropDownEditors.h"
#include "support/QtPrinters.h"

#include <QLineEdit>

#include <cctype>

using namespace controls;
using viewtest::EditorTypeGrid;

namespace {

// A line edit as an edit link's control.
class TSweepLink : public TEditLink {
public:
    using TEditLink::TEditLink;
    QPointer<QLineEdit> edit;
    QWidget *GetEditControl() override { return edit; }
    void CreateEditor(QWidget *AParent) override
    {
        if (edit && edit->parentWidget() == AParent)
            return;
        delete edit.data();
        edit = new QLineEdit(AParent);
    }
    void DestroyEditor() override { delete edit.data(); }
    QString GetEditorValue() override { return edit ? edit->text() : QString(); }
    void SetEditorValue(const QString &Value) override
    {
        if (edit)
            edit->setText(Value);
    }
};

enum class Leave { Enter, Tab, BackTab, Escape, Arrow, ClickCell, ClickWindow };
enum class Check { None, Accepts, Refuses };

const char *name(Leave l)
{
    switch (l) {
    case Leave::Enter:
        return "Enter";
    case Leave::Tab:
        return "Tab";
    case Leave::BackTab:
        return "Shift+Tab";
    case Leave::Escape:
        return "Escape";
    case Leave::Arrow:
        return "arrow";
    case Leave::ClickCell:
        return "click on a cell";
    case Leave::ClickWindow:
        return "click on a window";
    }
    return "";
}

const char *name(Check c) { return c == Check::None ? "no check" : c == Check::Accepts ? "accepts" : "refuses"; }

struct FlowKind {
    const char *name;
    TEditorType type;
    const char *cell;
    Qt::Key change;            // the key that changes the value
    Qt::Key arrow;             // the arrow that leaves; Key_unknown: the editor keeps every arrow
    bool lines = false;        // cells of several lines
    bool keyShowsCell = false; // a refusal by its own keys shows the cell's text (spin, unit)
    bool formats = false;      // the stored text is the value formatted (calculator)
    // A value no key changes while the editor is closed (a colour): set so.
    void (*changeBy)(TExStringGrid &) = nullptr;
};

// A grid with a second window beside it, and every way out of an editor.
class FlowGrid : public EditorTypeGrid {
protected:
    QWidget otherWindow;
    QLineEdit *otherEdit = new QLineEdit(&otherWindow);

    void SetUp() override
    {
        EditorTypeGrid::SetUp();
        grid->setOptions(grid->Options() | goTabs);
    }
    void showOtherWindow()
    {
        otherWindow.setGeometry(600, 0, 200, 60);
        otherEdit->setGeometry(10, 10, 150, 24);
        otherWindow.show();
        window.activateWindow();
    }
    // Leaves by the way given: the keys go to Keys, Arrow is the arrow out.
    void leaveBy(Leave how, QWidget *Keys, Qt::Key Arrow)
    {
        switch (how) {
        case Leave::Enter:
            QTest::keyClick(Keys, Qt::Key_Return);
            break;
        case Leave::Tab:
            QTest::keyClick(Keys, Qt::Key_Tab);
            break;
        case Leave::BackTab:
            QTest::keyClick(Keys, Qt::Key_Tab, Qt::ShiftModifier);
            break;
        case Leave::Escape:
            QTest::keyClick(Keys, Qt::Key_Escape);
            break;
        case Leave::Arrow:
            QTest::keyClick(Keys, Arrow);
            break;
        case Leave::ClickCell: {
            const platform::TRect r = grid->CellRect(4, 5);
            QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint((r.Left + r.Right) / 2, r.Top + 3));
            break;
        }
        case Leave::ClickWindow:
            QTest::mouseClick(otherEdit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            otherWindow.activateWindow();
            otherEdit->setFocus();
            testsupport::processEventsUntil([this] { return otherEdit->hasFocus(); }, std::chrono::seconds(5));
            break;
        }
    }
};

class EditorFlowSweep : public FlowGrid, public testing::WithParamInterface<FlowKind> {
protected:
    TSweepLink link;
    int checks = 0;
    int done = 0;

    void SetUp() override
    {
        FlowGrid::SetUp();
        grid->setColWidths(2, 80);
        grid->setEditLink(&link);
        grid->OnGetEditorProp = [](TExStringGrid *g, int, int, TEditLink *) {
            g->Combobox().Items = {QStringLiteral("Water"), QStringLiteral("Heat"), QStringLiteral("Gas")};
        };
        if (GetParam().lines)
            grid->setMultilinecells(true);
        TGridDetailPickerDropDown *detail = grid->DetailPickerDropDown();
        for (const char *caption : {"Alpha", "Beta", "Gamma"}) {
            TDetailItem item;
            item.Caption = QString::fromLatin1(caption);
            detail->Items().Add(item);
        }
        TGridGridDropDown *multi = grid->GridDropDown();
        multi->Columns().Add();
        for (const char *caption : {"Alpha", "Beta", "Gamma"})
            multi->Items().Add()->setText({QString::fromLatin1(caption)});
        grid->OnEditingDone = [this](TExStringGrid *) { ++done; };
        showOtherWindow();
    }
    void TearDown() override
    {
        grid->OnCellValidate = nullptr;
        grid->OnEditingDone = nullptr;
        grid->OnGetEditorProp = nullptr;
        grid->setEditLink(nullptr);
        EditorTypeGrid::TearDown();
    }
    bool isDefault() const { return GetParam().type == edNormal || GetParam().type == edNumeric; }
    // The control that edits now, whatever kind.
    QWidget *control() const
    {
        if (isDefault())
            return editorOpen() ? editor()->widget() : nullptr;
        if (GetParam().type == edCustom)
            return link.edit && link.edit->isVisible() ? link.edit.data() : nullptr;
        return openControl();
    }
    QString shown() const
    {
        if (isDefault())
            return editor()->text();
        if (GetParam().type == edCustom)
            return link.edit ? link.edit->text() : QString();
        return grid->SpecialEditor(GetParam().type)->value().value_or(QString());
    }
    QWidget *keyboard() const
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
        return focused();
    }
    void leave(Leave how)
    {
        leaveBy(how, keyboard(), GetParam().arrow);
        drain();
    }
    void reset()
    {
        grid->OnCellValidate = nullptr;
        if (control() != nullptr)
            QTest::keyClick(keyboard(), Qt::Key_Escape);
        grid->HideInplaceEdit();
        window.activateWindow();
        grid->setFocus();
        testsupport::processEventsUntil([this] { return grid->hasFocus(); }, std::chrono::seconds(5));
        at(2, 1);
    }
};

TEST_P(EditorFlowSweep, EveryWayOutKeepsOrStoresTheValue)
{
    const FlowKind &k = GetParam();
    const QString cell = QString::fromUtf8(k.cell);
    for (const Check check : {Check::None, Check::Accepts, Check::Refuses})
        for (const Leave how : {Leave::Enter, Leave::Tab, Leave::BackTab, Leave::Escape, Leave::Arrow, Leave::ClickCell,
                                Leave::ClickWindow}) {
            if (how == Leave::Arrow && k.arrow == Qt::Key_unknown)
                continue;
            SCOPED_TRACE(testing::Message() << k.name << ", " << name(how) << ", " << name(check));
            reset();
            grid->setCells(2, 1, cell);
            checks = 0;
            done = 0;
            if (check != Check::None)
                grid->OnCellValidate = [&, check](TExStringGrid *, int, int, QString &, bool &Valid) {
                    ++checks;
                    if (check == Check::Refuses)
                        Valid = false;
                };
            QWidget *opened = openEditor(k.type);
            ASSERT_NE(control(), nullptr);
            if (k.type == edCustom)
                testsupport::processEventsUntil([this] { return link.edit->hasFocus(); }, std::chrono::seconds(5));
            const QString before = shown();
            if (k.changeBy != nullptr)
                k.changeBy(*grid);
            else
                QTest::keyClick(keyboard(), k.change);
            const QString typed = shown();
            ASSERT_NE(typed, before) << "the key changes the value";
            leave(how);
            const bool link = k.type == edCustom;
            const bool refused = check == Check::Refuses && how != Leave::Escape;
            // The number a calculator stores is formatted by its precision.
            const auto stored = [&](const QString &text) {
                return k.formats ? QString::number(text.toDouble()) : text;
            };
            if (how == Leave::Escape) {
                EXPECT_EQ(control(), nullptr) << "Escape closes";
                EXPECT_EQ(grid->Cells(2, 1), cell);
                EXPECT_EQ(checks, 0);
            } else if (link && how == Leave::ClickWindow) {
                // The link's control is the program's: leaving it for another
                // window is its own affair, and the grid leaves it open.
                EXPECT_NE(control(), nullptr);
                EXPECT_EQ(shown(), typed);
                EXPECT_EQ(grid->Cells(2, 1), cell);
                EXPECT_EQ(checks, 0);
            } else if (!refused) {
                EXPECT_TRUE(control() == nullptr || grid->Col() != 2 || grid->Row() != 1) << "the editor closes";
                EXPECT_EQ(stored(grid->Cells(2, 1)), stored(typed)) << "the value is stored";
                if (check == Check::Accepts) {
                    EXPECT_EQ(checks, 1);
                }
                EXPECT_EQ(done, 1) << "OnEditingDone once";
            } else {
                EXPECT_NE(control(), nullptr) << "the editor stays open";
                if (opened != nullptr && !link) {
                    EXPECT_EQ(control(), opened);
                }
                EXPECT_EQ(grid->Col(), 2);
                EXPECT_EQ(grid->Row(), 1);
                EXPECT_EQ(grid->Cells(2, 1), cell) << "the cell keeps its text";
                EXPECT_EQ(checks, 1) << "the check is asked once";
                if (how != Leave::ClickWindow) {
                    QWidget *focus = QApplication::focusWidget();
                    EXPECT_TRUE(focus != nullptr && control() != nullptr
                                && (focus == control() || control()->isAncestorOf(focus)))
                        << "the editor has the keyboard";
                }
                // Every editor keeps the value typed and tells no end of the
                // edit.
                const bool cellBack = k.keyShowsCell && how != Leave::ClickCell && how != Leave::ClickWindow;
                EXPECT_EQ(stored(shown()), stored(cellBack ? before : typed)) << "the value typed stays in the editor";
                EXPECT_EQ(done, 0) << "no OnEditingDone while the editor stays open";
            }
        }
    reset();
}

const FlowKind kFlowKinds[] = {
    {"default", edNormal, "abc", Qt::Key_X, Qt::Key_Down},
    {"lines", edNormal, "abc", Qt::Key_X, Qt::Key_Down, true},
    {"numeric", edNumeric, "12", Qt::Key_7, Qt::Key_Down},
    {"spin", edSpinEdit, "1", Qt::Key_PageUp, Qt::Key_Down, false, true},
    {"float spin", edFloatSpinEdit, "1.5", Qt::Key_PageUp, Qt::Key_Down, false, true},
    {"combo", edComboEdit, "Water", Qt::Key_X, Qt::Key_unknown},
    {"pick list", edComboList, "Water", Qt::Key_Down, Qt::Key_Right},
    {"edit button", edEditBtn, "abc", Qt::Key_X, Qt::Key_Down},
    {"numeric edit button", edNumericEditBtn, "12", Qt::Key_3, Qt::Key_Down},
    {"float edit button", edFloatEditBtn, "1.5", Qt::Key_2, Qt::Key_Down},
    {"mask edit button", edMaskEditBtn, "abc", Qt::Key_X, Qt::Key_Down},
    {"unit edit", edUnitEditBtn, "5m", Qt::Key_1, Qt::Key_Down, false, true},
    {"numeric unit edit", edNumericUnitEditBtn, "5m", Qt::Key_1, Qt::Key_Down, false, true},
    {"date", edDateEdit, "03/04/2021", Qt::Key_Up, Qt::Key_unknown},
    {"date up down", edDateEditUpDown, "03/04/2021", Qt::Key_Up, Qt::Key_unknown},
    {"time", edTimeEdit, "10:12:00", Qt::Key_Up, Qt::Key_unknown},
    {"date and time", edDateTimeEdit, "12/06/2024 10:12", Qt::Key_Up, Qt::Key_unknown},
    {"edit link", edCustom, "abc", Qt::Key_X, Qt::Key_unknown},
    {"track bar", edTrackbarDropDown, "7", Qt::Key_5, Qt::Key_Down},
    {"memo", edMemoDropDown, "abc", Qt::Key_X, Qt::Key_Down},
    {"calculator", edCalculatorDropDown, "12", Qt::Key_3, Qt::Key_Down, false, false, true},
    {"time picker", edTimePickerDropDown, "10:11:12", Qt::Key_unknown, Qt::Key_Down, false, false, false,
     [](TExStringGrid &g) { g.TimePickerDropDown()->setTime(QTime(8, 9, 10)); }},
    {"detail", edDetailDropDown, "Beta", Qt::Key_Q, Qt::Key_Down},
    {"multi-column", edGridDropDown, "Beta", Qt::Key_Z, Qt::Key_Down},
};

INSTANTIATE_TEST_SUITE_P(Kinds, EditorFlowSweep, testing::ValuesIn(kFlowKinds), [](const auto &info) {
    std::string s = info.param.name;
    for (char &ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
});

// Every way out the editors' rules name (each key an editor hands back to the
// grid, a click on another cell, the focus going to another control or
// window, a scroll) and the keys an editor keeps, for every kind of editor of
// text, under a check that refuses, with the edited column plain, after a
// hidden column and moved: the cell never takes a refused value, no other
// cell of its row changes, the editor stays open on its cell with the value,
// the check is asked at most once and no end of the edit is told. Escape
// alone closes, checking nothing.
enum class Layout { Plain, HiddenColumn, MovedColumn };

const char *name(Layout l)
{
    return l == Layout::Plain ? "plain" : l == Layout::HiddenColumn ? "a hidden column before" : "a moved column";
}

struct Way {
    const char *name;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    enum { Key, ClickCell, OtherControl, OtherWindow, Scroll, Sort, RowInserted, RowRemoved, Wheel } kind = Key;
};

const Way kWays[] = {
    {"Enter", Qt::Key_Return},
    {"Tab", Qt::Key_Tab},
    {"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier},
    {"Escape", Qt::Key_Escape},
    {"Up", Qt::Key_Up},
    {"Down", Qt::Key_Down},
    {"Left", Qt::Key_Left},
    {"Right", Qt::Key_Right},
    {"PageUp", Qt::Key_PageUp},
    {"PageDown", Qt::Key_PageDown},
    {"Home", Qt::Key_Home},
    {"End", Qt::Key_End},
    {"Alt+Down", Qt::Key_Down, Qt::AltModifier},
    {"click on another cell", Qt::Key_unknown, Qt::NoModifier, Way::ClickCell},
    {"another control", Qt::Key_unknown, Qt::NoModifier, Way::OtherControl},
    {"another window", Qt::Key_unknown, Qt::NoModifier, Way::OtherWindow},
    {"a scroll", Qt::Key_unknown, Qt::NoModifier, Way::Scroll},
    {"Alt+X", Qt::Key_X, Qt::AltModifier},
    {"a sort", Qt::Key_unknown, Qt::NoModifier, Way::Sort},
    {"a row inserted above", Qt::Key_unknown, Qt::NoModifier, Way::RowInserted},
    {"a row removed above", Qt::Key_unknown, Qt::NoModifier, Way::RowRemoved},
    {"a wheel notch over another cell", Qt::Key_unknown, Qt::NoModifier, Way::Wheel},
};

// What each way out of kWays does, in its order, as the editors' rules
// give it: R a way out, checked once and refused, the editor open with the
// value; k a key the editor keeps, nothing checked; E Escape, closed with
// nothing checked; C the grid closes the editor, checked once and nothing
// refused stored.
struct WayMarks {
    const char *kind;
    const char *marks;
};
// Enter, Tab, Shift+Tab, Escape, Up, Down, Left, Right, PageUp, PageDown, Home,
// End, Alt+Down, a click, another control, another window, a scroll, Alt+X,
// a sort, a row inserted above, a row removed above, a wheel notch.
const WayMarks kWayMarks[] = {
    {"default", "RRRERRkkRRkkRRRRkkCCCR"},
    {"lines", "RRRERRkkRRkkRRRRkkCCCR"},
    {"numeric", "RRRERRkkRRkkRRRRkkCCCR"},
    {"spin", "RRRERRkkkkkkRRRRRkCCCR"},
    {"float spin", "RRRERRkkkkkkRRRRRkCCCR"},
    {"combo", "RRRERRkkRRkkkRRRRkCCCR"},
    {"pick list", "RRREkkRRkkkkkRRRRkCCCR"},
    {"edit button", "RRRERRkkRRkkRRRRRkCCCR"},
    {"numeric edit button", "RRRERRkkRRkkRRRRRkCCCR"},
    {"float edit button", "RRRERRkkRRkkRRRRRkCCCR"},
    {"mask edit button", "RRRERRkkRRkkRRRRRkCCCR"},
    {"unit edit", "RRRERRkkRRkkRRRRRkCCCR"},
    {"numeric unit edit", "RRRERRkkRRkkRRRRRkCCCR"},
    {"date", "RRREkkkkRRkRkRRRRkCCCR"},
    {"up-down date", "RRREkkkkRRkRkRRRRkCCCR"},
    {"time", "RRREkkkkRRkRkRRRRkCCCR"},
    {"date and time", "RRREkkkkkkkkkRRRRkCCCR"},
    {"edit link", "RRRERRRRRRkRRRRkRRCCCR"},
    {"track bar", "RRRERRkkRRkkkRRRRkCCCR"},
    {"memo", "RRRERRkkRRkkkRRRRkCCCR"},
    {"calculator", "RRRERRkkRRkkkRRRRkCCCR"},
    {"time picker", "RRRERRkkRRkkkRRRRkCCCR"},
    {"detail", "RRRERRkkRRkkkRRRRkCCCR"},
    {"multi-column", "RRRERRkkRRkkkRRRRkCCCR"},
    {"rich text", "kRREkkkkkkkkkRRRRkCCCR"},
    {"colour", "RRRERRkkRRRkkRRRRkCCCR"},
};

char wayMark(const char *kind, std::size_t way)
{
    for (const WayMarks &m : kWayMarks)
        if (std::string_view(m.kind) == kind)
            return m.marks[way];
    ADD_FAILURE() << "no marks for " << kind;
    return '?';
}

class RefusedEveryWay : public EditorFlowSweep {
protected:
    QLineEdit *besideGrid = new QLineEdit(&window);
    void SetUp() override
    {
        EditorFlowSweep::SetUp();
        grid->setRowCount(40);
        besideGrid->setGeometry(0, 0, 40, 20);
        besideGrid->show();
        grid->raise();
    }
    QStringList rowTexts(int row) const
    {
        QStringList texts;
        for (int c = 0; c < grid->ColCount() + grid->NumHiddenColumns(); ++c)
            texts << grid->Cells(c, row);
        return texts;
    }
    void leaveThe(const Way &w)
    {
        switch (w.kind) {
        case Way::Key:
            QTest::keyClick(keyboard(), w.key, w.mods);
            break;
        case Way::ClickCell:
            leaveBy(Leave::ClickCell, keyboard(), Qt::Key_unknown);
            break;
        case Way::OtherControl:
            besideGrid->setFocus();
            break;
        case Way::OtherWindow:
            leaveBy(Leave::ClickWindow, keyboard(), Qt::Key_unknown);
            break;
        case Way::Scroll:
            grid->setTopRow(grid->TopRow() + 1);
            break;
        case Way::Sort:
            grid->Sort(4, sdDescending);
            break;
        case Way::RowInserted:
            grid->InsertRows(1, 1);
            break;
        case Way::RowRemoved:
            grid->RemoveRows(1, 1);
            break;
        case Way::Wheel:
            viewtest::wheel(*grid, viewtest::centre(grid->CellRect(4, 5)), true);
            break;
        }
        drain();
    }
    // The row that holds texts, wherever the rows' changes put it; -1 for
    // none.
    int rowWith(const QStringList &texts) const
    {
        for (int r = 0; r < grid->RowCount(); ++r)
            if (rowTexts(r) == texts)
                return r;
        return -1;
    }
};

TEST_P(RefusedEveryWay, TheCellNeverTakesARefusedValue)
{
    const FlowKind &k = GetParam();
    const int realCol = 3;
    const int row = 2;
    for (const Layout layout : {Layout::Plain, Layout::HiddenColumn, Layout::MovedColumn})
        for (std::size_t w = 0; w < std::size(kWays); ++w) {
            const Way &way = kWays[w];
            const char mark = wayMark(k.name, w);
            SCOPED_TRACE(testing::Message() << k.name << ", " << way.name << ", " << name(layout) << ", " << mark);
            reset();
            grid->setRowCount(40);
            for (int r = 1; r < grid->RowCount(); ++r)
                if (r != row)
                    for (int c = 0; c < grid->ColCount() + grid->NumHiddenColumns(); ++c)
                        grid->setCells(c, r, QString());
            grid->UnHideColumnsAll();
            grid->setTopRow(1);
            for (int c = 0; c < grid->ColCount(); ++c)
                grid->setCells(c, row, QStringLiteral("n%1").arg(c));
            if (layout == Layout::MovedColumn) {
                grid->setCells(1, row, QString::fromUtf8(k.cell));
                grid->MoveColumn(1, realCol);
            } else {
                grid->setCells(realCol, row, QString::fromUtf8(k.cell));
            }
            for (int c = 0; c < grid->ColCount(); ++c)
                grid->setColors(c, row, 0x00FF00); // the colour editor's value
            if (layout == Layout::HiddenColumn)
                grid->HideColumn(1);
            const QStringList before = rowTexts(row);
            at(grid->DisplColIndex(realCol), row);
            checks = 0;
            done = 0;
            grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &Valid) {
                ++checks;
                Valid = false;
            };
            QWidget *opened = openEditor(k.type);
            ASSERT_NE(control(), nullptr);
            if (k.type == edCustom)
                testsupport::processEventsUntil([this] { return link.edit->hasFocus(); }, std::chrono::seconds(5));
            if (opened == nullptr)
                opened = control();
            if (k.changeBy != nullptr)
                k.changeBy(*grid);
            else
                QTest::keyClick(keyboard(), k.change);
            const QString typed = shown();
            leaveThe(way);
            if (mark == 'E') {
                EXPECT_EQ(control(), nullptr) << "Escape closes";
                EXPECT_EQ(checks, 0);
                EXPECT_EQ(rowTexts(row), before);
                continue;
            }
            if (mark == 'C') {
                EXPECT_EQ(control(), nullptr) << "the grid closes the editor";
                EXPECT_EQ(checks, 1) << "the check is asked once";
                EXPECT_NE(rowWith(before), -1) << "no refused value is stored, no other cell changes";
                continue;
            }
            EXPECT_EQ(checks, mark == 'R' ? 1 : 0) << (mark == 'R' ? "a way out" : "a key the editor keeps");
            EXPECT_EQ(grid->Colors(realCol, row), platform::TColor(0x00FF00)) << "no refused colour is stored";
            EXPECT_EQ(control(), opened) << "the editor stays open";
            EXPECT_EQ(grid->Col(), grid->DisplColIndex(realCol));
            EXPECT_EQ(grid->Row(), row);
            EXPECT_EQ(done, 0) << "no end of the edit is told";
            QStringList after = rowTexts(row);
            if (checks == 0) {
                // A key the editor keeps: the cell may follow the typing.
                after[realCol] = before[realCol];
            } else if (k.keyShowsCell && way.kind == Way::Key) {
                EXPECT_EQ(shown(), grid->Cells(realCol, row)) << "the spin and unit edits' keys show the cell's text";
            } else {
                // The number a calculator shows is formatted by its precision.
                const auto value = [&](const QString &t) { return k.formats ? QString::number(t.toDouble()) : t; };
                EXPECT_EQ(value(shown()), value(typed)) << "the value typed stays in the editor";
            }
            EXPECT_EQ(after, before) << "no refused value is stored, no other cell changes";
        }
    reset();
    grid->UnHideColumnsAll();
}

const FlowKind kTextKinds[] = {
    {"default", edNormal, "abc", Qt::Key_X, Qt::Key_Down},
    {"lines", edNormal, "abc", Qt::Key_X, Qt::Key_Down, true},
    {"numeric", edNumeric, "12", Qt::Key_7, Qt::Key_Down},
    {"spin", edSpinEdit, "1", Qt::Key_7, Qt::Key_Down, false, true},
    {"float spin", edFloatSpinEdit, "1.5", Qt::Key_7, Qt::Key_Down, false, true},
    {"combo", edComboEdit, "Water", Qt::Key_X, Qt::Key_unknown},
    {"pick list", edComboList, "Water", Qt::Key_Down, Qt::Key_Right},
    {"edit button", edEditBtn, "12", Qt::Key_3, Qt::Key_Down},
    {"numeric edit button", edNumericEditBtn, "12", Qt::Key_3, Qt::Key_Down},
    {"float edit button", edFloatEditBtn, "1.5", Qt::Key_2, Qt::Key_Down},
    {"mask edit button", edMaskEditBtn, "abc", Qt::Key_X, Qt::Key_Down},
    {"unit edit", edUnitEditBtn, "5m", Qt::Key_1, Qt::Key_Down, false, true},
    {"numeric unit edit", edNumericUnitEditBtn, "5m", Qt::Key_1, Qt::Key_Down, false, true},
    {"date", edDateEdit, "03/04/2021", Qt::Key_Up, Qt::Key_unknown},
    {"up-down date", edDateEditUpDown, "03/04/2021", Qt::Key_Up, Qt::Key_unknown},
    {"time", edTimeEdit, "10:12:00", Qt::Key_Up, Qt::Key_unknown},
    {"date and time", edDateTimeEdit, "12/06/2024 10:12", Qt::Key_Up, Qt::Key_unknown},
    {"edit link", edCustom, "abc", Qt::Key_X, Qt::Key_unknown},
    {"track bar", edTrackbarDropDown, "12", Qt::Key_3, Qt::Key_Down},
    {"memo", edMemoDropDown, "12", Qt::Key_3, Qt::Key_Down},
    {"calculator", edCalculatorDropDown, "12", Qt::Key_3, Qt::Key_Down, false, false, true},
    {"time picker", edTimePickerDropDown, "10:11:12", Qt::Key_unknown, Qt::Key_Down, false, false, false,
     [](TExStringGrid &g) { g.TimePickerDropDown()->setTime(QTime(8, 9, 10)); }},
    {"detail", edDetailDropDown, "Beta", Qt::Key_Q, Qt::Key_Down},
    {"multi-column", edGridDropDown, "Beta", Qt::Key_Z, Qt::Key_Down},
    {"rich text", edRichEdit, "abc", Qt::Key_X, Qt::Key_unknown},
    {"colour", edColorPickerDropDown, "abc", Qt::Key_unknown, Qt::Key_Down, false, false, false,
     [](TExStringGrid &g) { g.ColorPickerDropDown()->setSelectedColor(0xFF0000); }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedEveryWay, testing::ValuesIn(kTextKinds), [](const auto &info) {
    std::string s = info.param.name;
    for (char &ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
});

using EditorFlowSweepState = EditorTypeGrid;

// The check box and the button edit no text: every way out closes them but
// their own keys (Escape on the box, Enter on the button); the box leaves
// the cell's text alone, the button's press writes what OnEllipsClick gives,
// and Escape on the button puts the text from before back.
struct ClickCase {
    const char *name;
    TEditorType type;
};

class ClickEditorFlows : public FlowGrid, public testing::WithParamInterface<ClickCase> {
protected:
    void SetUp() override
    {
        FlowGrid::SetUp();
        grid->OnEllipsClick = [](TExStringGrid *, int, int, QString &S) { S = QStringLiteral("pressed"); };
        showOtherWindow();
    }
    void TearDown() override
    {
        grid->OnEllipsClick = nullptr;
        grid->OnCellValidate = nullptr;
        EditorTypeGrid::TearDown();
    }
};

TEST_P(ClickEditorFlows, EveryWayOutClosesAndOnlyThePressWrites)
{
    const ClickCase &c = GetParam();
    for (const Leave how :
         {Leave::Enter, Leave::Tab, Leave::Escape, Leave::Arrow, Leave::ClickCell, Leave::ClickWindow}) {
        SCOPED_TRACE(testing::Message() << c.name << ", " << name(how));
        window.activateWindow();
        grid->setFocus();
        testsupport::processEventsUntil([this] { return grid->hasFocus(); }, std::chrono::seconds(5));
        at(2, 1);
        grid->setCells(2, 1, QStringLiteral("abc"));
        QWidget *control = openEditor(c.type);
        ASSERT_NE(control, nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        const QString pressed = c.type == edButton ? QStringLiteral("pressed") : QStringLiteral("abc");
        EXPECT_EQ(grid->Cells(2, 1), pressed);
        leaveBy(how, QApplication::focusWidget(), Qt::Key_Down);
        drain();
        if ((how == Leave::Escape && c.type == edCheckBox) || (how == Leave::Enter && c.type == edButton)) {
            // Escape is the box's own key, Enter the button's: it stays open.
            EXPECT_EQ(openControl(), control);
        } else {
            EXPECT_EQ(openControl(), nullptr) << "the editor closes";
        }
        EXPECT_EQ(grid->Cells(2, 1), how == Leave::Escape ? QStringLiteral("abc") : pressed);
        grid->HideInplaceEdit();
    }
}

// Every key the check box and the button hand back closes them, the keys
// they keep leave them open: the box closes on Enter, PageUp, PageDown, End
// and the arrows and keeps Home and Escape; the button closes on the arrows
// and Escape and keeps Enter, PageUp, PageDown, Home and End.
TEST_P(ClickEditorFlows, TheKeysTheyHandBackCloseThem)
{
    const ClickCase &c = GetParam();
    const struct {
        Qt::Key key;
        bool boxCloses;
        bool buttonCloses;
    } keys[] = {
        {Qt::Key_Return, true, false}, {Qt::Key_PageUp, true, false}, {Qt::Key_PageDown, true, false},
        {Qt::Key_End, true, false},    {Qt::Key_Home, false, false},  {Qt::Key_Escape, false, true},
        {Qt::Key_Left, true, true},    {Qt::Key_Up, true, true},      {Qt::Key_Right, true, true},
        {Qt::Key_Down, true, true},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(QKeySequence(k.key).toString().toStdString());
        at(2, 2);
        QWidget *control = openEditor(c.type);
        ASSERT_NE(control, nullptr);
        QTest::keyClick(QApplication::focusWidget(), k.key);
        drain();
        const bool closes = c.type == edCheckBox ? k.boxCloses : k.buttonCloses;
        EXPECT_EQ(openControl(), closes ? nullptr : control);
        grid->HideInplaceEdit();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClickEditorFlows,
                         testing::Values(ClickCase{"CheckBox", edCheckBox}, ClickCase{"Button", edButton}),
                         [](const auto &info) { return std::string(info.param.name); });

// A drop-down cell editor is one control for every cell: the size the user
// dragged its popup to comes back when another cell opens it.
TEST_F(EditorFlowSweepState, APopupsDraggedSizeComesBackInTheNextCellsEditor)
{
    for (const TEditorType t : {edMemoDropDown, edDetailDropDown, edCalculatorDropDown}) {
        SCOPED_TRACE(int(t));
        at(1, 1);
        auto *control = dynamic_cast<TExCustomDropDown *>(openEditor(t));
        ASSERT_NE(control, nullptr);
        key(Qt::Key_F4);
        drain();
        ASSERT_TRUE(control->DroppedDown());
        QWidget &popup = *control->DropDownForm();
        const QSize dragged = popup.size() + QSize(40, 60);
        popup.resize(dragged);
        QTest::keyClick(popup.focusWidget() != nullptr ? popup.focusWidget() : &popup, Qt::Key_F4);
        drain();
        ASSERT_FALSE(control->DroppedDown());
        key(Qt::Key_Escape);
        grid->HideInplaceEdit();
        at(1, 2);
        ASSERT_EQ(openEditor(t), control);
        key(Qt::Key_F4);
        drain();
        ASSERT_TRUE(control->DroppedDown());
        EXPECT_EQ(popup.size(), dragged);
        QTest::keyClick(popup.focusWidget() != nullptr ? popup.focusWidget() : &popup, Qt::Key_Escape);
        drain();
        key(Qt::Key_Escape);
        grid->HideInplaceEdit();
    }
}

} // namespace

namespace {

// A sort of the column being edited ends the edit first: the value typed
// is stored and sorted with the others, not written after the rows moved.
using SortWhileEditing = EditorTypeGrid;

TEST_F(SortWhileEditing, TheValueTypedIsSortedWithTheOthers)
{
    // The edit button first: it writes its value only when it commits.
    for (const TEditorType t : {edEditBtn, edNormal}) {
        SCOPED_TRACE(int(t));
        const QStringList texts{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")};
        grid->setRowCount(int(texts.size()) + 1);
        for (int r = 0; r < texts.size(); ++r)
            grid->setCells(3, r + 1, texts[r]);
        at(3, 1);
        ASSERT_TRUE(openEditor(t) != nullptr || editorOpen());
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focused(), Qt::Key_X);
        grid->Sort(3, sdAscending);
        drain();
        QStringList sorted;
        for (int r = 1; r <= texts.size(); ++r)
            sorted << grid->Cells(3, r);
        EXPECT_EQ(sorted,
                  (QStringList{QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("x")}));
    }
}

} // namespace
