#pragma once
// A drop-down for choosing a colour: the edit shows a box in the chosen
// colour and a text naming it; the popup shows a list of named colours, a
// palette, a honeycomb cube or a spectrum, as ColorSelectionStyle says.
#include "controls/dropdown/ColorPanels.h"
#include "controls/dropdown/ItemCollection.h"
#include "controls/dropdown/SelectorDropDown.h"
#include "controls/dropdown/core/ColorTexts.h"

#include <memory>

namespace controls {

enum TColorSelectionStyle : unsigned char { csList, csDiscrete, csColorCube, csSpectrum };

struct TColorItem {
    QString Caption;
    platform::TColor Color = platform::clNone;
    QString Hint;
    // Kept with the item and copied with it; the list offers every item.
    bool Enabled = true;
};
using TColorItems = TItemCollection<TColorItem>;

using TDrawColorEvent = std::function<void(QObject *Sender, platform::TCanvas &canvas, platform::TRect r, int index)>;

class TExColorPickerDropDown : public TExSelectorDropDown {
public:
    TExColorPickerDropDown(TConstructKey key, QWidget *parent,
                           std::unique_ptr<platform::IntervalTimer> searchTimer = {});
    ~TExColorPickerDropDown() override;

    TColorItems &Colors() { return m_colors; }
    // The sixteen named colours, after those there are.
    void AddDefaultColors();
    int ItemIndex() const override { return m_itemIndex; }
    // An index past the colours is ignored; any other raises OnSelect,
    // the same one again too.
    void setItemIndex(int index) override;
    platform::TColor SelectedColor() const { return m_selectedColor; }
    void setSelectedColor(platform::TColor color);
    TColorSelectionStyle ColorSelectionStyle() const { return m_style; }
    void setColorSelectionStyle(TColorSelectionStyle style);
    TColorValueText ColorValueText() const { return m_valueText; }
    void setColorValueText(TColorValueText format);
    bool ShowText() const { return m_showText; }
    void setShowText(bool show);
    int Columns() const { return m_columns; }
    void setColumns(int columns) { m_columns = columns; }
    TItemLayout Layout() const { return m_layout; }
    void setLayout(TItemLayout layout) { m_layout = layout; }
    int ColorBoxWidth() const { return m_boxWidth; }
    void setColorBoxWidth(int width) { m_boxWidth = width; }
    int ColorBoxHeight() const { return m_boxHeight; }
    void setColorBoxHeight(int height) { m_boxHeight = height; }
    // The chosen item's caption in the list style, else the colour as
    // ColorValueText writes it.
    QString SelectedColorText() const;

    // The palette, the cube and the spectrum keep their size; the list may
    // grow.
    bool PopupSizeable() const override { return m_style == csList && TExCustomDropDown::PopupSizeable(); }

    TCustomColorSelector *ColorSelector() const { return m_palette; }
    TExColorCubePanel *ColorCubePanel() const { return m_cube; }
    TExColorSpectrumPanel *SpectrumPanel() const { return m_spectrum; }

    platform::TNotifyEvent OnSelect;
    TOnDrawSelectedItem OnDrawSelectedColor;
    TDrawColorEvent OnDrawColor;

protected:
    void Initialize() override;
    void EnsureDropDownForm() override;
    void PrepareDropDown() override;
    void ComputeDropDownSize() override;
    void RestoreDropDownValue() override;
    void WheelDown() override;
    void WheelUp() override;
    // The box and the text show over a typed-in edit too.
    void PaintNonEditable(platform::TCanvas &canvas) override;
    void HandleKeyDownMessage(int &key, Qt::KeyboardModifiers shift) override;
    void FillSelector() override;
    int itemCount() const override { return m_colors.Count(); }

private:
    void EnsurePanel(TColorSelectionStyle style);
    // Ensures, hooks and shows the style's panel and hides the others.
    void showPanelFor(TColorSelectionStyle style);
    void colorsChanged();
    void ColorSelectorItemSelected();
    // The list's item painted by OnDrawColor, with the drop-down as sender.
    void ForwardDrawItem(platform::TCanvas &canvas, platform::TRect r, int index);
    // The cube's or the spectrum's colour chosen: it becomes the drop-down's.
    void CubeSelected();
    void SpectrumSelected();
    void panelSelected(platform::TColor color);
    // The palette on a colour without telling it as a choice.
    void putPaletteOn(platform::TColor color);
    // The closed list and palette on the choice shown, so that the closed
    // moves go on from it whoever made it.
    void followChoice();
    QWidget *currentPanel() const;
    void PaintSelectedColor(platform::TCanvas &canvas);

    TColorItems m_colors;
    int m_itemIndex = -1;
    platform::TColor m_selectedColor = platform::clNone;
    TColorSelectionStyle m_style = csList;
    TColorValueText m_valueText = cvtNone;
    bool m_showText = true;
    int m_columns = 1;
    TItemLayout m_layout = ilCaptionRight;
    int m_boxWidth = 14;
    int m_boxHeight = 14;
    // The panels go with the popup; these forget them then. The list is
    // the selector's.
    QPointer<TCustomColorSelector> m_palette;
    QPointer<TExColorCubePanel> m_cube;
    QPointer<TExColorSpectrumPanel> m_spectrum;
    int m_oldItemIndex = -1;
    platform::TColor m_oldSelectedColor = platform::clNone;
};

} // namespace controls
