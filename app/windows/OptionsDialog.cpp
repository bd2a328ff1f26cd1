/*
 * Lets the user choose the program's language and the internet options, on two tab sheets of one
 * page control. The constructor builds both sheets. FormCreate hides the connection sheet for
 * partner editions and applies the texts. Each time the dialog opens, FormShow reloads the
 * language pages from Language_Dir and copies the internet flags from the shared state. Clicking a
 * language loads its texts for every registered window at once, but the state keeps its
 * Language_Name until OK, which writes that name and both check boxes back. The version check runs
 * through m_versionService and answers later, as a link or a plain notice.
 */
#include "app/windows/OptionsDialog.h"

#include "app/AppState.h"
#include "app/Language.h"
#include "app/MakerSite.h"
#include "app/VersionCheck.h"
#include "app/windows/FormLook.h"
#include "app/windows/NamedWidgets.h"
#include "controls/button/LbButton.h"
#include "controls/pagecontrol/PageControl.h"
#include "platform/HandlerGuard.h"
#include "platform/ModalResult.h"
#include "platform/draw/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShellOpen.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>

namespace app {
namespace {

constexpr QSize ClientSize{509, 373};
// The page control sits just under the title panel, 8 pixels in and 493 wide, which leaves 8
// pixels on each side of the 509-pixel client.
constexpr QRect PageControlPlace{8, TitlePanelHeight + 8, 493, 261};

// The language slots: three rows in two columns, a flag and its name.
constexpr int SlotRows = 3;
constexpr int SlotColumnX[] = {12, 236};
constexpr int SlotTopY = 40;
constexpr int SlotRowHeight = 56;
constexpr QSize FlagSize{48, 32};
// Each name starts 10 pixels right of its flag's box, 58 pixels from the slot's left edge.
constexpr int NameOffsetX = FlagSize.width() + 10;

// The flag as drawn, shrunk only when it would not fit the slot's box; a
// file Qt cannot read gives none.
QPixmap flagPicture(const QString &path)
{
    const QPixmap picture(path);
    // A null picture, or one already within 48 by 32, is returned unscaled, so small flags are
    // never enlarged.
    if (picture.isNull() || (picture.width() <= FlagSize.width() && picture.height() <= FlagSize.height()))
        return picture;
    // Larger flags shrink to fit 48 by 32 and keep their proportions: 96 by 48 becomes 48 by 24.
    return picture.scaled(FlagSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// m_versionService starts from the converter type; setVersionService can later give it another
// site and other request options.
TFSoftOptions::TFSoftOptions(int converterType, QWidget *parent)
    : DialogBase(parent), m_converterType(converterType), m_versionService(converterType)
{
    createTitlePanel();
    PC_Options = new controls::TExPageControl(this);
    PC_Options->setObjectName(QStringLiteral("PC_Options"));
    PC_Options->setGeometry(PageControlPlace);
    applyPageControlLook(*PC_Options);
    // Its captions carry no trailing room of their own: in the form's font
    // both tabs get one length that holds the longer caption, in one column.
    PC_Options->setFont(platform::defaultFormFont());
    PC_Options->setActiveFont({platform::defaultFormFont(), platform::clWindowText});
    PC_Options->setTabWidth(125);
    createLanguageSheet();
    createConnectionSheet();

    createButtonPanel();
    createOkCancel(ClientSize);
    // OK runs Btn_OKClick, which writes the choices to the state. Cancel closes through its modal
    // result alone, leaving Language_Name, Enable_Internet and Enable_Update as they were.
    Btn_OK->OnClick = [this](QObject *sender) { Btn_OKClick(sender); };
    Btn_Cancel->setModalResult(platform::mrCancel);
    placePanels(ClientSize);

    joinLanguageChanges(LangOrder::Options);
    platform::guarded([this] { FormCreate(); });
}

void TFSoftOptions::createLanguageSheet()
{
    TS_Language = new controls::TExTabSheet(PC_Options);
    TS_Language->setObjectName(QStringLiteral("TS_Language"));

    L_Sel_Lang = namedLabel(TS_Language, "L_Sel_Lang", QPoint(12, 12));
    L_Sel_Lang->setFont(platform::makeFont(QStringLiteral("Verdana"), 8, {.bold = true}));

    for (int k = 0; k < LanguageSlots; ++k) {
        // Slot k goes to column k / SlotRows and row k % SlotRows: for k = 4 that is x 236 and y
        // 40 + 1 * 56 = 96.
        const QPoint at(SlotColumnX[k / SlotRows], SlotTopY + (k % SlotRows) * SlotRowHeight);
        I_L[k] = new QLabel(TS_Language);
        I_L[k]->setObjectName(QStringLiteral("I_L%1").arg(k + 1));
        I_L[k]->setGeometry(QRect(at, FlagSize));
        I_L[k]->setAlignment(Qt::AlignCenter);
        // The name is set level with the flag's middle, (32 - 13) / 2 = 9 pixels below the slot's
        // top.
        L_L[k] = namedLabel(TS_Language, "", at + QPoint(NameOffsetX, (FlagSize.height() - 13) / 2));
        L_L[k]->setObjectName(QStringLiteral("L_L%1").arg(k + 1));
        L_L[k]->setShowAccelChar(false); // a language's name, as its file gives it
        // The flag and the name both take the pointer cursor and send their mouse events to
        // eventFilter. They start hidden until Update_Lang_Page fills their slot.
        for (QWidget *clickable : {static_cast<QWidget *>(I_L[k]), static_cast<QWidget *>(L_L[k])}) {
            clickable->setCursor(Qt::PointingHandCursor);
            clickable->installEventFilter(this);
            clickable->hide();
        }
    }

    // The paging row sits 12 pixels under the last slot row: 40 + 3 * 56 + 12 = 220.
    constexpr int ButtonRowY = SlotTopY + SlotRows * SlotRowHeight + 12;
    Btn_Prev = namedButton(TS_Language, "Btn_Prev", QRect(12, ButtonRowY, 80, 26));
    L_Page_Lang = namedLabel(TS_Language, "L_Page_Lang", QPoint(190, ButtonRowY + 6));
    Btn_Next = namedButton(TS_Language, "Btn_Next", QRect(360, ButtonRowY, 80, 26));
    // Both buttons share one handler, which tells them apart by the sender.
    for (controls::TLbButton *button : {Btn_Prev, Btn_Next})
        button->OnClick = [this](QObject *sender) { Btn_NextClick(sender); };
}

void TFSoftOptions::createConnectionSheet()
{
    TS_Con_Options = new controls::TExTabSheet(PC_Options);
    TS_Con_Options->setObjectName(QStringLiteral("TS_Con_Options"));

    CB_En_Con = new QCheckBox(TS_Con_Options);
    CB_En_Con->setObjectName(QStringLiteral("CB_En_Con"));
    CB_En_Con->setGeometry(12, 14, 420, 18);
    CB_Update = new QCheckBox(TS_Con_Options);
    CB_Update->setObjectName(QStringLiteral("CB_Update"));
    CB_Update->setGeometry(12, 40, 420, 18);
    // A tick changed by code runs the handler too, as a click would.
    for (QCheckBox *box : {CB_En_Con, CB_Update})
        connect(box, &QCheckBox::toggled, this, [this, box] { CB_En_ConClick(box); });

    Btn_Check_Update = namedButton(TS_Con_Options, "Btn_Check_Update", QRect(12, 74, 220, 26));
    Btn_Check_Update->OnClick = [this](QObject *sender) { Btn_Check_UpdateClick(sender); };

    LL_Check_Update = new QLabel(TS_Con_Options);
    LL_Check_Update->setObjectName(QStringLiteral("LL_Check_Update"));
    LL_Check_Update->setTextFormat(Qt::RichText);
    LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label does not open its link itself: linkActivated goes to LL_Check_UpdateLinkClick,
    // which hands the link to shellOpen.
    LL_Check_Update->setOpenExternalLinks(false);
    LL_Check_Update->move(12, 114);
    // Hidden until a version check answers; FormShow hides it again on every showing.
    LL_Check_Update->hide();
    connect(LL_Check_Update, &QLabel::linkActivated, this,
            [this](const QString &link) { LL_Check_UpdateLinkClick(LL_Check_Update, link); });
}

void TFSoftOptions::setVersionService(const QUrl &site, const platform::HttpGetOptions &options)
{
    m_versionService.setService(site, options);
}

void TFSoftOptions::FormCreate()
{
    // The partner editions never see the connection options.
    TS_Con_Options->setTabVisible(!converterInfo(m_converterType).partnerEdition());
    setClientSize(ClientSize);
    Set_Lang();
}

void TFSoftOptions::Set_Lang()
{
    setWindowTitle(text(TextId::OptionsCaption));
    L_SW_Desc->setCaption(text(TextId::OptionsDescription));
    TS_Language->setCaption(text(TextId::OptionsLanguageTab));
    TS_Con_Options->setCaption(text(TextId::OptionsConnectionTab));
    Btn_Prev->setCaption(text(TextId::OptionsPrevious));
    Btn_Next->setCaption(text(TextId::OptionsNext));
    CB_En_Con->setText(text(TextId::OptionsEnableInternet));
    CB_Update->setText(text(TextId::OptionsCheckUpdateAtStart));
    Btn_Check_Update->setCaption(text(TextId::OptionsCheckUpdate));
    Btn_OK->setCaption(text(TextId::OptionsOk));
    Btn_Cancel->setCaption(text(TextId::OptionsCancel));
    L_Sel_Lang->setCaption(text(TextId::OptionsSelectedLanguage));
    // Set_Lang writes L_Sel_Lang without the language name, which Update_Lang_Page appends. This
    // is why LangClick calls Update_Lang_Page after re-applying the texts.
    L_Page_Lang->setCaption(pageCounterText(text(TextId::OptionsPage), 1, text(TextId::OptionsPageOf), 1));
}

void TFSoftOptions::FormShow()
{
    // Language_In_Use starts from the state on every showing, so a language chosen before Cancel
    // is not taken as the dialog's choice.
    Language_In_Use = state().Language_Name;
    Create_Lang_List();
    Update_CheckBox();
    LL_Check_Update->hide();
    // Each showing starts on the language sheet.
    PC_Options->setActivePage(TS_Language);
    const AppState &s = state();
    // Setting a box emits toggled only when its value changes, and that reruns Update_CheckBox.
    // When nothing changes, the earlier call already matched the boxes as they stand.
    CB_En_Con->setChecked(s.Enable_Internet);
    CB_Update->setChecked(s.Enable_Update);
}

void TFSoftOptions::Create_Lang_List()
{
    // The pages are rebuilt from Language_Dir on every showing, and the first page is shown.
    m_pages.load(state().Language_Dir);
    Update_Lang_Page(1);
}

void TFSoftOptions::Update_Lang_Page(int Num_Page)
{
    const LanguagePage shown = m_pages.page(Num_Page);
    // The language's name shows as its file gives it, an ampersand too.
    L_Sel_Lang->setCaption(text(TextId::OptionsSelectedLanguage)
                           + QString(Language_In_Use).replace(u'&', QStringLiteral("&&")));
    L_Page_Lang->setCaption(
        pageCounterText(text(TextId::OptionsPage), shown.page, text(TextId::OptionsPageOf), shown.pageCount));
    Btn_Prev->setVisible(shown.previousVisible);
    Btn_Next->setVisible(shown.nextVisible);
    for (int k = 0; k < LanguageSlots; ++k) {
        // Slots beyond the page's languages hide both their flag and their name.
        const bool used = std::size_t(k) < shown.languages.size();
        L_L[k]->setVisible(used);
        if (!used) {
            I_L[k]->hide();
            continue;
        }
        const LanguageSlot &language = shown.languages[std::size_t(k)];
        L_L[k]->setCaption(language.name);
        // A language with no flag path, or with a flag file Qt cannot read, gets a null pixmap. It
        // then shows its name with no picture.
        const QPixmap flag = language.flagPath.isEmpty() ? QPixmap() : flagPicture(language.flagPath);
        I_L[k]->setPixmap(flag);
        I_L[k]->setVisible(!flag.isNull());
    }
}

int TFSoftOptions::slotOf(const QObject *control) const
{
    // Slots are numbered from 1, so 0 means the control belongs to no language slot; eventFilter
    // passes events from such controls on.
    for (int k = 0; k < LanguageSlots; ++k)
        if (control == I_L[k] || control == L_L[k])
            return k + 1;
    return 0;
}

void TFSoftOptions::LangClick(QObject *Sender)
{
    platform::guarded([&] {
        const QString name = m_pages.languageAt(slotOf(Sender));
        // An empty name means the slot holds no language on the current page, so no question is
        // asked.
        if (name.isEmpty())
            return;
        // The question is built from three texts placed around the current and the new names.
        // Answering no leaves everything unchanged.
        if (!platform::askConfirmationYesNo(text(TextId::OptionsChangeLanguageFrom) + Language_In_Use
                                            + text(TextId::OptionsChangeLanguageTo) + name
                                            + text(TextId::OptionsChangeLanguageEnd)))
            return;
        {
            // The new texts are in force at once; Language_Name itself
            // changes only with OK, so it is lent to the loader and given back.
            AppState &s = state();
            // The destructor puts the saved name back when the block ends, even if Load_Language
            // throws. Only OK changes the state's Language_Name.
            struct Restore {
                QString &value;
                QString saved;
                ~Restore() { value = std::move(saved); }
            } restore{s.Language_Name, s.Language_Name};
            Language_In_Use = name;
            s.Language_Name = name;
            Load_Language(s);
        }
        // This runs after the block, so the state's name is already restored when every registered
        // window re-applies its texts.
        langRegistry().applyLanguageToAll();
        // The new texts reset the page counter to "1 / 1": it is told the
        // page still shown, with the language now in use.
        Update_Lang_Page(m_pages.currentPage());
    });
}

void TFSoftOptions::Btn_NextClick(QObject *Sender)
{
    platform::guarded([&] {
        if (Sender == Btn_Next)
            m_pages.next();
        else if (Sender == Btn_Prev)
            m_pages.previous();
        // A sender that is neither button moves no page, but the current page is still redrawn.
        Update_Lang_Page(m_pages.currentPage());
    });
}

void TFSoftOptions::Update_CheckBox()
{
    // The start-up check needs the internet enabled. The manual check button needs the start-up
    // check both enabled and ticked, so unticking CB_En_Con greys out both.
    CB_Update->setEnabled(CB_En_Con->isChecked());
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked());
}

void TFSoftOptions::CB_En_ConClick(QObject *)
{
    platform::guarded([this] { Update_CheckBox(); });
}

void TFSoftOptions::Check_Version(std::function<void(bool newer)> answer) { m_versionService.check(std::move(answer)); }

void TFSoftOptions::Btn_Check_UpdateClick(QObject *)
{
    platform::guarded([this] {
        // One question at a time; the button comes back with the answer.
        Btn_Check_Update->setEnabled(false);
        // The answer may come after the dialog is gone. The QPointer is then null, and the answer
        // is dropped.
        QPointer<TFSoftOptions> self(this);
        Check_Version([self](bool newer) {
            if (self)
                platform::guarded([&] { self->showVersionAnswer(newer); });
        });
    });
}

void TFSoftOptions::showVersionAnswer(bool newer)
{
    // This gives the check button back, enabled only if the boxes still allow it.
    Update_CheckBox();
    // A newer version shows a download link built for this converter type and site. Otherwise a
    // plain notice is shown, escaped because the label reads rich text.
    if (newer)
        LL_Check_Update->setText(
            downloadLinkHtml(m_converterType, m_versionService.site(), text(TextId::OptionsNewVersionAvailable)));
    else
        LL_Check_Update->setText(text(TextId::OptionsNoUpdateAvailable).toHtmlEscaped());
    // The label was only moved, never sized, so adjustSize fits it to each new text.
    LL_Check_Update->adjustSize();
    LL_Check_Update->show();
}

void TFSoftOptions::LL_Check_UpdateLinkClick(QObject *, const QString &Link)
{
    platform::guarded([&] { platform::shellOpen(Link); });
}

void TFSoftOptions::Btn_OKClick(QObject *)
{
    platform::guarded([this] {
        AppState &s = state();
        // Only here does the state take the language chosen in the dialog; together with both
        // internet flags, this is the dialog's whole result.
        s.Language_Name = Language_In_Use;
        s.Enable_Internet = CB_En_Con->isChecked();
        s.Enable_Update = CB_Update->isChecked();
        done(platform::mrOk);
    });
}

bool TFSoftOptions::eventFilter(QObject *watched, QEvent *event)
{
    // Only a release of the left button inside the slot's control counts as a click, so pressing
    // and then dragging off the control does nothing.
    if (event->type() == QEvent::MouseButtonRelease && slotOf(watched) != 0) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *control = static_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton && control->rect().contains(mouse->position().toPoint())) {
            LangClick(watched);
            // The event is consumed, so the label does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace app
