/*
 * Exercises the new configuration and open configuration dialogs as the main window's Btn_New and
 * Btn_Open show them: which names the new dialog refuses and with which text, that a refusal
 * leaves the folder tree unchanged and the dialog open, how the open dialog lists and preselects
 * PROJECTS subfolders, its texts, layout and Tab order, and when the chosen configuration reaches
 * Rostavelin.xml. Each test builds the forms in the fixture's application folder through start.
 * The ModalScript helpers run a script inside the modal loop that the main window's click starts,
 * so the main window's own handling after the dialog closes runs too. Results are read from
 * app::state(), the main window's labels, the files on disk and the message boxes the fixture
 * records.
 */
#include "support/DialogDoubles.h"
#include "support/GuiFixture.h"

#include "app/Settings.h"
#include "app/windows/Application.h"
#include "app/windows/MainWindow.h"
#include "app/windows/NewProjectDialog.h"
#include "app/windows/OpenProjectDialog.h"
#include "controls/button/LbButton.h"
#include "platform/ModalResult.h"
#include "platform/ui/Label.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSet>
#include <QTest>

using app::TFNew_Project;
using app::TFOpenConf;

namespace {

// A click as the mouse makes it: a press and a release in the middle of the widget.
void mouseClick(QWidget &widget)
{
    // Press and release are sent straight to the widget, so no event loop or window on screen is
    // needed for the button to act.
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    const QPointF global = widget.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
}

class ProjectDialogsTest : public guitest::AppFolderTest {
protected:
    app::TFRostavelineFirmWare &start()
    {
        // No converter type is given, so the default one is used.
        forms = app::createForms({}, appDir);
        return *forms.FRostavelineFirmWare;
    }

