// The typed edit: what typing, deleting, pasting, cutting and leaving do
// to the value between the fixed prefix and suffix. The rules live in the
// core; here each keystroke or paste that they accept becomes one change
// of the edit's text, and one OnChange.
#include "controls/dropdown/DropDownEdit.h"

#include "controls/dropdown/core/NumberRules.h"
#include "controls/dropdown/core/TypedInput.h"
#include "platform/Error.h"
#include "platform/HandlerGuard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <cmath>

namespace controls {

TEditTypeSettings TExCustomDropDown::EditTypeSettings() const { return m_editSettings; }

// Strips the prefix only when the text really starts with it, but always cuts the suffix's length
// from the end. With prefix "$" and suffix " kg", "$12 kg" gives "12"; a text shorter than the
// suffix gives an empty value.
QString TExCustomDropDown::Value() const
{
    QString value = text();
    const QString &prefix = m_editSettings.Prefix;
    const QString &suffix = m_editSettings.Suffix;
    if (!prefix.isEmpty() && value.startsWith(prefix))
        value.remove(0, prefix.size());
    if (!suffix.isEmpty())
        value.chop(std::min(value.size(), suffix.size()));
    return value;
}

// Moves the edit's positions into value coordinates by subtracting the prefix length and clamping
// to 0..length, so a caret inside the prefix or suffix lands on the value's edge. With prefix "$",
// cursor 3 in "$12 kg" gives caret 2. Without a selection, the selection starts at the caret.
TEditState TExCustomDropDown::editState() const
{
    const int p = int(m_editSettings.Prefix.size());
    TEditState state;
    state.value = Value();
    const int length = int(state.value.size());
    state.caret = std::clamp(cursorPosition() - p, 0, length);
    if (hasSelectedText()) {
        const int start = std::clamp(selectionStart() - p, 0, length);
        const int end = std::clamp(selectionEnd() - p, 0, length);
        state.selStart = start;
        state.selLength = end - start;
    } else {
        state.selStart = state.caret;
    }
    return state;
}

// Rebuilds the whole text around the value and writes it through QLineEdit's own setter only when
// it differs. The modified mark is set even when the text stayed the same.
void TExCustomDropDown::applyEditState(const TEditState &state)
{
    const QString full = m_editSettings.Prefix + state.value + m_editSettings.Suffix;
    QPointer<TExCustomDropDown> alive(this);
    insideQt([&] {
        if (full != text())
            QLineEdit::setText(full);
        showEditCaret(state);
        setModified(true);
    });
}

// A negative length in setSelection leaves the caret at the selection's left end. With prefix
// length 1, selStart 2, selLength 3 and caret 2, the call is setSelection(6, -3), which selects
// positions 3..6 with the caret at 3.
void TExCustomDropDown::showEditCaret(const TEditState &state)
{
    const int p = int(m_editSettings.Prefix.size());
    if (state.selLength > 0) {
        // The caret at the selection's end it was typed or pasted from.
        if (state.caret == state.selStart)
            setSelection(p + state.selStart + state.selLength, -state.selLength);
        else
            setSelection(p + state.selStart, state.selLength);
    } else {
        setCursorPosition(p + state.caret);
    }
}

void TExCustomDropDown::setValueText(const QString &value) { setText(value); }

// Password echo turns undo off. The value left behind is then checked against the new type and
// reset to 0 when it does not fit. A numeric edit needs an integer, float and money take anything
// but other or hex text, and hex takes an integer or hex text.
void TExCustomDropDown::setEditType(TDropDownEditType type)
{
    if (type == m_editSettings.EditType)
        return;
    m_editSettings.EditType = type;
    if (type == etPassword) {
        setEchoMode(QLineEdit::Password);
        m_canUndo = false;
    } else {
        setEchoMode(QLineEdit::Normal);
    }
    const int kind = ClassifyEditNumberText(Value());
    switch (type) {
    case etNumeric:
        if (kind != entInteger)
            SetIntValue(0);
        break;
    case etFloat:
    case etMoney:
        if (kind == entOther || kind == entHex)
            SetFloatValue(0);
        break;
    case etHex:
        if (kind != entInteger && kind != entHex)
            SetIntValue(0);
        break;
    default:
        break;
    }
}

// Only string, float and money edits take a precision. The value is rewritten through
// SetFloatValue so that its decimals follow the new precision; text that is no number becomes 0.
void TExCustomDropDown::setPrecision(int precision)
{
    const TDropDownEditType type = m_editSettings.EditType;
    if (precision == m_editSettings.Precision || !(type == etString || type == etFloat || type == etMoney))
        return;
    m_editSettings.Precision = precision;
    if (ClassifyEditNumberText(Value()) == entOther)
        SetFloatValue(0);
    else
        SetFloatValue(GetFloatValue());
}

void TExCustomDropDown::setPrefix(const QString &prefix)
{
    // Read before the prefix changes, because Value strips the old prefix.
    const QString value = Value();
    m_editSettings.Prefix = prefix;
    SetPlainText(prefix + value + m_editSettings.Suffix);
}

void TExCustomDropDown::setSuffix(const QString &suffix)
{
    const QString value = Value();
    m_editSettings.Suffix = suffix;
    SetPlainText(m_editSettings.Prefix + value + suffix);
}

void TExCustomDropDown::SetFloatValue(double value)
{
    const std::optional<QString> shown = FloatValueText(value, m_editSettings);
    // A hexadecimal edit holds the whole part in 64 bits: a value beyond
    // them, or no number at all, fails the conversion and the caller hears
    // of it; the edit stays as it was.
    if (!shown && m_editSettings.EditType == etHex)
        throw platform::Error(QStringLiteral("Invalid floating point operation"));
    // A value that is no number changes nothing, the modified mark included.
    if (!shown && !std::isfinite(value))
        return;
    // A finite value with no text in a non-hex edit reaches here empty: the text stays and the
    // edit is still marked modified.
    showValueText(shown);
}

void TExCustomDropDown::SetIntValue(std::int64_t value)
{
    if (m_editSettings.EditType != etMoney) {
        showValueText(IntValueText(value, m_editSettings));
        return;
    }
    // Money: the plain number goes through Text, then its digits are
    // grouped in place; that second change is no news to OnChange.
    QPointer<TExCustomDropDown> alive(this);
    setText(QString::number(value));
    if (!alive)
        return;
    const TEditState shown = editState();
    const TEditState grouped = FormatMoneyText(shown, m_editSettings);
    if (grouped.value != shown.value) {
        m_blockChange = true;
        SetPlainText(m_editSettings.Prefix + grouped.value + m_editSettings.Suffix);
        if (!alive)
            return;
        showEditCaret(grouped);
    }
    SetModifiedFlag(true);
}

void TExCustomDropDown::showValueText(const std::optional<QString> &shown)
{
    // An edit type without numbers keeps its text and is marked modified
    // all the same. The change handler may free the drop-down.
    QPointer<TExCustomDropDown> alive(this);
    if (shown)
        setText(*shown);
    if (alive)
        SetModifiedFlag(true);
}

double TExCustomDropDown::GetFloatValue() const { return FloatValueOf(Value(), m_editSettings); }

void TExCustomDropDown::SelectAllValue()
{
    // Selects the value alone, from its end back to its start, so the caret rests after the
    // prefix.
    const int p = int(m_editSettings.Prefix.size());
    setSelection(p + int(Value().size()), -int(Value().size()));
}

void TExCustomDropDown::SelectBeforeDecimal()
{
    // With no separator, indexOf gives -1 and the caret goes to the value's start. With prefix "$"
    // and value "12.5", the caret goes to 3.
    const qsizetype point = Value().indexOf(formatSettings().DecimalSeparator);
    setCursorPosition(int(m_editSettings.Prefix.size()) + int(std::max<qsizetype>(point, 0)));
}

void TExCustomDropDown::SelectAfterDecimal()
{
    const qsizetype point = Value().indexOf(formatSettings().DecimalSeparator);
    // The caret lands just past the separator, at 4 for "$12.5". With no separator it goes to the
    // value's start.
    setCursorPosition(int(m_editSettings.Prefix.size()) + int(point < 0 ? 0 : point + 1));
}

// ---- typing ----

bool TExCustomDropDown::typeCharacter(QChar c, bool keypad)
{
    // Returns true when the character is used up here. Pass returns false so Qt inserts it itself,
    // Refuse swallows it, and Apply writes the rules' result.
    if (!editable())
        return false;
    const TTypedKey key{c, keypad, bool(m_keyShift & Qt::ControlModifier)};
    const TTypedResult result = TypeCharacter(m_editSettings, editState(), key);
    switch (result.verdict) {
    case TTypedVerdict::Pass:
        return false;
    case TTypedVerdict::Refuse:
        return true;
    case TTypedVerdict::Apply:
        // A full text from the rules goes through the drop-down's setText; otherwise only the
        // value between prefix and suffix is rebuilt.
        if (result.written)
            writeTyped(*result.written, result.state);
        else
            applyEditState(result.state);
        return true;
    }
    return true;
}

void TExCustomDropDown::writeTyped(const QString &written, const TEditState &state)
{
    // setText may reach a change handler that frees the drop-down, so the caret is shown only
    // while it still exists.
    QPointer<TExCustomDropDown> alive(this);
    insideQt([&] {
        setText(written);
        if (!alive)
            return;
        showEditCaret(state);
        // The value the user typed over is gone: the edit holds their entry.
        setModified(true);
    });
}

bool TExCustomDropDown::refusesCharacter(QChar c, bool keypad) const
{
    // Runs the same rule as typeCharacter on the current state without applying it.
    // HandleCharMessage asks this first, so a refused character never reaches OnKeyPress. A
    // non-editable edit refuses nothing.
    if (!editable())
        return false;
    const TTypedKey key{c, keypad, bool(m_keyShift & Qt::ControlModifier)};
    return TypeCharacter(m_editSettings, editState(), key).verdict == TTypedVerdict::Refuse;
}

std::optional<TEditState> TExCustomDropDown::typedAt(const TEditState &state, QChar c) const
{
    // Predicts the state after typing c without touching the edit. On Pass, the character is
    // inserted at the caret and the caret moves one step right: value "12" with caret 1 and '5'
    // gives "152" with caret 2. A refused character gives no state.
    const TTypedResult result = TypeCharacter(m_editSettings, state, TTypedKey{c});
    switch (result.verdict) {
    case TTypedVerdict::Pass: {
        TEditState typed = state;
        typed.value.insert(state.caret, c);
        typed.caret = typed.selStart = state.caret + 1;
        typed.selLength = 0;
        return typed;
    }
    case TTypedVerdict::Apply:
        return result.state;
    case TTypedVerdict::Refuse:
        break;
    }
    return std::nullopt;
}

bool TExCustomDropDown::prefixSuffixKey(QKeyEvent &event)
{
    // Returns true when the key is handled here, so Qt's own handling never sees it.
    if (!editable())
        return false;
    const int p = int(m_editSettings.Prefix.size());
    const int end = p + int(Value().size());
    const bool framed = !m_editSettings.Prefix.isEmpty() || !m_editSettings.Suffix.isEmpty();
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const bool plain = !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int caret = cursorPosition();
    // Delete is taken by every editable edit, framed or not, even when DeleteForward finds nothing
    // to remove.
    if (event.matches(QKeySequence::Delete) || (event.key() == Qt::Key_Delete && plain && !shift)) {
        if (const auto next = DeleteForward(m_editSettings, editState()))
            applyEditState(*next);
        return true;
    }
    // The navigation keys below are changed only for an edit with a prefix or suffix, and only
    // without Ctrl, Alt or Meta.
    if (!framed || !plain)
        return false;
    switch (event.key()) {
    // Home and End stop at the value's edges. With prefix "$" in "$12 kg", Home goes to 1 and End
    // goes to 3; with Shift, they select from the caret to that edge.
    case Qt::Key_Home:
        if (shift)
            setSelection(caret, p - caret);
        else
            setCursorPosition(p);
        return true;
    case Qt::Key_End:
        if (shift)
            setSelection(caret, end - caret);
        else
            setCursorPosition(end);
        return true;
    case Qt::Key_Left:
        // Left at the value's start and Right at its end are swallowed, so the caret never steps
        // into the prefix or suffix.
        return !shift && !hasSelectedText() && caret <= p;
    case Qt::Key_Right:
        return !shift && !hasSelectedText() && caret >= end;
    default:
        return false;
    }
}

// Runs after Qt's handling of a key or click and pulls the caret and selection back inside the
// value.
void TExCustomDropDown::keepCaretInValue()
{
    const int p = int(m_editSettings.Prefix.size());
    const int end = p + int(Value().size());
    if (m_editSettings.Prefix.isEmpty() && m_editSettings.Suffix.isEmpty())
        return;
    if (hasSelectedText()) {
        const int start = std::clamp(selectionStart(), p, end);
        const int stop = std::clamp(selectionEnd(), p, end);
        // The clamped selection keeps the caret at the end it was on.
        if (start != selectionStart() || stop != selectionEnd()) {
            if (cursorPosition() == selectionStart())
                setSelection(stop, start - stop);
            else
                setSelection(start, stop - start);
        }
        return;
    }
    // A caret left in the prefix selects the whole value; a caret past the value goes to its end.
    if (cursorPosition() < p)
        SelectAllValue();
    else if (cursorPosition() > end)
        setCursorPosition(end);
}

// ---- clipboard and drops ----

void TExCustomDropDown::PasteValue(const QString &clip)
{
    if (isReadOnly() || !m_editorEnabled || clip.isEmpty())
        return;
    // OnClipboardPaste sees the value as plain insertion would leave it, before the type's rules.
    // The state is read again after the handler, since the handler may change the edit.
    const TEditState state = editState();
    const TEditState inserted = InsertText(state, clip);
    if (OnClipboardPaste) {
        bool allow = true;
        QPointer<TExCustomDropDown> alive(this);
        OnClipboardPaste(this, inserted.value, allow);
        if (!alive || !allow)
            return;
    }
    const TEditState now = editState();
    const TPasteResult pasted = PasteText(m_editSettings, now, clip);
    switch (pasted.verdict) {
    case TPasteVerdict::Nothing:
        break;
    case TPasteVerdict::Refused:
        // The value stays; the caret goes where the paste would have left it.
        showEditCaret(pasted.state);
        break;
    case TPasteVerdict::Pasted:
        writePaste(InsertText(now, clip).value, pasted.state);
        break;
    }
}

void TExCustomDropDown::writePaste(const QString &inserted, const TEditState &pasted)
{
    QPointer<TExCustomDropDown> alive(this);
    insideQt([&] {
        const TDropDownEditType type = m_editSettings.EditType;
        // Float and money edits first get the raw inserted text, then are rewritten through
        // SetFloatValue so the number is reformatted. Other types get the rules' value directly.
        if (type == etFloat || type == etMoney) {
            setText(inserted);
            if (alive)
                SetFloatValue(GetFloatValue());
        } else {
            setText(pasted.value);
        }
        if (!alive)
            return;
        showEditCaret(pasted);
        setModified(true);
    });
}

bool TExCustomDropDown::pasteFromClipboard()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (data && data->hasText())
        PasteValue(data->text());
    // Always reports the key as handled, even when the clipboard holds no text.
    return true;
}

