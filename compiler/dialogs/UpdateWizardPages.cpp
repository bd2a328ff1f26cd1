/*
 * Builds the options page shared by both wizards and reads it back. createUpdateOptionsPage places
 * a prompt label and four check boxes on the dialog, with each read-back box indented under the
 * box it follows. options() maps the ticks to UpdateOptions, and setTexts fills the captions from
 * text ids.
 */
#include "compiler/dialogs/UpdateWizardPages.h"

#include "app/Language.h"
#include "app/windows/NamedWidgets.h"
#include "controls/button/LbButton.h"
#include "platform/ui/Label.h"

#include <QCheckBox>
#include <QWidget>

namespace compiler {
namespace {

QCheckBox *checkBox(QWidget &dialog, const char *name, QPoint at)
{
    auto *box = new QCheckBox(&dialog);
    box->setObjectName(QString::fromLatin1(name));
    box->move(at);
    // Every box starts ticked, so a new wizard writes and reads back both the firmware and the
    // configuration unless the user unticks them.
    box->setChecked(true);
    return box;
}

void setCheckBoxText(QCheckBox *box, const QString &caption)
{
    box->setText(controls::captionDisplayText(caption));
    // The box is resized after each text change, so a longer translation is not clipped.
    box->adjustSize();
}

} // namespace

UpdateOptions UpdateOptionsPage::options() const
{
    UpdateOptions o;
    o.writeFirmware = CB_Firmware->isChecked();
    o.readBackFirmware = CB_Read_Firm->isChecked();
    o.writeConfiguration = CB_Conf->isChecked();
    o.readBackConfiguration = CB_Read_Conf->isChecked();
    return o;
}

void UpdateOptionsPage::setTexts(const UpdateOptionsTexts &texts)
{
    L_Options->setCaption(app::text(texts.prompt));
    setCheckBoxText(CB_Firmware, app::text(texts.firmware));
    setCheckBoxText(CB_Read_Firm, app::text(texts.readFirmware));
    setCheckBoxText(CB_Conf, app::text(texts.configuration));
    setCheckBoxText(CB_Read_Conf, app::text(texts.readConfiguration));
}

UpdateOptionsPage createUpdateOptionsPage(QWidget &dialog)
{
    UpdateOptionsPage page;
    page.L_Options = app::namedLabel(&dialog, "L_Options", {16, 75});
    page.CB_Firmware = checkBox(dialog, "CB_Firmware", {36, 96});
    page.CB_Read_Firm = checkBox(dialog, "CB_Read_Firm", {56, 119});
    page.CB_Conf = checkBox(dialog, "CB_Conf", {36, 142});
    page.CB_Read_Conf = checkBox(dialog, "CB_Read_Conf", {56, 165});
    return page;
}

} // namespace compiler
