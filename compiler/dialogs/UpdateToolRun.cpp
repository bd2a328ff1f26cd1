/*
 * Starts an update tool through the launcher, and shows an error box with the launcher's error
 * text only when the outcome is NotStarted.
 */
#include "compiler/dialogs/UpdateToolRun.h"

#include "app/Language.h"
#include "platform/ui/MessageBox.h"

namespace compiler {

void runUpdateTool(const UpdateToolLauncher &launch, const QString &program, const QStringList &arguments)
{
    const app::LaunchResult result = launch(program, arguments);
    if (result.outcome == app::LaunchOutcome::NotStarted)
        platform::showError(app::text(app::TextId::ErrorUpdateToolNotStarted) + u'\n' + result.error);
}

} // namespace compiler
