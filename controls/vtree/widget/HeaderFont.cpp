// The header's font and what follows from it: the header's height and the
// tree's font taken over with ParentFont.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"

#include <algorithm>

namespace vtree {

void TBaseLazyTreeWidget::headerFontChanged()
{
    if (toOption(TLTAutoOption::toAutoChangeScale)) {
        // Room for the text and one and a half of the widest spacing.
        platform::TCanvas canvas;
        canvas.Font().setName(FHeader.Font().Name);
        canvas.Font().setHeight(FHeader.Font().Height);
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
    FHeader.ParentFontChanged(font);
}

} // namespace vtree
