#pragma once
// The grid's hint window: a frameless tool-tip window that shows a
// mini-HTML text, or a wide text on one line in the grid font's face,
// kept on the screen it opens on.
#include "platform/Color.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/ImageList.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {
class TCanvas;
} // namespace platform

namespace controls {

class TPictureContainer;
class THTMLPictureCache;
struct THtmlDrawResult;

class THTMLHintWindow : public QWidget {
public:
    explicit THTMLHintWindow(QWidget *owner);

    // The text's size within MaxWidth, at (0, 0); no margins. AData is the
    // hint's data, which a descendant may measure by.
    virtual platform::TRect CalcHintRect(int MaxWidth, const QString &AHint, const QObject *AData);
    platform::TRect CalcHintRect(int MaxWidth, const QString &AHint) { return CalcHintRect(MaxWidth, AHint, nullptr); }
    // Sizes the window to the text plus its margins, moves it inside the
    // screen nearest to the rectangle's top left and shows it.
    virtual void ActivateHint(platform::TRect Rect, const QString &AHint);
    // A string grid as AData lends its image list, named pictures and
    // picture cache to the hint's mini-HTML; then ActivateHint.
    virtual void ActivateHintData(platform::TRect Rect, const QString &AHint, const QObject *AData);
    void ReleaseHandle() { hide(); }

    QString Text() const { return m_text; }
    platform::TColor Color() const { return m_color; }
    void setColor(platform::TColor color) { m_color = color; }
    // The face of wide texts (the grid's font name).
    QString FontName;
    int TextWidth() const { return m_textWidth; }
    int TextHeight() const { return m_textHeight; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool wide() const;
    void takePictures(const QObject *AData);
    platform::TSize measure(const QString &text, int maxWidth);
    THtmlDrawResult drawHtml(platform::TCanvas &canvas, const QString &text, const platform::TRect &r) const;

    // Where its mini-HTML finds pictures: the grid's image list, named
    // pictures and picture cache (ActivateHintData takes them from the grid);
    // none without a grid. The list and the container stay the
    // application's: one deleted while the hint shows is none.
    platform::TChangeLink m_imagesLink;
    const platform::TImageList *m_images = nullptr;
    QPointer<const TPictureContainer> m_pictureContainer;
    THTMLPictureCache *m_pictureCache = nullptr;
    QString m_text;
    QString m_wideCaption;
    platform::TColor m_color = platform::clInfoBk;
    int m_textWidth = 0;
    int m_textHeight = 0;
};

} // namespace controls
