/*
 * Base dialog for both update wizards. It builds the title panel, the button panel and the Update,
 * Cancel and Next buttons, and it switches between the first page and the options page. A derived
 * constructor adds its first-page widgets, then calls createOptionsPage, then completeCreation,
 * which runs Set_Lang through FormCreate and joins language changes.
 */
#include "compiler/dialogs/UpdateWizardDialog.h"

#include "app/windows/NamedWidgets.h"
#include "controls/button/LbButton.h"
#include "platform/HandlerGuard.h"
#include "platform/ModalResult.h"
#include "platform/ui/Label.h"

#include <QCheckBox>

namespace compiler {

UpdateWizardDialog::UpdateWizardDialog(TitleBar titleBar, QWidget *parent) : DialogBase(parent, titleBar)
{
    createTitlePanel();
    createButtonPanel();
    const int width = UpdateWizardClientSize.width();
    constexpr int ButtonHeight = 26;
    // The 26-pixel buttons are centred vertically in the button bar. Cancel and Next are 80 wide
    // and sit at the right, 88 pixels apart.
    constexpr int ButtonTop = (UpdateWizardButtonBarHeight - ButtonHeight) / 2;
    Btn_Update = app::namedButton(P_Button, "Btn_Update", {16, ButtonTop, 180, ButtonHeight});
    Btn_Cancel = app::namedButton(P_Button, "Btn_Cancel", {width - 2 * 88, ButtonTop, 80, ButtonHeight});
    Btn_Cancel->setModalResult(platform::mrCancel);
    Btn_Cancel->setCancel(true);
    Btn_Next = app::namedButton(P_Button, "Btn_Next", {width - 88, ButtonTop, 80, ButtonHeight});
    placePanels(UpdateWizardClientSize, UpdateWizardButtonBarHeight);
    setClientSize(UpdateWizardClientSize);
}

UpdateWizardDialog::~UpdateWizardDialog() = default;

void UpdateWizardDialog::createOptionsPage()
{
    // The new page's widget pointers are assigned into this dialog's UpdateOptionsPage base, so
    // options() and setTexts act on the dialog itself.
    static_cast<UpdateOptionsPage &>(*this) = createUpdateOptionsPage(*this);
}

void UpdateWizardDialog::completeCreation(app::LangOrder order)
{
    platform::guarded([this] { FormCreate(); });
    joinLanguageChanges(order);
}

void UpdateWizardDialog::FormCreate() { Set_Lang(); }

void UpdateWizardDialog::setOptionsPageVisible(bool visible)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{L_Options, CB_Firmware, CB_Read_Firm, CB_Conf, CB_Read_Conf, Btn_Update})
        w->setVisible(visible);
    // The options page, where the wizard stays after an update, has neither
    // Cancel nor Next: its close box closes it.
    Btn_Cancel->setVisible(!visible);
    Btn_Next->setVisible(!visible);
}

void UpdateWizardDialog::showFirstPage() { setOptionsPageVisible(false); }

void UpdateWizardDialog::showOptionsPage() { setOptionsPageVisible(true); }

} // namespace compiler
