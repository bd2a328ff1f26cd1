#include "controls/dropdown/CalculatorDropDown.h"

#include "controls/dropdown/ButtonPanel.h"
#include "controls/dropdown/DropDownForm.h"

#include <QKeyEvent>
#include <QPointer>

#include <utility>

namespace controls {

TCustomButtonPanel *TExCalculatorDropdown::ButtonPanel() const { return m_panel; }

TExCalculatorDropdown::TExCalculatorDropdown(TConstructKey key, QWidget *parent) : TExCustomDropDown(key, parent) {}

void TExCalculatorDropdown::Initialize()
{
    TExCustomDropDown::Initialize();
    setDropDownColor(0xFFFFFF);
    setDropDownWidth(230);
    DropDownHeader().setVisible(false);
    DropDownFooter().setVisible(false);
    setEditType(etFloat);
    setPrecision(2);
    m_engine = TCalculatorEngine(TCalculatorEngine::defaultSettings());
    showDisplay();
}

void TExCalculatorDropdown::EnsureDropDownForm()
{
    TExCustomDropDown::EnsureDropDownForm();
    if (!m_panel) {
        m_panel = new TCustomButtonPanel(DropDownForm());
        m_panel->setExDropDown(this);
        m_panel->resize(228, 150);
        m_panel->BuildButtons();
    }
    m_panel->OnButtonClick = [this](QObject *, int index) { HandleButtonClick(index); };
    SetDropDownControl(m_panel);
}

void TExCalculatorDropdown::PrepareDropDown()
{
    TExCustomDropDown::PrepareDropDown();
    // A click elsewhere keeps what the user calculated.
    DropDownForm()->setCancelOnDeActivate(false);
    if (m_panel) {
        m_panel->setButtonAppearance(m_calcButtonAppearance);
        m_panel->setColor(DropDownColor());
        m_panel->ArrangeButtons();
    }
    takeText();
    m_atOpening = m_engine;
    m_engine.popupOpened();
}

void TExCalculatorDropdown::RestoreDropDownValue()
{
    // Cancel puts back the calculation as it was at opening; the base then
    // puts back the text.
    m_engine = m_atOpening;
    m_engine.takeWritten();
}

void TExCalculatorDropdown::takeText()
{
    if (Text() != m_engine.display())
        m_engine.setRawDisplay(Text());
}

void TExCalculatorDropdown::showDisplay()
{
    if (!m_engine.takeWritten()) {
        // Typed into: the edit shows it as typed.
        if (Text() != m_engine.display())
            SetPlainText(Prefix() + m_engine.display() + Suffix());
        return;
    }
    // A result, or a display the calculator cleared or failed, is the
    // edit's value: it goes through the Text writer a descendant may
    // override. The calculator's keys set the modified mark themselves.
    const bool modified = isModified();
    QPointer<TExCalculatorDropdown> alive(this);
    setText(m_engine.display());
    if (alive)
        setModified(modified);
}

void TExCalculatorDropdown::CalcResult()
{
    takeText();
    m_engine.calcResult();
    showDisplay();
}

void TExCalculatorDropdown::startOver()
{
    takeText();
    m_engine.startOver();
}

double TExCalculatorDropdown::Value() const
{
    TCalculatorEngine reader = m_engine;
    reader.setRawDisplay(Text());
    return reader.value();
}

void TExCalculatorDropdown::setValue(double value)
{
    SetFloatValue(value);
    takeText();
}

void TExCalculatorDropdown::setShowThousandSeparator(bool show)
{
    if (show == m_showThousandSeparator)
        return;
    m_showThousandSeparator = show;
    takeText();
    setEditType(show ? etMoney : etFloat);
    m_engine.setEditType(show ? etMoney : etFloat);
    showDisplay();
}

void TExCalculatorDropdown::HandleButtonClick(int index)
{
    if (!m_panel || index < 0 || index >= m_panel->ButtonCount())
        return;
    CalculatorKeyHook();
    takeText();
    m_engine.setMaxLength(MaxLength());
    if (m_engine.pressKey(m_panel->Buttons().Items(index).Tag()))
        SetModifiedFlag(true);
    showDisplay();
}

void TExCalculatorDropdown::SetComponentStyle(TFenloStyle style)
{
    TExCustomDropDown::SetComponentStyle(style);
    const bool office2010 = style == tsOffice2010Blue || style == tsOffice2010Silver || style == tsOffice2010Black;
    takeStyleColors(m_calcButtonAppearance, ButtonAppearance(), office2010);
}

void TExCalculatorDropdown::HandleKeyDownMessage(int &key, Qt::KeyboardModifiers shift)
{
    // The edit deletes first; what it leaves is looked at once the key is
    // done (keyPressEvent).
    if (key == Qt::Key_Delete && EditorEnabled())
        m_deleting = true;
    TExCustomDropDown::HandleKeyDownMessage(key, shift);
}

void TExCalculatorDropdown::keyPressEvent(QKeyEvent *event)
{
    QPointer<TExCalculatorDropdown> alive(this);
    TExCustomDropDown::keyPressEvent(event);
    if (!alive || !std::exchange(m_deleting, false))
        return;
    // Nothing left, or the failure still shown whole: the display is 0.
    if (Text().isEmpty() || Text() == CalculatorErrorText) {
        m_engine.setDisplay(QStringLiteral("0"));
        showDisplay();
    }
}

void TExCalculatorDropdown::HandleKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (DroppedDown()) {
        // Backspace, Enter and Escape are typed keys of the open popup too:
        // the hook sees them as it sees the others.
        QPointer<TExCalculatorDropdown> alive(this);
        if (key == Qt::Key_Backspace) {
            takeText();
            m_engine.popupBackspace();
            showDisplay();
            key = 0;
            CalculatorKeyHook();
            return;
        }
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter || key == Qt::Key_Escape) {
            CalculatorKeyHook();
            if (!alive)
                return;
        }
        if (enter)
            CalcResult();
    }
    TExCustomDropDown::HandleKeyDown(key, shift);
}

