#pragma once
// One request from start to answer, spoken over a socket of Qt Network on
// the context's thread. It lives as a child of the caller's context object:
// destroying the context closes the connection at once, whatever the server
// is sending, and drops the answer. Every read takes at most a socket
// buffer's worth, so that a flooding server never holds the event loop.
// An https request through an HTTP proxy asks for the tunnel itself (Qt's
// sockets would gather the proxy's answer without a bound) and reads the
// answer within the head cap of any reply.
#include "platform/HttpGet.h"
#include "platform/network/ResetWatch.h"
#include "platform/network/reply/HttpReplyReader.h"

#include <QAbstractSocket>
#include <QNetworkProxy>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace platform {

class HttpGetJob final : public QObject {
public:
    HttpGetJob(QObject *context, HttpGetOptions options, HttpGetDone done);
    ~HttpGetJob() override;

    void start(const QUrl &url);

private:
    void send(const QUrl &url);
    QByteArray request() const;
    QByteArray tunnelRequest() const;
    QByteArray proxyAuthorization() const;
    void dropSocket();
    void onTunnelConnected();
    void readTunnelAnswer();
    void onConnected();
    void onReadable();
    void onClosed();
    void onSocketError(QAbstractSocket::SocketError error);
    void onHead();
    void onRedirect();
    void fail(const QString &why);
    void succeed();
    // Ends the exchange and hands the result on from the event loop, never
    // from inside one of the socket's signals.
    void settle();
    void deliver();

    HttpGetOptions m_options;
    HttpGetDone m_done;
    QTimer m_deadline;
    QUrl m_url;
    // A plain http request through an HTTP proxy names the whole address.
    bool m_viaHttpProxy = false;
    QNetworkProxy m_proxy;
    QAbstractSocket *m_socket = nullptr;
    ResetWatch m_resetWatch;
    // The proxy's answer to CONNECT while it is read; null otherwise.
    std::unique_ptr<HttpReplyReader> m_tunnelAnswer;
    std::unique_ptr<HttpReplyReader> m_reader;
    HttpGetResult m_result;
    int m_redirects = 0;
    bool m_settled = false;
};

} // namespace platform
