/*
 * Provides the base drop-down edit: construction, settings, layout of the arrow button, change
 * reporting and painting. The edit is a QLineEdit with a TDropDownEditButton child inside its
 * right edge, and text margins keep the text clear of that button. Construction has two phases:
 * the constructor wires the label, the image link, the header and footer callbacks and
 * textChanged; Initialize, run by create<T> once every constructor has finished, makes the form
 * and button and sets defaults through virtual setters. Text changes made inside insideQt are only
 * marked pending while m_changeDepth is above zero; flushChange then raises a single report
 * through raiseChange, which also swallows one change after BlockNextChange. Resizes, font and
 * flat changes all go through LayoutEditButton, which places the button and recomputes EditRect.
 * Each paint draws Qt's edit first, then the border and the non-editable highlight, and passes
 * hover or focus on to the button.
 */
#include "controls/dropdown/DropDownEdit.h"

#include "controls/base/ThemeBinding.h"
#include "controls/base/editors/EditorDrawing.h"
#include "controls/base/editors/EditorKeys.h"
#include "controls/base/editors/FramedPicker.h"
#include "controls/dropdown/DropDownButton.h"
#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/core/NumberRules.h"
#include "controls/dropdown/core/PopupRules.h"
#include "controls/dropdown/paint/Gradient.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/Edges.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/WidgetColors.h"

#include <QApplication>
#include <QPaintEvent>

namespace controls {

using namespace platform;

TDropDownEditButton *TExCustomDropDown::DropDownButton() const { return m_button; }

TExCustomDropDown::TExCustomDropDown(TConstructKey, QWidget *parent)
    : QLineEdit(parent), TLabelProperties(static_cast<QWidget &>(*this))
{
    setAttribute(Qt::WA_Hover);
    // Default size, 200x21.
    resize(200, 21);
    // A drop, an input method's commit and the selection's paste obey
    // ReadOnly and EditorEnabled as typed keys do.
    guardTextInput(*this, [this] { return editable(); });
    // The label takes the edit's enabled state once, when it is made: later
    // changes leave it as it is.
    attachedLabel().setFollowsEnabled(false);
    // The label shows the edit's font while ParentFont is on.
    attachedLabel().setUseControlFont(ParentFont());
    // Its place counts the caption as it shows, without the prefix.
    attachedLabel().setMeasureWithoutPrefix(true);
    // Clicks reach virtual Fire methods, so a descendant can override them.
    attachedLabel().OnClick = [this] { platform::guarded([this] { FireLabelClick(); }); };
    attachedLabel().OnDblClick = [this] { platform::guarded([this] { FireLabelDblClick(); }); };
    // A freed image list is forgotten and the edit repaints without it.
    m_imagesLink.OnFree = [this] {
        m_images = nullptr;
        update();
    };
    // Any change to the header, the footer or their buttons goes to stripsChanged.
    m_header.OnChange = [this] { stripsChanged(); };
    m_header.OnButtonsChanged = [this] { stripsChanged(); };
    m_footer.OnChange = [this] { stripsChanged(); };
    m_footer.OnButtonsChanged = [this] { stripsChanged(); };
    // During destruction changes are dropped. Inside insideQt they are only marked, so several
    // textChanged signals in one Qt call give one OnChange after it returns.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_destroying)
            return;
        if (m_changeDepth > 0)
            m_changePending = true;
        else
            raiseChange();
    });
}

TExCustomDropDown::~TExCustomDropDown()
{
    // Set before the form goes, so textChanged signals during teardown report nothing.
    m_destroying = true;
    OnChange = nullptr;
    if (TDropDownForm *form = m_form) {
        // The form is forgotten first, so anything its release sets off finds no form.
        m_form = nullptr;
        form->release();
        if (form->busy()) {
            // One of the popup's handlers is running: it goes once that
            // handler has returned.
            form->hide();
            form->setParent(nullptr);
            form->deleteLater();
        } else {
            // An idle popup is deleted at once.
            delete form;
        }
    }
}

