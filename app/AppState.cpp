#include "app/AppState.h"

#include "app/ConverterType.h"
#include "platform/AssertionFailed.h"
#include "platform/InterfaceThread.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace app {

AppState &state()
{
    // The state is the interface's own: other threads get copies by a queued call.
    if (!platform::isInterfaceThread())
        throw platform::EAssertionFailed(QStringLiteral("The application state is used outside the interface thread"),
                                         QStringLiteral("AppState"), __LINE__);
    static AppState instance;
    return instance;
}

bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 32 || c.unicode() == 127)
            return false;
    }
    return true;
}

void AppState::setUpFolders(const QString &appDir)
{
    App_Dir = appDir;
    while (App_Dir.size() > 1 && App_Dir.endsWith(u'/'))
        App_Dir.chop(1);
    const auto makeFolder = [this](const char *name) {
        const QString path = platform::joinPath(App_Dir, QString::fromLatin1(name));
        if (!QFileInfo(path).isDir())
            QDir().mkdir(path); // one level only, as the program's own folders
        return path;
    };
    Master_Dir = makeFolder("MASTER");
    Projects_Dir = makeFolder("PROJECTS");
    Language_Dir = makeFolder("LANGUAGE");
}

void AppState::chooseTypeTexts(int converterType)
{
    const ConverterInfo &info = converterInfo(converterType);
    SW_Title = info.swTitle;
    SW_Code = info.swCode;
    SW_Desc = info.swDesc;
}

void AppState::Set_Files()
{
    // Joined whether a configuration is open or not: with none open they
    // name files of the root folder, which no window uses, as every window
    // that reads or writes them refuses first while none is open.
    File_ParGen = Project_Dir + QStringLiteral("/ParGen.xml");
    File_M_Bus = Project_Dir + QStringLiteral("/M_Bus.xml");
}

QString AppState::projectFolder(const QString &name) const { return platform::joinPath(Projects_Dir, name); }

void AppState::openProject(const QString &name)
{
    Project_Name = name;
    // A name from a file or a dialog must never lead outside PROJECTS.
    Project_Dir = isValidProjectName(name) ? projectFolder(name) : QString();
    Set_Files();
}

bool AppState::reopenLastProject()
{
    if (isValidProjectName(Project_Name) && QFileInfo(projectFolder(Project_Name)).isDir())
        Project_Dir = projectFolder(Project_Name);
    else
        Project_Dir.clear();
    Set_Files();
    return isProjectOpen();
}

QString AppState::settingsFile() const { return platform::joinPath(App_Dir, QStringLiteral("Rostavelin.xml")); }

QString AppState::languageFile(const QString &languageName) const
{
    return platform::joinPath(Language_Dir, languageName + QStringLiteral(".lng"));
}

} // namespace app
