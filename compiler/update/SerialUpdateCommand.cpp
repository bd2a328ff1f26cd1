/*
 * Assembles the command line of a model's serial update tool: the program from appDir, then the
 * COM port's device path, four option words, the firmware image and the project's bin folder. The
 * tool and image come from serialTool, keyed by the base model, so only types whose base is 1 to 5
 * get a command.
 */
#include "compiler/update/SerialUpdateCommand.h"

#include "app/ConverterType.h"
#include "platform/ComPorts.h"
#include "platform/Paths.h"

namespace compiler {

namespace {

struct SerialTool {
    const char *program;
    const char *image; // empty: the MASTER folder itself
};

// The tool of the model whose hardware the type runs (a partner edition's base).
std::optional<SerialTool> serialTool(int converterType)
{
    // Checked first, so traitsOf is only reached for a valid type.
    if (!app::isValidConverterType(converterType))
        return std::nullopt;
    switch (app::traitsOf(converterType).baseType) {
    case 1:
        return SerialTool{"Ser_QuorLyxa_Update.exe", "simQuorLyxa.sim"};
    case 2:
        return SerialTool{"Ser_QuorKvoz_Update.exe", ""};
    case 3:
        return SerialTool{"Ser_QuorNqib_Update.exe", "simQuorNqib.sim"};
    case 4:
        return SerialTool{"Ser_QuorMzul_Update.exe", "simQuorMzul.sim"};
    case 5:
        return SerialTool{"Ser_QuorPwoj_Update.exe", "simQuorPwoj.sim"};
    default:
        return std::nullopt;
    }
}

QString withTrailingSeparator(const QString &folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

} // namespace

QString serialUpdateToolName(int converterType)
{
    const auto tool = serialTool(converterType);
    return tool ? QString::fromLatin1(tool->program) : QString();
}

QString serialUpdateImage(int converterType, const QString &masterDir)
{
    const auto tool = serialTool(converterType);
    if (!tool)
        return QString();
    const QString image = QString::fromLatin1(tool->image);
    // An empty image name, as for base model 2, makes the argument the MASTER folder with a
    // trailing slash instead of a file path.
    return image.isEmpty() ? withTrailingSeparator(masterDir) : platform::joinPath(masterDir, image);
}

QStringList serialUpdateOptionWords(const UpdateOptions &options)
{
    // Each of the four slots keeps its place, with NO for an unticked option: firmware with
    // read-back alone gives FW FR NO NO.
    return {options.writeFirmware ? "FW" : "NO", options.readBackFirmware ? "FR" : "NO",
            options.writeConfiguration ? "PW" : "NO", options.readBackConfiguration ? "PR" : "NO"};
}

std::optional<SerialUpdateCommand> serialUpdateCommand(int converterType, int comPort, const UpdateOptions &options,
                                                       const QString &appDir, const QString &masterDir,
                                                       const QString &projectDir)
{
    const QString tool = serialUpdateToolName(converterType);
    const QString device = platform::comPortDevicePath(comPort);
    // No command when the model has no serial tool or the port number has no device path.
    if (tool.isEmpty() || device.isEmpty())
        return std::nullopt;
    SerialUpdateCommand command;
    command.program = platform::joinPath(appDir, tool);
    command.arguments << device << serialUpdateOptionWords(options) << serialUpdateImage(converterType, masterDir)
                      << withTrailingSeparator(platform::joinPath(projectDir, "bin"));
    return command;
}

} // namespace compiler
