#pragma once
// The string tree's in-place editor: a link the tree drives through the
// edit-link interface, owning an edit placed over the cell: a line edit for
// a single-line node, a plain-text edit with wrapped lines for a multiline
// one. The edit keeps the link alive while it is linked; ending or
// cancelling unlinks it, and the link frees the edit after the event being
// handled.
#include "controls/vtree/TreeEvents.h"
#include "controls/vtree/widget/TreeLooks.h"
#include "platform/HandlerGuard.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

class QFocusEvent;
class QKeyEvent;

namespace vtree {

class TLazyStringTreeWidget;
class TStringEditLink;

// An edit as the link drives it, whichever control it is.
class ILTStringEdit {
public:
    virtual ~ILTStringEdit() = default;
    virtual QWidget &Control() = 0;
    virtual bool Multiline() const = 0;
    // The text with the line breaks it was given with.
    virtual QString EditText() const = 0;
    virtual void SetEditText(const QString &Text) = 0;
    virtual bool EditModified() const = 0;
    virtual void SelectAllText() = 0;
    virtual void SetTextAlignment(Qt::Alignment Alignment) = 0;
    // The room between the edit's frame and its text.
    virtual void SetTextRect(const QMargins &Margins) = 0;
    // Single-line nodes: as wide as the text needs.
    virtual void FitToText() = 0;
    // Frees the edit once the current event is handled.
    virtual void Release() = 0;
    virtual TStringEditLink *Link() const = 0;
    // Drops both references to the link.
    virtual void Unlink() = 0;
};

// What the two edits share: the link they keep alive and the keys and focus
// changes that end, cancel or move the edit. The steps themselves are the
// link's (TStringEditLink::Edit...). What an application's handler raises
// in them (OnNewText refusing a text, say) goes to the program's error
// reporter: the edit stays open with the text typed.
template <class Edit>
class TLTEditControl : public Edit, public ILTStringEdit {
public:
    explicit TLTEditControl(TStringEditLink *Link);
    ~TLTEditControl() override;

    QWidget &Control() override { return *this; }
    void Release() override { this->deleteLater(); }
    TStringEditLink *Link() const override { return FLink; }
    void Unlink() override;

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    // Each edit's destructor: the text typed goes to the tree as the link's
    // end would take it (the edit's text is still there to read).
    void editGoes();

private:
    platform::InterfaceRef<ILTEditLink> FRefLink;
    TStringEditLink *FLink = nullptr;
};

// The edit of a single-line node: Enter ends the edit, Up and Down move the
// caret sideways, and the edit grows with its text.
class TLTEdit : public TLTEditControl<QLineEdit> {
public:
    explicit TLTEdit(TStringEditLink *Link);
    ~TLTEdit() override { editGoes(); }

    bool Multiline() const override { return false; }
    QString EditText() const override { return text(); }
    void SetEditText(const QString &Text) override;
    bool EditModified() const override { return isModified(); }
    void SelectAllText() override { selectAll(); }
    void SetTextAlignment(Qt::Alignment Alignment) override { setAlignment(Alignment); }
    void SetTextRect(const QMargins &Margins) override { setTextMargins(Margins); }
    void FitToText() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

// The edit of a multiline node: its lines wrap, it scrolls up and down (never
// sideways), Enter starts a new line and Ctrl+Enter ends the edit.
class TLTMultilineEdit : public TLTEditControl<QPlainTextEdit> {
public:
    explicit TLTMultilineEdit(TStringEditLink *Link);
    ~TLTMultilineEdit() override { editGoes(); }

