#pragma once
// A cell's picture read from a JPEG: the image, and beside it the JPEG's
// own bytes. The writers that keep a picture in its own form (the binary
// cell stream, the picture files of the HTML export) write those bytes
// again, unchanged, while the image is as it was read; a picture changed
// since is encoded afresh.
#include <QByteArray>
#include <QImage>

#include <utility>

namespace controls {

class TJpegCellPicture : public QImage {
public:
    TJpegCellPicture(QImage image, QByteArray jpeg)
        : QImage(std::move(image)), m_jpeg(std::move(jpeg)), m_readKey(cacheKey())
    {
    }

    // The JPEG a cell picture was read from while its pixels are unchanged
    // (any writing access to them gives the image another cache key); null
    // for every other picture.
    static const QByteArray *keptJpeg(const QImage &picture)
    {
        const auto *read = dynamic_cast<const TJpegCellPicture *>(&picture);
        return read != nullptr && read->cacheKey() == read->m_readKey ? &read->m_jpeg : nullptr;
    }

private:
    QByteArray m_jpeg;
    qint64 m_readKey;
};

} // namespace controls
