#pragma once
// The options page both update wizards show, with its four check boxes at
// the same places.
#include "app/TextIds.h"
#include "compiler/update/UpdateOptions.h"

#include <QSize>

class QCheckBox;
class QWidget;
namespace platform {
class TLabel;
}

namespace compiler {

inline constexpr QSize UpdateWizardClientSize{350, 233};
// The wizards' pages fill their client area down to a last line at 176 (the
// serial wizard's "4 - Turn ON the Device"): their button bar is lower than
// the other dialogs', so that the line stands clear of it.
inline constexpr int UpdateWizardButtonBarHeight = 40;

// The captions of the options page, each wizard its own.
struct UpdateOptionsTexts {
    app::TextId prompt;
    app::TextId firmware;
    app::TextId readFirmware;
    app::TextId configuration;
    app::TextId readConfiguration;
};

struct UpdateOptionsPage {
    platform::TLabel *L_Options = nullptr;
    QCheckBox *CB_Firmware = nullptr;
    QCheckBox *CB_Read_Firm = nullptr;
    QCheckBox *CB_Conf = nullptr;
    QCheckBox *CB_Read_Conf = nullptr;

    UpdateOptions options() const;
    void setTexts(const UpdateOptionsTexts &texts);
};

// All four ticked: the choice then lives as long as the wizard.
UpdateOptionsPage createUpdateOptionsPage(QWidget &dialog);

} // namespace compiler
