#pragma once
// A drop-down edit holding one number, with a pocket calculator's keypad
// in its popup. The arithmetic is the core's; this keeps the edit's text
// and the calculator's display the same.
#include "controls/dropdown/ButtonAppearance.h"
#include "controls/dropdown/DropDownEdit.h"
#include "controls/dropdown/core/CalculatorEngine.h"

#include <QPointer>

namespace controls {

class TCustomButtonPanel;

class TExCalculatorDropdown : public TExCustomDropDown {
public:
    TExCalculatorDropdown(TConstructKey key, QWidget *parent);

    TCustomButtonPanel *ButtonPanel() const;
    const TCalculatorEngine &Calculator() const { return m_engine; }
    // "=": the grid's cell editor completes the calculation on Enter.
    void CalcResult();
    // The grid's cell editor, opening on a cell: the calculation starts on
    // the text shown, with nothing left over from the cell edited before.
    void startOver();
    // The number shown; 0 for "Error" and any text that is no number.
    double Value() const;
    void setValue(double value);
    bool ShowThousandSeparator() const { return m_showThousandSeparator; }
    void setShowThousandSeparator(bool show);
    // A keypad click by the key's index.
    void HandleButtonClick(int index);
    // The keys' look, handed to the keypad at every opening.
    const TButtonAppearance &CalcButtonAppearance() const { return m_calcButtonAppearance; }
    void setCalcButtonAppearance(const TButtonAppearance &appearance) { m_calcButtonAppearance = appearance; }
    // The base's colours, then the keys' from the popup buttons'.
    void SetComponentStyle(TFenloStyle style) override;
    // A character the edit's number rules passed, with the popup closed:
    // operators and "C" calculate, a digit over a new number replaces it.
    void HandleKeyPress(QChar &key) override;

protected:
    // The grid's calculator cell editor: its typed characters reach the
    // calculator before the edit's number rules, which refuse operators.
    void CalculatorFirstCharMessage(QChar &key);
    // Called first by every keypad click and every key typed into the open
    // popup, so that a descendant can prepare the control.
    virtual void CalculatorKeyHook() {}
    void Initialize() override;
    void EnsureDropDownForm() override;
    void PrepareDropDown() override;
    void RestoreDropDownValue() override;
    void HandleKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    // Tab and F4 in the popup close it, keeping the result.
    void DropDownFormKeyDown(QKeyEvent &event) override;
    void HandleCharMessage(QChar &key) override;
    void HandleKeyDownMessage(int &key, Qt::KeyboardModifiers shift) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The edit's text may have been typed: the calculator reads it first.
    void takeText();
    void showDisplay();
    // The calculator's part of a character typed into the closed edit;
    // what it leaves is for the edit to insert.
    void calculatorTyped(QChar &key);

    TCalculatorEngine m_engine;
    TCalculatorEngine m_atOpening;
    QPointer<TCustomButtonPanel> m_panel;
    bool m_showThousandSeparator = false;
    TButtonAppearance m_calcButtonAppearance;
    // A Delete is being handled: a display it empties, or leaves as the
    // failure, shows "0".
    bool m_deleting = false;
    // The calculator already took the character the edit is handling.
    bool m_typedTaken = false;
};

} // namespace controls