    // Every entry below the application folder, relative to it.
    QStringList entriesOfAppFolder() const
    {
        QStringList entries;
        // Hidden and system entries count too, so a dot folder or stray file left behind by a
        // refused name shows up in the comparison.
        QDirIterator it(appDir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            entries << QDir(appDir).relativeFilePath(it.next());
        entries.sort();
        return entries;
    }

    // Types names into the new configuration dialog one after the other,
    // pressing OK after each, as Btn_New shows it.
    void createThroughStepOne(const QStringList &names)
    {
        // After each OK, a hidden dialog means the name was taken and the rest are not typed; a
        // refused name leaves the dialog visible for the next one.
        testsupport::ModalScript modal([&](QDialog &dialog) {
            return guitest::runModal(dialog, [&](QDialog &d) {
                auto &newProject = static_cast<TFNew_Project &>(d);
                for (const QString &name : names) {
                    newProject.E_New_Proj->setText(name);
                    newProject.Btn_OKClick(newProject.Btn_OK);
                    if (!d.isVisible())
                        break;
                }
            });
        });
        forms.FRostavelineFirmWare->Btn_Click(forms.FRostavelineFirmWare->Btn_New);
    }

    // Shows the open dialog from Btn_Open; the script acts on it, then OK.
    void openThroughStepOne(const std::function<void(TFOpenConf &)> &script, bool ok = true)
    {
        testsupport::ModalScript modal([&](QDialog &dialog) {
            return guitest::runModal(dialog, [&](QDialog &d) {
                auto &open = static_cast<TFOpenConf &>(d);
                // An empty script only presses OK or Cancel, according to ok.
                if (script)
                    script(open);
                (ok ? open.Btn_OK : open.Btn_Cancel)->Click();
            });
        });
        forms.FRostavelineFirmWare->Btn_Click(forms.FRostavelineFirmWare->Btn_Open);
    }

    app::Forms forms;
};

} // namespace

TEST_F(ProjectDialogsTest, NewConfigurationCreatesItsFolderWithBinAndOpensIt)
{
    app::TFRostavelineFirmWare &w = start();
    // The dialog's texts and size are in place right after start, before any showing.
    EXPECT_EQ(forms.FNew_Project->windowTitle(), QStringLiteral("Create New Configuration"));
    EXPECT_EQ(forms.FNew_Project->size(), QSize(331, 162));
    EXPECT_EQ(forms.FNew_Project->L_SW_Code->Caption(), QStringLiteral("PX42Lyxa"));
    createThroughStepOne({QStringLiteral("Plant A")});
    EXPECT_TRUE(messages.messages().empty());
    // The bin folder is made inside the new configuration's folder.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("PROJECTS/Plant A/bin"))).isDir());
    EXPECT_EQ(app::state().Project_Name, QStringLiteral("Plant A"));
    EXPECT_EQ(app::state().Project_Dir, path(QStringLiteral("PROJECTS/Plant A")));
    // The ParGen.xml path points inside the new configuration's folder.
    EXPECT_EQ(app::state().File_ParGen, path(QStringLiteral("PROJECTS/Plant A/ParGen.xml")));
    EXPECT_EQ(w.L_Name_Conf->Caption(), QStringLiteral("Opened Configuration of the Converter : "));
    EXPECT_EQ(w.L_Name_Conf_L2->Caption(), QStringLiteral("Plant A"));
}

// A configuration's name shows as typed, its ampersand too; the hint shown
// when none is open takes "&x" as an accelerator again.
TEST_F(ProjectDialogsTest, AnAmpersandInTheNameShowsAsTyped)
{
    app::TFRostavelineFirmWare &w = start();
    // With no configuration open, the hint label reads "&x" as an accelerator.
    EXPECT_TRUE(w.L_Name_Conf_L2->ShowAccelChar());
    createThroughStepOne({QStringLiteral("R&D Plant")});
    EXPECT_TRUE(messages.messages().empty());
    // text() keeps the ampersand, so the name is shown as typed and not as an accelerator.
    EXPECT_EQ(w.L_Name_Conf_L2->text(), QStringLiteral("R&D Plant"));
}

// A name starting with a dot is a folder name like any other: made, opened,
// and offered again by the open dialog.
TEST_F(ProjectDialogsTest, ANameStartingWithADotIsMadeAndOfferedAgain)
{
    start();
    // A second folder, so the list below has two entries to choose from.
    makeFolder(QStringLiteral("PROJECTS/Plant"));
    createThroughStepOne({QStringLiteral(".plant")});
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("PROJECTS/.plant/bin"))).isDir());
    EXPECT_EQ(app::state().Project_Dir, path(QStringLiteral("PROJECTS/.plant")));

    QStringList listed;
    QString preselected;
    openThroughStepOne([&](TFOpenConf &open) {
        for (int i = 0; i < open.ListBox1->count(); ++i)
            listed << open.ListBox1->item(i)->text();
        preselected = open.ListBox1->currentItem() ? open.ListBox1->currentItem()->text() : QString();
    });
    // Compared as sets, as the order is the file system's.
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()),
              (QSet<QString>{QStringLiteral("Plant"), QStringLiteral(".plant")}));
    // The configuration just made is preselected.
    EXPECT_EQ(preselected, QStringLiteral(".plant"));
    EXPECT_EQ(app::state().Project_Dir, path(QStringLiteral("PROJECTS/.plant")));
}

TEST_F(ProjectDialogsTest, RefusedNamesShowTheirTextKeepTheDialogOpenAndTouchNothing)
{
    start();
    makeFolder(QStringLiteral("PROJECTS/Plant"));
    writeText(QStringLiteral("PROJECTS/notes.txt"), QStringLiteral("x"));
    // A snapshot of every entry, to show the refusals create or remove nothing.
    const QStringList before = entriesOfAppFolder();
    constexpr app::TextId Empty = app::TextId::NewConfigurationErrorEmptyName;
    constexpr app::TextId Exists = app::TextId::NewConfigurationErrorFolderExists;
    constexpr app::TextId NotValid = app::TextId::NewConfigurationErrorName;
    const struct {
        QString name;
        app::TextId text;
    } cases[] = {
        {QString(), Empty},
        {QStringLiteral("Plant"), Exists},       // an existing folder, empty as it is
        {QStringLiteral("PLANT"), Exists},       // the same folder on a case-blind disk
        {QStringLiteral("notes.txt"), NotValid}, // a file, not a folder: it cannot be made
        {QStringLiteral("."), NotValid},
        {QStringLiteral(".."), NotValid},
        {QStringLiteral("../outside"), NotValid},
        {QStringLiteral("Plant/inner"), NotValid},
        {QStringLiteral("a\\b"), NotValid},
        {QStringLiteral("bad:name"), NotValid},
        {QStringLiteral("tab\there"), NotValid},
        {QStringLiteral("   "), NotValid}, // blanks only: no folder name on Windows, and lost from the settings file
        {QString(300, u'n'), NotValid},    // too long for any file system: the folder cannot be made
    };
    QStringList names;
    QStringList expected;
    for (const auto &c : cases) {
        names << c.name;
        expected << app::text(c.text);
    }
    // Every name is typed in one showing; each refusal keeps the dialog open for the next name.
    createThroughStepOne(names);
    // One message per name, in case order, each with the text of the first check that name fails.
    EXPECT_EQ(messages.texts(), expected);
    for (const auto &m : messages.messages()) {
        EXPECT_EQ(m.kind, platform::MessageKind::Error);
        EXPECT_EQ(m.buttons, platform::MessageButtons::Ok);
    }
    EXPECT_EQ(entriesOfAppFolder(), before);
    EXPECT_FALSE(app::state().isProjectOpen());
}

