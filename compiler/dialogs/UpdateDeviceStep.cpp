/*
 * Runs step 4 of the main window. Update_Device checks that a configuration is open, picks the
 * board variant and compiles the project's banks. Only when the banks were written does it ask
 * showWizard to open the wizard that the model and variant route to. updateDeviceStep wraps this
 * in a handler that shares one UpdateWizards across calls, so both dialogs and their option ticks
 * survive between updates.
 */
#include "compiler/dialogs/UpdateDeviceStep.h"

#include "app/AppState.h"
#include "app/Language.h"
#include "app/windows/DialogBase.h"
#include "compiler/ProjectCompiler.h"
#include "platform/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"

#include <memory>

namespace compiler {

void Update_Device(int converterType, const ShowUpdateWizard &showWizard)
{
    platform::guarded([&] {
        if (!app::requireOpenConfiguration())
            return;
        const app::AppState &s = app::state();
        // Only the models with either board keep the choice.
        const int boardVariant = hasBoardVariant(converterType) ? Select_Type_Lyxa(s.File_ParGen) : 0;
        const ProjectCompileResult compiled = Compile_Project(converterType, boardVariant, s.Project_Dir);
        switch (compiled.status) {
        case ProjectCompileResult::Status::Written:
            break;
        case ProjectCompileResult::Status::CompileFailed:
            platform::showError(compiled.message);
            return;
        case ProjectCompileResult::Status::WriteFailed:
            platform::showError(app::text(app::TextId::ErrorBanksNotWritten) + u'\n' + compiled.message);
            return;
        case ProjectCompileResult::Status::NoBanks:
            return; // a model without banks has nothing to update
        }
        const UpdateWizard wizard = updateWizardFor(converterType, boardVariant);
        // If the model routes to no wizard, or the caller passes an empty function, the step ends
        // after compiling.
        if (wizard != UpdateWizard::None && showWizard)
            showWizard(wizard);
    });
}

namespace {

struct UpdateWizards {
    int converterType;
    TFBootTCP::Services ethernetServices;
    TFBootSer::Services serialServices;
    app::StepDialog<TFBootTCP> FBootTCP;
    app::StepDialog<TFBootSer> FBootSer;

    void show(QWidget &mainWindow, UpdateWizard wizard)
    {
        // Both wizards exist from the first update on, as the main window's.
        TFBootTCP &ethernet = FBootTCP.of(
            mainWindow, [&](QWidget &owner) { return new TFBootTCP(converterType, ethernetServices, &owner); });
        TFBootSer &serial = FBootSer.of(
            mainWindow, [&](QWidget &owner) { return new TFBootSer(converterType, serialServices, &owner); });
        if (wizard == UpdateWizard::Ethernet)
            platform::execModal(ethernet);
        else if (wizard == UpdateWizard::Serial)
            platform::execModal(serial);
    }
};

} // namespace

app::StepHandler updateDeviceStep(int converterType, TFBootTCP::Services ethernet, TFBootSer::Services serial)
{
    // The shared_ptr lets every copy of the returned handler reach the same wizards and services.
    auto wizards =
        std::make_shared<UpdateWizards>(UpdateWizards{converterType, std::move(ethernet), std::move(serial), {}, {}});
    return [wizards](QWidget &mainWindow) {
        Update_Device(wizards->converterType, [&](UpdateWizard wizard) { wizards->show(mainWindow, wizard); });
    };
}

} // namespace compiler
