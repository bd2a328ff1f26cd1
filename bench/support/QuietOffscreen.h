#pragma once
// Qt's offscreen platform warns on every raise of a window and every
// keyboard grab, which every popup opening asks for: a formatted line
// written to the log each time, on both sides of a popup benchmark, and a
// log of tens of thousands of lines. This drops those two warnings, and
// only those, while it lives; every other message reaches the handler that
// was installed before.
#include <QString>
#include <QtGlobal>

namespace bench {

class QuietOffscreen {
public:
    QuietOffscreen() { previous() = qInstallMessageHandler(&filter); }
    ~QuietOffscreen() { qInstallMessageHandler(previous()); }
    QuietOffscreen(const QuietOffscreen &) = delete;
    QuietOffscreen &operator=(const QuietOffscreen &) = delete;

private:
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

    static void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg
            && (message == QLatin1String("This plugin does not support raise()")
                || message == QLatin1String("This plugin does not support grabbing the keyboard")))
            return;
        // Qt hands back its own default handler when none was installed.
        if (previous())
            previous()(type, context, message);
    }
};

} // namespace bench
