/*
 * Runs the Ethernet update wizard. Its address page has four octet edits and a ping button, and it
 * is followed by the shared options page. A Found ping stores the pinged address in m_foundAddress
 * and sets Esegui_Ping, and octetEdited clears both as soon as the edits stop spelling that
 * address. Next requires a found address and no running ping; it saves the address as
 * Last_IP_Address and switches pages. Update writes the job file for the found address and the
 * current options, then starts the tool from the application directory. The pinger, clock and
 * launcher all come from the Services passed in.
 */
#include "compiler/dialogs/EthernetUpdateWizard.h"

#include "app/AppState.h"
#include "app/Language.h"
#include "app/windows/AddressEdits.h"
#include "app/windows/FormLook.h"
#include "app/windows/NamedWidgets.h"
#include "compiler/dialogs/UpdateToolRun.h"
#include "compiler/update/EthernetUpdateJob.h"
#include "compiler/update/UpdateRoute.h"
#include "controls/button/LbButton.h"
#include "platform/HandlerGuard.h"
#include "platform/Paths.h"
#include "platform/draw/ColorMath.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace compiler {
namespace {

// Positions are in dialog pixels. The four octet edits share one row, and each of the three gaps
// holds a "." label. For example, DotLefts 83 lies between the first edit's right edge (35 + 45 =
// 80) and the second edit at 91.
constexpr int OctetTop = 97;
constexpr std::array<int, 4> OctetLefts = {35, 91, 147, 203};
constexpr QSize OctetSize{45, 21};
constexpr int DotTop = 105;
constexpr std::array<int, 3> DotLefts = {83, 139, 195};

// This is the colour shown for a found device; showPingResult may lighten it against the form's
// colour.
constexpr platform::TColor FoundColor = platform::RGB(0, 128, 0);

} // namespace

TFBootTCP::TFBootTCP(int converterType, Services services, QWidget *parent)
    : UpdateWizardDialog(TitleBar::CloseOnly, parent), m_converterType(converterType), m_services(std::move(services))
{
    // Btn_Next and Btn_Update are already created by the UpdateWizardDialog constructor, so only
    // their handlers are attached here.
    Btn_Next->OnClick = [this](QObject *sender) { LbButton2Click(sender); };
    Btn_Update->OnClick = [this](QObject *sender) { LbButton4Click(sender); };

    L_IP_Address = app::namedLabel(this, "L_IP_Address", {16, 75});
    const char *const octetNames[] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    for (int i = 0; i < 4; ++i) {
        // Each edit starts at "0" and reports every text change to octetEdited, so any change
        // after a successful ping can drop the found device.
        auto *edit = new QLineEdit(QStringLiteral("0"), this);
        edit->setObjectName(QString::fromLatin1(octetNames[i]));
        edit->setGeometry(QRect(QPoint(OctetLefts[i], OctetTop), OctetSize));
        connect(edit, &QLineEdit::textChanged, this, [this] { octetEdited(); });
        m_octets[i] = edit;
    }
    E_IP1 = m_octets[0];
    E_IP2 = m_octets[1];
    E_IP3 = m_octets[2];
    E_IP4 = m_octets[3];
    // Only the first three octets have a key handler: a "." in the last one
    // is typed like any other character.
    new app::AddressDotKeys(
        {E_IP1, E_IP2, E_IP3},
        [this](QObject *Sender, QChar &Key) {
            // The final branch covers E_IP3, the only other edit registered with the key handler.
            if (Sender == E_IP1)
                E_IP1KeyPress(Sender, Key);
            else if (Sender == E_IP2)
                E_IP2KeyPress(Sender, Key);
            else
                E_IP3KeyPress(Sender, Key);
        },
        this);
    Label2 = app::namedLabel(this, "Label2", {DotLefts[0], DotTop});
    Label3 = app::namedLabel(this, "Label3", {DotLefts[1], DotTop});
    Label4 = app::namedLabel(this, "Label4", {DotLefts[2], DotTop});
    for (platform::TLabel *dot : {Label2, Label3, Label4})
        dot->setCaption(QStringLiteral("."));
    L_Ping = app::namedLabel(this, "L_Ping", {16, 136});
    Btn_Ping = app::namedButton(this, "Btn_Ping", {35, 155, 100, 26});
    Btn_Ping->OnClick = [this](QObject *sender) { LbButton1Click(sender); };
    LPing = app::namedLabel(this, "LPing", {151, 163});

    // The options page is created after the address page. completeCreation then runs FormCreate,
    // which sets every text through Set_Lang.
    createOptionsPage();

    completeCreation(app::LangOrder::EthernetUpdate);
}

