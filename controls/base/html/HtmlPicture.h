#pragma once
// A picture of the mini-HTML texts. It keeps the raw bytes of an image file
// and decodes them with Qt's image readers (BMP, JPEG, GIF, ICO, PNG; WMF and
// EMF have no reader here and stay without an image), and it can show any one
// frame of an animated GIF, stepping through them by the GIF's own delays.
#include "platform/draw/Canvas.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

class QIODevice;

namespace controls {

// The outcome of a load or a decode; the message says what went wrong.
struct THTMLPictureResult {
    bool ok = true;
    QString message;
};

// The graphic operations are virtual, so that a descendant's picture is
// drawn, sized, loaded and copied by its own, wherever a container, the
// cache or the renderer holds it.
class THTMLPicture {
public:
    THTMLPicture() = default;
    virtual ~THTMLPicture() = default;
    THTMLPicture(const THTMLPicture &) = delete;
    THTMLPicture &operator=(const THTMLPicture &) = delete;

    // Takes the whole stream as the picture's bytes, decodes them at the
    // frame chosen (the first where a GIF lacks it) and tells OnChange;
    // nothing happens for no stream.
    virtual THTMLPictureResult LoadFromStream(QIODevice *stream);
    // Any failure leaves the picture empty, without a message.
    virtual void LoadFromFile(const QString &fileName);
    // The program's raw-data resources are the Qt resources under
    // ":/rcdata/", named as on Windows without regard to case, and "#n" for
    // the identifier n. A name that is not there loads nothing.
    THTMLPictureResult LoadFromResourceName(const QString &name);
    THTMLPictureResult LoadFromResourceID(int id);
    // "res://name" and "file://path" (either prefix in any case) load what
    // they name and make the whole address the ID; any other address is only
    // recorded, never fetched: without Asynch as URL and ID, with it as URL
    // while the picture is marked Busy.
    THTMLPictureResult LoadFromURL(const QString &address);
    virtual void SaveToStream(QIODevice *stream) const;
    // A stored picture is its file's raw bytes: written as they are, read
    // back and decoded.
    virtual THTMLPictureResult ReadData(QIODevice *stream);
    virtual void WriteData(QIODevice *stream) const;
    // A picture is never exchanged through the clipboard: both do nothing.
    virtual void LoadFromClipboardFormat(const QString &format, const QByteArray &data) {}
    virtual void SaveToClipboardFormat(QString &format, QByteArray &data) const {}
    // Copies the bytes of source and shows its first frame; no source empties
    // the picture.
    virtual void Assign(const THTMLPicture *source);

    // Nothing without a decoded image; stretched over rect with Stretch, otherwise
    // at rect's top left at the size the picture has at the canvas's resolution.
    virtual void Draw(platform::TCanvas &canvas, const platform::TRect &rect) const;

    // True until bytes are loaded, whether they decode or not; a picture
    // whose bytes do not decode has no size and draws nothing.
    virtual bool GetEmpty() const { return m_isEmpty; }
    bool Empty() const { return GetEmpty(); }
    const QByteArray &data() const { return m_data; }
    const QImage &image() const { return gpPicture; }
    // The size of the image shown, in pixels at 96 dpi.
    virtual int GetWidth() const { return gpPicture.width(); }
    virtual int GetHeight() const { return gpPicture.height(); }
    int Width() const { return GetWidth(); }
    int Height() const { return GetHeight(); }
    // The size comes from the image: setting it changes nothing.
    virtual void SetWidth(int width) {}
    virtual void SetHeight(int height) {}
    // The GIF's logical screen, or the image's size.
    int GetMaxWidth() const;
    int GetMaxHeight() const;
    int MaxWidth() const { return GetMaxWidth(); }
    int MaxHeight() const { return GetMaxHeight(); }

    bool GetIsGIF() const;
    bool IsGIF() const { return GetIsGIF(); }
    // -1 for data that is not a GIF, otherwise the number of frames.
    int GetFrameCount() const { return m_frameCount; }
    int FrameCount() const { return GetFrameCount(); }
    // The delay of a frame in hundredths of a second; -1 when there is none.
    int GetFrameTime(int frame) const;
    int Frame() const { return m_frame; }
    // Shows another frame and tells OnFrameChange. A frame past the last
    // leaves only the GIF's header to decode, which fails; a frame below 1
    // decodes the whole GIF.
    THTMLPictureResult SetFrame(int frame);
    // Move to the next or the previous frame, round the ends, without decoding.
    void FrameNext();
    void FramePrev();
    // One tick of the animation, a tenth of a second: true when the frame changed.
    bool Step();
    // Where the frame shown lies in the GIF's logical screen.
    int FrameXPos() const { return m_frameX; }
    int FrameYPos() const { return m_frameY; }

    bool Stretch() const { return m_stretch; }
    void setStretch(bool stretch) { m_stretch = stretch; }
    bool Asynch() const { return m_asynch; }
    void setAsynch(bool asynch) { m_asynch = asynch; }
    bool Busy() const { return m_busy; }
    // An address that was given but not loaded, and the address the picture
    // came from (the key of the picture cache).
    const QString &URL() const { return m_url; }
    const QString &ID() const { return m_id; }

    std::function<void()> OnChange;
    std::function<void()> OnFrameChange;

private:
    THTMLPictureResult loadBytes(QByteArray bytes);
    THTMLPictureResult loadResource(const QString &path);
    THTMLPictureResult decodeCurrentFrame();

    QByteArray m_data;
    QImage gpPicture; // the decoded frame shown
    int m_frameCount = -1;
    int m_frame = 1;
    int m_frameX = 0;
    int m_frameY = 0;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int m_nextChange = -1;
    int m_ticks = -1;
    bool m_isEmpty = true;
    bool m_stretch = false;
    bool m_asynch = true;
    bool m_busy = false;
    QString m_url;
    QString m_id;
};

} // namespace controls
