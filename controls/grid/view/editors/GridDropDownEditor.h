#pragma once
// The drop-down cell editors: a drop-down of controls/dropdown/ over the
// cell. They share one opening sequence (the header and footer of the
// grid's ControlLook, its style, the cell's colour, the value in) and one
// key protocol (Enter, Up and Down commit through the cell's validation,
// Escape puts the opening value back, Tab walks); each kind says only how
// its value goes in and out and where its keys differ.
#include "controls/base/editors/EditorKeys.h"
#include "controls/dropdown/DropDownEdit.h"
#include "controls/grid/view/editors/SpecialEditor.h"
#include "platform/HandlerGuard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace controls {

class TGridDropDownEditor : public TGridSpecialEditor {
public:
    explicit TGridDropDownEditor(TExStringGrid &grid) : TGridSpecialEditor(grid) {}
    ~TGridDropDownEditor() override;

    QWidget *widget() const override { return m_control; }
    TExCustomDropDown *control() const { return m_control; }

    void opened(const TEditorOpening &at) override;
    std::optional<QString> value() const override { return m_control->Text(); }
    void commit(TEditorCommit &target) override;
    void close() override;
    // Escape: the value of the opening, in the control.
    void revert() override;
    void typeChar(QChar c) override;
    void setColorTones(const TColorTones &tones) override { m_control->SetColorTones(tones); }
    void setComponentStyle(TFenloStyle style) override { m_control->SetComponentStyle(style); }

    // ---- what the control calls ----
    // The key-down step: a grid key is handled and becomes 0.
    void keyDown(int &key, Qt::KeyboardModifiers shift);
    // A key the open popup forwards to the edit that is a grid key: the
    // key-down step takes it, and the popup's control does not act on it.
    bool takesPopupKey(const QKeyEvent &event) const;
    // The character step: the grid's OnKeyPress first; Enter, Escape and
    // Tab go no further.
    void keyPress(QChar &key);
    // The character of a key the key-down step took: the grid's
    // OnKeyPress hears it, the editor closed by then or not.
    void gridHears(QChar &key);
    // The control's text changed (not while the grid loads a value).
    void textChanged();
    // The focus came: a click that opened the editor places the caret, in
    // the kinds that take it there.
    void focusIn();
    // The focus went elsewhere; its own popup is not elsewhere.
    void focusOut(const QFocusEvent &event);
    // Tab and Backtab the grid wants, before the dialog takes them.
    bool tabKey(QEvent *event);
    // While set the control's changes come from the grid.
    bool loading() const { return m_loading > 0; }

protected:
    void open(const TEditorOpening &at) final;
    void showChecked(const QString &text) override;
    void selectRefused(const TEditExit &how) override;
    void setControl(TExCustomDropDown *control);
    // Closes an open popup, keeping what it shows as the choice; false when
    // a handler freed the control meanwhile.
    bool closePopupKeepingChoice();
    // Value in, after the look and the cell's place.
    virtual void valueIn(const TEditorOpening &at) = 0;
    // The cell's colour as the edit's background (the pickers keep theirs).
    virtual bool takesCellColor() const { return true; }
    // Typing into the edit.
    virtual bool editorEnabled() const { return false; }
    // After it is shown and before the focus.
    virtual void shown(const TEditorOpening &) {}
    // A key the grid takes; popup: whether the drop-down is open.
    virtual bool isGridKey(int key, Qt::KeyboardModifiers shift, bool popup) const;
    // Whether a click that opened the editor puts the caret under it.
    virtual bool caretToClick() const { return false; }
    // Whether a grid key commits what the open popup shows: Enter, Up, Down.
    virtual bool commitKey(int key) const;
    // Right before a commit by a key (the calculator computes).
    virtual void beforeCommit(int key) {}
    // The grid's change for the control's text (the track bar's OnEditChange).
    virtual void changed() {}
    // The text the control shows again after the validation replaced it.
    virtual void showValidated(const QString &text) { m_control->setText(text); }

private:
    QPointer<TExCustomDropDown> m_control;
    int m_loading = 0;
};

// A drop-down of controls/dropdown/ that speaks the grid's editing
// protocol through its editor.
template <class Base>
class TGridDropDownControl : public Base {
public:
    TGridDropDownControl(typename Base::TConstructKey key, QWidget *parent, TGridDropDownEditor &editor)
        : Base(key, parent), m_editor(editor)
    {
    }
    TGridDropDownEditor &editor() const { return m_editor; }

    bool ownerKey(const QKeyEvent &event) const override { return m_editor.takesPopupKey(event); }

protected:
    void HandleKeyDownMessage(int &key, Qt::KeyboardModifiers shift) override
    {
        QPointer<QWidget> alive(this);
        platform::guarded([&] { m_editor.keyDown(key, shift); });
        if (!alive)
            return;
        if (key == 0) {
            m_consumed = true;
            return;
        }
        Base::HandleKeyDownMessage(key, shift);
    }
    void HandleCharMessage(QChar &key) override
    {
        platform::guarded([&] { m_editor.keyPress(key); });
        if (!key.isNull())
            Base::HandleCharMessage(key);
    }
    void HandleTextChange() override
    {
        Base::HandleTextChange();
        platform::guarded([&] { m_editor.textChanged(); });
    }
    bool event(QEvent *event) override
    {
        bool taken = false;
        platform::guarded([&] { taken = m_editor.tabKey(event); });
        if (taken) {
            this->keyPressEvent(static_cast<QKeyEvent *>(event));
            return true;
        }
        return Base::event(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        QPointer<QWidget> alive(this);
        m_consumed = false;
        Base::keyPressEvent(event);
        if (!alive || !m_consumed)
            return;
        // A key the grid took goes no further, not to the grid behind; its
        // character still reaches the grid's OnKeyPress.
        event->accept();
        QChar typed = handedOnChar(*event);
        if (!typed.isNull())
            platform::guarded([&] { m_editor.gridHears(typed); });
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QPointer<QWidget> alive(this);
        Base::focusInEvent(event);
        if (alive)
            platform::guarded([&] { m_editor.focusIn(); });
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QPointer<QWidget> alive(this);
        Base::focusOutEvent(event);
        if (alive)
            platform::guarded([&] { m_editor.focusOut(*event); });
    }

private:
    TGridDropDownEditor &m_editor;
    bool m_consumed = false;
};

} // namespace controls