TEST_F(ProjectDialogsTest, RefusalOrderIsEmptyThenExistingThenNotCreatable)
{
    // The checks run in order: empty name, then existing folder, then a folder that cannot be
    // made.
    EXPECT_EQ(app::newProjectRefusal(appDir, QString()), app::TextId::NewConfigurationErrorEmptyName);
    makeFolder(QStringLiteral("Same"));
    EXPECT_EQ(app::newProjectRefusal(appDir, QStringLiteral("Same")), app::TextId::NewConfigurationErrorFolderExists);
    // "Same/x" under an existing folder fails as a name, not as an existing folder.
    EXPECT_EQ(app::newProjectRefusal(appDir, QStringLiteral("Same/x")), app::TextId::NewConfigurationErrorName);
    // Leading and trailing blanks are kept and accepted; only a name of blanks alone is refused.
    EXPECT_EQ(app::newProjectRefusal(appDir, QStringLiteral(" Blanks kept ")), std::nullopt);
}

TEST_F(ProjectDialogsTest, AFolderThatCannotBeMadeIsRefusedWithTheNameText)
{
    start();
    // A file where PROJECTS should be: no folder can be made there, whatever
    // the name.
    ASSERT_TRUE(QDir(path(QStringLiteral("PROJECTS"))).removeRecursively());
    // PROJECTS is now a file, so any configuration folder inside it fails.
    writeText(QStringLiteral("PROJECTS"), QStringLiteral("x"));
    createThroughStepOne({QStringLiteral("Plant B")});
    // The not-valid text differs from the empty-name text only in the capital P of Project.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error! Name project is not valid")});
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].kind, platform::MessageKind::Error);
    EXPECT_FALSE(app::state().isProjectOpen());
}

TEST_F(ProjectDialogsTest, AConfigurationWhoseBinFolderCannotBeMadeIsRefusedAndLeavesNothing)
{
    start();
    // PROJECTS so deep that the configuration's folder can just be made but
    // its bin folder's path is too long for the system.
    QString projects = path(QStringLiteral("PROJECTS"));
    // Each step adds 201 characters until the path reaches at least 3700.
    while (projects.size() < 3700)
        projects += u'/' + QString(200, u'd');
    ASSERT_TRUE(QDir().mkpath(projects));
    app::state().Projects_Dir = projects;
    // projects, '/' and the name make 4093 characters; "/bin" takes it to 4097, past the 4096-byte
    // limit on Linux paths, while the configuration folder itself still fits.
    const QString name(4093 - projects.size() - 1, u'n');
    createThroughStepOne({name});
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error! Name project is not valid")});
    // The configuration folder made before the bin failure is gone again.
    EXPECT_FALSE(QFileInfo::exists(projects + u'/' + name));
    EXPECT_FALSE(app::state().isProjectOpen());
}

TEST_F(ProjectDialogsTest, ARefusalLeavesTheDialogOpenForAnotherName)
{
    start();
    // An empty name first, then a valid one in the same showing.
    createThroughStepOne({QString(), QStringLiteral("Second try")});
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error! Name Project is not valid")});
    EXPECT_EQ(app::state().Project_Name, QStringLiteral("Second try"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("PROJECTS/Second try/bin"))).isDir());
}

