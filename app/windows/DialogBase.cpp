/*
 * Builds the shared frame of the program's dialogs: window flags and form look at construction,
 * optional title and button panels laid across the client area, and the bridge from Qt's show and
 * visibility calls to FormShow. setVisible marks the span of a showing with m_showing, so errors
 * passed to showLoadError while FormShow runs are queued and shown over the dialog once
 * QDialog::setVisible returns. abandonShowing instead keeps the window off screen and ends its
 * showing with Cancel on the next event-loop turn. FormShow and Set_Lang run through
 * platform::guarded.
 */
#include "app/windows/DialogBase.h"

#include "app/AppState.h"
#include "app/Language.h"
#include "app/windows/FormLook.h"
#include "controls/button/LbButton.h"
#include "platform/HandlerGuard.h"
#include "platform/ModalResult.h"
#include "platform/draw/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"

#include <QShowEvent>
#include <utility>

namespace app {

DialogBase::DialogBase(QWidget *parent, TitleBar titleBar) : QDialog(parent)
{
    // CustomizeWindowHint with only the title and close hints leaves out the minimise and maximise
    // buttons; the system menu is added only on request.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (titleBar == TitleBar::WithSystemMenu)
        flags |= Qt::WindowSystemMenuHint;
    setWindowFlags(flags);
    // Sets the form font and background, and routes Enter and Escape to the default and cancel
    // buttons.
    applyFormLook(*this);
}

DialogBase::~DialogBase() = default;

void DialogBase::createTitlePanel()
{
    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    setBackground(*P_Title, TFormPart::TitlePanel);
    L_SW_Code = new platform::TLabel(P_Title);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setFont(platform::makeFont(QStringLiteral("Verdana"), 14));
    app::applyGreyLook(*L_SW_Code);
    L_SW_Code->move(10, 4);
    // The code caption is read from the state once, when the panel is made; the description label
    // is left for the dialog to fill.
    L_SW_Code->setCaption(state().SW_Code);
    L_SW_Desc = new platform::TLabel(P_Title);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setFont(platform::makeFont(QStringLiteral("Verdana"), 8, {.bold = true}));
    L_SW_Desc->move(10, 31);
}

void DialogBase::createButtonPanel()
{
    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    setBackground(*P_Button, TFormPart::ButtonPanel);
}

void DialogBase::createOkCancel(QSize client, int width)
{
    const auto button = [this](const char *name, int left, int buttonWidth) {
        auto *b = new controls::TLbButton(P_Button);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 9, buttonWidth, 26);
        applyButtonLook(*b);
        return b;
    };
    // With width 80 the pitch is 88: on a 500 wide client, OK starts at 324 and Cancel at 412, so
    // Cancel ends at 492 and leaves an 8 pixel margin.
    const int pitch = width + 8;
    Btn_OK = button("Btn_OK", client.width() - 2 * pitch, width);
    Btn_Cancel = button("Btn_Cancel", client.width() - pitch, width);
    // Marks Cancel as the button that Escape reaches through the key routing set up in
    // applyFormLook.
    Btn_Cancel->setCancel(true);
}

void DialogBase::createOkCancelPanel(QSize client, std::function<void(QObject *)> onOk)
{
    createButtonPanel();
    createOkCancel(client);
    Btn_OK->setDefault(true);
    Btn_OK->OnClick = std::move(onOk);
    Btn_Cancel->setModalResult(platform::mrCancel);
    // Runs after both buttons exist; only the panels that were created are placed.
    placePanels(client);
}

void DialogBase::placePanels(QSize client) { placePanels(client, ButtonPanelHeight); }

// Each panel is skipped while null. For a 400 x 300 client and height 44, the button panel covers
// y 256 to 300.
void DialogBase::placePanels(QSize client, int buttonPanelHeight)
{
    if (P_Title)
        P_Title->setGeometry(0, 0, client.width(), TitlePanelHeight);
    if (P_Button)
        P_Button->setGeometry(0, client.height() - buttonPanelHeight, client.width(), buttonPanelHeight);
}

void DialogBase::joinLanguageChanges(LangOrder order)
{
    // Replacing the pointer drops any earlier registration, so Set_Lang is registered once per
    // dialog; the registration lives as long as the dialog.
    m_language = std::make_unique<LangRegistration>(order, [this] { platform::guarded([this] { Set_Lang(); }); });
}

void DialogBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events from the window system, such as a restore, do not rerun FormShow; only the
    // program's own show() does.
    if (event->spontaneous())
        return;
    platform::guarded([this] { FormShow(); });
    // Sized by the show handler, the window is placed for that size, inside
    // its screen.
    if (m_centredOnScreen)
        m_fit.centreOnScreen();
    else
        m_fit.placeOnScreen();
}

void DialogBase::setVisible(bool visible)
{
    // The show handler runs inside show(), before the window reaches the
    // screen: errors it finds wait until then.
    m_showing = visible && !isVisible();
    // Sized before Qt maps the window, so the window is never drawn at its old size.
    if (m_showing)
        m_fit.fitToScreen();
    QDialog::setVisible(visible);
    m_showing = false;
    // The list is emptied before any box opens, so an error reported while a box runs goes to the
    // next showing instead of this loop.
    const QStringList errors = std::exchange(m_loadErrors, {});
    for (const QString &message : errors)
        platform::showMessage(platform::MessageKind::Error, message, platform::MessageButtons::Ok, this);
}

void DialogBase::showLoadError(const QString &message)
{
    if (m_showing)
        m_loadErrors << message;
    else
        platform::showMessage(platform::MessageKind::Error, message, platform::MessageButtons::Ok, this);
}

void DialogBase::abandonShowing(const QString &message)
{
    // The show handler runs inside show(), before the window is mapped: so
    // marked, it is never drawn.
    setAttribute(Qt::WA_DontShowOnScreen, true);
    // exec() enters its loop only after show() returns: the showing ends in
    // that loop's first turn (or at the next turn of any other loop).
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            // Ends exec() with Cancel, then clears the flag so that a later showing is drawn; the
            // box's parent is the opener, since this dialog never appeared.
            done(platform::mrCancel);
            setAttribute(Qt::WA_DontShowOnScreen, false);
            platform::showMessage(platform::MessageKind::Error, message, platform::MessageButtons::Ok, parentWidget());
        },
        Qt::QueuedConnection);
}

bool requireOpenConfiguration()
{
    if (state().isProjectOpen())
        return true;
    // Shown without a parent window, before the caller gives up.
    platform::showError(text(TextId::ErrorProjectNotValid));
    return false;
}

} // namespace app