    bool Multiline() const override { return true; }
    QString EditText() const override;
    void SetEditText(const QString &Text) override;
    bool EditModified() const override { return document()->isModified(); }
    void SelectAllText() override { selectAll(); }
    void SetTextAlignment(Qt::Alignment Alignment) override;
    void SetTextRect(const QMargins &Margins) override { setViewportMargins(Margins); }
    // The edit keeps the size of the text's rectangle.
    void FitToText() override {}

private:
    // The line break of the text as it came: CR LF or LF.
    QString m_lineBreak = QStringLiteral("\n");
};

class TStringEditLink : public platform::TInterfacedObject, public ILTEditLink {
public:
    TStringEditLink();
    ~TStringEditLink() override;
    TStringEditLink(const TStringEditLink &) = delete;
    TStringEditLink &operator=(const TStringEditLink &) = delete;

    bool BeginEdit() override;
    bool CancelEdit() override;
    bool EndEdit() override;
    bool PrepareEdit(TBaseLazyTree *Tree, PLazyNode Node, TColumnIndex Column) override;
    QRect GetBounds() const override;
    void ProcessMessage(QEvent *Message) override;
    void SetBounds(QRect R) override;

    // The edit in use (nil before the first and after it went).
    ILTStringEdit *Editor() const;
    // The edit when the node is single-line, else nil.
    TLTEdit *Edit() const;
    TLazyStringTreeWidget *Tree() const;
    PLazyNode Node() const { return FNode; }
    TColumnIndex Column() const { return FColumn; }
    TAlignment Alignment() const { return FAlignment; }
    bool Stopping() const { return FStopping; }
    // The narrowest an editor gets.
    static constexpr int MinimumWidth = 30;

    // The edit's part of the edit: the steps its keys, its focus and its end
    // take. Each returns whether it used the event.
    bool EditKeyPress(ILTStringEdit &Edit, QKeyEvent &Key);
    bool EditTab(ILTStringEdit &Edit, QEvent &Event);
    void EditFocusLost(const QFocusEvent &Focus);
    void EditDestroyed(const ILTStringEdit &Edit);

private:
    // An edit of the kind the node needs, made anew when it has another.
    void createEdit(bool Multiline);
    void tabToNextNode();

    QPointer<QWidget> FEdit;
    ILTStringEdit *m_editor = nullptr;
    QPointer<QObject> m_treeObject;
    TLazyStringTreeWidget *FTree = nullptr;
    PLazyNode FNode = nullptr;
    TColumnIndex FColumn = NoColumn;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    QRect FTextBounds;
    bool FStopping = false;
};

// ---- The shared part of the two edits ---------------------------------------

template <class Edit>
TLTEditControl<Edit>::TLTEditControl(TStringEditLink *Link) : FRefLink(Link), FLink(Link)
{
    this->setToolTip({});
}

template <class Edit>
TLTEditControl<Edit>::~TLTEditControl()
{
    Unlink();
}

template <class Edit>
void TLTEditControl<Edit>::editGoes()
{
    if (FLink)
        platform::guarded([&] { FLink->EditDestroyed(*this); });
    Unlink();
}

template <class Edit>
void TLTEditControl<Edit>::Unlink()
{
    FLink = nullptr;
    // Last: dropping the reference may free the link.
    FRefLink.reset();
}

template <class Edit>
bool TLTEditControl<Edit>::event(QEvent *e)
{
    // Tab belongs to the edit, not to the focus chain.
    // A step that raised used its event all the same.
    bool used = false;
    if (FLink) {
        used = true;
        platform::guarded([&] { used = FLink->EditTab(*this, *e); });
    }
    return used || Edit::event(e);
}

template <class Edit>
void TLTEditControl<Edit>::keyPressEvent(QKeyEvent *e)
{
    bool used = false;
    if (FLink) {
        used = true;
        platform::guarded([&] { used = FLink->EditKeyPress(*this, *e); });
    }
    if (!used)
        Edit::keyPressEvent(e);
}

template <class Edit>
void TLTEditControl<Edit>::focusOutEvent(QFocusEvent *e)
{
    Edit::focusOutEvent(e);
    if (FLink)
        platform::guarded([&] { FLink->EditFocusLost(*e); });
}

} // namespace vtree
