#include "controls/base/html/HtmlPicture.h"

#include "controls/base/html/CanvasResolution.h"
#include "controls/base/html/GifFrames.h"
#include "platform/PathCase.h"
#include "platform/StreamWrite.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace controls {

using namespace platform;

namespace {

const QString kRawDataResources = QStringLiteral(":/rcdata/");

// Resource names match without regard to case, as on Windows: the name as
// given, else in upper case, the way resource compilers store them.
QString resourcePath(const QString &name)
{
    const QString exact = kRawDataResources + name;
    if (QFile::exists(exact))
        return exact;
    const QString upper = kRawDataResources + name.toUpper();
    return QFile::exists(upper) ? upper : QString();
}

// A picture named in a cell text is read while the cell paints: only a
// regular file, and only one of a size a picture can have (a device such as
// /dev/zero would never end).
constexpr qint64 kMaxPictureFile = 64 << 20;

QByteArray fileBytes(const QString &path, bool *ok)
{
    QFile file(path);
    const QFileInfo info(path);
    *ok = info.isFile() && info.size() <= kMaxPictureFile && file.open(QIODevice::ReadOnly);
    // Read as many bytes as the file holds: a read of the cap itself would
    // reserve 64 MB for every picture before trimming it.
    return *ok ? file.read(std::min(info.size(), kMaxPictureFile)) : QByteArray();
}

// Bytes bound the pixels a picture can hold: no format read here packs more
// than this into one byte (a one-bit PNG at deflate's best ratio comes to
// about 8,000). A header that declares more describes pixels the file does not
// have, and the readers would spend time on each of them (a 98-byte GIF asking
// for a 1028 x 2048 screen). Small pictures pass whatever their bytes.
constexpr qint64 kMaxPixelsPerByte = 8192;
constexpr qint64 kPixelsAlwaysDecoded = 256 * 256;

qint64 pixelArea(int width, int height) { return width > 0 && height > 0 ? qint64(width) * height : 0; }

// The largest image the reader would build for the frame: the size it
// reports, and for a GIF its logical screen and the frame's own size.
bool sizeFitsBytes(QImageReader &reader, const TGifFrame &frame, qsizetype bytes)
{
    const QSize reported = reader.size();
    const qint64 declared =
        std::max({pixelArea(reported.width(), reported.height()), pixelArea(frame.screenWidth, frame.screenHeight),
                  pixelArea(frame.width, frame.height)});
    return declared <= std::max(kPixelsAlwaysDecoded, qint64(bytes) * kMaxPixelsPerByte);
}

const QString kInvalidFormat = QStringLiteral("Could not load image. Invalid format");

} // namespace

THTMLPictureResult THTMLPicture::loadBytes(QByteArray bytes)
{
    m_data = std::move(bytes);
    m_isEmpty = false;
    m_frameCount = gifFrameCount(m_data);
    // The frame chosen stays chosen; a GIF that lacks it shows its first,
    // where decoding its header alone would refuse a sound file.
    if (m_frameCount >= 1 && m_frame > m_frameCount)
        m_frame = 1;
    const THTMLPictureResult decoded = decodeCurrentFrame();
    if (decoded.ok && OnChange)
        OnChange();
    return decoded;
}

