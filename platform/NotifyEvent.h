#pragma once
// An event handler that gets the object that raised the event, as the
// windows' handlers expect (Btn_Click dispatches by its sender).
#include <functional>

class QChar;
class QObject;

namespace platform {

using TNotifyEvent = std::function<void(QObject *Sender)>;
// A typed character, which the handler may change or clear to swallow it.
using TKeyPressEvent = std::function<void(QObject *Sender, QChar &Key)>;

} // namespace platform
