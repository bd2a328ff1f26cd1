/*
 * Builds the program's main window: creates every control in code, places them by the layout for
 * the converter type, then in FormCreate sets up folders, settings, type texts and language and
 * reopens the last configuration. All buttons share Btn_Click, which tells them apart by sender
 * and runs the matching action: close, the new, open and about dialogs given through setDialogs,
 * the options handler, or one of the step handlers, the steps only while a configuration is open.
 * A version-check schedule shows or hides the update link through the checkVersion handler.
 * Closing saves the settings.
 */
#include "app/windows/MainWindow.h"

#include "app/AppState.h"
#include "app/Language.h"
#include "app/MakerSite.h"
#include "app/Settings.h"
#include "app/VersionCheck.h"
#include "app/VersionCheckTimer.h"
#include "app/windows/AboutDialog.h"
#include "app/windows/DialogBase.h"
#include "app/windows/FormLook.h"
#include "app/windows/Glyphs.h"
#include "app/windows/MainWindowLayout.h"
#include "app/windows/NewProjectDialog.h"
#include "app/windows/OpenProjectDialog.h"
#include "controls/button/LbButton.h"
#include "platform/HandlerGuard.h"
#include "platform/ModalResult.h"
#include "platform/draw/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/QtIntervalTimer.h"
#include "platform/ui/Shape.h"
#include "platform/ui/ShellOpen.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace app {
namespace {

// Grey bold label in Verdana at the given size; its grey follows palette changes.
platform::TLabel *greyBoldLabel(QWidget *parent, int points)
{
    auto *label = new platform::TLabel(parent);
    label->setFont(platform::makeFont(QStringLiteral("Verdana"), points, {.bold = true}));
    app::applyGreyLook(*label);
    return label;
}

// The glyph is a function, not a pixmap, so followPalette can draw it again in the new scheme's
// colours.
controls::TLbButton *makeButton(QWidget *parent, const char *name, QSize size, QPixmap (*glyph)())
{
    auto *button = new controls::TLbButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->resize(size);
    applyButtonLook(*button);
    followPalette(*button, [button, glyph] { button->setGlyph(glyph()); });
    return button;
}

} // namespace

TFRostavelineFirmWare::TFRostavelineFirmWare(StepHandlers handlers, const QString &appDir, int converterType,
                                             QWidget *parent)
    : QWidget(parent), m_handlers(std::move(handlers)), m_converterType(converterType)
{
    // A single border with the system menu only: no minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // Look and controls come before FormCreate, which fills and places them; centring comes last,
    // because applyLayout sets the window's size.
    applyFormLook(*this);
    createControls();
    platform::guarded([&] { FormCreate(appDir); });

    // With no primary screen, the window stays where it was created.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect centred(QPoint(0, 0), size());
        centred.moveCenter(screen->availableGeometry().center());
        move(centred.topLeft());
    }
}

TFRostavelineFirmWare::~TFRostavelineFirmWare() = default;