THTMLPictureResult THTMLPicture::decodeCurrentFrame()
{
    m_frameX = m_frameY = m_screenWidth = m_screenHeight = 0;
    gpPicture = QImage();
    const TGifFrame frame = gifFrameBytes(m_data, m_frame);
    m_screenWidth = frame.screenWidth;
    m_screenHeight = frame.screenHeight;
    m_frameX = frame.left;
    m_frameY = frame.top;
    QBuffer buffer;
    buffer.setData(frame.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (!sizeFitsBytes(reader, frame, m_data.size()))
        return {false, kInvalidFormat};
    QImage image = reader.read();
    if (image.isNull())
        return {false, kInvalidFormat};
    // Qt paints a GIF frame onto its whole logical screen; the renderer
    // places the frame itself by its offsets, so only the frame is kept.
    if (frame.frame > 0 && image.size() != QSize(frame.width, frame.height)) {
        const QRect area = QRect(frame.left, frame.top, frame.width, frame.height) & image.rect();
        if (!area.isEmpty())
            image = image.copy(area);
    }
    gpPicture = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return {};
}

THTMLPictureResult THTMLPicture::LoadFromStream(QIODevice *stream)
{
    if (!stream)
        return {};
    // The whole stream, wherever it stands: a stream just written is read
    // from its start. A pipe or socket gives what is left of it.
    if (!stream->isSequential())
        stream->seek(0);
    return loadBytes(stream->readAll());
}

void THTMLPicture::LoadFromFile(const QString &fileName)
{
    bool opened = false;
    QByteArray bytes = fileBytes(fileName, &opened);
    if (!opened || !loadBytes(std::move(bytes)).ok) {
        m_data.clear();
        gpPicture = QImage();
        m_isEmpty = true;
        m_frameCount = -1;
    }
}

THTMLPictureResult THTMLPicture::loadResource(const QString &path)
{
    bool opened = false;
    QBuffer resource;
    resource.setData(fileBytes(path, &opened));
    resource.open(QIODevice::ReadOnly);
    return LoadFromStream(&resource);
}

THTMLPictureResult THTMLPicture::LoadFromResourceName(const QString &name)
{
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    return loadResource(path);
}

THTMLPictureResult THTMLPicture::LoadFromResourceID(int id)
{
    const QString path = resourcePath(QStringLiteral("#%1").arg(id));
    if (path.isEmpty())
        return {false, QStringLiteral("Resource #%1 not found").arg(id)};
    return loadResource(path);
}

THTMLPictureResult THTMLPicture::LoadFromURL(const QString &address)
{
    for (const QString &prefix : {QStringLiteral("RES://"), QStringLiteral("FILE://")}) {
        if (!address.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        m_id = address;
        const QString rest = address.mid(prefix.size());
        if (rest.isEmpty())
            return {};
        if (prefix.startsWith(u'R'))
            return LoadFromResourceName(rest);
        // The address is read upper-cased out of the text that names it.
        LoadFromFile(platform::pathIgnoringCase(rest));
        return {};
    }
    // Pictures are never fetched from the network: the address is kept, so
    // that the cache finds the (empty) picture again instead of asking anew.
    if (!m_asynch) {
        m_url = address;
        m_id = address;
    } else if (!m_busy) {
        m_url = address;
        m_busy = true;
    }
    return {};
}

void THTMLPicture::SaveToStream(QIODevice *stream) const
{
    if (!stream)
        return;
    platform::writeToStream(*stream, m_data);
    platform::finishStreamWrite(*stream);
}

THTMLPictureResult THTMLPicture::ReadData(QIODevice *stream) { return LoadFromStream(stream); }

void THTMLPicture::WriteData(QIODevice *stream) const { SaveToStream(stream); }

void THTMLPicture::Assign(const THTMLPicture *source)
{
    m_frameCount = -1;
    m_frame = 1;
    m_nextChange = -1;
    m_ticks = -1;
    if (!source) {
        m_data.clear();
        gpPicture = QImage();
        m_isEmpty = true;
        return;
    }
    loadBytes(source->m_data);
}

void THTMLPicture::Draw(TCanvas &canvas, const TRect &rect) const
{
    if (GetEmpty() || gpPicture.isNull())
        return;
    if (m_stretch) {
        canvas.StretchImage(rect, gpPicture);
        return;
    }
    const TLogPixels dpi = canvasLogPixels(canvas);
    if (dpi.x == 96 && dpi.y == 96)
        canvas.DrawImage(rect.Left, rect.Top, gpPicture);
    else
        canvas.StretchImage(Bounds(rect.Left, rect.Top, mulDiv(Width(), dpi.x, 96), mulDiv(Height(), dpi.y, 96)),
                            gpPicture);
}

int THTMLPicture::GetMaxWidth() const
{
    if (gpPicture.isNull())
        return 0;
    return m_screenWidth != 0 ? m_screenWidth : Width();
}

int THTMLPicture::GetMaxHeight() const
{
    if (gpPicture.isNull())
        return 0;
    return m_screenHeight != 0 ? m_screenHeight : Height();
}

bool THTMLPicture::GetIsGIF() const { return isGifData(m_data); }

int THTMLPicture::GetFrameTime(int frame) const { return gifFrameDelay(m_data, frame); }

THTMLPictureResult THTMLPicture::SetFrame(int frame)
{
    m_frame = frame;
    if (m_data.isEmpty())
        return {};
    const THTMLPictureResult decoded = decodeCurrentFrame();
    if (decoded.ok && OnFrameChange)
        OnFrameChange();
    return decoded;
}

void THTMLPicture::FrameNext()
{
    if (m_frameCount >= 1)
        m_frame = m_frame >= m_frameCount ? 1 : m_frame + 1;
}

void THTMLPicture::FramePrev()
{
    if (m_frameCount >= 1)
        m_frame = m_frame <= 1 ? m_frameCount : m_frame - 1;
}

bool THTMLPicture::Step()
{
    if (m_frameCount < 2 || Empty())
        return false;
    if (m_ticks < 0) {
        m_nextChange = GetFrameTime(m_frame);
        m_ticks = 0;
    }
    bool changed = false;
    if (m_ticks * 10LL >= m_nextChange) {
        FrameNext();
        decodeCurrentFrame();
        m_nextChange = int(std::min<long long>(INT32_MAX, m_nextChange + std::max(0, GetFrameTime(m_frame))));
        changed = true;
    }
    if (m_ticks < INT32_MAX / 10)
        ++m_ticks;
    return changed;
}

} // namespace controls
