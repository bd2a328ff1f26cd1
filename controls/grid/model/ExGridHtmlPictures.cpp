// The pictures of cells in an HTML export, as JPEG files beside the page.
#include "controls/grid/model/CellGraphic.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridCellPainter.h"
#include "controls/grid/model/HtmlPictures.h"
#include "controls/grid/model/JpegCellPicture.h"
#include "controls/grid/model/core/GridError.h"
#include "platform/AtomicFile.h"
#include "platform/draw/Bitmap.h"
#include "platform/draw/ImageList.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace controls {

namespace {

// The grid's image list for this cell, read as the platform's image list. It may be null, which
// listImage and the ctImages case handle.
const platform::TImageList *pictureImages(const TExStringGrid &grid, int ACol, int ARow)
{
    return static_cast<const platform::TImageList *>(grid.GridImageList(ACol, ARow));
}

// A missing list or an index out of range gives a null image, so callers fall back to the text;
// with three images, index 3 gives null.
QImage listImage(const platform::TImageList *images, int index)
{
    if (!images || index < 0 || index >= images->Count())
        return {};
    return images->imageAt(index);
}

// JPEG has no transparency: what is transparent shows white.
QByteArray jpegOf(const QImage &picture)
{
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The painter lives in its own scope so its drawing is finished before the writer reads
        // flat.
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    // A failed encoding returns no bytes, which tagOf reports as a file it cannot create.
    if (!writer.write(flat))
        return {};
    return bytes;
}

// What an application's painter draws in a cell of its own size.
QImage painted(TExStringGrid &grid, const TCellGraphic &graphic, int ACol, int ARow)
{
    // Only a cell bitmap that is a cell painter with a positive width and height is drawn;
    // anything else gives a null image and so no tag.
    auto *painter = dynamic_cast<IGridCellPainter *>(static_cast<TInterfacedPersistent *>(graphic.CellBitmap()));
    if (!painter || painter->GetWidth() <= 0 || painter->GetHeight() <= 0)
        return {};
    platform::TBitmap bitmap(painter->GetWidth(), painter->GetHeight());
    painter->Draw(bitmap.Canvas(), platform::Rect(0, 0, bitmap.Width(), bitmap.Height()), ACol, ARow, false, &grid);
    return bitmap.image();
}

} // namespace

// A null picture writes no file, uses no number and gives an empty tag.
QString THtmlPictures::tagOf(const QImage &picture)
{
    if (picture.isNull())
        return {};
    // m_dir is joined as it stands, so only a trailing separator puts the images folder inside it.
    const QString folder = m_dir + QStringLiteral("images");
    if (!m_folderMade) {
        if (!QDir().mkpath(folder))
            throw platform::Error(QStringLiteral("Cannot create ") + folder);
        m_folderMade = true;
    }
    // Numbers run per object from zero, so the first picture is images/img0.jpg; the number is
    // used up even when the write then throws.
    const QString file = folder + QStringLiteral("/img%1.jpg").arg(m_count++);
    // A picture read from a JPEG is written as it was read.
    const QByteArray *kept = TJpegCellPicture::keptJpeg(picture);
    const QByteArray bytes = kept ? *kept : jpegOf(picture);
    if (bytes.isEmpty() || !platform::writeFileAtomically(file, bytes))
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + file);
    return QStringLiteral("<img src= \"file://") + file + QStringLiteral("\">");
}

// Builds the export text of one cell from its graphic. Bitmaps, pictures and painted interfaces go
// after the text, image-list pictures before it, and a data image replaces the text. Nodes get a
// leading '+', and a cell without a graphic keeps its text.
QString THtmlPictures::cellContent(TExStringGrid &grid, int ACol, int ARow, const QString &text,
                                   const QString &saveText)
{
    const TCellGraphic *graphic = grid.GetCellGraphic(ACol, ARow);
    if (!graphic)
        return text;
    const platform::TImageList *images = pictureImages(grid, ACol, ARow);
    switch (graphic->FCellType) {
    case ctBitmap:
        if (const auto *bitmap = static_cast<const QImage *>(graphic->CellBitmap()))
            return text + tagOf(*bitmap);
        return text;
    case ctImageList: {
        const QImage image = listImage(images, graphic->FCellIndex);
        return image.isNull() ? text : tagOf(image) + text;
    }
    case ctDataImage: {
        bool ok = false;
        // The saved text, trimmed, is the list index: " 2 " shows the third image. Text that is
        // not a number keeps the plain text.
        const int index = saveText.trimmed().toInt(&ok);
        const QImage image = ok ? listImage(images, index) : QImage();
        return image.isNull() ? text : tagOf(image);
    }
    case ctNode:
        return u'+' + text;
    case ctImages: {
        // Each listed index adds one tag, or an empty one when it is out of range.
        if (!images)
            return text;
        QString tags;
        if (const auto *list = static_cast<const TIntList *>(graphic->CellBitmap()))
            for (int i = 0; i < list->Count(); ++i)
                tags += tagOf(listImage(images, list->Items(i)));
        return tags + text;
    }
    case ctPicture:
        if (const auto *picture = static_cast<const QImage *>(graphic->CellBitmap()))
            return text + tagOf(*picture);
        return text;
    case ctInterface:
        return text + tagOf(painted(grid, *graphic, ACol, ARow));
    default:
        return text;
    }
}

} // namespace controls
