/*
 * Adds three groups to the demo window: a custom key panel whose fourth key switches the third on
 * and off, a page control that takes docked windows and shows tabs with pictures and close
 * buttons, and two buttons around one QAction. It also adds a floating top-level label that can be
 * dragged onto the pages. Every event is written to the status line through say, which checks a
 * QPointer first, since the label may be gone when a callback fires.
 */
#include "dock_and_keys.h"

#include "controls/button/LbButton.h"
#include "controls/dropdown/ButtonPanel.h"
#include "controls/pagecontrol/DockDrag.h"
#include "controls/pagecontrol/PageControl.h"
#include "platform/draw/ImageList.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

QImage swatch(QColor colour)
{
    // A 16 by 16 transparent picture holding a black-edged circle in the given colour, used for
    // the keys, the tab pictures and the action's icon.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setBrush(colour);
    painter.setPen(Qt::black);
    painter.drawEllipse(1, 1, 13, 13);
    return image;
}

} // namespace

void addDockAndKeys(QWidget &window, QLabel &status)
{
    using namespace controls;
    // Grows the window but never shrinks it, so the controls placed out to x 780 and y 540 fit.
    window.resize(std::max(window.width(), 900), std::max(window.height(), 560));
    QPointer<QLabel> line(&status);
    const auto say = [line](const QString &text) {
        if (line)
            line->setText(text);
    };

    auto *keys = new TCustomButtonPanel(&window);
    keys->setObjectName(QStringLiteral("keys"));
    keys->setGeometry(480, 360, 300, 120);
    keys->setButtonPanelType(plCustom);
    keys->setButtonLayout(ilCaptionBottom);
    keys->setCaptionGap(2);
    const struct {
        const char *caption;
        QColor colour;
        bool enabled;
    } table[] = {{"Start", Qt::green, true}, {"Pause", Qt::yellow, true}, {"Stop", Qt::red, false}};
    int x = 10;
    for (const auto &k : table) {
        TButtonItem &key = keys->Buttons().Add();
        key.setCaption(QString::fromLatin1(k.caption));
        key.setImage(swatch(k.colour));
        key.setEnabled(k.enabled);
        key.setTag(x);
        QSize extent;
        keys->GetButtonExtent(extent);
        // Keys are 90 wide at x 10, 105 and 200, the last ending at 290 inside the 300-wide panel;
        // the height is the panel's button extent but no less than 50.
        key.setBounds(x, 10, 90, std::max(extent.height(), 50));
        x += 95;
    }
    TButtonItem &wide = keys->Buttons().Add();
    wide.setCaption(QStringLiteral("Enable or disable Stop"));
    wide.setBounds(10, 68, 280, 40);
    keys->Loaded();
    // Indices follow the order of adding: 0 to 2 are Start, Pause and Stop, and 3 is the wide key,
    // which flips Stop's enabled state before the caption is reported.
    keys->OnButtonClick = [say, keys](QObject *, int index) {
        if (index == 3) {
            TButtonItem &stop = keys->Buttons().Items(2);
            stop.setEnabled(!stop.Enabled());
        }
        say(QStringLiteral("Key %1: %2").arg(index).arg(keys->Buttons().Items(index).Caption()));
    };

    auto *pages = new TExPageControl(&window);
    pages->setObjectName(QStringLiteral("pages"));
    pages->setGeometry(20, 360, 440, 180);
    auto *first = new TExTabSheet(pages);
    first->setCaption(QStringLiteral("Nodes  "));
    new QLabel(QStringLiteral("Drag the floating window here"), first);
    // Tabs with a picture and a close button are long enough for both.
    static platform::TImageList tabPictures(16, 16);
    if (tabPictures.Count() == 0)
        for (const QColor colour : {QColor(Qt::darkCyan), QColor(Qt::darkMagenta)})
            tabPictures.Add(QPixmap::fromImage(swatch(colour)));
    pages->setImages(&tabPictures);
    pages->TabMargin().setLeftMargin(2);
    pages->TabMargin().setRightMargin(2);
    const QString closable[] = {QStringLiteral("Variables  "), QStringLiteral("Readings  ")};
    for (int i = 0; i < 2; ++i) {
        auto *sheet = new TExTabSheet(pages);
        sheet->setCaption(closable[i]);
        sheet->setShowClose(true);
        sheet->setImageIndex(i);
        new QLabel(QStringLiteral("A page with a picture and a close button"), sheet);
    }
    pages->setActivePage(first);

    // A button linked to an action: its caption, state and picture are the
    // action's, and a click triggers it; the second button switches it.
    auto *scan = new QAction(QIcon(QPixmap::fromImage(swatch(Qt::green))), QStringLiteral("&Scan"), &window);
    scan->setToolTip(QStringLiteral("Scans the network"));
    QObject::connect(scan, &QAction::triggered, &window, [say] { say(QStringLiteral("Action: Scan")); });
    auto *linked = new TLbButton(&window);
    linked->setObjectName(QStringLiteral("linked"));
    linked->setGeometry(480, 500, 140, 28);
    linked->setShowHint(true);
    linked->setAction(scan);
    auto *toggle = new TLbButton(&window);
    toggle->setObjectName(QStringLiteral("toggle"));
    toggle->setGeometry(630, 500, 150, 28);
    toggle->setCaption(QStringLiteral("Disable Scan"));
    // Enabled state and text change together, and the toggle's own caption names what its next
    // click will do.
    toggle->OnClick = [scan, toggle](QObject *) {
        scan->setEnabled(!scan->isEnabled());
        scan->setText(scan->isEnabled() ? QStringLiteral("&Scan") : QStringLiteral("Scan (off)"));
        toggle->setCaption(scan->isEnabled() ? QStringLiteral("Disable Scan") : QStringLiteral("Enable Scan"));
    };
    pages->setDockSite(true);
    pages->OnDockDrop = [say](TExPageControl *, QWidget *client, QPoint) {
        say(QStringLiteral("Docked: %1").arg(client->windowTitle()));
    };

    auto *floating = new QLabel(QStringLiteral("A list of meters\n(drag me by my face)"));
    floating->setObjectName(QStringLiteral("floating"));
    floating->setWindowTitle(QStringLiteral("Meters"));
    floating->setAlignment(Qt::AlignCenter);
    floating->setAutoFillBackground(true);
    floating->setPalette(QPalette(QColor(255, 255, 220)));
    floating->setGeometry(950, 420, 220, 90);
    // Dock drag kind in automatic mode lets a drag of the label's face land on the page control,
    // whose OnDockDrop reports the label's window title, Meters.
    setDragKind(*floating, TDragKind::dkDock);
    setDragMode(*floating, TDragMode::dmAutomatic);
    // The label has no parent, so it is a top-level window placed in screen coordinates; it is
    // deleted when the demo window is destroyed, with the label itself as the connection's
    // context.
    QObject::connect(&window, &QObject::destroyed, floating, [floating] { delete floating; });
    floating->show();
}
