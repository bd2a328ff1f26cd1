#pragma once
// Chooses an existing configuration among the folders of PROJECTS.
#include "app/windows/DialogBase.h"

#include <QStringList>

class QListWidget;
namespace platform {
class TLabel;
}

namespace app {

class TFOpenConf : public DialogBase {
    Q_OBJECT
public:
    explicit TFOpenConf(QWidget *parent = nullptr);

    void FormCreate();
    void FormShow() override;
    void Set_Lang() override;
    void ListBox1Click(QObject *Sender);
    void Load_Existing_Configuration();
    // Index in SL of the name, letters a to z compared without regard to
    // case; -1 when none matches.
    int Search_Open_Conf(const QString &name) const;

    // The configuration folder names, in the order the file system lists them.
    QStringList SL;
    // The chosen name; empty until something is chosen.
    QString Name_Conf;

    platform::TLabel *Label1;
    // Made when the dialog first shows.
    QListWidget *ListBox1 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeControls();
    void makeList();
};

// The configuration folders of PROJECTS, in the order the file system lists
// them: sub-folders whose names can be a configuration's, hidden ones and
// plain files left out.
QStringList listConfigurationFolders(const QString &projectsDir);

} // namespace app
