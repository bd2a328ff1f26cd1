/*
 * Builds the About dialog for a converter type and fills it from that type's ConverterInfo. The
 * constructor lays out the fixed captions, the maker-site link and the OK button, then runs
 * FormShow. FormShow picks the maker or partner logo and the link's visibility from aboutContent
 * and sets the four value captions. drawLogos loads only the visible logo when the dialog shows. A
 * click on the link or on the maker logo reaches Label4Click through eventFilter, which opens the
 * type's product page.
 */
#include "app/windows/AboutDialog.h"

#include "app/MakerSite.h"
#include "app/windows/FormLook.h"
#include "app/windows/Glyphs.h"
#include "controls/button/LbButton.h"
#include "platform/HandlerGuard.h"
#include "platform/ModalResult.h"
#include "platform/draw/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShellOpen.h"

#include <QLabel>
#include <QMouseEvent>

namespace app {
namespace {

// The link label and the OK button are placed from the bottom and right edges of this client size.
constexpr QSize ClientSize{406, 148};

platform::TLabel *label(QWidget *parent, const char *name, const QString &caption, QPoint at, bool bold = false)
{
    auto *l = new platform::TLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    if (bold)
        l->setFont(platform::makeFont(QStringLiteral("Verdana"), 8, {.bold = true}));
    l->setCaption(caption);
    l->move(at);
    return l;
}

} // namespace

AboutContent aboutContent(int converterType)
{
    const ConverterInfo &info = converterInfo(converterType);
    AboutContent content;
    // An invalid type is never taken for a partner edition.
    content.partnerEdition = isValidConverterType(converterType) && converterInfo(converterType).partnerEdition();
    content.description = info.swDesc;
    content.softwareCode = info.swCode;
    content.programVersion = info.programVersion;
    content.manualCode = info.manualCode;
    return content;
}

TFAbout::TFAbout(int converterType, QWidget *parent) : DialogBase(parent), m_converterType(converterType)
{
    setWindowTitle(QStringLiteral("About..."));

    // Image2 and I_Vellquist share one rectangle; FormShow shows only one of them.
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(10, 10, 120, 48);
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->installEventFilter(this);
    I_Vellquist = new QLabel(this);
    I_Vellquist->setObjectName(QStringLiteral("I_Vellquist"));
    I_Vellquist->setGeometry(10, 10, 120, 48);

    constexpr int captions = 136;
    constexpr int values = 252;
    Label1 = label(this, "Label1", QStringLiteral("Software Rostavelin "), QPoint(captions, 12), true);
    Label2 = label(this, "Label2", QString(), QPoint(captions, 30));
    Label6 = label(this, "Label6", QStringLiteral("Software Code : "), QPoint(captions, 54));
    Label9 = label(this, "Label9", QString(), QPoint(values, 54), true);
    Label3 = label(this, "Label3", QStringLiteral("Version :"), QPoint(captions, 72));
    Label10 = label(this, "Label10", QString(), QPoint(values, 72), true);
    Label8 = label(this, "Label8", QStringLiteral("Document Code :"), QPoint(captions, 90));
    Label12 = label(this, "Label12", QString(), QPoint(values, 90), true);

    Label4 = label(this, "Label4", makerSiteCaption(), QPoint(0, 0));
    QFont linkFont = Label4->font();
    linkFont.setUnderline(true);
    Label4->setFont(linkFont);
    applyLinkLook(*Label4);
    Label4->adjustSize();
    // adjustSize first sizes the label to its text, so that it sits 12 pixels inside the right and
    // bottom client edges.
    Label4->move(ClientSize.width() - Label4->width() - 12, ClientSize.height() - Label4->height() - 12);
    Label4->setCursor(Qt::PointingHandCursor);
    Label4->installEventFilter(this);

    LbButton1 = new controls::TLbButton(this);
    LbButton1->setObjectName(QStringLiteral("LbButton1"));
    LbButton1->setCaption(QStringLiteral("OK"));
    // The button is 26 pixels high and sits 10 pixels above the bottom edge.
    LbButton1->setGeometry(12, ClientSize.height() - 26 - 10, 80, 26);
    // Clicking OK ends the modal run with mrOk.
    LbButton1->setModalResult(platform::mrOk);
    LbButton1->setDefault(true);
    applyButtonLook(*LbButton1);

    setClientSize(ClientSize);
    // FormShow runs now, under platform::guarded, so the captions are filled before the dialog is
    // first shown.
    platform::guarded([this] { FormShow(); });
}

void TFAbout::FormShow()
{
    const AboutContent content = aboutContent(m_converterType);
    I_Vellquist->setVisible(content.partnerEdition);
    Image2->setVisible(!content.partnerEdition);
    Label4->setVisible(!content.partnerEdition);
    Label2->setCaption(content.description);
    Label9->setCaption(content.softwareCode);
    Label10->setCaption(content.programVersion);
    Label12->setCaption(content.manualCode);
    setClientSize(ClientSize);
}

void TFAbout::drawLogos()
{
    // The isNull test loads each logo at most once, however often the dialog is shown.
    if (!Image2->isHidden() && Image2->pixmap().isNull())
        Image2->setPixmap(glyphs::makerLogo());
    if (!I_Vellquist->isHidden() && I_Vellquist->pixmap().isNull())
        I_Vellquist->setPixmap(glyphs::partnerLogo());
}

void TFAbout::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    drawLogos();
}

void TFAbout::Label4Click(QObject *)
{
    platform::guarded([this] {
        const QString address = productPageAddress(m_converterType);
        // An empty address opens nothing.
        if (!address.isEmpty())
            platform::shellOpen(address);
    });
}

bool TFAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Image2 uses the same handler as Label4, so the maker logo acts as the same link.
    if ((watched == Label4 || watched == Image2) && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *widget = static_cast<QWidget *>(watched);
        // Acts only when the left button is released inside the widget, so a press dragged off it
        // does nothing.
        if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
            Label4Click(watched);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace app
