#include "app/windows/Application.h"

#include "app/windows/AboutDialog.h"
#include "app/windows/MainWindow.h"
#include "app/windows/NewProjectDialog.h"
#include "app/windows/OpenProjectDialog.h"
#include "app/windows/OptionsDialog.h"
#include "platform/FailureLog.h"
#include "platform/ModalResult.h"
#include "platform/Paths.h"
#include "platform/draw/Fonts.h"
#include "platform/ui/AfterFirstPaint.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalDialog.h"

#include <QApplication>
#include <QPointer>
#include <memory>

namespace app {

Forms::Forms() = default;
Forms::Forms(Forms &&) noexcept = default;
Forms &Forms::operator=(Forms &&) noexcept = default;
Forms::~Forms() = default;

Forms createMainWindow(StepHandlers handlers, const QString &appDir, int converterType)
{
    Forms forms;
    // The options dialog is made after the main window, which holds the
    // hooks: they find it through this slot once it exists.
    auto options = std::make_shared<QPointer<TFSoftOptions>>();
    if (!handlers.options)
        handlers.options = [options] {
            TFSoftOptions *dialog = *options;
            return dialog != nullptr && platform::execModal(*dialog) == platform::mrOk;
        };
    if (!handlers.checkVersion)
        handlers.checkVersion = [options](std::function<void(bool)> answer) {
            if (TFSoftOptions *dialog = *options)
                dialog->Check_Version(std::move(answer));
            else if (answer)
                answer(false);
        };

    // The main window comes first: the dialogs show SW_Code and take their
    // texts from the language table, which its creation handler prepares.
    forms.FRostavelineFirmWare = std::make_unique<TFRostavelineFirmWare>(std::move(handlers), appDir, converterType);
    forms.m_options = std::move(options);
    forms.m_converterType = converterType;
    return forms;
}

void createDialogs(Forms &forms)
{
    TFRostavelineFirmWare *main = forms.FRostavelineFirmWare.get();
    if (!main || forms.FNew_Project)
        return;
    forms.FNew_Project = new TFNew_Project(main);
    forms.FOpenConf = new TFOpenConf(main);
    forms.FAbout = new TFAbout(forms.m_converterType, main);
    forms.FSoftOptions = new TFSoftOptions(forms.m_converterType, main);
    *forms.m_options = forms.FSoftOptions;
    main->setDialogs(forms.FNew_Project, forms.FOpenConf, forms.FAbout);
    main->makeStepWindows();
}

Forms createForms(StepHandlers handlers, const QString &appDir, int converterType)
{
    Forms forms = createMainWindow(std::move(handlers), appDir, converterType);
    createDialogs(forms);
    return forms;
}

int runApplication(int argc, char *argv[], StepHandlers handlers)
{
    QApplication application(argc, argv);
    // A program started from the desktop shows its standard error to nobody.
    platform::logFailuresToFile(
        platform::joinPath(platform::executableDir(), QString::fromLatin1(platform::FailureLogFileName)));
    platform::installErrorBox();
    QApplication::setFont(platform::defaultFormFont());
    // The window is whole before it maps (its labels sized, its pictures
    // drawn), so that its first frame shows its content: a window that
    // maps empty only moves the wait to where the user sees it. (Reading
    // fontconfig's files on a thread of its own beside the start made the
    // start slower: the two threads' file mappings contend for the one
    // address space.)
    Forms forms = createMainWindow(std::move(handlers), platform::executableDir());
    forms.FRostavelineFirmWare->show();
    // The dialogs are made once the window's first frame is on the screen:
    // nothing can open one before then, and made earlier they would hold
    // that frame back.
    platform::afterFirstPaint(*forms.FRostavelineFirmWare, [&forms] { createDialogs(forms); });
    return application.exec();
}

} // namespace app
