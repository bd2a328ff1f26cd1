#pragma once
// Creates a new configuration: a folder under PROJECTS with its bin folder,
// which then becomes the open configuration.
#include "app/TextIds.h"
#include "app/windows/DialogBase.h"

#include <optional>

class QLineEdit;
namespace platform {
class TLabel;
}

namespace app {

class TFNew_Project : public DialogBase {
    Q_OBJECT
public:
    explicit TFNew_Project(QWidget *parent = nullptr);

    void FormCreate();
    void FormShow() override;
    void Set_Lang() override;
    void Btn_OKClick(QObject *Sender);
    // Enter (character 13) acts as OK.
    void E_New_ProjKeyPress(QObject *Sender, QChar &Key);

    platform::TLabel *Label1;
    QLineEdit *E_New_Proj;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Why a name cannot become a new configuration folder under PROJECTS: the
// language text to show, or none when the folder may be created. Checked in
// this order: empty (NewConfigurationErrorEmptyName); not a plain folder name
// (NewConfigurationErrorName); an existing folder of that name, letter case
// ignored (NewConfigurationErrorFolderExists). A folder that then cannot be
// made (a file of that name, a name too long, PROJECTS read-only) is refused
// by the dialog with NewConfigurationErrorName.
std::optional<TextId> newProjectRefusal(const QString &projectsDir, const QString &name);

} // namespace app
