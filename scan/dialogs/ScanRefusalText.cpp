#include "scan/dialogs/ScanRefusalText.h"

#include "app/Language.h"

namespace scan {

namespace {

// Ports below this one are bound only with the system's right to.
constexpr quint16 FirstUnprivilegedPort = 1024;

} // namespace

QString refusalText(const ScanStart &start, const QString &address, quint16 port)
{
    switch (start.refusal) {
    case ScanRefusal::None:
        break;
    case ScanRefusal::ScanInProgress:
        return app::text(app::TextId::ScanErrorInProgress);
    case ScanRefusal::InvalidAddress:
        return app::text(app::TextId::ScanErrorAddress).arg(start.detail);
    case ScanRefusal::InvalidPort:
        return app::text(app::TextId::ScanErrorPortZero).arg(port);
    case ScanRefusal::PortDenied:
        if (port < FirstUnprivilegedPort)
            return app::text(app::TextId::ScanErrorPortDenied).arg(port);
        break; // a refusal that no right explains: the system's words
    case ScanRefusal::PortInUse:
        return app::text(app::TextId::ScanErrorPortInUse).arg(port).arg(start.local);
    case ScanRefusal::DeviceFailed:
        return app::text(app::TextId::ScanErrorNoDevice).arg(address, start.detail);
    case ScanRefusal::TransportFailed:
        break;
    }
    return app::text(app::TextId::ScanErrorNoConnection).arg(start.detail);
}

} // namespace scan
