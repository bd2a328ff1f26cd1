#include "controls/base/paint/FilePicture.h"

#include "platform/Error.h"
#include "platform/FailureLog.h"

#include <QFileInfo>
#include <QImageReader>

#include <utility>

namespace controls {

namespace {

// A picture file is read in the format its name's extension gives, in any
// case ("a.PNG"): a file whose bytes are of another kind, or a name without
// an extension the reader knows, does not read.
void readByExtension(QImageReader &reader, const QString &fileName)
{
    reader.setFormat(QFileInfo(fileName).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
}

} // namespace

void TFilePicture::setFilename(const QString &fileName)
{
    // A file that does not load keeps the size the picture had: the
    // caller is told through the error, and the cell keeps its layout.
    readSize();
    m_fileName = fileName;
    m_failureLogged = false;
    QImageReader reader(fileName);
    readByExtension(reader, fileName);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw platform::Error(reader.errorString());
    m_width = picture.width();
    m_height = picture.height();
}

void TFilePicture::readSize() const
{
    if (m_sizeKnown)
        return;
    m_sizeKnown = true;
    if (m_fileName.isEmpty())
        return;
    QImageReader reader(m_fileName);
    readByExtension(reader, m_fileName);
    QSize size = reader.size(); // from the header where the format tells it
    if (!size.isValid())
        size = reader.read().size();
    if (size.isValid()) {
        m_width = size.width();
        m_height = size.height();
    }
}

void TFilePicture::DrawPicture(platform::TCanvas &canvas, const platform::TRect &rect) const
{
    if (m_fileName.isEmpty())
        return;
    QImageReader reader(m_fileName);
    readByExtension(reader, m_fileName);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        // Drawn in a paint or a print, which goes on without the picture.
        // A grid paints its cells again and again: a line at each paint
        // would push every other failure out of the bounded log.
        if (!std::exchange(m_failureLogged, true))
            platform::logFailure("Cell picture", m_fileName + QStringLiteral(": ") + reader.errorString());
        return;
    }
    m_failureLogged = false;
    canvas.StretchImage(rect, picture);
}

void TFilePicture::Assign(const TFilePicture &source)
{
    m_fileName = source.m_fileName;
    m_width = source.m_width;
    m_height = source.m_height;
    m_sizeKnown = source.m_sizeKnown;
    m_failureLogged = false;
}

} // namespace controls
