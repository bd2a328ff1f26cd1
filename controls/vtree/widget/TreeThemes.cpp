// The tree's themed looks: which theme states the options and the theme
// service give, and the parts drawn through the theme: expand glyphs,
// check boxes, the explorer selection. The installed theme library (the
// application's style) answers the service; with themes off everything
// here steps aside.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/SharedImages.h"
#include "controls/vtree/widget/TreePaintState.h"
#include "controls/vtree/widget/TreeTheme.h"

namespace vtree {

using platform::TRect;
using platform::TWindowTheme;
using enum TLazyTreeState;

// The one answer to whether themes are on, asked as the tree draws; the
// tree states that carry it (tsUseThemes, tsUseExplorerTheme) follow it
// for those who read the states (RefreshStyleFlag).
bool TBaseLazyTreeWidget::UsesThemes() const
{
    return platform::IsThemeActive() && toOption(TLTPaintOption::toThemeAware);
}

bool TBaseLazyTreeWidget::UsesExplorerTheme() const
{
    return UsesThemes() && toOption(TLTPaintOption::toUseExplorerTheme);
}

bool TBaseLazyTreeWidget::showsTreeLines() const
{
    return toOption(TLTPaintOption::toShowTreeLines)
           && !(toOption(TLTPaintOption::toHideTreeLinesIfThemed) && UsesThemes());
}

void TBaseLazyTreeWidget::RefreshStyleFlag()
{
    // The application's style is the theme engine itself: there is no other
    // style above it, so the flag is the theme states the options ask for.
    TLazyTreeStates enter, leave;
    (UsesThemes() ? enter : leave).include(tsUseThemes);
    (UsesExplorerTheme() ? enter : leave).include(tsUseExplorerTheme);
    ChangeTreeStates(enter, leave);
}

void TBaseLazyTreeWidget::CreateTreeWindow()
{
    ChangeTreeStates(tsWindowCreating, {});
    RefreshStyleFlag();
    BuildButtonBitmaps(true, true);
    ChangeTreeStates({}, tsWindowCreating);
}

void TBaseLazyTreeWidget::styleChanged()
{
    // Themes opened in the old look are not drawn with again.
    m_paintState->Themes.reset();
    // Everything drawn in the old look is made again.
    CreateTreeWindow();
    RecalcHeaderRect();
    invalidateHeader();
    UpdateScrollBars(true);
    Invalidate();
}

void TBaseLazyTreeWidget::ApplyPaintOptionsToWindow(TLTPaintOptions Added, TLTPaintOptions Removed)
{
    using enum TLTPaintOption;
    const TLTPaintOptions changed = Added + Removed;
    if (IsLoading())
        return;
    if (changed.containsAny({toThemeAware, toUseExplorerTheme})) {
        styleChanged();
        return;
    }
    if (changed.contains(toHideTreeLinesIfThemed) && UsesThemes())
        Invalidate();
}

QString TBaseLazyTreeWidget::treeViewThemeClass() const
{
    return QString::fromLatin1(UsesExplorerTheme() ? ExplorerTreeViewClass : TreeViewClass);
}

std::unique_ptr<TWindowTheme> TBaseLazyTreeWidget::openHeaderTheme() const
{
    if (!UsesThemes())
        return nullptr;
    return std::make_unique<TWindowTheme>(this, QStringLiteral("HEADER"));
}

const TWindowTheme &TBaseLazyTreeWidget::paintTheme(const QString &ClassList)
{
    // Outside a pass (a single decoration drawn on its own) the themes stay
    // open until the next pass ends.
    std::optional<platform::TPaintThemes> &themes = m_paintState->Themes;
    if (!themes)
        themes.emplace(this);
    return themes->Theme(ClassList);
}

std::optional<QSize> TBaseLazyTreeWidget::themedButtonSize() const
{
    if (!UsesThemes())
        return std::nullopt;
    const TWindowTheme theme(this, treeViewThemeClass());
    return theme.PartSize(platform::TVP_GLYPH, platform::GLPS_OPENED);
}

// The expand buttons are the theme's glyphs, drawn here once per look; the
// rows show these images, the explorer theme's hot glyphs included.
bool TBaseLazyTreeWidget::drawThemedButtons(TButtonBitmaps &Buttons)
{
    const TWindowTheme theme(this, treeViewThemeClass());
    if (!theme)
        return false;
    const auto drawInto = [&theme](QImage &image, int part, int state) {
        platform::TCanvas canvas(&image);
        theme.DrawBackground(canvas, part, state, {0, 0, image.width(), image.height()});
    };
    drawInto(Buttons.Plus, platform::TVP_GLYPH, platform::GLPS_CLOSED);
    drawInto(Buttons.Minus, platform::TVP_GLYPH, platform::GLPS_OPENED);
    if (UsesExplorerTheme()) {
        drawInto(Buttons.HotPlus, platform::TVP_HOTGLYPH, platform::GLPS_CLOSED);
        drawInto(Buttons.HotMinus, platform::TVP_HOTGLYPH, platform::GLPS_OPENED);
        Buttons.SelectedHotPlus = Buttons.HotPlus;
        Buttons.SelectedHotMinus = Buttons.HotMinus;
    } else {
        Buttons.HotPlus = Buttons.SelectedHotPlus = Buttons.Plus;
        Buttons.HotMinus = Buttons.SelectedHotMinus = Buttons.Minus;
    }
    return true;
}

namespace {

// A check image index (1-8 radio, 9-20 check box, 21-24 push button) as a
// part and state of the "button" class.
struct CheckPart {
    int Part = 0;
    int State = 0;
};

CheckPart checkPartOf(int Index)
{
    if (Index >= 1 && Index <= 8)
        return {platform::BP_RADIOBUTTON, Index};
    if (Index >= 9 && Index <= 20)
        return {platform::BP_CHECKBOX, Index - 8};
    if (Index >= 21 && Index <= 24)
        return {platform::BP_PUSHBUTTON, Index - 20};
    return {};
}

// The menu check mark's size, when the theme has none for the part.
constexpr QSize MenuCheckSize{13, 13};

} // namespace

bool TBaseLazyTreeWidget::drawThemedCheckBox(TLTPaintInfo &PaintInfo)
{
    if (!UsesThemes() || CheckImageKind() != TCheckImageKind::ckSystemDefault)
        return false;
    const TWindowTheme &theme = paintTheme(QStringLiteral("button"));
    if (!theme)
        return false;
    const TLTImageInfo &entry = PaintInfo.ImageInfo[iiCheck];
    const CheckPart part = checkPartOf(entry.Index);
    // The plain box's size stands in for a part the theme gives none, asked
    // only then.
    std::optional<QSize> themed = theme.PartSize(part.Part, part.State);
    if (!themed)
        themed = theme.PartSize(platform::BP_CHECKBOX, platform::CBS_UNCHECKEDNORMAL);
    const QSize size = themed.value_or(MenuCheckSize);
    const int x = entry.XPos;
    const int y = entry.YPos;
    if (!theme.DrawBackground(*PaintInfo.Canvas, part.Part, part.State, {x, y, x + size.width(), y + size.height()}))
        return false;
    if (part.Part == platform::BP_PUSHBUTTON)
        UtilityImages().Draw(*PaintInfo.Canvas, x, y, 4);
    return true;
}

void TBaseLazyTreeWidget::drawExplorerItem(platform::TCanvas &Canvas, int State, const TRect &R)
{
    paintTheme(QString::fromLatin1(ExplorerTreeViewClass)).DrawBackground(Canvas, platform::TVP_TREEITEM, State, R);
}

void TBaseLazyTreeWidget::drawExplorerFocus(platform::TCanvas &Canvas, const TRect &R)
{
    paintTheme(QStringLiteral("Explorer::ItemsView")).DrawBackground(Canvas, platform::LVP_FOCUSITEM, 1, R);
}

} // namespace vtree