void TFRostavelineFirmWare::createControls()
{
    L_SW_Code = new platform::TLabel(this);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setFont(platform::makeFont(QStringLiteral("Verdana"), 20));
    app::applyGreyLook(*L_SW_Code);

    L_SW_Desc = new platform::TLabel(this);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setFont(platform::makeFont(QStringLiteral("Verdana"), 8, {.bold = true}));

    LL_Update = new QLabel(this);
    LL_Update->setObjectName(QStringLiteral("LL_Update"));
    LL_Update->setTextFormat(Qt::RichText);
    LL_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Links go to LL_UpdateLinkClick, which opens them inside the error guard, instead of Qt
    // opening them.
    LL_Update->setOpenExternalLinks(false);
    LL_Update->move(16, 310);
    // Stays hidden until a version check reports a newer version.
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this,
            [this](const QString &link) { LL_UpdateLinkClick(LL_Update, link); });

    // One handler for every button; Btn_Click tells them apart by sender.
    const auto onClick = [this](QObject *sender) { Btn_Click(sender); };
    Btn_Info = makeButton(this, "Btn_Info", PictureButtonSize, glyphs::information);
    Btn_Opz = makeButton(this, "Btn_Opz", PictureButtonSize, glyphs::options);
    Btn_Close = makeButton(this, "Btn_Close", PictureButtonSize, glyphs::closeProgram);
    for (controls::TLbButton *button : {Btn_Info, Btn_Opz, Btn_Close}) {
        button->setShowHint(true);
        button->OnClick = onClick;
    }

    // The timer is owned by m_updateTimer; Timer_Update is a non-owning alias for it.
    m_updateTimer = std::make_unique<platform::QtIntervalTimer>();
    Timer_Update = m_updateTimer.get();
    // The schedule calls runVersionCheck and waits for the finished callback before it counts the
    // check as done.
    m_versionSchedule = std::make_unique<VersionCheckTimer>(
        *Timer_Update, [this](std::function<void()> finished) { runVersionCheck(std::move(finished)); });

    L_Begin = greyBoldLabel(this, 10);
    L_Begin->setObjectName(QStringLiteral("L_Begin"));
    for (std::size_t i = 0; i < L_Step.size(); ++i) {
        L_Step[i] = greyBoldLabel(this, 10);
        // Names are numbered from 1: L_Step_1, L_Step_2, and so on.
        L_Step[i]->setObjectName(QStringLiteral("L_Step_%1").arg(i + 1));
    }

    Shape1 = new platform::TShape(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setPenColor(platform::clSilver);
    Shape2 = new platform::TShape(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setPenColor(platform::clSilver);
    Shape2->resize(Shape2Size);

    L_Name_Conf = new platform::TLabel(this);
    L_Name_Conf->setObjectName(QStringLiteral("L_Name_Conf"));
    L_Name_Conf_L2 = new platform::TLabel(this);
    L_Name_Conf_L2->setObjectName(QStringLiteral("L_Name_Conf_L2"));
    L_Name_Conf_L2->setFont(platform::makeFont(QStringLiteral("Verdana"), 8, {.bold = true}));

    L_Tervik = greyBoldLabel(this, 8);
    L_Tervik->setObjectName(QStringLiteral("L_Tervik"));
    L_Tervik->setCaption(makerSiteCaption());
    L_Tervik->setCursor(Qt::PointingHandCursor);
    // Clicks on this label reach eventFilter, which turns a left release inside it into
    // L_TervikClick.
    L_Tervik->installEventFilter(this);

    Btn_New = makeButton(this, "Btn_New", StepButtonSize, glyphs::newConfiguration);
    Btn_Open = makeButton(this, "Btn_Open", StepButtonSize, glyphs::openConfiguration);
    Btn_Prm_Gen = makeButton(this, "Btn_Prm_Gen", StepButtonSize, glyphs::generalParameters);
    Btn_MBus = makeButton(this, "Btn_MBus", StepButtonSize, glyphs::mbusNetwork);
    Btn_CreateBin = makeButton(this, "Btn_CreateBin", StepButtonSize, glyphs::updateDevice);
    Btn_ScanDecode = makeButton(this, "Btn_ScanDecode", ScanDecodeButtonSize, glyphs::scanDecode);
    // A fixed name, never translated.
    Btn_ScanDecode->setCaption(QStringLiteral("Scan && Decode"));
    for (controls::TLbButton *button : {Btn_New, Btn_Open, Btn_Prm_Gen, Btn_MBus, Btn_CreateBin, Btn_ScanDecode}) {
        button->setAlignment(controls::TAlignment::taLeftJustify);
        button->OnClick = onClick;
    }
}

void TFRostavelineFirmWare::applyLayout()
{
    const MainWindowLayout layout = mainWindowLayout(m_converterType);
    L_SW_Code->move(layout.L_SW_Code);
    L_SW_Desc->move(layout.L_SW_Desc);
    L_Begin->move(layout.L_Begin);
    Shape2->move(layout.Shape2);
    L_Name_Conf->move(layout.L_Name_Conf);
    L_Name_Conf_L2->move(layout.L_Name_Conf_L2);
    Btn_Info->move(layout.Btn_Info);
    Btn_Opz->move(layout.Btn_Opz);
    Btn_Close->move(layout.Btn_Close);

    // Controls placed through this helper also take their visibility from the layout; the ones
    // moved above stay visible.
    const auto place = [](QWidget *widget, const ControlPlace &where) {
        widget->move(where.pos);
        widget->setVisible(where.visible);
    };
    for (std::size_t i = 0; i < L_Step.size(); ++i)
        place(L_Step[i], layout.L_Step[i]);
    place(L_Tervik, layout.L_Tervik);
    place(Btn_New, layout.Btn_New);
    place(Btn_Open, layout.Btn_Open);
    place(Btn_Prm_Gen, layout.Btn_Prm_Gen);
    place(Btn_MBus, layout.Btn_MBus);
    place(Btn_CreateBin, layout.Btn_CreateBin);
    place(Btn_ScanDecode, layout.Btn_ScanDecode);
    Shape1->setGeometry(layout.Shape1);
    Shape1->setVisible(layout.Shape1Visible);

    // The client size is set last, after every control has its place, and the window is fitted to
    // the screen for it.
    m_fit.setClientSize(layout.clientSize);
}

void TFRostavelineFirmWare::setDialogs(TFNew_Project *newProject, TFOpenConf *openConf, TFAbout *about)
{
    // Any of the three may be null; Btn_Click, Create_New_Project and Open_Project check them
    // before use.
    m_newProject = newProject;
    m_openConf = openConf;
    m_about = about;
}

void TFRostavelineFirmWare::makeStepWindows()
{
    // Empty handlers are skipped.
    for (const StepHandler &make : m_handlers.madeAtStart)
        if (make)
            make(*this);
}

void TFRostavelineFirmWare::FormCreate(const QString &appDir)
{
    // The order matters: folders before settings, the timer flags after the settings are loaded,
    // type texts before the captions that show them, the language before Set_Lang, and the
    // reopened configuration before its name is shown.
    applyLayout();

    AppState &s = state();
    s.setUpFolders(appDir);
    loadSettings(s);
    updateTimerFromFlags();

    s.chooseTypeTexts(m_converterType);
    setWindowTitle(s.SW_Title);
    L_SW_Code->setCaption(s.SW_Code);
    L_SW_Desc->setCaption(s.SW_Desc);

    Load_Language(s);
    keepStartupTexts();

    // The last configuration opens again only while its folder exists; the
    // name is kept either way, so it is tried again at the next start.
    s.reopenLastProject();
    showOpenConfiguration();

    Set_Lang();
    Set_Files();
}

void TFRostavelineFirmWare::updateTimerFromFlags()
{
    const AppState &s = state();
    m_versionSchedule->applyFlags(s.Enable_Internet, s.Enable_Update);
}

void TFRostavelineFirmWare::showOpenConfiguration()
{
    const AppState &s = state();
    // A configuration's name shows as typed: "R&D" is no accelerator.
    L_Name_Conf_L2->setShowAccelChar(!s.isProjectOpen());
    if (s.isProjectOpen()) {
        L_Name_Conf->setCaption(text(TextId::MainOpenedConfiguration));
        L_Name_Conf_L2->setCaption(s.Project_Name);
    } else {
        L_Name_Conf->setCaption(text(TextId::MainNoConfigurationOpened));
        L_Name_Conf_L2->setCaption(text(TextId::MainNoConfigurationHint));
    }
}

void TFRostavelineFirmWare::Set_Lang()
{
    L_Begin->setCaption(text(TextId::MainBegin));
    static constexpr std::array StepTexts = {TextId::MainStep1, TextId::MainStep2, TextId::MainStep3,
                                             TextId::MainStep4, TextId::MainStep5, TextId::MainStep6,
                                             TextId::MainStep7, TextId::MainStep8};
    // A step label added without its text fails to compile here, instead of reading past
    // StepTexts.
    static_assert(StepTexts.size() == std::tuple_size_v<decltype(L_Step)>);
    for (std::size_t i = 0; i < L_Step.size(); ++i)
        L_Step[i]->setCaption(text(StepTexts[i]));
    Btn_Info->setHint(text(TextId::MainInformationHint));
    Btn_Opz->setHint(text(TextId::MainOptionsHint));
    Btn_Close->setHint(text(TextId::MainCloseHint));
    Btn_New->setCaption(text(TextId::MainNewConfiguration));
    Btn_Open->setCaption(text(TextId::MainOpenConfiguration));
    Btn_CreateBin->setCaption(text(TextId::MainUpdateDevice));
    Btn_Prm_Gen->setCaption(text(TextId::MainSetCommunication));
    Btn_MBus->setCaption(text(TextId::MainMBusAccess));
}

void TFRostavelineFirmWare::Set_Files() { state().Set_Files(); }

namespace {

void showSettingsNotSaved(const QString &reason)
{
    // The fixed message, then the reason on a line of its own.
    platform::showError(text(TextId::ErrorSettingsNotSaved) + u'\n' + reason);
}

} // namespace

bool TFRostavelineFirmWare::Save_Setting()
{
    QString error;
    // Returns false after the error box, so callers can go on without showing one of their own.
    if (app::Save_Setting(state(), &error))
        return true;
    showSettingsNotSaved(error);
    return false;
}

void TFRostavelineFirmWare::runStep(const StepHandler &step)
{
    // requireOpenConfiguration is checked first, so its error box appears even for a step that has
    // no handler; an empty handler then does nothing.
    if (requireOpenConfiguration() && step)
        step(*this);
}

void TFRostavelineFirmWare::Btn_Click(QObject *Sender)
{
    // The whole dispatch runs in the guard, so an error from any action does not leave the click
    // handler.
    platform::guarded([&] {
        if (Sender == Btn_Close) {
            close();
        } else if (Sender == Btn_New) {
            Create_New_Project();
        } else if (Sender == Btn_Open) {
            Open_Project();
        } else if (Sender == Btn_Info) {
            if (m_about)
                platform::execModal(*m_about);
        } else if (Sender == Btn_Opz) {
            // The options handler returns true when it accepted changes; only then are settings
            // saved and the update schedule given the new flags.
            if (m_handlers.options && m_handlers.options()) {
                Save_Setting();
                updateTimerFromFlags();
            }
        } else if (Sender == Btn_Prm_Gen) {
            runStep(m_handlers.generalParameters);
        } else if (Sender == Btn_MBus) {
            runStep(m_handlers.mbusNetwork);
        } else if (Sender == Btn_CreateBin) {
            runStep(m_handlers.updateDevice);
        } else if (Sender == Btn_ScanDecode) {
            runStep(m_handlers.scanDecode);
        }
    });
}

void TFRostavelineFirmWare::Create_New_Project()
{
    if (!m_newProject)
        return;
    // The shown name changes only when the dialog ends with OK.
    if (platform::execModal(*m_newProject) == platform::mrOk)
        showOpenConfiguration();
}

void TFRostavelineFirmWare::Open_Project()
{
    if (!m_openConf)
        return;
    if (platform::execModal(*m_openConf) != platform::mrOk || !m_openConf)
        return;
    // An empty choice leaves no configuration open.
    state().openProject(m_openConf->Name_Conf);
    showOpenConfiguration();
    Set_Files();
}

void TFRostavelineFirmWare::Timer_UpdateTimer() { m_versionSchedule->onTimer(); }

void TFRostavelineFirmWare::runVersionCheck(std::function<void()> finished)
{
    if (!m_handlers.checkVersion) {
        // Without a handler the link stays hidden and finished runs at once, so the schedule is
        // not left waiting.
        showVersionCheckResult(false);
        finished();
        return;
    }
    // The window goes on while the service answers; the dialogs that run the
    // check belong to it, so no answer outlives it.
    m_handlers.checkVersion([this, finished = std::move(finished)](bool newer) {
        // The result is shown inside the guard, so finished still runs if showing it fails.
        platform::guarded([&] { showVersionCheckResult(newer); });
        finished();
    });
}

void TFRostavelineFirmWare::showVersionCheckResult(bool newer)
{
    if (newer) {
        // The download link for this converter type, with the translated notice as its text;
        // adjustSize fits the label to the new text.
        LL_Update->setText(downloadLinkHtml(m_converterType, makerSite(), text(TextId::MainNewVersionAvailable)));
        LL_Update->adjustSize();
        LL_Update->show();
    } else {
        LL_Update->hide();
    }
}

// Reruns the Set_Lang of every window registered for language changes.
void TFRostavelineFirmWare::Change_Language() { langRegistry().applyLanguageToAll(); }

void TFRostavelineFirmWare::LL_UpdateLinkClick(QObject *, const QString &Link)
{
    platform::guarded([&] { platform::shellOpen(Link); });
}

void TFRostavelineFirmWare::L_TervikClick(QObject *)
{
    platform::guarded([&] {
        const QString address = productPageAddress(m_converterType);
        // With no product page for this converter type, the click does nothing.
        if (!address.isEmpty())
            platform::shellOpen(address);
    });
}

void TFRostavelineFirmWare::FormClose()
{
    // A settings file that cannot be written is reported; the window still
    // closes.
    Save_Setting();
}

void TFRostavelineFirmWare::closeEvent(QCloseEvent *event)
{
    // Saving runs inside the guard and the close is always accepted, so a failed save never keeps
    // the window open.
    platform::guarded([this] { FormClose(); });
    event->accept();
}

bool TFRostavelineFirmWare::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == L_Tervik && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left release that is still inside the label counts, so moving off before
        // releasing cancels the click, as on a button; the click is consumed.
        if (mouse->button() == Qt::LeftButton && L_Tervik->rect().contains(mouse->position().toPoint())) {
            L_TervikClick(L_Tervik);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace app
