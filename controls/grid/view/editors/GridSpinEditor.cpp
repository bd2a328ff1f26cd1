// The spin editor of integer, float, time and date cells: the spin edit
// over the cell, its range from the grid's shared spin settings, the page
// and Home/End keys, and the grid's spin-click events.
#include "controls/base/NumberText.h"
#include "controls/base/editors/PickerBase.h"
#include "controls/base/editors/SpinEdit.h"
#include "controls/grid/view/editors/SpecialEditor.h"
#include "platform/HandlerGuard.h"
#include "platform/Input.h"
#include "platform/ui/WidgetColors.h"

#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace controls {

namespace {

// Date cells whose text is empty or does not parse open on the current date and time instead.
TDateTime spinNow() { return fromQDateTime(QDateTime::currentDateTime()); }

// Spin edit that feeds its own events back to the grid. User typing and button clicks raise the
// grid's events and then reach the editor through edited. Keys it claims page the value or end the
// edit. Losing focus is reported to the editor's focusLeft.
class TGridSpin final : public TEsgSpinEdit {
public:
    // These defaults hold only until open copies the grid's shared range over them.
    TGridSpin(TGridSpecialEditor &editor, QWidget *parent) : TEsgSpinEdit(parent), m_editor(editor)
    {
        setBorderSingle(false);
        MinValue = 0;
        MaxValue = 100;
        Increment = 1;
        // QLineEdit emits textEdited only for user edits, so setText and setValue calls made by
        // open and showText raise no OnEditChange.
        connect(this, &QLineEdit::textEdited, this,
                [this](const QString &text) { platform::guarded([&] { editChanged(text); }); });
    }

    void UpButtonClick() override
    {
        // The base steps the value first, so spinClick reports the value after the step.
        TEsgSpinEdit::UpButtonClick();
        platform::guarded([&] { spinClick(true); });
    }
    void DownButtonClick() override
    {
        TEsgSpinEdit::DownButtonClick();
        platform::guarded([&] { spinClick(false); });
    }

    void HandleKeyDown(int &key, Qt::KeyboardModifiers shift) override
    {
        // gridKey sets key to 0 when it takes the key; the base spin handling sees only keys left
        // nonzero.
        platform::guarded([&] { gridKey(key, shift); });
        if (key != 0)
            TEsgSpinEdit::HandleKeyDown(key, shift);
    }

protected:
    bool event(QEvent *event) override
    {
        // With goTabs Tab is the grid's, not the dialog's.
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Handling Tab here, before QWidget::event, keeps focus navigation from moving to the
            // next widget when the grid uses Tab itself.
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                && m_editor.grid().Options().testFlag(goTabs)) {
                keyPressEvent(key);
                return true;
            }
        }
        return TEsgSpinEdit::event(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        TEsgSpinEdit::focusOutEvent(event);
        // The base handling runs first, then the editor learns why focus left.
        platform::guarded([&] { m_editor.focusLeft(event->reason()); });
    }

private:
    // Only integer and float spins take the page and Home/End keys; date and time spins leave them
    // to the base.
    bool isNumber() const { return SpinType() == TEsgSpinType::sptNormal || SpinType() == TEsgSpinType::sptFloat; }

    void editChanged(const QString &text)
    {
        TExStringGrid &grid = m_editor.grid();
        if (grid.OnEditChange)
            grid.OnEditChange(&grid, grid.Col(), grid.Row(), text);
        // Edits reach the editor only while it is open; OnEditChange is raised either way.
        if (m_editor.isOpen())
            m_editor.edited(text);
    }

    void spinClick(bool up)
    {
        TExStringGrid &grid = m_editor.grid();
        const int col = grid.Col();
        const int row = grid.Row();
        // The spin type picks which grid event is raised and which value form it carries.
        switch (SpinType()) {
        case TEsgSpinType::sptNormal:
            if (grid.OnSpinClick)
                grid.OnSpinClick(&grid, col, row, Value(), up);
            break;
        case TEsgSpinType::sptFloat:
            if (grid.OnFloatSpinClick)
                grid.OnFloatSpinClick(&grid, col, row, FloatValue(), up);
            break;
        case TEsgSpinType::sptDate:
            if (grid.OnDateSpinClick)
                grid.OnDateSpinClick(&grid, col, row, DateValue(), up);
            break;
        case TEsgSpinType::sptTime:
            if (grid.OnTimeSpinClick)
                grid.OnTimeSpinClick(&grid, col, row, TimeValue(), up);
            break;
        }
        // A click counts as an edit, so OnEditChange and edited see the stepped text.
        editChanged(text());
    }

