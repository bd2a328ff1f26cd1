/*
 * Adds a page control with pictured tabs on the window's left side, holding three sheets that each
 * carry a hint label. The tab pictures are horizontal gradients with the lower-left pixel marked
 * magenta. Ordinary tabs use a pale pair of colours and the active tab a stronger blue pair.
 */
#include "pictured_tabs.h"

#include "controls/pagecontrol/PageControl.h"

#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

// A tab picture: a band fading across the tab, its lower-left pixel (the
// clear colour) magenta.
QImage tabPicture(QColor from, QColor to)
{
    QImage image(24, 40, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient band(0, 0, 24, 0);
    band.setColorAt(0, from);
    band.setColorAt(1, to);
    painter.fillRect(image.rect(), band);
    painter.end();
    // This pixel is set after the fill and after painter.end(), so the gradient does not cover it.
    image.setPixelColor(0, image.height() - 1, Qt::magenta);
    return image;
}

} // namespace

void addPicturedTabs(QWidget &window)
{
    using namespace controls;
    // A width of at least 1220 fits the control at x 900, 300 wide, with 20 to spare.
    window.resize(std::max(window.width(), 1220), window.height());
    auto *pages = new TExPageControl(&window);
    pages->setObjectName(QStringLiteral("pictured"));
    pages->setGeometry(900, 20, 300, 300);
    pages->setTabPosition(TTabPosition::tpLeft);
    pages->setMultiLine(true);
    pages->setTabOverlap(8);
    pages->setLowerActive(2);
    pages->setShowFocus(true);
    pages->TabMargin().setTopMargin(10);
    pages->setTabBackGround(tabPicture(QColor(200, 210, 230), QColor(235, 240, 250)));
    pages->setTabBackGroundActive(tabPicture(QColor(120, 170, 230), QColor(200, 225, 250)));
    for (const char *caption : {"Nodes     ", "Variables     ", "Readings     "}) {
        auto *sheet = new TExTabSheet(pages);
        sheet->setCaption(QString::fromLatin1(caption));
        new QLabel(QStringLiteral("Ctrl+Tab walks the pictured tabs"), sheet);
    }
    // Page 0 exists only after the loop has created the sheets.
    pages->setActivePageIndex(0);
}
