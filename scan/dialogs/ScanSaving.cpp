// Saving the results on screen as the configuration's M-Bus network: append
// or replace, the start registers the device code needs, then the writer of
// the scan that produced the results.
#include "app/Language.h"
#include "platform/IntText.h"
#include "platform/ModalResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "project/NetworkChecks.h"
#include "project/NetworkFile.h"
#include "scan/dialogs/ModbusStartAddDialog.h"
#include "scan/dialogs/ScanDecodeDialog.h"
#include "scan/dialogs/ScanModbusStartDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <algorithm>
#include <limits>
#include <memory>

namespace scan {

bool asksStartRegisters(qint32 xmlCodeDev)
{
    switch (xmlCodeDev) {
    case 0:
    case 1:
    case 9:
    case 13:
    case 14:
        return true;
    default:
        return false;
    }
}

void TFScanDecode::Select_SaveXML(int kind)
{
    if (m_results == Results::None)
        return;
    bool append = false;
    qint32 startRegister = 1;
    const bool asks = asksStartRegisters(XML_Code_Dev);
    // Every save with a start register per node fills the rows anew, so
    // that no node reads a row left from another scan.
    if (kind == 1)
        Carica_Dati_Modbus_Start_Add();
    if (QFile::exists(FileName_MBus)) {
        const platform::MessageAnswer answer = platform::showMessage(
            platform::MessageKind::Confirmation, appendQuestion(), platform::MessageButtons::YesNoCancel, this);
        if (answer != platform::MessageAnswer::Yes && answer != platform::MessageAnswer::No)
            return;
        append = answer == platform::MessageAnswer::Yes;
        // Read once for the address check and the start dialogs; the save
        // itself checks the file as it is when it writes.
        const auto network =
            std::make_shared<const project::TNodoList>(append ? networkOnDisk() : project::TNodoList{});
        if (refusedBeforeWriting(addressRefusal(*network)))
            return;
        prepareStartDialogs(append, network);
        if (kind == 1) {
            if (asks && platform::execModal(*FModbusStartAdd_SD) != platform::mrOk)
                return;
        } else if (append && asks) {
            if (platform::execModal(*FScanModbusStart) != platform::mrOk)
                return;
            startRegister = FScanModbusStart->StartModAdd;
        }
    } else if (refusedBeforeWriting(addressRefusal({}))) {
        return;
    } else if (kind == 1 && asks) {
        prepareStartDialogs(false, std::make_shared<const project::TNodoList>());
        if (platform::execModal(*FModbusStartAdd_SD) != platform::mrOk)
            return;
    }
    // The list saved is the one whose results are on screen.
    if (m_results == Results::Wireless)
        SaveXMLWireless(append, startRegister, kind);
    else
        SaveXML(append, startRegister, kind);
}

QString TFScanDecode::appendQuestion()
{
    // No replaces the whole network: the question says so, as "add to this
    // file?" alone reads as if No saved nothing.
    return app::text(app::TextId::ScanConfirmAppend) + u'\n' + app::text(app::TextId::ScanConfirmAppendAnswers);
}

std::optional<QString> TFScanDecode::addressRefusal(const project::TNodoList &network) const
{
    // The addresses (a wireless meter's: its manufacturer, identification,
    // version and device type) do not depend on the start registers: asked
    // before them. The nodes planned are the same appended or not: only
    // their registers differ.
    return project::Check_Added_Node_IDs(network, plannedNodes(saveRecord(false, 1, 0)).nodes, converterType);
}

bool TFScanDecode::refusedBeforeWriting(const std::optional<QString> &refusal)
{
    if (refusal)
        platform::showError(*refusal);
    return refusal.has_value();
}

bool TFScanDecode::appendRefused(const TSaveConfXML &data) const
{
    // The start dialogs have checked their registers; a save no dialog asked
    // for (the device codes without one) is checked here, before writing.
    return data.Append == 1 && refusedBeforeWriting(saveRefusal(networkOnDisk(), data));
}

void TFScanDecode::Carica_Dati_Modbus_Start_Add()
{
    QStringList identities;
    if (m_results == Results::Wireless) {
        auto meters = m_meters.lock();
        for (const auto &meter : meters)
            identities << QString::number(meter->ALA_Address);
    } else {
        auto slaves = m_slaves.lock();
        for (const auto &slave : slaves)
            identities << QString::number(slave->Primary_Addresss) + QStringLiteral(" - ") + slave->Secondary_Addresss;
    }
    FModbusStartAdd_SD->fillNodes(identities);
}

TSavePlan TFScanDecode::plannedNodes(const TSaveConfXML &data) const
{
    if (m_results == Results::Wireless)
        return plannedWirelessNodes(data, converterType, m_meters);
    return plannedWiredNodes(data, converterType, m_slaves);
}

std::optional<QString> TFScanDecode::saveRefusal(const project::TNodoList &network, const TSaveConfXML &data) const
{
    const TSavePlan plan = plannedNodes(data);
    if (const auto message = refusalMessage(plan.outcome))
        return message;
    // The addresses were checked by addressRefusal before any start dialog:
    // they do not depend on the registers checked here.
    return project::Check_Added_Nodes(network, plan.nodes);
}

std::optional<QString> TFScanDecode::refusalMessage(const TSaveConfResult &result)
{
    switch (result.outcome) {
    case TSaveConfResult::Outcome::StartRegisterMissing:
        return app::text(app::TextId::ScanErrorStartRegisterMissing).arg(result.missingPosition + 1);
    case TSaveConfResult::Outcome::RegisterBeyondLimit:
        return app::text(app::TextId::ScanErrorRegisterBeyondLimit).arg(result.lastRegister);
    case TSaveConfResult::Outcome::FileFailed:
        if (result.error)
            return result.error->message();
        return std::nullopt;
    case TSaveConfResult::Outcome::Written:
    case TSaveConfResult::Outcome::NothingToSave:
        break;
    }
    return std::nullopt;
}

project::TNodoList TFScanDecode::networkOnDisk() const
{
    // A network that does not read is refused by the writer itself.
    project::NetworkReadResult read = project::readNetworkFile(FileName_MBus, converterType);
    return read.ok() ? std::move(read.nodes) : project::TNodoList{};
}

std::vector<qint32> TFScanDecode::consecutiveStarts(qint32 first) const
{
    // Each node planned on its own from register 1, with both node
    // registers: its highest register is the room it needs whatever the
    // switches are set to later.
    TSaveConfXML alone = saveRecord(false, 1, 1);
    alone.En_NodeState = true;
    alone.En_IdeNum = true;
    const project::TNodoList nodes = plannedNodes(alone).nodes;
    std::vector<qint32> starts;
    starts.reserve(nodes.size());
    qint64 next = first;
    for (const project::TNodo &node : nodes) {
        // A start the editor refuses is never proposed.
        starts.push_back(qint32(std::min<qint64>(next, project::MaxModbusRegister)));
        next += project::firstFreeRegister({node}) - 1;
    }
    return starts;
}

void TFScanDecode::prepareStartDialogs(bool append, std::shared_ptr<const project::TNodoList> network)
{
    // Appended results start after the registers already in use and never
    // meet them; results that replace the network start at 1.
    const qint32 first = project::firstFreeRegister(*network);
    FScanModbusStart->propose(
        first, [this, network, append](qint32 start) { return saveRefusal(*network, saveRecord(append, start, 0)); });
    FModbusStartAdd_SD->proposeStarts(consecutiveStarts(first));
    FModbusStartAdd_SD->setClashCheck(
        [this, network, append] { return saveRefusal(*network, saveRecord(append, 1, 1)); });
}

TSaveConfXML TFScanDecode::saveRecord(bool append, qint32 startRegister, int kind) const
{
    TSaveConfXML data;
    data.Append = append ? 1 : 0;
    data.XML_Code_Dev = XML_Code_Dev;
    data.Mod_Start = startRegister;
    data.Index_Baud = CB_MBus_Baud->currentIndex();
    data.Index_Par = CB_MBus_Parity->currentIndex();
    data.Node_ID_Type = CB_ScanBy->currentIndex();
    data.SND_NKE = CB_Opt_SND_NKE->isChecked() ? 1 : 0;
    data.Reset_App = CB_Opt_App_Reset->isChecked() ? 1 : 0;
    data.Cut_After = platform::parseInt32Or(E_Opt_Cut_After->text(), 3);
    data.StartModnode = kind;
    data.SMN_Array = FModbusStartAdd_SD->startRegisters();
    data.En_NodeState = FModbusStartAdd_SD->nodeStateEnabled();
    data.En_IdeNum = FModbusStartAdd_SD->identNumEnabled();
    data.File_Name = FileName_MBus;
    return data;
}

void TFScanDecode::SaveXML(bool append, qint32 startRegister, int kind)
{
    const TSaveConfXML data = saveRecord(append, startRegister, kind);
    if (m_writers.wired && !appendRefused(data))
        reportSaved(m_writers.wired(data, CB_Opt_Check_BCD_to_Int->isChecked()));
}

void TFScanDecode::SaveXMLWireless(bool append, qint32 startRegister, int kind)
{
    TSaveConfXML data = saveRecord(append, startRegister, kind);
    // A wireless network has no bus settings of its own.
    data.Index_Baud = 0;
    data.Index_Par = 0;
    data.SND_NKE = 0;
    data.Reset_App = 0;
    data.Cut_After = 3;
    if (m_writers.wireless && !appendRefused(data))
        reportSaved(m_writers.wireless(data, CB_Opt_Check_BCD_to_Int->isChecked()));
}

void TFScanDecode::reportSaved(const TSaveConfResult &result)
{
    if (result.written())
        platform::showInformation(app::text(app::TextId::ScanSaved));
    else if (const auto message = refusalMessage(result))
        platform::showError(*message);
}

} // namespace scan