// Drop-downs are made in code, never loaded from a form file: no style
// ordinals are streamed, and what a form's loading would settle (the
// button's enabled state, the text rectangle, the label's place and font)
// follows each setting as it changes.
void TExCustomDropDown::Initialize()
{
    // Set before the button exists; SetBounds ignores widths and setDropDownButtonWidth(17) is a
    // no-op, so the holder stays 16 wide.
    m_buttonWidth = 17;
    // Form before button. Since create<T> calls this after every constructor, these virtual steps
    // reach the descendant's overrides.
    EnsureDropDownForm();
    EnsureDropDownButton();
    setReadOnly(false);
    m_dropPosition = dpAuto;
    // Through the virtual setText, which also stores the normalised value in m_oldText; the next
    // line empties it again.
    setText(QString());
    m_oldText.clear();
    m_userWidth = -1;
    m_userHeight = -1;
    m_dropDownEnabled = false;
    m_defaultHandling = true;
    m_canUndo = true;
    setSelectionColorStyle(scOffice2007);
    m_focusDraw = true;
    // Last, so the recolouring finds the form and button in place.
    SetComponentStyle(tsOffice2007Luna);
}

void TExCustomDropDown::Assign(const QObject *source)
{
    const auto *from = qobject_cast<const TExCustomDropDown *>(source);
    // A null source, a source that is not a drop-down, or this same edit copies nothing.
    if (!from || from == this)
        return;
    m_focusDraw = from->m_focusDraw;
    m_forceShadow = from->m_forceShadow;
    m_dropDownEnabled = from->m_dropDownEnabled;
    m_dropDownColor = from->m_dropDownColor;
    m_dropDownColorTo = from->m_dropDownColorTo;
    m_dropDownGradient = from->m_dropDownGradient;
    // Setters are used where the open form or the layout must follow; plain fields are copied
    // otherwise.
    setDropDownBorderColor(from->m_dropDownBorderColor);
    setDropDownBorderWidth(from->m_dropDownBorderWidth);
    m_dropDownShadow = from->m_dropDownShadow;
    setDropDownWidth(from->m_dropDownWidth);
    setDropDownHeight(from->m_dropDownHeight);
    m_dropDownSizeable = from->m_dropDownSizeable;
    m_returnIsTab = from->m_returnIsTab;
    m_defaultHandling = from->m_defaultHandling;
    m_canUndo = from->m_canUndo;
    m_dropPosition = from->m_dropPosition;
    setFlat(from->m_flat);
    setDropDownButtonWidth(from->m_buttonWidth);
    setDropDownButtonHint(from->m_buttonHint);
    m_editorEnabled = from->m_editorEnabled;
    // Glyph, caption and etching are copied only when both edits have a button.
    if (m_button && from->m_button) {
        m_button->Button().setGlyph(from->m_button->Button().Glyph());
        m_button->Button().setCaption(from->m_button->Button().Caption());
        m_button->Button().setEtched(from->m_button->Button().Etched());
    }
    setImages(from->m_images);
    m_selectionColorStyle = from->m_selectionColorStyle;
    m_selectionColor = from->m_selectionColor;
    m_selectionColorTo = from->m_selectionColorTo;
    m_header.Assign(from->m_header);
    m_footer.Assign(from->m_footer);
    m_buttonAppearance.Assign(from->m_buttonAppearance);
    // The edit's own length limit and null rule stay its own.
    const int maxLength = m_editSettings.MaxLength;
    m_editSettings = from->m_editSettings;
    m_editSettings.MaxLength = maxLength;
    update();
}

// ---- properties ----

void TExCustomDropDown::setBorderColor(TColor color)
{
    m_borderColor = color;
    update();
    // The button also repaints, since it draws its left edge in this colour.
    if (m_button)
        m_button->Button().update();
}

void TExCustomDropDown::setFocusBorderColor(TColor color)
{
    m_focusBorderColor = color;
    update();
}

void TExCustomDropDown::setDisabledBorder(bool disabled)
{
    m_disabledBorder = disabled;
    update();
}

