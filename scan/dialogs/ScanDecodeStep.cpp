/*
 * Builds the handlers the main window calls for Scan & Decode. Each handler checks that a
 * configuration is open, asks before an existing network file would be replaced, fetches the
 * window through a shared StepDialog holder, fills the window's inputs and runs it modally. The
 * handler captures the holder by shared pointer, so all clicks reuse one window.
 */
#include "scan/dialogs/ScanDecodeStep.h"

#include "app/AppState.h"
#include "app/Language.h"
#include "app/windows/DialogBase.h"
#include "platform/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "scan/dialogs/ScanDecodeDialog.h"

#include <QFile>
#include <memory>

namespace scan {

namespace {

using ScanDecodeWindow = std::shared_ptr<app::StepDialog<TFScanDecode>>;

TFScanDecode &windowOf(const ScanDecodeWindow &dialog, QWidget &mainWindow, const ScanEngineSetup &setup)
{
    return dialog->of(mainWindow, [&](QWidget &owner) { return new TFScanDecode(&owner, setup); });
}

app::StepHandler step(ScanDecodeWindow dialog, int converterType, ScanEngineSetup setup)
{
    return [dialog, converterType, setup](QWidget &mainWindow) {
        platform::guarded([&] {
            if (!app::requireOpenConfiguration())
                return;
            const app::AppState &s = app::state();
            // There is no question when the network file does not exist; a No answer ends the
            // click before any window is made.
            if (QFile::exists(s.File_M_Bus)
                && !platform::askWarningYesNo(app::text(app::TextId::ScanConfirmReplaceNetwork)))
                return;
            TFScanDecode &window = windowOf(dialog, mainWindow, setup);
            // Set on every click, so a window kept from an earlier click gets the current network
            // file name.
            window.XML_Code_Dev = app::Get_XML_Code_Dev(converterType);
            window.FileName_MBus = s.File_M_Bus;
            window.Form_Type = app::Is_Wireless_Type(converterType) ? 1 : 0;
            window.converterType = converterType;
            platform::execModal(window);
        });
    };
}

} // namespace

app::StepHandler scanDecodeStep(int converterType, ScanEngineSetup setup)
{
    return step(std::make_shared<app::StepDialog<TFScanDecode>>(), converterType, std::move(setup));
}

void addScanDecodeStep(app::StepHandlers &steps, int converterType, ScanEngineSetup setup)
{
    auto dialog = std::make_shared<app::StepDialog<TFScanDecode>>();
    // The same holder goes to the start-up list and to the step, so the window made at start is
    // the one the button later shows.
    steps.madeAtStart.push_back([dialog, setup](QWidget &mainWindow) { windowOf(dialog, mainWindow, setup); });
    steps.scanDecode = step(dialog, converterType, std::move(setup));
}

} // namespace scan