TFBootTCP::~TFBootTCP() = default;

void TFBootTCP::Set_Lang()
{
    setWindowTitle(app::text(app::TextId::EthernetUpdateCaption));
    L_SW_Desc->setCaption(app::text(app::TextId::EthernetUpdateCaption));
    // The label's text is followed by the hardware code of this converter type; FormShow sets it
    // again each time the wizard opens.
    L_IP_Address->setCaption(app::text(app::TextId::EthernetUpdateIpAddressLabel)
                             + ethernetHardwareCode(m_converterType));
    L_Ping->setCaption(app::text(app::TextId::EthernetUpdatePingLabel));
    Btn_Ping->setCaption(app::text(app::TextId::EthernetUpdatePing));
    Btn_Cancel->setCaption(app::text(app::TextId::EthernetUpdateCancel));
    Btn_Next->setCaption(app::text(app::TextId::EthernetUpdateNext));
    UpdateOptionsPage::setTexts({app::TextId::EthernetUpdateOptions, app::TextId::EthernetUpdateFirmware,
                                 app::TextId::EthernetUpdateReadFirmware, app::TextId::EthernetUpdateConfiguration,
                                 app::TextId::EthernetUpdateReadConfiguration});
    Btn_Update->setCaption(app::text(app::TextId::EthernetUpdateExecute));
}

void TFBootTCP::FormShow()
{
    showFirstPage();
    setAddressPageVisible(true);
    // Prefills the octets from the last address that passed Next. If the stored text does not
    // parse, the edits keep what they hold.
    if (const auto stored = parseDottedIpv4(app::state().Last_IP_Address))
        for (int i = 0; i < 4; ++i)
            m_octets[i]->setText(QString::number((*stored)[i]));
    L_IP_Address->setCaption(app::text(app::TextId::EthernetUpdateIpAddressLabel)
                             + ethernetHardwareCode(m_converterType));
    LPing->setCaption(QString());
    // Each showing starts with no found device, so Next refuses until a new ping succeeds.
    Esegui_Ping = false;
    m_foundAddress.reset();
}

void TFBootTCP::setAddressPageVisible(bool visible)
{
    for (QWidget *w : std::initializer_list<QWidget *>{L_IP_Address, E_IP1, E_IP2, E_IP3, E_IP4, Label2, Label3, Label4,
                                                       L_Ping, Btn_Ping, LPing})
        w->setVisible(visible);
}

OctetTexts TFBootTCP::octetTexts() const { return {E_IP1->text(), E_IP2->text(), E_IP3->text(), E_IP4->text()}; }

void TFBootTCP::E_IP1KeyPress(QObject *Sender, QChar &Key) { octetKeyPress(Sender, Key); }
void TFBootTCP::E_IP2KeyPress(QObject *Sender, QChar &Key) { octetKeyPress(Sender, Key); }
void TFBootTCP::E_IP3KeyPress(QObject *Sender, QChar &Key) { octetKeyPress(Sender, Key); }

void TFBootTCP::octetKeyPress(QObject *Sender, QChar &Key)
{
    // The shared handler receives all four edits along with the sender, so a "." typed in one can
    // move on to the next.
    app::addressEditKeyPress({m_octets.begin(), m_octets.end()}, Sender, Key);
}

// A found device counts only for the address it was found at.
void TFBootTCP::octetEdited()
{
    // Nothing is cleared while a ping runs, and there is nothing to clear when no device was
    // found.
    if (m_pingRunning || !m_foundAddress)
        return;
    // Edits that still parse to the found octets keep the device.
    if (parseOctetTexts(octetTexts()) == m_foundAddress)
        return;
    Esegui_Ping = false;
    m_foundAddress.reset();
    LPing->setCaption(QString());
}

void TFBootTCP::showPingResult(app::TextId result, platform::TColor color)
{
    // The form's face is the palette's on a dark desktop: the red and green
    // are lightened there until they read.
    LPing->setFontColor(platform::legibleOn(app::formColor(app::TFormPart::Form), color));
    LPing->setCaption(app::text(result));
}