TEST_F(ProjectDialogsTest, EnterInTheNameActsAsOkAndCancelChangesNothing)
{
    start();
    TFNew_Project &dialog = *forms.FNew_Project;
    dialog.show();
    EXPECT_TRUE(dialog.E_New_Proj->text().isEmpty());
    dialog.E_New_Proj->setText(QStringLiteral("Typed"));
    // Return in the name field acts as OK and closes the dialog with mrOk.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(dialog.E_New_Proj, &enter);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), platform::mrOk);
    EXPECT_EQ(app::state().Project_Name, QStringLiteral("Typed"));

    // Shown again: the name is empty, and Cancel keeps the open configuration.
    testsupport::ModalScript modal([](QDialog &d) {
        return guitest::runModal(d, [](QDialog &dd) {
            auto &n = static_cast<TFNew_Project &>(dd);
            EXPECT_TRUE(n.E_New_Proj->text().isEmpty());
            n.E_New_Proj->setText(QStringLiteral("Other"));
            n.Btn_Cancel->Click();
        });
    });
    forms.FRostavelineFirmWare->Btn_Click(forms.FRostavelineFirmWare->Btn_New);
    // Cancel keeps the open configuration and makes no Other folder.
    EXPECT_EQ(app::state().Project_Name, QStringLiteral("Typed"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("PROJECTS/Other"))));
}

// The list is the folders of PROJECTS in the order the file system gives
// them, a folder whose name starts with a dot among them, plain files left
// out; with no configuration open the first is chosen.
TEST_F(ProjectDialogsTest, OpenListsConfigurationFoldersAndPreselectsTheFirst)
{
    start();
    for (const char *folder : {"gamma", "Alpha", "beta", ".hidden"})
        makeFolder(QStringLiteral("PROJECTS/") + QString::fromLatin1(folder));
    // A plain file that must be left out of the list.
    writeText(QStringLiteral("PROJECTS/readme.txt"), QStringLiteral("not a configuration"));

    QStringList listed;
    QString preselected;
    openThroughStepOne([&](TFOpenConf &open) {
        for (int i = 0; i < open.ListBox1->count(); ++i)
            listed << open.ListBox1->item(i)->text();
        preselected = open.ListBox1->currentItem() ? open.ListBox1->currentItem()->text() : QString();
    });
    // Four entries: the three folders and .hidden, without readme.txt.
    ASSERT_EQ(listed.size(), 4);
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()),
              (QSet<QString>{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma"),
                             QStringLiteral(".hidden")}));
    // With no configuration open, the first entry is chosen and OK opens it.
    EXPECT_EQ(preselected, listed.first());
    EXPECT_EQ(app::state().Project_Dir, path(QStringLiteral("PROJECTS/") + listed.first()));
    EXPECT_EQ(forms.FRostavelineFirmWare->L_Name_Conf_L2->Caption(), listed.first());
}

