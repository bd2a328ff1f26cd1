// What a descendant of the item selector's panel and of the colour palette
// replaces: the item size, the margin around the items, the layout, the
// painting and the invalidation of one item, each reached through the
// panel's own layout, selection and paint.
#include "controls/dropdown/ColorPanels.h"
#include "controls/dropdown/ItemSelector.h"

#include "controls/base/editors/EditorEvents.h"

#include <gtest/gtest.h>

using namespace controls;
using namespace platform;
using editortest::pixel;
using editortest::shot;

namespace {

// The overrides a panel of items offers, logged; the item size and the
// margin its own, the items painted in one colour.
template <class Panel>
class TProbePanel : public Panel {
public:
    using Panel::Panel;
    QStringList calls;
    QSize itemSize;
    QMargins margin;
    TColor paint = clRed;

    QRect ContentRect() const override { return this->rect().marginsRemoved(margin); }
    void ArrangeItems() override
    {
        calls << QStringLiteral("arrange");
        Panel::ArrangeItems();
    }
    void InvalidateItem(int index) override
    {
        calls << QStringLiteral("invalidate %1").arg(index);
        Panel::InvalidateItem(index);
    }
};

class TProbeItemPanel : public TProbePanel<TCustomItemSelector> {
public:
    using TProbePanel::TProbePanel;
    QSize MeasureItem() override { return itemSize; }
    void PaintItem(TCanvas &canvas, int index) override
    {
        calls << QStringLiteral("paint %1").arg(index);
        canvas.FillColor(fromQRect(ItemRect(index)), paint);
    }
};

class TProbePalette : public TProbePanel<TCustomColorSelector> {
public:
    using TProbePanel::TProbePanel;
    QSize MeasureItem() const override { return itemSize; }
    void PaintItem(int index, TCanvas &canvas) override
    {
        calls << QStringLiteral("paint %1").arg(index);
        canvas.FillColor(fromQRect(ItemRect(index)), paint);
    }
};

bool painted(const QStringList &calls, int count)
{
    for (int i = 0; i < count; ++i)
        if (!calls.contains(QStringLiteral("paint %1").arg(i)))
            return false;
    return true;
}

TEST(ItemSelectorDescendant, LaysOutSelectsAndPaintsThroughItsOverrides)
{
    TExCustomItemSelector owner;
    owner.setColumns(2);
    for (int i = 0; i < 3; ++i)
        owner.Items().Add(TSelectorItem{});
    TProbeItemPanel panel(owner);
    panel.itemSize = {30, 12};
    panel.margin = {10, 20, 10, 20};
    panel.ArrangeItems();
    EXPECT_EQ(panel.ItemRect(0), QRect(10, 20, 30, 12));
    EXPECT_EQ(panel.ItemRect(1), QRect(40, 20, 30, 12));
    EXPECT_EQ(panel.ItemRect(2), QRect(10, 32, 30, 12));
    // The margin on the right and at the bottom is the one on the left and
    // at the top.
    EXPECT_EQ(panel.size(), QSize(80, 64));
    EXPECT_EQ(panel.ItemAtPos({45, 25}), 1);

    panel.calls.clear();
    panel.setItemIndex(1);
    panel.setItemIndex(2);
    EXPECT_EQ(panel.calls, (QStringList{"invalidate 1", "invalidate 1", "invalidate 2"}));

    panel.calls.clear();
    const QImage image = shot(panel);
    EXPECT_TRUE(painted(panel.calls, 3)) << panel.calls.join(", ").toStdString();
    EXPECT_EQ(pixel(image, 45, 25), clRed);
}

// A paint of a corner reaches a descendant's PaintItem for every item; the
// panel's own PaintItem draws only the items inside the clip.
TEST(ItemSelectorDescendant, APaintOfACornerCallsPaintItemForEveryItem)
{
    TExCustomItemSelector owner;
    for (int i = 0; i < 5; ++i)
        owner.Items().Add(TSelectorItem{});
    TProbeItemPanel panel(owner);
    panel.itemSize = {30, 12};
    panel.ArrangeItems();
    const QRegion corner(0, 0, 5, 5);
    QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
    panel.calls.clear();
    panel.render(&image, QPoint(), corner);
    EXPECT_TRUE(painted(panel.calls, 5)) << panel.calls.join(", ").toStdString();

    QList<int> drawn;
    owner.OnDrawItem = [&](QObject *, TCanvas &, const TRect &, int index) { drawn << index; };
    owner.UpdateSelectorPanel();
    owner.Panel().render(&image, QPoint(), corner);
    EXPECT_EQ(drawn, QList<int>{0});
}

TEST(ItemSelectorDescendant, ThePanelReadsItsOwnersSettingsAndLooks)
{
    TExCustomItemSelector owner;
    owner.setColumns(3);
    owner.setSelectorType(stColor);
    owner.setItemLayout(ilCaptionTop);
    owner.setColorBoxWidth(20);
    owner.Items().Add(TSelectorItem{});
    owner.ItemAppearance().ApplyColorStyle(scWindows7);
    const TCustomItemSelector &panel = owner.Panel();
    EXPECT_EQ(panel.Columns(), 3);
    EXPECT_EQ(panel.SelectorType(), stColor);
    EXPECT_EQ(panel.ItemLayout(), ilCaptionTop);
    EXPECT_EQ(panel.ColorBoxWidth(), 20);
    EXPECT_EQ(panel.ColorBoxHeight(), 14);
    EXPECT_EQ(panel.Items().Count(), 1);
    EXPECT_EQ(panel.Images(), nullptr);
    EXPECT_EQ(panel.ItemColorStyle(), scWindows7);
    EXPECT_EQ(panel.ItemColorHot(), TColor(0xFCEBDC));
    EXPECT_EQ(panel.ItemColorHotTo(), TColor(0xFCDBC1));
    EXPECT_EQ(panel.ItemColorSelected(), TColor(0xF9D8B9));
    EXPECT_EQ(panel.ItemColorSelectedTo(), TColor(0xFBCAA2));
}

TEST(ColorPaletteDescendant, LaysOutSelectsAndPaintsThroughItsOverrides)
{
    TProbePalette palette(nullptr);
    palette.itemSize = {20, 10};
    palette.margin = {6, 6, 6, 6};
    palette.setColumns(2);
    palette.setItems(TColorBoxItems(3, TColorBoxItem{0x00FF00, true, ipMiddle}));
    EXPECT_TRUE(palette.calls.contains(QStringLiteral("arrange")));
    EXPECT_EQ(palette.ItemRect(0), QRect(6, 6, 20, 10));
    EXPECT_EQ(palette.ItemRect(1), QRect(30, 6, 20, 10));
    EXPECT_EQ(palette.ItemRect(2), QRect(6, 16, 20, 10));
    // One pixel more on the right than the margin.
    EXPECT_EQ(palette.size(), QSize(57, 32));

    palette.calls.clear();
    palette.setItemIndex(1);
    palette.setItemIndex(2);
    EXPECT_EQ(palette.calls, (QStringList{"invalidate 1", "invalidate 1", "invalidate 2"}));

    palette.calls.clear();
    palette.paint = clBlue;
    const QImage image = shot(palette);
    EXPECT_TRUE(painted(palette.calls, 3)) << palette.calls.join(", ").toStdString();
    EXPECT_EQ(pixel(image, 35, 10), clBlue);
}

} // namespace
