/*
 * Asks for the first Modbus register of appended scan results. OK parses the edit and rejects
 * anything outside 1 to 65535, then asks the clash check that propose gave. Only when both checks
 * pass does it store the value in StartModAdd and close with mrOk; a refusal shows its message and
 * keeps the dialog open.
 */
#include "scan/dialogs/ScanModbusStartDialog.h"

#include "app/Language.h"
#include "app/windows/FormLook.h"
#include "controls/button/LbButton.h"
#include "platform/HandlerGuard.h"
#include "platform/IntText.h"
#include "platform/ModalResult.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace scan {
namespace {

constexpr QSize ClientSize{331, 162};

} // namespace

TFScanModbusStart::TFScanModbusStart(QWidget *parent) : DialogBase(parent)
{
    createTitlePanel();
    L_StartModAdd = new platform::TLabel(this);
    L_StartModAdd->setObjectName(QStringLiteral("L_StartModAdd"));
    L_StartModAdd->move(16, app::TitlePanelHeight + 12);
    // The edit starts at 1 until propose puts a proposed register in it.
    E_StartModAdd = new QLineEdit(QStringLiteral("1"), this);
    E_StartModAdd->setObjectName(QStringLiteral("E_StartModAdd"));
    E_StartModAdd->setGeometry(16, app::TitlePanelHeight + 32, 120, 21);
    createOkCancelPanel(ClientSize, [this](QObject *sender) { Btn_OKClick(sender); });
    platform::guarded([this] { FormCreate(); });
}

TFScanModbusStart::~TFScanModbusStart() = default;

void TFScanModbusStart::FormCreate()
{
    setClientSize(ClientSize);
    Set_Lang();
}

void TFScanModbusStart::Set_Lang()
{
    setWindowTitle(app::startupText(app::TextId::ScanModbusStartCaption));
    L_SW_Code->setCaption(app::startupText(app::TextId::ScanModbusStartCode));
    L_SW_Desc->setCaption(app::startupText(app::TextId::ScanModbusStartDescription));
    L_StartModAdd->setCaption(app::startupText(app::TextId::ScanModbusStartLabel));
    Btn_OK->setCaption(app::startupText(app::TextId::ScanModbusStartOk));
    Btn_Cancel->setCaption(app::startupText(app::TextId::ScanModbusStartCancel));
}

void TFScanModbusStart::Btn_OKClick(QObject *)
{
    // Text that does not parse becomes -1, so it fails the range check just as 0 or 70000 would.
    const qint32 value = platform::parseInt32Or(E_StartModAdd->text(), -1);
    if (value < 1 || value > 65535) {
        platform::showError(app::text(app::TextId::ScanModbusStartErrorRange));
        return;
    }
    // Without a check from propose, any register in range passes.
    if (m_clashOf) {
        if (const auto clash = m_clashOf(value)) {
            platform::showError(*clash);
            return;
        }
    }
    // Written only on acceptance, so a refused or cancelled entry leaves the earlier value in
    // place.
    StartModAdd = value;
    done(platform::mrOk);
}

void TFScanModbusStart::propose(qint32 start, ClashCheck clashOf)
{
    E_StartModAdd->setText(QString::number(start));
    m_clashOf = std::move(clashOf);
}

} // namespace scan