// The list comes first in the Tab order, before the buttons: counted from
// the window, as the focus goes when the dialog opens and as Tab goes.
TEST_F(ProjectDialogsTest, OpenTabsFromTheListToTheButtons)
{
    start();
    QList<QWidget *> order;
    QList<QWidget *> expected;
    openThroughStepOne([&](TFOpenConf &open) {
        // Walks the focus chain from the dialog round to itself, keeping only widgets that take
        // Tab focus.
        for (QWidget *w = open.nextInFocusChain(); w != &open; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                order << w;
        expected << open.ListBox1;
        // A button is expected only if it takes focus at all.
        for (QWidget *button : {static_cast<QWidget *>(open.Btn_OK), static_cast<QWidget *>(open.Btn_Cancel)})
            if (button->focusPolicy() != Qt::NoFocus)
                expected << button;
    });
    EXPECT_EQ(order, expected);
}

TEST_F(ProjectDialogsTest, OpenPreselectsTheOpenConfigurationIgnoringLetterCase)
{
    start();
    for (const char *folder : {"Alpha", "Plant B", "Zulu"})
        makeFolder(QStringLiteral("PROJECTS/") + QString::fromLatin1(folder));
    // The open configuration is named in letters of another case than its folder.
    app::state().Project_Name = QStringLiteral("PLANT b");
    app::state().Project_Dir = app::state().projectFolder(QStringLiteral("PLANT b"));

    QString preselected;
    openThroughStepOne([&](TFOpenConf &open) { preselected = open.ListBox1->currentItem()->text(); });
    EXPECT_EQ(preselected, QStringLiteral("Plant B"));
    // OK takes the folder's own spelling as the name.
    EXPECT_EQ(app::state().Project_Name, QStringLiteral("Plant B"));
    // Search_Open_Conf matches ignoring case and returns the entry's index in SL, or -1.
    EXPECT_EQ(forms.FOpenConf->Search_Open_Conf(QStringLiteral("zULU")), forms.FOpenConf->SL.indexOf("Zulu"));
    EXPECT_GE(forms.FOpenConf->SL.indexOf("Zulu"), 0);
    EXPECT_EQ(forms.FOpenConf->Search_Open_Conf(QStringLiteral("nothing")), -1);
}

TEST_F(ProjectDialogsTest, ChoosingAnotherEntryOpensItAndCancelChangesNothing)
{
    start();
    for (const char *folder : {"Alpha", "Beta"})
        makeFolder(QStringLiteral("PROJECTS/") + QString::fromLatin1(folder));
    const auto choose = [](const QString &name) {
        // The row is SL's index of the name, so SL and the list rows are taken to be in the same
        // order.
        return [name](TFOpenConf &open) { open.ListBox1->setCurrentRow(int(open.SL.indexOf(name))); };
    };
    openThroughStepOne(choose(QStringLiteral("Beta")));
    EXPECT_EQ(app::state().Project_Name, QStringLiteral("Beta"));

    // ok is false, so Cancel leaves Beta open.
    openThroughStepOne(choose(QStringLiteral("Alpha")), false);
    EXPECT_EQ(app::state().Project_Name, QStringLiteral("Beta"));
    EXPECT_EQ(app::state().Project_Dir, path(QStringLiteral("PROJECTS/Beta")));
}

TEST_F(ProjectDialogsTest, OpeningFromAnEmptyProjectsFolderLeavesNoConfigurationOpen)
{
    makeFolder(QStringLiteral("PROJECTS/Old"));
    // Rostavelin.xml names Old, so start opens it; its folder is then removed.
    writeSettingsNaming(QStringLiteral("Old"));
    app::TFRostavelineFirmWare &w = start();
    ASSERT_TRUE(app::state().isProjectOpen());
    ASSERT_TRUE(QDir(path(QStringLiteral("PROJECTS/Old"))).removeRecursively());

    // The list is empty and OK still closes the dialog, which closes the configuration.
    openThroughStepOne([](TFOpenConf &open) { EXPECT_EQ(open.ListBox1->count(), 0); });
    EXPECT_FALSE(app::state().isProjectOpen());
    EXPECT_EQ(w.L_Name_Conf->Caption(), QStringLiteral("None Configuration Opened "));
    EXPECT_EQ(w.L_Name_Conf_L2->Caption(), QStringLiteral("Use Step1 to open or create new configuration"));
    // With none open, the parameter button shows an error instead of opening anything.
    w.Btn_Click(w.Btn_Prm_Gen);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error! Project not Valid")});
}

TEST_F(ProjectDialogsTest, OpenDialogTextsAndSize)
{
    app::TFRostavelineFirmWare &w = start();
    TFOpenConf &open = *forms.FOpenConf;
    EXPECT_EQ(open.windowTitle(), QStringLiteral("Open Configuration"));
    EXPECT_EQ(open.size(), QSize(377, 351));
    EXPECT_EQ(open.L_SW_Desc->Caption(), QStringLiteral("Open an Existing Configuration"));
    EXPECT_EQ(open.Label1->Caption(), QStringLiteral("List of Avaliable Configurations"));
    EXPECT_EQ(open.Btn_OK->Caption(), QStringLiteral("OK"));
    EXPECT_EQ(open.Btn_Cancel->Caption(), QStringLiteral("Cancel"));
    // Each text is its own entry of the language table (in English the
    // title reads as the main window's button, and OK as every other OK).
    QString numbered;
    // Text 16 is the main window's button, which the open dialog's title matches in English; 33 to
    // 37 are the dialog's own.
    for (const int index : {16, 33, 34, 35, 36, 37})
        numbered += QStringLiteral("STR %1 = text %1\n").arg(index);
    app::languageTable().applyLngText(numbered);
    // Change_Language recaptions the windows from the table just applied.
    w.Change_Language();
    EXPECT_EQ(open.windowTitle(), QStringLiteral("text 33"));
    EXPECT_EQ(open.L_SW_Desc->Caption(), QStringLiteral("text 34"));
    EXPECT_EQ(open.Label1->Caption(), QStringLiteral("text 35"));
    EXPECT_EQ(open.Btn_OK->Caption(), QStringLiteral("text 36"));
    EXPECT_EQ(open.Btn_Cancel->Caption(), QStringLiteral("text 37"));
    EXPECT_EQ(open.size(), QSize(377, 351)) << "the texts do not size the dialog";
    // The built-in texts are restored so the checks below see English.
    app::languageTable().Load_Default_Texts();
    w.Change_Language();
    // Each button closes the dialog with its result when the mouse clicks it.
    EXPECT_EQ(guitest::runModal(open, [&](QDialog &) { mouseClick(*open.Btn_OK); }), platform::mrOk);
    EXPECT_EQ(guitest::runModal(open, [&](QDialog &) { mouseClick(*open.Btn_Cancel); }), platform::mrCancel);
    open.show();
    open.resize(500, 450);
    // After the resize the list's right edge stays 17 pixels from the dialog's width and Cancel's
    // top 35 pixels above its height.
    EXPECT_EQ(open.ListBox1->geometry().right(), 500 - 17) << "the list follows the dialog";
    EXPECT_EQ(open.Btn_Cancel->mapTo(&open, QPoint(0, 0)).y(), 450 - 44 + 9);
    open.hide();

    TFNew_Project &created = *forms.FNew_Project;
    EXPECT_EQ(created.L_SW_Desc->Caption(), QStringLiteral("Create New Configuration"));
    EXPECT_EQ(created.Label1->Caption(), QStringLiteral("Name of the new Configuration"));
    // OK closes only after its checks: without a name the dialog stays.
    EXPECT_EQ(guitest::runModal(created,
                                [&](QDialog &) {
                                    created.E_New_Proj->clear();
                                    mouseClick(*created.Btn_OK);
                                }),
              0);
    EXPECT_EQ(guitest::runModal(created, [&](QDialog &) { mouseClick(*created.Btn_Cancel); }), platform::mrCancel);
}

// The configuration the user made or opened goes into Rostavelin.xml when
// the main window closes, and the next start opens it again.
TEST_F(ProjectDialogsTest, ANewOrOpenedConfigurationIsSavedAtTheClose)
{
    app::TFRostavelineFirmWare &w = start();
    w.show();
    makeFolder(QStringLiteral("PROJECTS/Alpha"));
    const auto click = [](QWidget *button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); };
    // Reads the project name from the settings file as it stands on disk.
    const auto inFile = [this] { return app::readSettings(path(QStringLiteral("Rostavelin.xml"))).projectName; };
    {
        testsupport::ModalScript modal([&](QDialog &dialog) {
            return guitest::runModal(dialog, [&](QDialog &d) {
                auto &newProject = static_cast<TFNew_Project &>(d);
                newProject.E_New_Proj->setFocus();
                // Typed key by key and confirmed with Return in the field, as a user does.
                QTest::keyClicks(newProject.E_New_Proj, QStringLiteral("Plant A"));
                QTest::keyClick(newProject.E_New_Proj, Qt::Key_Return);
            });
        });
        click(w.Btn_New);
    }
    EXPECT_EQ(app::state().Project_Name, QStringLiteral("Plant A"));
    // Nothing is written while the window stays open.
    EXPECT_EQ(inFile(), QString()) << "not before the close";

    {
        testsupport::ModalScript modal([&](QDialog &dialog) {
            return guitest::runModal(dialog, [&](QDialog &d) {
                auto &open = static_cast<TFOpenConf &>(d);
                open.ListBox1->setCurrentRow(int(open.SL.indexOf(QStringLiteral("Alpha"))));
                click(open.Btn_OK);
            });
        });
        click(w.Btn_Open);
    }
    EXPECT_EQ(inFile(), QString());
    w.close();
    // Closing the main window writes Alpha, the configuration opened last.
    EXPECT_EQ(inFile(), QStringLiteral("Alpha"));
    EXPECT_TRUE(messages.messages().empty());

    // The next start opens Alpha.
    app::state() = app::AppState{};
    app::Forms next = app::createForms({}, appDir);
    EXPECT_TRUE(app::state().isProjectOpen());
    EXPECT_EQ(next.FRostavelineFirmWare->L_Name_Conf_L2->Caption(), QStringLiteral("Alpha"));
}
