#pragma once
// The colours and font in which the lists of the item drop-downs paint
// their hot and selected items, with the presets of the selection styles
// and of the component styles.
#include "controls/base/Themes.h"
#include "controls/dropdown/core/DropDownTypes.h"
#include "platform/Color.h"

#include <QString>

#include <functional>

namespace controls {

// The font the items' captions are written in. Its colour is that of an
// item neither hot nor selected; those two take the appearance's texts.
struct TItemFont {
    QString Name = QStringLiteral("Tahoma");
    int Size = 8; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    platform::TColor Color = platform::clWindowText;

    bool operator==(const TItemFont &) const = default;
};

class TItemAppearance {
public:
    // The scOffice2007 preset, Tahoma 8 pt in the window text, black hot
    // and selected texts.
    TItemAppearance();

    platform::TColor ColorHot, ColorHotTo, ColorMirrorHot, ColorMirrorHotTo;
    platform::TColor ColorSelected, ColorSelectedTo, ColorMirrorSelected, ColorMirrorSelectedTo;
    platform::TColor BorderColor, BorderColorTop, BorderColorBottom, EdgeColor;
    platform::TColor BorderColorHot = platform::clNone;
    platform::TColor BorderColorSelected = platform::clNone;
    platform::TColor ColorHotText = platform::clBlack;
    platform::TColor ColorSelectedText = platform::clBlack;
    TItemFont Font;

    TSelectionColorStyle ColorStyle() const { return m_colorStyle; }
    // Writes the style's preset over the face, mirror, border and edge
    // colours; scCustom only remembers the style.
    void ApplyColorStyle(TSelectionColorStyle style);
    // Copies every setting; a source with another preset style than this
    // one's brings that preset over the copied colours.
    void Assign(const TItemAppearance &source);

    // Nothing here raises it; owners may.
    std::function<void()> OnChange;

private:
    TSelectionColorStyle m_colorStyle = scCustom;
};

// The component style's hot and selected colours, written straight into
// the fields (no notification); nothing for tsCustom or no appearance.
void ApplyItemAppearanceStyle(TItemAppearance *appearance, TFenloStyle style);

} // namespace controls
