#include "controls/vtree/widget/EditLink.h"

#include "controls/vtree/widget/LazyStringTreeWidget.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>

namespace vtree {

namespace {

Qt::Alignment qtAlignment(TAlignment Alignment)
{
    switch (Alignment) {
    case TAlignment::taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

bool onlyCtrl(const QKeyEvent &Key) { return (Key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier; }

} // namespace

// ---- The edits ---------------------------------------------------------------

TLTEdit::TLTEdit(TStringEditLink *Link) : TLTEditControl<QLineEdit>(Link)
{
    setFrame(true);
    connect(this, &QLineEdit::textChanged, this, [this] { FitToText(); });
}

void TLTEdit::SetEditText(const QString &Text)
{
    setText(Text);
    setModified(false);
}

void TLTEdit::FitToText()
{
    TStringEditLink *link = Link();
    TLazyStringTreeWidget *tree = link ? link->Tree() : nullptr;
    if (!tree || link->Stopping() || tree->TreeOptions().MiscOptions().contains(TLTMiscOption::toGridExtensions))
        return;
    const QFontMetrics metrics(font());
    const int margin = tree->TextMargin();
    const int wanted = metrics.horizontalAdvance(text() + QStringLiteral("yG")) + 2 * margin;
    const int minimumHeight = metrics.height() + 2 * margin;
    if (height() < minimumHeight)
        resize(width(), minimumHeight);
    // A narrower edit leaves its old frame behind.
    if (wanted < width())
        tree->Invalidate();
    QRect r = geometry();
    if (link->Alignment() == TAlignment::taRightJustify)
        r.setLeft(r.right() + 1 - wanted);
    else
        r.setWidth(wanted);
    link->SetBounds(r);
}

void TLTEdit::keyPressEvent(QKeyEvent *e)
{
    // A single line has no rows to move between.
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        QKeyEvent sideways(e->type(), e->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right, e->modifiers());
        QLineEdit::keyPressEvent(&sideways);
        return;
    }
    TLTEditControl<QLineEdit>::keyPressEvent(e);
}

TLTMultilineEdit::TLTMultilineEdit(TStringEditLink *Link) : TLTEditControl<QPlainTextEdit>(Link)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(false);
    document()->setDocumentMargin(0);
}

QString TLTMultilineEdit::EditText() const
{
    QString text = toPlainText();
    if (m_lineBreak != QLatin1String("\n"))
        text.replace(QLatin1Char('\n'), m_lineBreak);
    return text;
}

void TLTMultilineEdit::SetEditText(const QString &Text)
{
    // The edit breaks lines at LF alone; a text with CR LF gets them back.
    m_lineBreak = Text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString lines = Text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(lines);
    document()->setModified(false);
}

void TLTMultilineEdit::SetTextAlignment(Qt::Alignment Alignment)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Alignment & Qt::AlignHorizontal_Mask);
    document()->setDefaultTextOption(option);
}

// ---- The link -----------------------------------------------------------------

TStringEditLink::TStringEditLink() { createEdit(false); }

TStringEditLink::~TStringEditLink()
{
    if (m_editor)
        m_editor->Release();
}

void TStringEditLink::createEdit(bool Multiline)
{
    if (m_editor && m_editor->Multiline() == Multiline)
        return;
    if (m_editor) {
        // The edit of the other kind goes: it answers for this link no more.
        m_editor->Unlink();
        m_editor->Release();
    }
    if (Multiline) {
        auto *edit = new TLTMultilineEdit(this);
        FEdit = edit;
        m_editor = edit;
    } else {
        auto *edit = new TLTEdit(this);
        FEdit = edit;
        m_editor = edit;
    }
    FEdit->hide();
    // No height of its own: the first placing takes the row's.
    FEdit->setGeometry(0, 0, 0, 0);
}

ILTStringEdit *TStringEditLink::Editor() const { return FEdit ? m_editor : nullptr; }
TLTEdit *TStringEditLink::Edit() const { return dynamic_cast<TLTEdit *>(Editor()); }
TLazyStringTreeWidget *TStringEditLink::Tree() const { return m_treeObject ? FTree : nullptr; }

bool TStringEditLink::PrepareEdit(TBaseLazyTree *Tree, PLazyNode Node, TColumnIndex Column)
{
    auto *tree = dynamic_cast<TLazyStringTreeWidget *>(Tree);
    if (!tree)
        return false;
    if (!FEdit)
        m_editor = nullptr;
    createEdit(tree->GetMultiline(Node));
    FTree = tree;
    m_treeObject = tree;
    FNode = Node;
    FColumn = Column;
    platform::TFont font;
    QString text;
    platform::TRect bounds;
    tree->GetTextInfo(Node, Column, font, bounds, text);
    FTextBounds = QRect(QPoint(bounds.Left, bounds.Top), QPoint(bounds.Right - 1, bounds.Bottom - 1));
    FEdit->setFont(font.qfont());
    // The text is clWindowText: the palette's text, which the edit inherits
    // from the tree and follows when it changes.
    FEdit->setParent(tree->viewport());
    FEdit->hide();
    m_editor->SetEditText(text);
    // The reading direction of the cell: its column's, else the tree's.
    FEdit->setLayoutDirection(tree->readsRightToLeft(Column) ? Qt::RightToLeft : Qt::LeftToRight);
    FAlignment = tree->EditAlignment(Column);
    m_editor->SetTextAlignment(qtAlignment(FAlignment));
    return true;
}