void TExCalculatorDropdown::DropDownFormKeyDown(QKeyEvent &event)
{
    QPointer<TExCalculatorDropdown> alive(this);
    const int key = event.key();
    TExCustomDropDown::DropDownFormKeyDown(event);
    if (alive && (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_F4))
        CloseDropDown(false);
}

void TExCalculatorDropdown::HandleCharMessage(QChar &key)
{
    if (key.isNull())
        return;
    if (DroppedDown()) {
        takeText();
        m_engine.setMaxLength(MaxLength());
        // Enter and Escape close through the key-down; every other key is
        // the calculator's.
        // The edit's rules decide what a typed character adds, as in the
        // closed edit (the precision's digits, one separator).
        if (key.unicode() != 13 && key.unicode() != 27) {
            CalculatorKeyHook();
            m_engine.CalculatorKeyPress(key, [this](const TEditState &state, QChar c) { return typedAt(state, c); });
        }
        showDisplay();
        key = QChar();
        return;
    }
    // The edit's number rules first: what they refuse (the operators among
    // them) never reaches the key press.
    TExCustomDropDown::HandleCharMessage(key);
}

void TExCalculatorDropdown::HandleKeyPress(QChar &key)
{
    if (!key.isNull() && !DroppedDown() && !m_typedTaken)
        calculatorTyped(key);
    if (!key.isNull())
        TExCustomDropDown::HandleKeyPress(key);
}

void TExCalculatorDropdown::calculatorTyped(QChar &key)
{
    takeText();
    m_engine.setMaxLength(MaxLength());
    const TCalculatorEngine::TTyped typed = m_engine.typedKey(key, false);
    showDisplay();
    if (typed.caretAfterDigit)
        setCursorPosition(int(Prefix().size()) + 1);
    key = typed.insert;
}

void TExCalculatorDropdown::CalculatorFirstCharMessage(QChar &key)
{
    if (key.isNull() || DroppedDown() || !EditorEnabled()) {
        TExCalculatorDropdown::HandleCharMessage(key);
        return;
    }
    calculatorTyped(key);
    if (key.isNull())
        return;
    QPointer<TExCalculatorDropdown> alive(this);
    m_typedTaken = true;
    TExCustomDropDown::HandleCharMessage(key);
    if (alive)
        m_typedTaken = false;
}

} // namespace controls