bool TExCustomDropDown::copyToClipboard()
{
    // The handler can veto the copy through allow. Either way the key counts as handled.
    if (OnClipboardCopy) {
        bool allow = true;
        QPointer<TExCustomDropDown> alive(this);
        OnClipboardCopy(this, selectedText(), allow);
        if (!alive || !allow)
            return true;
    }
    copy();
    return true;
}

bool TExCustomDropDown::cutToClipboard()
{
    // A non-editable edit swallows Cut without cutting. A vetoed cut is swallowed too.
    if (!editable())
        return true;
    if (OnClipboardCut) {
        bool allow = true;
        QPointer<TExCustomDropDown> alive(this);
        OnClipboardCut(this, selectedText(), allow);
        if (!alive || !allow)
            return true;
    }
    insideQt([&] { cut(); });
    return true;
}

void TExCustomDropDown::dropEvent(QDropEvent *event)
{
    // Drags from this edit itself and drops without text are left to QLineEdit. Any other text
    // drop is pasted at the drop point through the same rules as a paste.
    const QMimeData *data = event->mimeData();
    // A drop the edit refuses never gets here: the input guard takes it.
    if (!data || !data->hasText() || event->source() == this) {
        QLineEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    platform::guarded([&] {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        keepCaretInValue();
        PasteValue(data->text());
    });
}

void TExCustomDropDown::contextMenuEvent(QContextMenuEvent *event)
{
    // The standard menu's actions are found by their Qt object names. Paste, cut and copy lose
    // Qt's own connections and are wired to this edit's clipboard methods. Copy stays enabled on a
    // non-editable edit, while paste, cut, undo and redo are disabled there.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    QPointer<TExCustomDropDown> alive(this);
    for (QAction *action : menu->actions()) {
        const QString name = action->objectName();
        // Paste and cut go through the edit type's rules and the events.
        if (name == QStringLiteral("edit-paste")) {
            action->disconnect();
            action->setEnabled(action->isEnabled() && editable());
            connect(action, &QAction::triggered, this, [this] { platform::guarded([this] { pasteFromClipboard(); }); });
        } else if (name == QStringLiteral("edit-cut")) {
            action->disconnect();
            action->setEnabled(action->isEnabled() && editable());
            connect(action, &QAction::triggered, this, [this] { platform::guarded([this] { cutToClipboard(); }); });
        } else if (name == QStringLiteral("edit-copy")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, [this] { platform::guarded([this] { copyToClipboard(); }); });
        } else if (name == QStringLiteral("edit-undo") || name == QStringLiteral("edit-redo")) {
            action->setEnabled(action->isEnabled() && editable());
        }
    }
    insideQt([&] { menu->exec(event->globalPos()); });
}

} // namespace controls