void TExCustomDropDown::setFlat(bool flat)
{
    m_flat = flat;
    if (m_button)
        m_button->Button().setFlat(flat);
    // Flat changes the offsets LayoutEditButton uses.
    LayoutEditButton();
}

QString TExCustomDropDown::Version() const { return versionText(PackedVersion()); }

void TExCustomDropDown::setDropDownWidth(int width)
{
    // A new size forgets the size the user dragged the popup to; writing the same value keeps it.
    if (width != m_dropDownWidth)
        m_userWidth = -1;
    m_dropDownWidth = width;
}

void TExCustomDropDown::setDropDownHeight(int height)
{
    if (height != m_dropDownHeight)
        m_userHeight = -1;
    m_dropDownHeight = height;
}

void TExCustomDropDown::setDropDownBorderWidth(int width)
{
    m_dropDownBorderWidth = width;
    // The form lays out its hosted control again for the new border.
    if (m_form) {
        m_form->layoutControl();
        m_form->update();
    }
}

void TExCustomDropDown::setDropDownBorderColor(TColor color)
{
    m_dropDownBorderColor = color;
    if (m_form)
        m_form->update();
}

void TExCustomDropDown::setDropDownButtonWidth(int width)
{
    // Without a button the width is not stored either.
    if (!m_button || width == m_buttonWidth)
        return;
    m_buttonWidth = width;
    m_button->setBWidth(width);
    LayoutEditButton();
}

void TExCustomDropDown::setDropDownButtonHint(const QString &hint)
{
    if (hint == m_buttonHint)
        return;
    m_buttonHint = hint;
    if (m_button)
        m_button->setToolTip(hint);
}

void TExCustomDropDown::setShowHint(bool show)
{
    if (show == m_showHint)
        return;
    m_showHint = show;
}

TBitmap TExCustomDropDown::DropDownButtonGlyph() const { return m_button ? m_button->Button().Glyph() : TBitmap(); }

void TExCustomDropDown::setDropDownButtonGlyph(const TBitmap &glyph)
{
    if (m_button)
        m_button->Button().setGlyph(glyph);
}

QString TExCustomDropDown::DropDownButtonCaption() const { return m_button ? m_button->Button().Caption() : QString(); }

void TExCustomDropDown::setDropDownButtonCaption(const QString &caption)
{
    if (m_button)
        m_button->Button().setCaption(caption);
}

void TExCustomDropDown::setEditorEnabled(bool enabled)
{
    m_editorEnabled = enabled;
    update();
}

void TExCustomDropDown::setImages(TImageList *images)
{
    // Following the list lets its freeing clear m_images through the link's OnFree.
    m_imagesLink.Follow(images);
    m_images = images;
    update();
}

void TExCustomDropDown::setText(const QString &value)
{
    // An empty value stays empty while a cancel restores an allowed empty number; anything else is
    // normalised by the edit settings.
    const QString v = value.isEmpty() && m_cancelKeepsEmpty ? value : NormalizeTextValue(value, m_editSettings);
    // Kept without the prefix and suffix, which only the shown text carries.
    m_oldText = v;
    // The change handler that flushChange runs may free the edit, so the flag is reset only if it
    // still exists.
    QPointer<TExCustomDropDown> alive(this);
    insideQt([&] { QLineEdit::setText(m_editSettings.Prefix + v + m_editSettings.Suffix); });
    if (alive)
        setModified(false);
}

void TExCustomDropDown::SetPlainText(const QString &text)
{
    const bool modified = isModified();
    QPointer<TExCustomDropDown> alive(this);
    insideQt([&] {
        QLineEdit::setText(text);
        // Qt's setter clears the mark: it is put back before the change is
        // reported, so that the mark a change handler sets stands.
        if (alive)
            setModified(modified);
    });
}

bool TExCustomDropDown::flushChange()
{
    // While nested, or with nothing pending, there is nothing to raise; false is returned only
    // when the handler freed the edit.
    if (m_changeDepth > 0 || !m_changePending)
        return true;
    m_changePending = false;
    QPointer<TExCustomDropDown> alive(this);
    raiseChange();
    return !alive.isNull();
}

