/*
 * Sets up a cell graphic for each kind. SetBitmap, SetIcon, SetPicture, SetImageIdx, SetDataImage,
 * SetMultiImage, SetCheckBox, SetRadioButton and SetButton go through place, which records the
 * kind and alignments; SetFilePicture and SetBitButton reach it through SetPicture and SetButton.
 * The setters then fill the shared fields the kind reuses: FCellIndex holds padding, an image
 * index or a packed button size; FCellAngle holds a stretch mode or an angle; FCellBoolean holds a
 * value or a direction. GetPictureSize reads those fields back by kind to size a picture.
 */
#include "controls/grid/model/CellGraphic.h"

#include "controls/base/paint/FilePicture.h"
#include "controls/grid/model/core/PictureSize.h"

#include <QImage>

namespace controls {

TCellGraphic::~TCellGraphic() = default;

void TCellGraphic::Assign(const TCellGraphic &source)
{
    FCellType = source.FCellType;
    FCellVAlign = source.FCellVAlign;
    FCellHAlign = source.FCellHAlign;
    FCellIndex = source.FCellIndex;
    FCellTransparent = source.FCellTransparent;
    FCellCreated = source.FCellCreated;
    FCellBoolean = source.FCellBoolean;
    FCellCheckBoxState = source.FCellCheckBoxState;
    FCellAngle = source.FCellAngle;
    FCellValue = source.FCellValue;
    FCellErrFrom = source.FCellErrFrom;
    FCellErrLen = source.FCellErrLen;
    FCellText = source.FCellText;
}

void TCellGraphic::place(TCellType type, TCellHAlign hal, TCellVAlign val)
{
    FCellType = type;
    // A watch set for the earlier payload would otherwise make CellBitmap answer none once that
    // old object expired, hiding the new payload; watchPayload must be called after the setter.
    m_watched = false;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TCellGraphic::SetBitmap(void *bmp, bool transparent, TCellHAlign hal, TCellVAlign val)
{
    place(ctBitmap, hal, val);
    FCellBitmap = bmp;
    FCellTransparent = transparent;
}

void TCellGraphic::SetIcon(void *icon, TCellHAlign hal, TCellVAlign val)
{
    place(ctIcon, hal, val);
    FCellIcon = icon;
}

void TCellGraphic::SetPicture(void *picture, bool transparent, TStretchMode mode, int padding, TCellHAlign hal,
                              TCellVAlign val)
{
    place(ctPicture, hal, val);
    FCellBitmap = picture;
    FCellTransparent = transparent;
    // For pictures FCellAngle carries the stretch mode and FCellIndex the padding, which
    // GetPictureSize reads back.
    FCellAngle = mode;
    FCellIndex = padding;
}

void TCellGraphic::SetFilePicture(void *picture, bool transparent, TStretchMode mode, int padding, TCellHAlign hal,
                                  TCellVAlign val)
{
    SetPicture(picture, transparent, mode, padding, hal, val);
    // The kind is overwritten after SetPicture so both picture kinds share the same fields.
    FCellType = ctFilePicture;
}

void TCellGraphic::SetImageIdx(int idx, TCellHAlign hal, TCellVAlign val)
{
    place(ctImageList, hal, val);
    FCellIndex = idx;
}

void TCellGraphic::SetDataImage(int idx, TCellHAlign hal, TCellVAlign val)
{
    place(ctDataImage, hal, val);
    FCellIndex = idx;
}

TIntList *TCellGraphic::SetMultiImage(int col, int row, int dir, TCellHAlign hal, TCellVAlign val,
                                      TImageChangeEvent notifier)
{
    place(ctImages, hal, val);
    // True only when dir is 0.
    FCellBoolean = dir == 0;
    auto list = std::make_unique<TIntList>(col, row);
    list->OnChange = std::move(notifier);
    // Assigning m_owned releases any payload adopted before.
    FCellBitmap = adopt(std::move(list));
    FCellCreated = true;
    return static_cast<TIntList *>(FCellBitmap);
}

void TCellGraphic::SetCheckBox(bool value, bool data, bool flat, TCellHAlign hal, TCellVAlign val)
{
    place(data ? ctDataCheckBox : ctCheckBox, hal, val);
    FCellAngle = 0;
    FCellBoolean = value;
    FCellTransparent = flat;
}

void TCellGraphic::SetCheckBox(TCheckBoxState value, bool flat, TCellHAlign hal, TCellVAlign val)
{
    place(ctTriStateCheckBox, hal, val);
    FCellCheckBoxState = value;
    FCellBoolean = false;
    FCellTransparent = flat;
}

void TCellGraphic::SetRadioButton(bool value, bool flat, TCellHAlign hal, TCellVAlign val)
{
    place(ctRadioButton, hal, val);
    FCellAngle = 0;
    FCellBoolean = value;
    FCellTransparent = flat;
}

void TCellGraphic::SetButton(int bw, int bh, const QString &caption, TCellHAlign hal, TCellVAlign val)
{
    place(ctButton, hal, val);
    // For example, bw 80 and bh 24 give (24 << 16) | 80 = 1572944; a width above 0xFFFF keeps only
    // its low 16 bits.
    FCellIndex = int((std::uint32_t(bh) << 16) | (std::uint32_t(bw) & 0xFFFF));
    FCellBoolean = false;
    FCellText = caption;
}

void TCellGraphic::SetBitButton(int bw, int bh, const QString &caption, void *glyph, TCellHAlign hal, TCellVAlign val)
{
    SetButton(bw, bh, caption, hal, val);
    FCellType = ctBitButton;
    FCellBitmap = glyph;
}

void TCellGraphic::SetInterfacedCell(void *object)
{
    FCellType = ctInterface;
    FCellBitmap = object;
    m_watched = false;
}

QSize TCellGraphic::GetPictureSize(int cw, int rh, bool hastext) const
{
    int width = 0;
    int height = 0;
    // A picture's payload is read as a QImage, a file picture's as a TFilePicture through
    // CellBitmap; any other kind, or no payload, gives an empty size.
    if (FCellType == ctPicture && FCellBitmap) {
        const auto *picture = static_cast<const QImage *>(FCellBitmap);
        width = picture->width();
        height = picture->height();
    } else if (FCellType == ctFilePicture && CellBitmap()) {
        const auto *picture = static_cast<const TFilePicture *>(CellBitmap());
        width = picture->Width();
        height = picture->Height();
    } else {
        return {};
    }
    // A stored mode outside 0..ShrinkWithAspectRatio is drawn as no stretch.
    const TPictureFit fit = FCellAngle >= 0 && FCellAngle <= ShrinkWithAspectRatio
                                ? static_cast<TPictureFit>(FCellAngle)
                                : TPictureFit::NoStretch;
    const TPictureSize size = pictureDrawSize(width, height, cw, rh, FCellIndex, fit);
    return {size.width, size.height};
}

void TCellGraphic::SetAngle(int angle)
{
    // For example, -30 gives 330, -720 gives 0, 725 gives 5 and 720 gives 360; a negative multiple
    // of 360 ends at 0, a positive one at 360.
    FCellType = ctRotated;
    // One step of the remainder instead of a loop: an angle of a million
    // degrees costs nothing.
    if (angle < 0)
        angle = 360 - (-angle % 360 == 0 ? 360 : -angle % 360);
    else if (angle > 360)
        angle = angle % 360 == 0 ? 360 : angle % 360;
    FCellAngle = angle;
}

} // namespace controls
