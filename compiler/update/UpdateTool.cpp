/*
 * The launcher forwards program and arguments to app::Start_Program, always with 0 as third
 * argument.
 */
#include "compiler/update/UpdateTool.h"

namespace compiler {

UpdateToolLauncher startUpdateTool()
{
    return
        [](const QString &program, const QStringList &arguments) { return app::Start_Program(program, arguments, 0); };
}

} // namespace compiler
