// The panel drop-down cell editors: track bar (edTrackbarDropDown), memo
// (edMemoDropDown), calculator (edCalculatorDropDown) and time picker
// (edTimePickerDropDown), and the grid's accessors of their controls.
#include "controls/grid/view/editors/GridDropDownEditors.h"

#include "controls/dropdown/core/TrackBarRules.h"

#include <QPlainTextEdit>

namespace controls {

namespace {

// As far as it is a number: "12abc" is 12, "" is 0.
int leadingInteger(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && (t[n].isDigit() || (n == 0 && (t[n] == u'-' || t[n] == u'+'))))
        ++n;
    return t.left(n).toInt();
}

class TTrackbarEditor final : public TGridDropDownEditor {
public:
    explicit TTrackbarEditor(TExStringGrid &grid) : TGridDropDownEditor(grid)
    {
        auto *c = TExCustomDropDown::create<TGridTrackbarDropDown>(&grid, *this);
        c->setEditorEnabled(true);
        setControl(c);
    }
    TGridTrackbarDropDown *trackBar() const { return static_cast<TGridTrackbarDropDown *>(control()); }
    // Escape puts the cell's text into the edit too: a text typed that came
    // to the same position would stand there otherwise, and be stored.
    void revert() override
    {
        TGridDropDownEditor::revert();
        showChecked(opening().text);
    }

protected:
    bool editorEnabled() const override { return true; }
    bool caretToClick() const override { return true; }
    // The cell's text goes into the edit as well as its position: one
    // control serves every track bar cell, and a position left unchanged
    // writes no text, so the edit would show what the cell before left
    // there (or what was typed before Escape) and a commit would store it.
    // A text that is no whole number shows the position it comes to, as
    // the numeric edit holds nothing else.
    void valueIn(const TEditorOpening &at) override
    {
        trackBar()->setPosition(leadingInteger(at.text));
        showValidated(trackTextPosition(at.text) ? at.text : QString::number(trackBar()->Position()));
    }
    void changed() override
    {
        TExStringGrid &g = grid();
        if (g.OnEditChange)
            g.OnEditChange(&g, g.Col(), g.Row(), control()->Text());
    }
};

class TMemoEditor final : public TGridDropDownEditor {
public:
    explicit TMemoEditor(TExStringGrid &grid) : TGridDropDownEditor(grid)
    {
        auto *c = TExCustomDropDown::create<TGridMemoDropDown>(&grid, *this);
        // What is typed into the popup's memo is the cell's text as it goes.
        c->OnMemoChange = [this](QObject *) {
            if (isOpen() && !loading()) {
                const QString text = memo()->Memo()->toPlainText();
                this->grid().MemoDropDownChange(TExMemoDropDown::linesOfText(text).join(u'\n'));
            }
        };
        setControl(c);
    }
    TGridMemoDropDown *memo() const { return static_cast<TGridMemoDropDown *>(control()); }

    // The lines as one text, without a line break after the last.
    std::optional<QString> value() const override { return memo()->MemoText().join(u'\n'); }

    void commit(TEditorCommit &target) override
    {
        if (!closePopupKeepingChoice())
            return;
        // The typing may have written the cell already; the value events
        // still come once, for a text that differs from the opening one.
        const QString v = *value();
        if (target.changed(v))
            grid().StoreEditText(target.realCol().v, target.row().v, v);
    }

protected:
    bool caretToClick() const override { return true; }
    void valueIn(const TEditorOpening &at) override { memo()->setMemoText(TExMemoDropDown::linesOfText(at.text)); }
    void shown(const TEditorOpening &) override
    {
        control()->setCursorPosition(0);
        control()->deselect();
    }
    void showValidated(const QString &text) override { memo()->setMemoText(TExMemoDropDown::linesOfText(text)); }
    void changed() override { grid().MemoDropDownChange(*value()); }
};

class TCalculatorEditor final : public TGridDropDownEditor {
public:
    explicit TCalculatorEditor(TExStringGrid &grid) : TGridDropDownEditor(grid)
    {
        auto *c = TExCustomDropDown::create<TGridCalculatorDropDown>(&grid, *this);
        c->setEditorEnabled(true);
        setControl(c);
    }

protected:
    bool editorEnabled() const override { return true; }
    bool caretToClick() const override { return true; }
    // One control serves every calculator cell: each cell's calculation
    // starts on its own value, nothing pending from the cell before.
    void valueIn(const TEditorOpening &at) override
    {
        control()->setText(at.text);
        static_cast<TGridCalculatorDropDown *>(control())->startOver();
    }
    // Enter shows the result first, and the result is what commits.
    void beforeCommit(int key) override
    {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            static_cast<TGridCalculatorDropDown *>(control())->CalcResult();
    }
};

class TTimepickerEditor final : public TGridDropDownEditor {
public:
    explicit TTimepickerEditor(TExStringGrid &grid) : TGridDropDownEditor(grid)
    {
        auto *c = TExCustomDropDown::create<TGridTimepickerDropDown>(&grid, *this);
        c->setFocusDraw(false);
        setControl(c);
    }

protected:
    bool editorEnabled() const override { return true; }
    void valueIn(const TEditorOpening &at) override
    {
        static_cast<TGridTimepickerDropDown *>(control())->setMaskedText(at.text);
    }
};

} // namespace

std::unique_ptr<TGridSpecialEditor> makeGridTrackbarDropDown(TExStringGrid &grid)
{
    return std::make_unique<TTrackbarEditor>(grid);
}
std::unique_ptr<TGridSpecialEditor> makeGridMemoDropDown(TExStringGrid &grid)
{
    return std::make_unique<TMemoEditor>(grid);
}
std::unique_ptr<TGridSpecialEditor> makeGridCalculatorDropDown(TExStringGrid &grid)
{
    return std::make_unique<TCalculatorEditor>(grid);
}
std::unique_ptr<TGridSpecialEditor> makeGridTimepickerDropDown(TExStringGrid &grid)
{
    return std::make_unique<TTimepickerEditor>(grid);
}

TGridTrackbarDropDown *TExStringGrid::TrackbarDropDown()
{
    return specialEditorControl<TGridTrackbarDropDown>(*this, edTrackbarDropDown);
}
TGridMemoDropDown *TExStringGrid::MemoDropDown()
{
    return specialEditorControl<TGridMemoDropDown>(*this, edMemoDropDown);
}
TGridCalculatorDropDown *TExStringGrid::CalculatorDropDown()
{
    return specialEditorControl<TGridCalculatorDropDown>(*this, edCalculatorDropDown);
}
TGridTimepickerDropDown *TExStringGrid::TimePickerDropDown()
{
    return specialEditorControl<TGridTimepickerDropDown>(*this, edTimePickerDropDown);
}

} // namespace controls
