#pragma once
// The first Modbus register of scan results appended to an existing network.
#include "app/windows/DialogBase.h"

#include <functional>
#include <optional>

class QLineEdit;

namespace scan {

class TFScanModbusStart : public app::DialogBase {
    Q_OBJECT
public:
    explicit TFScanModbusStart(QWidget *parent = nullptr);
    ~TFScanModbusStart() override;

    void FormCreate();
    void Set_Lang() override;
    void Btn_OKClick(QObject *Sender);

    // The accepted register (1 to 65535), set on OK.
    qint32 StartModAdd = 1;

    // What a start register would clash with, as the message to show; none
    // when it fits.
    using ClashCheck = std::function<std::optional<QString>(qint32 start)>;
    // Puts `start` in the edit and keeps OK from accepting a register that
    // `clashOf` refuses.
    void propose(qint32 start, ClashCheck clashOf);

private:
    platform::TLabel *L_StartModAdd;
    QLineEdit *E_StartModAdd;
    ClashCheck m_clashOf;
};

} // namespace scan
