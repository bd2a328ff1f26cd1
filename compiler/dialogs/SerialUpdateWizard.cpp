/*
 * Runs the serial update wizard. Its port page lists COM ports in a combo box with a refresh
 * button, and it is followed by the shared options page. FormShow refills the port list and shows
 * the port page, and Next requires a selected port before switching to the options. Update builds
 * the tool's command from the converter type, the selected port's number, the ticked options and
 * the application, master and project directories, then runs it. The port list comes from
 * Services.listPorts, which falls back to the platform's enumeration when no lister is given.
 */
#include "compiler/dialogs/SerialUpdateWizard.h"

#include "app/AppState.h"
#include "app/Language.h"
#include "app/windows/FormLook.h"
#include "app/windows/NamedWidgets.h"
#include "compiler/dialogs/UpdateToolRun.h"
#include "compiler/update/SerialUpdateCommand.h"
#include "controls/button/LbButton.h"
#include "platform/ComPorts.h"
#include "platform/HandlerGuard.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/QtColor.h"

#include <QComboBox>
#include <QPainter>
#include <QPainterPath>

namespace compiler {
namespace {

// Two arrows chasing each other round a circle: "look again", in a blue
// that reads on the button's face of the scheme in force.
QPixmap refreshGlyph()
{
    // Draws on a 16x16 transparent pixmap. Qt arc angles are in sixteenths of a degree, so the two
    // 150-degree arcs start at 30 and 210 degrees and leave two 30-degree gaps facing each other.
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue = platform::toQColor(app::glyphInk(platform::RGB(0, 70, 160)));
    p.setPen(QPen(blue, 2));
    p.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 150 * 16);
    p.drawArc(QRectF(3, 3, 10, 10), 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    QPainterPath head;
    // Two filled triangles, one at the top right and one at the bottom left, form the arrow heads.
    head.addPolygon(QPolygonF({QPointF(9.5, 1), QPointF(14.5, 4.5), QPointF(9.5, 7)}));
    head.addPolygon(QPolygonF({QPointF(6.5, 9), QPointF(1.5, 11.5), QPointF(6.5, 15)}));
    p.drawPath(head);
    return glyph;
}

} // namespace

TFBootSer::TFBootSer(int converterType, Services services, QWidget *parent)
    : UpdateWizardDialog(TitleBar::WithSystemMenu, parent), m_converterType(converterType),
      m_services(std::move(services))
{
    // An empty listPorts means no lister was supplied, so the system's ports are listed.
    if (!m_services.listPorts)
        m_services.listPorts = platform::listComPorts;
    Btn_Next->OnClick = [this](QObject *sender) { Btn_NextClick(sender); };
    Btn_Update->OnClick = [this](QObject *sender) { Btn_UpdateClick(sender); };

    L_Steps1 = app::namedLabel(this, "L_Steps1", {16, 75});
    L_Steps2 = app::namedLabel(this, "L_Steps2", {36, 93});
    L_Steps3 = app::namedLabel(this, "L_Steps3", {36, 112});
    L_Steps4 = app::namedLabel(this, "L_Steps4", {36, 131});
    L_Steps5 = app::namedLabel(this, "L_Steps5", {36, 176});
    CB_Com = new QComboBox(this);
    CB_Com->setObjectName(QStringLiteral("CB_Com"));
    CB_Com->setEditable(false);
    CB_Com->setGeometry(54, 151, 145, 21);
    Btn_COM_List = app::namedButton(this, "Btn_COM_List", {209, 148, 26, 26});
    // The glyph comes from the callback given to followPalette, because refreshGlyph's ink depends
    // on the colour scheme in force.
    app::followPalette(*Btn_COM_List, [this] { Btn_COM_List->setGlyph(refreshGlyph()); });
    Btn_COM_List->setShowHint(true);
    Btn_COM_List->OnClick = [this](QObject *sender) { Btn_COM_ListClick(sender); };

    createOptionsPage();

    completeCreation(app::LangOrder::SerialUpdate);
}

TFBootSer::~TFBootSer() = default;

void TFBootSer::Set_Lang()
{
    setWindowTitle(app::text(app::TextId::SerialUpdateCaption));
    L_SW_Desc->setCaption(app::text(app::TextId::SerialUpdateDescription));
    L_Steps1->setCaption(app::text(app::TextId::SerialUpdateSteps));
    L_Steps2->setCaption(app::text(app::TextId::SerialUpdateStep1));
    L_Steps3->setCaption(app::text(app::TextId::SerialUpdateStep2));
    L_Steps4->setCaption(app::text(app::TextId::SerialUpdateStep3));
    L_Steps5->setCaption(app::text(app::TextId::SerialUpdateStep4));
    Btn_COM_List->setHint(app::text(app::TextId::SerialUpdateRefreshPortsHint));
    UpdateOptionsPage::setTexts({app::TextId::SerialUpdateOptions, app::TextId::SerialUpdateFirmware,
                                 app::TextId::SerialUpdateReadFirmware, app::TextId::SerialUpdateConfiguration,
                                 app::TextId::SerialUpdateReadConfiguration});
    Btn_Cancel->setCaption(app::text(app::TextId::SerialUpdateCancel));
    Btn_Next->setCaption(app::text(app::TextId::SerialUpdateNext));
    Btn_Update->setCaption(app::text(app::TextId::SerialUpdateExecute));
}

QStringList TFBootSer::EnumPorts() { return m_services.listPorts(); }

void TFBootSer::update_ComPort()
{
    CB_Com->clear();
    // Each entry is "COM" followed by the lister's number, so "3" becomes "COM3". Btn_UpdateClick
    // turns the entry back into a number with comPortNumber.
    for (const QString &number : EnumPorts())
        CB_Com->addItem(QStringLiteral("COM") + number);
    // The first port is selected. With no ports the index is -1 and the text is empty, so Next
    // refuses.
    CB_Com->setCurrentIndex(CB_Com->count() > 0 ? 0 : -1);
}

void TFBootSer::Btn_COM_ListClick(QObject *)
{
    platform::guarded([this] { update_ComPort(); });
}

void TFBootSer::setPortPageVisible(bool visible)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{L_Steps1, L_Steps2, L_Steps3, L_Steps4, L_Steps5, CB_Com, Btn_COM_List})
        w->setVisible(visible);
}

void TFBootSer::FormShow()
{
    // The list is read afresh each time the wizard is shown, so ports plugged in meanwhile appear.
    update_ComPort();
    setPortPageVisible(true);
    showFirstPage();
}

void TFBootSer::Btn_NextClick(QObject *)
{
    platform::guarded([this] {
        // Only emptiness is checked here; a port the command cannot use is caught when Update
        // builds it.
        if (CB_Com->currentText().isEmpty()) {
            platform::showError(app::text(app::TextId::SerialUpdateErrorNoPort));
            return;
        }
        setPortPageVisible(false);
        showOptionsPage();
    });
}

void TFBootSer::Btn_UpdateClick(QObject *)
{
    platform::guarded([this] {
        // Models without a serial board have no tool to run.
        if (serialUpdateToolName(m_converterType).isEmpty())
            return;
        const app::AppState &s = app::state();
        const auto command = serialUpdateCommand(m_converterType, platform::comPortNumber(CB_Com->currentText()),
                                                 options(), s.App_Dir, s.Master_Dir, s.Project_Dir);
        // A command that cannot be built is reported with the same no-port message Next gives.
        if (!command) {
            platform::showError(app::text(app::TextId::SerialUpdateErrorNoPort));
            return;
        }
        runUpdateTool(m_services.launch, command->program, command->arguments);
    });
}

} // namespace compiler
