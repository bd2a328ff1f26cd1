#pragma once
// What the update step tells the user about its banks and its tool.
#include "compiler/update/UpdateTool.h"

namespace compiler {

// Runs the tool; when it cannot even start (missing, not executable), tells
// the user, since nothing else would. What the tool does is its own affair.
void runUpdateTool(const UpdateToolLauncher &launch, const QString &program, const QStringList &arguments);

} // namespace compiler