    // Page Up and Down step by the increment only while the result stays
    // in the range, also when its ends are equal (the arrows then step
    // freely); Home and End go to its ends.
    bool pageKey(int key)
    {
        if (!isNumber())
            return false;
        const bool isFloat = SpinType() == TEsgSpinType::sptFloat;
        bool up = true;
        switch (key) {
        case Qt::Key_PageUp:
            if (isFloat && FloatValue() + IncrementFloat <= MaxFloatValue)
                setFloatValue(FloatValue() + IncrementFloat);
            else if (!isFloat && Value() + Increment <= MaxValue)
                setValue(Value() + Increment);
            break;
        case Qt::Key_PageDown:
            up = false;
            if (isFloat && FloatValue() - IncrementFloat >= MinFloatValue)
                setFloatValue(FloatValue() - IncrementFloat);
            else if (!isFloat && Value() - Increment >= MinValue)
                setValue(Value() - Increment);
            break;
        case Qt::Key_Home:
            isFloat ? setFloatValue(MaxFloatValue) : setValue(MaxValue);
            break;
        case Qt::Key_End:
            up = false;
            isFloat ? setFloatValue(MinFloatValue) : setValue(MinValue);
            break;
        default:
            return false;
        }
        TExStringGrid &grid = m_editor.grid();
        // OnSpinClick is raised and true returned even when no step was taken. With Min 0, Max
        // 100, Increment 10 and value 95, PageUp would give 105, so the value stays 95 but the
        // event still fires.
        if (grid.OnSpinClick)
            grid.OnSpinClick(&grid, grid.Col(), grid.Row(), Value(), up);
        editChanged(text());
        return true;
    }

    // Runs only while the editor is open. Page keys are consumed first. Escape, Tab, Backtab,
    // Enter, Up and Down end the edit. Any other key is returned unchanged for the spin's own
    // handling.
    void gridKey(int &key, Qt::KeyboardModifiers modifiers)
    {
        if (!m_editor.isOpen())
            return;
        if (pageKey(key)) {
            key = 0;
            return;
        }
        const platform::TShiftState shift = platform::shiftState(modifiers);
        switch (key) {
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
            break;
        default:
            return;
        }
        const std::uint16_t vk = platform::virtualKey(key);
        // Zeroing the key before ending the edit keeps HandleKeyDown from also passing it to the
        // base spin.
        key = 0;
        // Tab advances to the next cell only with goTabs; every other leaving key ends the edit as
        // a plain key exit.
        const bool tabs = vk == platform::VK_TAB && m_editor.grid().Options().testFlag(goTabs);
        m_editor.endByKey(vk, shift, tabs ? TAfterEdit::TabAdvance : TAfterEdit::DoneAnyKey);
    }

public:
    // A text shown as the spin's: its value read from it again.
    void showText(const QString &text)
    {
        // For number spins the value is written back through its setter, so the text shown is the
        // spin's own form of that value. Date and time text stays as given.
        setText(text);
        if (SpinType() == TEsgSpinType::sptNormal)
            setValue(Value());
        else if (SpinType() == TEsgSpinType::sptFloat)
            setFloatValue(FloatValue());
    }

private:
    TGridSpecialEditor &m_editor;
};

// One spin widget, parented to the grid, serves every spin cell. Each open reconfigures its type,
// range, colour and value from the opening.
class TSpinEditor final : public TGridSpecialEditor {
public:
    // QPointer becomes null if the grid, as Qt parent, deletes the widget first.
    explicit TSpinEditor(TExStringGrid &grid) : TGridSpecialEditor(grid), m_spin(new TGridSpin(*this, &grid))
    {
        m_spin->SetWinXPLook(grid.WinXPPlatform());
    }
    QWidget *widget() const override { return m_spin; }

