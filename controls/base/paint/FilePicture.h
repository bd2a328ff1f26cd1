#pragma once
// A cell picture that lives in a file and is loaded only while it is
// measured or drawn, so that a grid of many pictures keeps none of them in
// memory.
#include "controls/base/Lifetime.h"
#include "platform/draw/Canvas.h"

#include <QString>

namespace controls {

class TFilePicture {
public:
    const QString &Filename() const { return m_fileName; }
    // Stores the name and reads the file once for its size; a file that is
    // no picture keeps the size the picture had and raises platform::Error
    // with the loader's reason.
    void setFilename(const QString &fileName);
    // Stores the name only: a name from outside (a stream, a drop) opens
    // no file while it is read in; the size is read when first asked for,
    // which placing the picture in its cell does before drawing it.
    void setFilenameUnread(const QString &fileName)
    {
        m_fileName = fileName;
        m_width = m_height = 0;
        m_sizeKnown = false;
        m_failureLogged = false;
    }
    int Width() const
    {
        readSize();
        return m_width;
    }
    int Height() const
    {
        readSize();
        return m_height;
    }

    // Reads the file and draws it stretched into the rectangle; nothing
    // without a file name, and nothing for a file that does not read as a
    // picture, which the failure log is told once, not at every paint,
    // until the file reads again or the picture names another.
    void DrawPicture(platform::TCanvas &canvas, const platform::TRect &rect) const;

    // The name and size of another picture, without reading the file.
    void Assign(const TFilePicture &source);
    // Expires when the picture goes: a cell that shows it then shows none.
    std::weak_ptr<void> Lifetime() const { return m_lifetime.watch(); }

private:
    // Reads the size from the file once; a file that is no picture leaves
    // it 0 x 0 and is not read again for it.
    void readSize() const;

    QString m_fileName;
    // The size is a cache of the file's, filled by the first question.
    mutable int m_width = 0;
    mutable int m_height = 0;
    mutable bool m_sizeKnown = true;
    mutable bool m_failureLogged = false;
    TLifetime m_lifetime;
};

} // namespace controls