void TExCustomDropDown::raiseChange()
{
    // BlockNextChange swallows exactly one report and then clears itself.
    if (m_blockChange) {
        m_blockChange = false;
        return;
    }
    // Raised from inside Qt's handling of the edit as often as not.
    platform::guarded([this] { HandleTextChange(); });
}

void TExCustomDropDown::HandleTextChange()
{
    if (OnChange)
        OnChange(this);
}

void TExCustomDropDown::DrawGradientFill(TCanvas &canvas, TColor fromColor, TColor toColor, int steps, const TRect &r,
                                         TGradientDirection direction)
{
    // Any direction other than gdHorizontal is drawn as vertical.
    DrawGradient(canvas, fromColor, toColor, steps, r, direction == gdHorizontal);
}

// ---- the label ----

void TExCustomDropDown::FireLabelClick()
{
    if (OnLabelClick)
        OnLabelClick(this);
}

void TExCustomDropDown::FireLabelDblClick()
{
    if (OnLabelDblClick)
        OnLabelDblClick(this);
}

// ---- the button and the text rectangle ----

void TExCustomDropDown::EnsureDropDownButton()
{
    if (!m_button) {
        m_button = new TDropDownEditButton(this);
        // The holder's click opens the popup through OpenFromButton.
        m_button->OnClick = [this](QObject *) { OpenFromButton(); };
        // Copied once here; changeEvent keeps it in step afterwards.
        m_button->setEnabled(isEnabled());
    }
    LayoutDropDownButton();
}

void TExCustomDropDown::LayoutDropDownButton()
{
    if (!m_button)
        return;
    // The holder keeps its own width.
    m_button->SetBounds(m_button->x(), m_button->y(), m_buttonWidth, 17);
    m_button->show();
    // Through this the speed button finds the edit for its border colour and enabled state.
    m_button->setFocusControl(this);
}

int TExCustomDropDown::frameInset() const { return hasFrame() ? 2 : 0; }

int TExCustomDropDown::minEditHeight() const { return minimumEditTextHeight(*this); }

void TExCustomDropDown::LayoutEditButton()
{
    // Margin taken from the width and height: 3 when flat, 4 with a frame, 2 otherwise.
    const int a = m_flat ? 3 : hasFrame() ? 4 : 2;
    // A font too tall for the edit grows it; the resize event calls this again, and that call
    // passes the check.
    if (minEditHeight() > height()) {
        // The resize lays the button out again.
        resize(width(), minEditHeight());
        update();
        return;
    }
    if (m_button) {
        // The client area begins inside the frame.
        const int inset = frameInset();
        if (hasFrame())
            m_button->SetBounds(inset + width() - m_button->BWidth() - a, inset + (m_flat ? 2 : 0), 0, height() - a);
        else
            m_button->SetBounds(width() - m_button->BWidth(), 1, 0, height() - 2);
    }
    UpdateEditRect();
    update();
}

void TExCustomDropDown::UpdateEditRect()
{
    const int inset = frameInset();
    const int clientWidth = width() - 2 * inset;
    const int clientHeight = height() - 2 * inset;
    TRect r;
    r.Left = hasFrame() ? 1 : 2;
    r.Top = hasFrame() ? 1 : 3;
    // A framed 200x21 edit has a 196x17 client, so r is (1,1,177,18).
    r.Right = clientWidth - (m_button ? m_button->width() : 0) - 3;
    r.Bottom = clientHeight + 1;
    m_editRect = r;
    // The text never runs under the button.
    setTextMargins(0, 0, std::max(0, clientWidth - r.Right), 0);
}

void TExCustomDropDown::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    LayoutEditButton();
}