    void open(const TEditorOpening &at) override
    {
        TExStringGrid &g = grid();
        // The range is copied on every open, so changes to the grid's shared spin settings apply
        // from the next edit.
        const TExStringGrid::TGridSpinRange &range = g.SpinEdit();
        m_type = at.type;
        m_spin->setGeometry(at.cell);
        m_spin->show();
        m_spin->setEnabled(true);
        m_spin->ExcelStyleDecimalSeparator = g.ExcelStyleDecimalSeparator();
        m_spin->MinValue = range.MinValue;
        m_spin->MaxValue = range.MaxValue;
        m_spin->Increment = range.Increment;
        setColor(at.color);
        switch (at.type) {
        case edFloatSpinEdit: {
            // The type is set before the value so the value is stored in that type's form.
            m_spin->setSpinType(TEsgSpinType::sptFloat);
            bool ok = false;
            const double value = CleanNumericText(at.text).toDouble(&ok);
            // Text that still fails to parse after CleanNumericText opens as 0.0.
            m_spin->setFloatValue(ok ? value : 0.0);
            break;
        }
        case edTimeSpinEdit:
            m_spin->setSpinType(TEsgSpinType::sptTime);
            m_spin->setText(at.text);
            break;
        case edDateSpinEdit: {
            m_spin->setSpinType(TEsgSpinType::sptDate);
            TDateTime date = 0;
            m_spin->setDateValue(!at.text.isEmpty() && ParseLocaleDateTime(at.text, date) ? date : spinNow());
            break;
        }
        default: {
            m_spin->setSpinType(TEsgSpinType::sptNormal);
            // As far as it is a number: "12abc" is 12.
            qsizetype n = 0;
            // No trimming happens here: " 12" stops at the space and gives 0. "-" alone gives 0
            // because toInt returns 0 when it fails.
            while (n < at.text.size()
                   && (at.text[n].isDigit() || (n == 0 && (at.text[n] == u'-' || at.text[n] == u'+'))))
                ++n;
            m_spin->setValue(at.text.left(n).toInt());
            break;
        }
        }
    }

    void opened(const TEditorOpening &) override
    {
        // Each button press that takeSpinClick hands over is replayed on the now-shown spin, so
        // the step and its events happen in the open editor.
        if (takeSpinClick(true))
            m_spin->UpButtonClick();
        if (takeSpinClick(false))
            m_spin->DownButtonClick();
    }

    std::optional<QString> value() const override
    {
        // An empty text is a value of its own only when the spin allows empty values.
        if (m_spin->AllowEmptyValue && m_spin->text().trimmed().isEmpty())
            return QString();
        // Integer cells take the number from Value() rather than the raw text; other types return
        // the text as shown.
        if (m_type == edSpinEdit)
            return QString::number(m_spin->Value());
        return m_spin->text();
    }

    void setColorTones(const TColorTones &tones) override
    {
        TEsgSpinButton &b = m_spin->Button();
        setButtonTones(b, tones);
        b.update();
    }

    // Escape: the text from before the edit, read again as the spin's value.
    void revert() override { m_spin->showText(cellCache()); }

protected:
    void showChecked(const QString &text) override { m_spin->showText(text); }
    // The spin's own keys show the cell's text again after a refusal.
    QString refusedText(const QString &checked, const TEditExit &how) const override
    {
        // Only key exits show the grid's current cell text after a refusal; other exits keep the
        // checked text.
        return how.reason == TEndReason::Key ? grid().CurrentCell() : checked;
    }
    void selectRefused(const TEditExit &how) override
    {
        if (how.reason == TEndReason::Key)
            m_spin->end(false);
    }

private:
    // The cell colour goes into the Base palette role, the background of the edit.
    void setColor(platform::TColor color) { platform::setRoleColor(*m_spin, {QPalette::Base}, color); }
    QPointer<TGridSpin> m_spin;
    // Remembered from open so value() knows whether to return Value() or the text.
    TEditorType m_type = edSpinEdit;
};

} // namespace

std::unique_ptr<TGridSpecialEditor> makeGridSpin(TExStringGrid &grid) { return std::make_unique<TSpinEditor>(grid); }

} // namespace controls
