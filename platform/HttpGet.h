#pragma once
// HTTP GET for short service requests (the version check) through our client
// over Qt Network, loaded on the first request so that start-up never pays
// for the network library: the call returns at once and the answer comes
// later on the caller's thread, so a window never waits on the network.
// Redirects are followed, the system's proxy settings are honoured, a reply
// body above the cap is cut off (a compressed one counted as it inflates),
// and a reply head above its own cap fails the request. http and https are
// spoken.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

class QObject;

namespace platform {

struct HttpGetOptions {
    // Limit of the whole exchange, redirects included.
    std::chrono::milliseconds timeout{5000};
    qsizetype maxBodyBytes = 64 * 1024;
    // The headers the program's web client has always sent.
    QByteArray accept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
    QByteArray userAgent = "Mozilla/3.0 (compatible; Indy Library)";
};

struct HttpGetResult {
    int status = 0;         // HTTP status of the final reply; 0 when none was read
    QByteArray body;        // at most maxBodyBytes
    bool truncated = false; // the body was cut at maxBodyBytes
    QString error;          // why the request failed; empty on success (a 2xx reply)

    bool succeeded() const { return error.isEmpty(); }
};

using HttpGetDone = std::function<void(const HttpGetResult &result)>;

// Most redirects one request follows.
constexpr int HttpMaxRedirects = 10;

// Most bytes of the heads (and chunk trailers) of one reply, and of a
// proxy's answer to a tunnel request.
constexpr qsizetype HttpMaxHeadBytes = 64 * 1024;

// GETs `target` (an absolute path with its query, already percent-encoded)
// from the server of `server` (scheme, host and port; a path there is put in
// front of the target) and returns at once. `done` runs later, exactly once,
// on the thread of `context`, with every failure in the result; when
// `context` is destroyed first, the request is dropped and `done` never runs.
// A null context stands for the application object.
void httpGet(const QUrl &server, const QByteArray &target, const HttpGetOptions &options, QObject *context,
             HttpGetDone done);

// Why a request to `server` for `target` cannot be sent at all; empty when it can.
[[nodiscard]] QString httpRefusal(const QUrl &server, const QByteArray &target);

} // namespace platform
