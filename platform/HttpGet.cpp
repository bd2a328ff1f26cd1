/*
 * Checks a GET's server and target, loads the HTTP module on first use, and hands it the joined
 * URL. httpGet first refuses bad addresses with httpRefusal, then asks httpModule, which loads
 * under a mutex and keeps the outcome, failure included. Each early failure is answered through
 * answerLater on the owner's thread, never inside the call itself.
 */
#include "platform/HttpGet.h"

#include "platform/HttpModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPluginLoader>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace platform {
namespace {

bool breaksRequestLine(const QByteArray &target)
{
    // Bytes from 0x80 up pass; only space, control bytes and DEL are caught.
    return std::any_of(target.begin(), target.end(), [](char c) { return uchar(c) <= 0x20 || uchar(c) == 0x7F; });
}

// The server's path, then the target.
QUrl requestUrl(const QUrl &server, const QByteArray &target)
{
    QByteArray path = server.path(QUrl::FullyEncoded).toLatin1();
    while (path.endsWith('/'))
        path.chop(1);
    // A target without a leading slash gets one, so "v" becomes "/api/v" rather than "/apiv".
    if (!target.startsWith('/'))
        path += '/';
    const QByteArray root = server.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
                                .toEncoded(QUrl::StripTrailingSlash);
    return QUrl::fromEncoded(root + path + target, QUrl::StrictMode);
}

struct LoadedModule {
    HttpModule *module = nullptr;
    QString error;
};

// The module lies beside the program; a build tree keeps it in its own folder.
LoadedModule loadModule()
{
    QStringList places{QCoreApplication::applicationDirPath()};
#ifdef CONFIGURATOR_HTTP_MODULE_DIR
    places << QStringLiteral(CONFIGURATOR_HTTP_MODULE_DIR);
#endif
    QString why = QStringLiteral("the network module %1 was not found").arg(QStringLiteral(CONFIGURATOR_HTTP_MODULE));
    // The first place that holds the file decides: if loading fails there, the search stops and
    // the build folder is not tried.
    for (const QString &place : places) {
        const QString path = QDir(place).filePath(QStringLiteral(CONFIGURATOR_HTTP_MODULE));
        if (!QFile::exists(path))
            continue;
        // The loader stays: the module is used until the program ends.
        static QPluginLoader loader;
        loader.setFileName(path);
        if (auto *module = qobject_cast<HttpModule *>(loader.instance()))
            return {module, {}};
        why = QStringLiteral("the network module could not be loaded: %1").arg(loader.errorString());
        break;
    }
    return {nullptr, why};
}

const LoadedModule &httpModule()
{
    static QMutex mutex;
    static std::optional<LoadedModule> loaded;
    QMutexLocker lock(&mutex);
    // The error is cached with the module, so later requests get the same failure without another
    // load attempt.
    if (!loaded)
        loaded = loadModule();
    return *loaded;
}

// Answered later all the same, so that callers meet one order of events.
void answerLater(QObject *owner, const QString &error, HttpGetDone done)
{
    // The zero delay runs the answer from the owner's event loop after httpGet returns, and Qt
    // drops it if the owner is destroyed first.
    QTimer::singleShot(0, owner, [error, done = std::move(done)] {
        HttpGetResult result;
        result.error = error;
        if (done)
            done(result);
    });
}

} // namespace

QString httpRefusal(const QUrl &server, const QByteArray &target)
{
    const QString scheme = server.scheme().toLower();
    if (!server.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || server.host().isEmpty())
        return QStringLiteral("unsupported server address: %1").arg(server.toString());
    // Blanks or control characters in the target would break the request line.
    if (breaksRequestLine(target) || !requestUrl(server, target).isValid())
        return QStringLiteral("invalid request target");
    return {};
}

void httpGet(const QUrl &server, const QByteArray &target, const HttpGetOptions &options, QObject *context,
             HttpGetDone done)
{
    QObject *owner = context ? context : QCoreApplication::instance();
    if (!owner)
        return; // no thread to answer on
    if (const QString why = httpRefusal(server, target); !why.isEmpty()) {
        answerLater(owner, why, std::move(done));
        return;
    }
    const LoadedModule &loaded = httpModule();
    if (!loaded.module) {
        answerLater(owner, loaded.error, std::move(done));
        return;
    }
    loaded.module->get(requestUrl(server, target), options, owner, std::move(done));
}

} // namespace platform
