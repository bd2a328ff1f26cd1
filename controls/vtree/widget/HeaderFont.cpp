// The header's font and what follows from it: the font a canvas draws the
// header with, the header's height, and the tree's font taken over with
// ParentFont.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/HeaderFontStyle.h"

#include <algorithm>

namespace vtree {

platform::FontStyle headerFontStyle(int Bits)
{
    return {(Bits & 1) != 0, (Bits & 2) != 0, (Bits & 4) != 0, (Bits & 8) != 0};
}

int headerFontStyleBits(const platform::FontStyle &Style)
{
    return (Style.bold ? 1 : 0) | (Style.italic ? 2 : 0) | (Style.underline ? 4 : 0) | (Style.strikeOut ? 8 : 0);
}

void applyHeaderFont(platform::TFont &Font, const THeaderFont &Header)
{
    Font.setName(Header.Name);
    Font.setHeight(Header.Height);
    Font.setColor(Header.Color);
    Font.setStyle(headerFontStyle(Header.Style));
}

void TBaseLazyTreeWidget::headerFontChanged()
{
    if (toOption(TLTAutoOption::toAutoChangeScale)) {
        // Room for the text and one and a half of the widest spacing.
        platform::TCanvas canvas;
        applyHeaderFont(canvas.Font(), FHeader.Font());
        int spacing = 0;
        for (int i = 0; i < FHeader.Columns().Count(); ++i)
            spacing = std::max(spacing, FHeader.Columns()[i].Spacing());
        const int needed = canvas.TextHeight(QStringLiteral("Q")) + spacing + spacing / 2;
        // The height's setter keeps its limits and lays the strip out.
        if (FHeader.Height() < needed)
            FHeader.SetHeight(needed);
    }
    invalidateHeader();
}

void TBaseLazyTreeWidget::HeaderParentFontChanged()
{
    THeaderFont font = FHeader.Font();
    font.Name = TreeFont().Name();
    font.Height = TreeFont().Height();
    font.Color = TreeFont().Color();
    font.Style = headerFontStyleBits(TreeFont().Style());
    FHeader.ParentFontChanged(font);
}

} // namespace vtree
