// What the grid hands its mini-HTML renderer wherever it draws a cell's
// text: the image list for <IMG src="idx:n">, the named pictures, the cache
// of pictures loaded by address, the link colour and the hovered link.
#include "controls/base/html/DrawHtmlText.h"
#include "controls/grid/view/state/GridHoverState.h"

namespace controls {

const TPictureContainer *TExStringGrid::PictureContainer() const { return m_pictureContainer; }

void TExStringGrid::setPictureContainer(const TPictureContainer *Value)
{
    if (Value == m_pictureContainer)
        return;
    m_pictureContainer = Value;
    update();
}

THTMLPictureCache &TExStringGrid::ImageCache() const
{
    if (!m_imageCache)
        m_imageCache = std::make_shared<THTMLPictureCache>();
    return *m_imageCache;
}

void TExStringGrid::htmlDrawParams(THtmlDrawParams &Params, int ACol, int ARow) const
{
    const TGridAppearance &look = Appearance();
    Params.Images = static_cast<const platform::TImageList *>(
        ACol >= 0 && ARow >= 0 ? GridImageList(RealColIndex(ACol), ARow) : GridImages());
    Params.PictureContainer = m_pictureContainer;
    Params.PictureCache = &ImageCache();
    Params.AnchorColor = look.URLColor;
    Params.ShadowColor = 0x808080;
    Params.ThemeWindow = this;
    Params.Palette = &palette();
    if (!look.URLUnderlineOnHover || ACol < 0 || ARow < 0)
        return;
    // Only the link under the mouse is underlined.
    const TGridHover &h = hover();
    Params.HoverOnly = true;
    Params.HoverAnchorIndex = h.HoverCell.X == ACol && h.HoverCell.Y == ARow ? h.HoverLink : -1;
}

} // namespace controls