bool TStringEditLink::BeginEdit()
{
    if (FStopping || !FEdit)
        return false;
    FEdit->show();
    m_editor->SelectAllText();
    FEdit->setFocus(Qt::OtherFocusReason);
    m_editor->FitToText();
    return true;
}

bool TStringEditLink::EndEdit()
{
    if (FStopping)
        return false;
    FStopping = true;
    try {
        TLazyStringTreeWidget *tree = Tree();
        if (tree && FEdit && m_editor->EditModified())
            tree->SetText(FNode, FColumn, m_editor->EditText());
    } catch (...) {
        FStopping = false;
        throw;
    }
    // This object may go with the edit's reference: keep it until the end.
    platform::InterfaceRef<ILTEditLink> self(this);
    if (FEdit) {
        FEdit->hide();
        m_editor->Unlink();
    }
    return true;
}

bool TStringEditLink::CancelEdit()
{
    if (FStopping)
        return false;
    FStopping = true;
    platform::InterfaceRef<ILTEditLink> self(this);
    if (FEdit)
        FEdit->hide();
    // The tree's own cancel reaching this link again is refused above.
    if (TLazyStringTreeWidget *tree = Tree())
        tree->CancelEditNode();
    if (FEdit)
        m_editor->Unlink();
    return true;
}

QRect TStringEditLink::GetBounds() const { return FEdit ? FEdit->geometry() : QRect(); }

void TStringEditLink::ProcessMessage(QEvent *Message)
{
    if (FEdit)
        QCoreApplication::sendEvent(FEdit, Message);
}

void TStringEditLink::SetBounds(QRect R)
{
    TLazyStringTreeWidget *tree = Tree();
    if (FStopping || !FEdit || !tree)
        return;
    if (R.left() < 0)
        R.setLeft(0);
    if (R.width() < MinimumWidth) {
        if (FAlignment == TAlignment::taRightJustify)
            R.setLeft(R.right() + 1 - MinimumWidth);
        else
            R.setWidth(MinimumWidth);
    }
    if (R.right() + 1 > tree->ClientWidth())
        R.setRight(tree->ClientWidth() - 1);
    FEdit->setGeometry(R);
    // The edit's text margins stand for its formatting rectangle
    // (EM_SETRECTNP): the text sits where the tree paints it, k pixels of
    // the frame and the rest of the tree's text margin inside; a single line
    // also as far down. Qt draws the edit's frame in its own style.
    const bool multiline = m_editor->Multiline();
    const int k = multiline ? 0 : 2;
    const int inner = std::max(tree->TextMargin() - k, 0);
    const int down = multiline ? 0 : std::max(FTextBounds.top() - R.top(), 0);
    m_editor->SetTextRect(QMargins(inner, down, inner, 0));
}

// ---- What the edits hand to the link -------------------------------------------

bool TStringEditLink::EditTab(ILTStringEdit &, QEvent &Event)
{
    if (Event.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent &>(Event).key();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return false;
    tabToNextNode();
    return true;
}

void TStringEditLink::tabToNextNode()
{
    TLazyStringTreeWidget *tree = Tree();
    if (!tree || !tree->IsEditing())
        return;
    QPointer<TLazyStringTreeWidget> alive(tree);
    PLazyNode node = tree->FocusedNode();
    tree->InvalidateNode(node);
    PLazyNode next = tree->GetNextVisible(node, true);
    // Ending the edit unlinks the edit and may free this link; only the tree
    // is used from here on.
    tree->EndEditNode();
    if (!alive || !next)
        return;
    tree->SetFocusedNode(next);
    if (!alive)
        return;
    // The focused cell is asked once (OnEditing) and its edit opens at once.
    PLazyNode focused = tree->FocusedNode();
    const TColumnIndex column = tree->FocusedColumn();
    if (!focused || !tree->CanEdit(focused, column) || !alive)
        return;
    tree->setEditColumn(column);
    tree->OpenEditor();
}

bool TStringEditLink::EditKeyPress(ILTStringEdit &Edit, QKeyEvent &Key)
{
    TLazyStringTreeWidget *tree = Tree();
    switch (Key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter starts a new line of a multiline node; Ctrl+Enter ends.
        if (Edit.Multiline() && !(Key.modifiers() & Qt::ControlModifier))
            return false;
        if (tree) {
            tree->InvalidateNode(FNode);
            tree->CloseEditor();
            tree->setFocus();
        }
        return true;
    case Qt::Key_Escape:
        if (tree) {
            tree->AbortEditor();
            tree->setFocus();
        }
        return true;
    case Qt::Key_A:
        if (tree && tree->IsEditing() && onlyCtrl(Key)) {
            Edit.SelectAllText();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TStringEditLink::EditFocusLost(const QFocusEvent &Focus)
{
    // The edit's own context menu takes the focus only for a moment.
    if (FStopping || Focus.reason() == Qt::PopupFocusReason)
        return;
    TLazyStringTreeWidget *tree = Tree();
    if (!tree)
        return;
    if (tree->StringOptions().contains(TLTStringOption::toAutoAcceptEditChange))
        tree->CloseEditor();
    else
        tree->AbortEditor();
}

void TStringEditLink::EditDestroyed(const ILTStringEdit &Edit)
{
    if (!FStopping) {
        TLazyStringTreeWidget *tree = Tree();
        if (tree && tree->StringOptions().contains(TLTStringOption::toAutoAcceptEditChange) && Edit.EditModified())
            tree->SetText(FNode, FColumn, Edit.EditText());
    }
    // The link must not free an edit that is already going.
    if (m_editor == &Edit) {
        FEdit = nullptr;
        m_editor = nullptr;
    }
}

} // namespace vtree