void TExCustomDropDown::setParentFont(bool parent)
{
    // Nothing changes when the setting already holds.
    if (parent == ParentFont())
        return;
    if (parent) {
        // A font that resolves nothing clears WA_SetFont, so the parent's font returns; the
        // current font with every property resolved sets it and keeps the same look.
        setFont(QFont());
    } else {
        QFont own = font();
        own.setResolveMask(QFont::AllPropertiesResolved);
        setFont(own);
    }
    attachedLabel().setUseControlFont(ParentFont());
}

void TExCustomDropDown::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (m_button)
            m_button->setEnabled(isEnabled());
        // A disabled edit stops counting as hovered.
        if (!isEnabled())
            m_mouseInControl = false;
        update();
        break;
    case QEvent::ReadOnlyChange:
        // A read-only edit shows its arrow disabled, so the button repaints.
        if (m_button)
            m_button->Button().update();
        break;
    case QEvent::FontChange:
        // A larger font may need a taller edit; a font of the edit's own
        // ends ParentFont.
        LayoutEditButton();
        attachedLabel().setUseControlFont(ParentFont());
        break;
    default:
        break;
    }
}

// ---- painting ----

void TExCustomDropDown::paintBorder(TCanvas &canvas)
{
    // An enabled, non-flat edit without border colours keeps Qt's own frame.
    if (isEnabled() && !m_flat && m_borderColor == clNone && m_focusBorderColor == clNone)
        return;
    const bool focused = hasFocus();
    TRect r = Rect(0, 0, width(), height());
    // The first match wins: themed disabled silver, then the border colour unless focused with a
    // focus colour, then the focus colour (drawn only while focused), then the sunken edge for
    // hover or focus, then two rings in the parent's colour.
    if (!isEnabled() && ATXPVS().IsThemeActive() && m_disabledBorder) {
        frameRect(canvas, r, clSilver);
    } else if (m_borderColor != clNone && (!focused || m_focusBorderColor == clNone)) {
        frameRect(canvas, r, m_borderColor);
    } else if (m_focusBorderColor != clNone) {
        if (focused)
            frameRect(canvas, r, m_focusBorderColor);
    } else if (m_mouseInControl || focused) {
        DrawEdge(canvas, r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        frameRect(canvas, r, clBtnFace);
    } else {
        // The parent's window colour, or the button face without a parent.
        const TColor parentColor =
            parentWidget() ? fromQColor(parentWidget()->palette().color(QPalette::Window)) : ColorToRGB(clBtnFace);
        frameRect(canvas, r, parentColor);
        frameRect(canvas, InflateRect(r, -1, -1), parentColor);
    }
}

void TExCustomDropDown::PaintNonEditable(TCanvas &canvas)
{
    // Only a focused edit that cannot be typed in, with FocusDraw on, shows the highlight.
    if (m_editorEnabled || !hasFocus() || !m_focusDraw)
        return;
    // Stops short of the button by m_buttonWidth.
    TRect r = Rect(2, 2, width() - m_buttonWidth - 1, height() - 2);
    // The highlight within a black frame.
    canvas.Pen().setStyle(TPenStyle::psSolid);
    canvas.Pen().setWidth(1);
    canvas.Pen().setColor(clBlack);
    canvas.Brush().setStyle(TBrushStyle::bsSolid);
    canvas.Brush().setColor(clHighlight);
    canvas.Rectangle(r);
    setCanvasFont(canvas.Font(), font(), clHighlightText);
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    // The text is inset 2 pixels from the left and 3 from the right of the highlight.
    r.Left += 2;
    r.Right -= 3;
    canvas.DrawText(text(), r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TExCustomDropDown::paintEvent(QPaintEvent *event)
{
    // Qt's edit is drawn first; the border and highlight go over it.
    QLineEdit::paintEvent(event);
    // Every paint reaches PaintNonEditable, whatever the edit's state: a
    // descendant draws its value over any edit there.
    {
        platform::TWidgetCanvas canvas(*this);
        platform::guarded([&] {
            paintBorder(canvas);
            PaintNonEditable(canvas);
        });
    }
    // After every paint the button learns whether the edit is hovered or focused.
    if (m_button)
        m_button->Button().setFocused(m_mouseInControl || hasFocus());
}

} // namespace controls
