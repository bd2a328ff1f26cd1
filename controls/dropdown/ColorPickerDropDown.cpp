/*
 * Keeps the chosen colour and the chosen list item, and on each opening builds or reuses the panel
 * for the current style, hooks its selection event and records the choice so that a cancel can
 * bring it back. A choice from the palette, the cube or the spectrum goes through setSelectedColor
 * and then setItemIndex(-1), so it ends with no list item and a raised OnSelect, and then closes
 * the popup. Keys and the wheel act on the list or the palette; followChoice first puts the closed
 * list or palette on the shown choice. The panels are children of the popup form and are held in
 * QPointer, so they read as null once the form deletes them.
 */
#include "controls/dropdown/ColorPickerDropDown.h"

#include "controls/base/editors/EditorDrawing.h"
#include "controls/base/paint/DrawHelpers.h"
#include "controls/dropdown/ColorPanels.h"
#include "controls/dropdown/DropDownButton.h"
#include "controls/dropdown/DropDownForm.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/DrawFlags.h"
#include "platform/ui/WidgetColors.h"

namespace controls {

using namespace platform;

TExColorPickerDropDown::TExColorPickerDropDown(TConstructKey key, QWidget *parent,
                                               std::unique_ptr<IntervalTimer> searchTimer)
    : TExSelectorDropDown(key, parent, std::move(searchTimer))
{
    // Any change to the colour collection re-checks the index, marks the list stale and repaints;
    // the destructor unhooks this before the members go.
    m_colors.OnChange = [this] { colorsChanged(); };
}

TExColorPickerDropDown::~TExColorPickerDropDown()
{
    // Each hook captures this, so it is cleared here to keep a collection change or a panel that
    // is still alive from calling into a drop-down being destroyed.
    m_colors.OnChange = nullptr;
    if (m_palette)
        m_palette->OnItemSelect = nullptr;
    if (m_cube)
        m_cube->OnSelect = nullptr;
    if (m_spectrum)
        m_spectrum->OnSelect = nullptr;
}

void TExColorPickerDropDown::Initialize()
{
    TExCustomDropDown::Initialize();
    // With the editor off, the edit paints the colour box and its text through PaintNonEditable
    // instead of taking typed input.
    setEditorEnabled(false);
    setDropDownEnabled(true);
    setDropDownHeight(200);
    setCursor(Qt::ArrowCursor);
    DropDownHeader().setVisible(false);
    DropDownFooter().setVisible(false);
}

void TExColorPickerDropDown::AddDefaultColors()
{
    // The new colours go into a copy that is assigned in one call, so the existing colours stay
    // first and the defaults follow them.
    std::vector<TColorItem> colors = m_colors.items();
    for (const TNamedColor &named : defaultColors())
        colors.push_back({QString::fromLatin1(named.Caption), named.Color, QString(), true});
    m_colors.Assign(std::move(colors));
}

// ---- values ----

void TExColorPickerDropDown::setItemIndex(int index)
{
    if (index >= m_colors.Count())
        return;
    m_itemIndex = index;
    // An index of -1 clears the item but keeps the current colour, since the colour is taken only
    // from a real item.
    if (m_itemIndex >= 0)
        m_selectedColor = m_colors.at(m_itemIndex).Color;
    update();
    if (OnSelect)
        OnSelect(this);
}

void TExColorPickerDropDown::setSelectedColor(TColor color)
{
    // An unchanged colour returns before any event, so setting the same colour twice raises
    // OnSelect at most once.
    if (color == m_selectedColor)
        return;
    m_selectedColor = color;
    // The first item with that colour is chosen through setItemIndex, which raises OnSelect; with
    // two items of equal colour, the lower index always wins.
    for (int i = 0; i < m_colors.Count(); ++i) {
        if (m_colors.at(i).Color == color) {
            setItemIndex(i);
            return;
        }
    }
    // The caption of another colour's item would name this one.
    m_itemIndex = -1;
    update();
}

void TExColorPickerDropDown::setColorValueText(TColorValueText format)
{
    if (format == m_valueText)
        return;
    m_valueText = format;
    update();
}

void TExColorPickerDropDown::setShowText(bool show)
{
    if (show == m_showText)
        return;
    m_showText = show;
    update();
}

QString TExColorPickerDropDown::SelectedColorText() const
{
    if (m_style == csList && m_itemIndex >= 0 && m_itemIndex < m_colors.Count())
        return m_colors.at(m_itemIndex).Caption;
    return colorValueText(m_selectedColor, m_valueText);
}

void TExColorPickerDropDown::colorsChanged()
{
    markStale();
    // A list that shrank below the chosen index loses the choice, so at() is never called past the
    // end.
    if (m_itemIndex >= m_colors.Count())
        m_itemIndex = -1;
    if (DroppedDown() && m_style == csList)
        FillSelector();
    update();
}

// ---- panels ----

void TExColorPickerDropDown::EnsureDropDownForm()
{
    TExCustomDropDown::EnsureDropDownForm();
    EnsurePanel(m_style);
}

void TExColorPickerDropDown::EnsurePanel(TColorSelectionStyle style)
{
    TDropDownForm *form = DropDownForm();
    // With no popup form there is nothing to place the panel on; EnsureDropDownForm calls this
    // again once the form exists.
    if (!form)
        return;
    QWidget *panel = nullptr;
    switch (style) {
    case csList: {
        TExCustomItemSelector *list = ItemSelector() ? ItemSelector() : createSelector();
        list->setSelectorType(stColor);
        // The list's height starts at 150 while its width is kept; the palette, the cube and the
        // spectrum keep the size they give themselves.
        list->setGeometry(0, 0, list->width(), 150);
        list->setColor(DropDownColor());
        list->UpdateSelectorPanel();
        panel = list;
        break;
    }
    case csDiscrete:
        if (!m_palette) {
            m_palette = new TCustomColorSelector(form);
            // The default boxes are added only when the palette is first made, so boxes set later
            // through ColorSelector survive further openings.
            m_palette->AddDefaultColorBoxes();
        }
        m_palette->move(0, 0);
        m_palette->setColor(DropDownColor());
        m_palette->ArrangeItems();
        panel = m_palette;
        break;
    case csColorCube:
        if (!m_cube)
            m_cube = new TExColorCubePanel(form);
        m_cube->move(0, 0);
        m_cube->setColor(DropDownColor());
        panel = m_cube;
        break;
    case csSpectrum:
        if (!m_spectrum)
            m_spectrum = new TExColorSpectrumPanel(form);
        m_spectrum->move(0, 0);
        m_spectrum->setColor(DropDownColor());
        panel = m_spectrum;
        break;
    }
    SetDropDownControl(panel);
}

QWidget *TExColorPickerDropDown::currentPanel() const
{
    switch (m_style) {
    case csList:
        return ItemSelector();
    case csDiscrete:
        return m_palette;
    case csColorCube:
        return m_cube;
    case csSpectrum:
        return m_spectrum;
    }
    // Reached only for a style value outside the enum; the listed styles can also give null for a
    // panel not yet made or already deleted with the form.
    return nullptr;
}

void TExColorPickerDropDown::showPanelFor(TColorSelectionStyle style)
{
    EnsurePanel(style);
    QWidget *shown = currentPanel();
    // The other panels are hidden before the chosen one is shown, so only one panel stands at the
    // form's origin.
    for (QWidget *panel : std::initializer_list<QWidget *>{ItemSelector(), m_palette, m_cube, m_spectrum})
        if (panel && panel != shown)
            panel->hide();
    switch (style) {
    case csList:
        FillSelector();
        // The forwarder is installed only if OnDrawColor is set at this opening; a handler
        // assigned later takes effect at the next showPanelFor.
        ItemSelector()->OnDrawItem = nullptr;
        if (OnDrawColor)
            ItemSelector()->OnDrawItem = [this](QObject *, TCanvas &canvas, TRect r, int index) {
                ForwardDrawItem(canvas, r, index);
            };
        m_oldItemIndex = m_itemIndex;
        break;
    case csDiscrete:
        // Hooked since an earlier opening, the palette tells a colour it
        // takes here as a choice.
        m_palette->setSelectedColor(m_selectedColor);
        m_palette->ArrangeItems();
        // On the first opening this hook is installed only after setSelectedColor, so that first
        // call does not count as a choice.
        m_palette->OnItemSelect = [this](QObject *) { ColorSelectorItemSelected(); };
        m_palette->setItemColorStyle(SelectionColorStyle());
        break;
    case csColorCube:
        m_cube->setSelectedColor(m_selectedColor);
        // Clears the hot cell left over from the last opening and restores the cube's own size.
        m_cube->ResetHot();
        m_cube->OnSelect = [this](QObject *) { CubeSelected(); };
        break;
    case csSpectrum:
        m_spectrum->setSelectedColor(m_selectedColor);
        m_spectrum->ArrangeSpectrum();
        m_spectrum->OnSelect = [this](QObject *) { SpectrumSelected(); };
        break;
    }
    if (shown)
        shown->show();
}

void TExColorPickerDropDown::FillSelector()
{
    // The rows copy the caption, colour and hint of each item; Enabled is not carried to the list.
    const auto rows = [this] {
        std::vector<TSelectorItem> rows;
        rows.reserve(std::size_t(m_colors.Count()));
        for (const TColorItem &color : m_colors.items()) {
            TSelectorItem row;
            row.Caption = color.Caption;
            row.Color = color.Color;
            row.Hint = color.Hint;
            rows.push_back(std::move(row));
        }
        return rows;
    };
    // The list gets the drop-down's box size on each fill, so the ColorBoxWidth and ColorBoxHeight
    // setters take effect at the next fill.
    fillSelector(m_columns, m_layout, m_itemIndex, rows, [this](TExCustomItemSelector &list) {
        list.setColorBoxHeight(m_boxHeight);
        list.setColorBoxWidth(m_boxWidth);
    });
    // The colours' hints show, while ShowHint is set, also while the popup
    // is not the active window.
    if (TExCustomItemSelector *list = ItemSelector()) {
        list->Panel().setAttribute(Qt::WA_AlwaysShowToolTips, true);
        list->setShowHint(ShowHint());
    }
}

void TExColorPickerDropDown::PrepareDropDown()
{
    // The base runs first, then the panel is hooked, and the choice is recorded last, after
    // showPanelFor has reset m_oldItemIndex in the list style.
    TExCustomDropDown::PrepareDropDown();
    showPanelFor(m_style);
    // A cancel brings back the choice of this opening, whatever the style.
    m_oldItemIndex = m_itemIndex;
    m_oldSelectedColor = m_selectedColor;
}

void TExColorPickerDropDown::ComputeDropDownSize()
{
    TDropDownForm *form = DropDownForm();
    if (!form)
        return;
    const int border = DropDownBorderWidth();
    if (m_style != csList) {
        QWidget *panel = currentPanel();
        const bool shown = panel && !panel->isHidden();
        // For example, a border of 1, a shown panel of 200 by 150 and strips of height 0 give a
        // form of 202 by 152; with no shown panel the form takes the drop-down's width and only
        // the borders and the strips in height.
        const int height = 2 * border + (shown ? panel->height() : 0) + DropDownStripsHeight();
        form->resize(shown ? panel->width() + 2 * border : width(), height);
        return;
    }
    TExSelectorDropDown::ComputeDropDownSize();
}

void TExColorPickerDropDown::setColorSelectionStyle(TColorSelectionStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    // Each style's popup takes its own size: the size left at a close was
    // another style's.
    ForgetUserDropDownSize();
    // Without a form, only the style is kept; the panel is made when the popup is next built
    // through EnsureDropDownForm.
    if (!DropDownForm())
        return;
    showPanelFor(style);
    m_oldSelectedColor = m_selectedColor;
    // While open, the form is resized to the new panel and laid out again at once.
    if (DroppedDown()) {
        ComputeDropDownSize();
        DropDownForm()->layoutControl();
    }
    DropDownForm()->update();
}

void TExColorPickerDropDown::RestoreDropDownValue()
{
    // The choice as it was at opening, colour and item both, none
    // included; the base then puts the text back.
    const bool changed = m_itemIndex != m_oldItemIndex || m_selectedColor != m_oldSelectedColor;
    // The recorded index is dropped if the colours have shrunk below it since the opening.
    m_itemIndex = m_oldItemIndex < m_colors.Count() ? m_oldItemIndex : -1;
    m_selectedColor = m_oldSelectedColor;
    if (m_style == csDiscrete)
        putPaletteOn(m_oldSelectedColor);
    update();
    // The list tells its choice again, changed or not; the others only a
    // change.
    if ((changed || m_style == csList) && OnSelect)
        OnSelect(this);
}

// ---- choices ----

void TExColorPickerDropDown::ColorSelectorItemSelected()
{
    if (!m_palette)
        return;
    // An OnSelect handler may delete the drop-down, so liveness is checked after each call that
    // can raise it.
    QPointer<TExColorPickerDropDown> alive(this);
    setSelectedColor(m_palette->SelectedColor());
    if (!alive)
        return;
    // A palette colour that matches a list item still ends with no item chosen, and OnSelect is
    // raised again.
    setItemIndex(-1);
    // Moves made by keys or the wheel run as internal calls and leave the popup open; only a mouse
    // choice or Enter closes it.
    if (alive && !inInternalCall())
        CloseDropDown(false);
}

void TExColorPickerDropDown::ForwardDrawItem(TCanvas &canvas, TRect r, int index)
{
    if (OnDrawColor)
        OnDrawColor(this, canvas, r, index);
}

void TExColorPickerDropDown::CubeSelected()
{
    if (m_cube)
        panelSelected(m_cube->SelectedColor());
}

void TExColorPickerDropDown::SpectrumSelected()
{
    if (m_spectrum)
        panelSelected(m_spectrum->SelectedColor());
}

void TExColorPickerDropDown::panelSelected(TColor color)
{
    QPointer<TExColorPickerDropDown> alive(this);
    setSelectedColor(color);
    if (!alive)
        return;
    setItemIndex(-1);
    if (alive)
        CloseDropDown(false);
}

void TExColorPickerDropDown::putPaletteOn(TColor color)
{
    if (!m_palette)
        return;
    // The hook is moved out and put back around the call, so the palette changes without raising
    // ColorSelectorItemSelected.
    platform::TNotifyEvent told = std::move(m_palette->OnItemSelect);
    m_palette->OnItemSelect = nullptr;
    m_palette->setSelectedColor(color);
    m_palette->OnItemSelect = std::move(told);
}

void TExColorPickerDropDown::followChoice()
{
    // While open, the panels show the user's own browsing and are left alone.
    if (DroppedDown())
        return;
    if (m_style == csDiscrete) {
        putPaletteOn(m_selectedColor);
        return;
    }
    TExCustomItemSelector *list = ItemSelector();
    // A stale list no longer matches the colours, so its indices cannot be compared with the
    // drop-down's.
    if (m_style != csList || !list || stale() || list->ItemIndex() == m_itemIndex)
        return;
    platform::TNotifyEvent told = std::move(list->OnItemSelect);
    list->OnItemSelect = nullptr;
    list->setItemIndex(m_itemIndex);
    list->OnItemSelect = std::move(told);
}

// ---- keys and wheel ----

void TExColorPickerDropDown::HandleKeyDownMessage(int &key, Qt::KeyboardModifiers shift)
{
    QPointer<TExColorPickerDropDown> alive(this);
    // The key is saved because the base handler may change it.
    const int pressed = key;
    const bool enter = pressed == Qt::Key_Return || pressed == Qt::Key_Enter;
    bool enterHandled = false;
    if (isEnabled() && DroppedDown() && enter) {
        if (m_style == csList)
            enterHandled = chooseHotItem();
        else if (m_style == csDiscrete && m_palette && m_palette->ItemHot() >= 0) {
            // Selecting the hot box raises OnItemSelect, which takes its colour and closes the
            // popup, since this call is not internal.
            m_palette->setItemIndex(m_palette->ItemHot());
            enterHandled = true;
        }
        if (!alive)
            return;
    }
    // Whether the popup was open is read before the base handler, which may open or close it.
    const bool open = DroppedDown();
    TExCustomDropDown::HandleKeyDownMessage(key, shift);
    // Alt combinations are left to the base alone, so they do not also move the palette or the
    // list.
    if (!alive || !isEnabled() || (shift & Qt::AltModifier))
        return;
    followChoice();
    if (m_style == csDiscrete && m_palette) {
        internalCall([&] { m_palette->HandleSelectorKey(pressed, EditorEnabled(), open); });
        // An Enter that no hot box took still reports the current choice.
        if (alive && enter && !enterHandled && OnSelect)
            OnSelect(this);
        return;
    }
    if (m_style == csList && ItemSelector())
        listKeyDown(pressed, open, enterHandled, m_columns, shift, OnSelect);
}

void TExColorPickerDropDown::WheelDown()
{
    followChoice();
    if (m_style == csList) {
        TExSelectorDropDown::WheelDown();
        return;
    }
    if (m_style != csDiscrete || !m_palette || !isEnabled() || isReadOnly())
        return;
    // While open the wheel moves only the hot box; while closed it selects the next box directly,
    // as an internal call that keeps the colour without opening anything.
    if (DroppedDown())
        m_palette->HotNext();
    else
        internalCall([&] { m_palette->SelectNext(); });
}

void TExColorPickerDropDown::WheelUp()
{
    followChoice();
    if (m_style == csList) {
        TExSelectorDropDown::WheelUp();
        return;
    }
    if (m_style != csDiscrete || !m_palette || !isEnabled() || isReadOnly())
        return;
    if (DroppedDown())
        m_palette->HotPrevious();
    else
        internalCall([&] { m_palette->SelectPrevious(); });
}

// ---- the edit ----

void TExColorPickerDropDown::PaintNonEditable(TCanvas &canvas)
{
    TExCustomDropDown::PaintNonEditable(canvas);
    PaintSelectedColor(canvas);
}

void TExColorPickerDropDown::PaintSelectedColor(TCanvas &canvas)
{
    // The area inside the 1-pixel frame and left of the button; OnDrawSelectedColor, when set,
    // replaces all of the default painting.
    const TRect r = Rect(1, 1, width() - DropDownButtonWidth() - 2, height() - 2);
    if (OnDrawSelectedColor) {
        OnDrawSelectedColor(this, canvas, r);
        return;
    }
    if (m_selectedColor == clNone)
        return;
    const int x = r.Left + 4;
    // The box is centred vertically: a height of 22 and a box height of 14 give y = 1 + 4 = 5.
    const int y = 1 + (height() - m_boxHeight) / 2;
    setPen(canvas, clBlack);
    setBrush(canvas, m_selectedColor);
    canvas.Rectangle(x, y, x + m_boxWidth, y + m_boxHeight);
    if (!m_showText)
        return;
    const bool focused = hasFocus();
    // The highlight text colour is used only when the editor is off and the edit has the focus.
    setCanvasFont(canvas.Font(), font(), !EditorEnabled() && focused ? clHighlightText : clWindowText);
    // The text stands on the highlight while the edit has the focus.
    setBrush(canvas, focused ? clHighlight : clWindow);
    // With the platform's prefix rule, as the list's rows draw the caption.
    TRect text = Rect(x + m_boxWidth + 4, r.Top, r.Right, r.Bottom);
    canvas.DrawText(SelectedColorText(), text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

} // namespace controls