void TFBootTCP::setPingRunning(bool running)
{
    m_pingRunning = running;
    Btn_Ping->setEnabled(!running);
    // Next is disabled as well, so the address page cannot be left in the middle of a ping.
    Btn_Next->setEnabled(!running);
    // The address must stay the one being pinged.
    for (QLineEdit *edit : m_octets)
        edit->setReadOnly(running);
}

void TFBootTCP::LbButton1Click(QObject *)
{
    // Blocks a second click while processEvents in the wait hook below keeps the event loop
    // running.
    if (m_pingRunning)
        return;
    platform::guarded([this] {
        // The previous result is dropped first, so an invalid address or a failed ping leaves Next
        // refusing.
        Esegui_Ping = false;
        m_foundAddress.reset();
        const auto address = parseOctetTexts(octetTexts());
        if (!address) {
            showPingResult(app::TextId::EthernetUpdateErrorIpAddress, platform::clRed);
            return;
        }
        LPing->setCaption(QString());
        setPingRunning(true);
        // Restore's destructor re-enables the controls on every way out of the lambda, including
        // an exception thrown by pingDevice.
        struct Restore {
            TFBootTCP *wizard;
            ~Restore() { wizard->setPingRunning(false); }
        } restore{this};
        // The window stays responsive; closing it ends the ping.
        const platform::WaitHook keepResponsive = [this] {
            QCoreApplication::processEvents();
            // The hook returns false once the window is hidden, which tells the ping to stop
            // waiting.
            return isVisible();
        };
        const DevicePingOutcome outcome =
            pingDevice(*m_services.pinger, hostAddress(*address), {}, keepResponsive, *m_services.clock);
        // The outcome's error text replaces the tooltip for every result, including an empty one.
        LPing->setToolTip(outcome.error);
        switch (outcome.result) {
        case DevicePingResult::Found:
            Esegui_Ping = true;
            m_foundAddress = address;
            showPingResult(app::TextId::EthernetUpdateDeviceFound, FoundColor);
            break;
        case DevicePingResult::NotFound:
            showPingResult(app::TextId::EthernetUpdateDeviceNotFound, platform::clRed);
            break;
        case DevicePingResult::Failed:
            showPingResult(app::TextId::EthernetUpdateErrorIpAddress, platform::clRed);
            break;
        // A cancelled ping shows nothing; the caption was cleared before the ping started.
        case DevicePingResult::Cancelled:
            break;
        }
    });
}

void TFBootTCP::LbButton2Click(QObject *)
{
    platform::guarded([this] {
        // Esegui_Ping and m_foundAddress are set and cleared together, and m_pingRunning is
        // checked too, though Next is disabled during a ping.
        if (!Esegui_Ping || !m_foundAddress || m_pingRunning) {
            platform::showError(app::text(app::TextId::EthernetUpdateErrorDeviceNotFound));
            return;
        }
        setAddressPageVisible(false);
        showOptionsPage();
        // The address is remembered only after the check above has passed.
        app::state().Last_IP_Address = dottedIpv4(*m_foundAddress);
    });
}

void TFBootTCP::LbButton4Click(QObject *)
{
    platform::guarded([this] {
        // Returns silently unless this converter type with board variant 1 routes to the Ethernet
        // wizard and a device has been found.
        if (updateWizardFor(m_converterType, 1) != UpdateWizard::Ethernet || !m_foundAddress)
            return;
        // The tool must not run on a stale job.
        Compile_XML_Parameter();
        runUpdateTool(m_services.launch,
                      platform::joinPath(app::state().App_Dir, QString::fromLatin1(EthernetUpdateToolFileName)), {});
    });
}

void TFBootTCP::Compile_XML_Parameter()
{
    const app::AppState &s = app::state();
    EthernetUpdateJob job;
    job.converterType = m_converterType;
    // value() throws when no address is held; LbButton4Click checks m_foundAddress before calling
    // here.
    job.deviceAddress = dottedIpv4(m_foundAddress.value());
    job.masterDir = s.Master_Dir;
    job.projectDir = s.Project_Dir;
    job.options = options();
    saveEthernetUpdateJob(job, s.App_Dir);
}

} // namespace compiler
