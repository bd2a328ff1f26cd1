#pragma once
// An HTTPS server on 127.0.0.1 with an ephemeral port, spoken through
// OpenSSL on a thread of its own: it shows the identity it is given,
// answers connection k with reply k (the last one every later connection),
// and closes with TLS's own close.
#include "TestCertificates.h"
#include "support/LoopbackListener.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <atomic>
#include <memory>
#include <mutex>

typedef struct ssl_ctx_st SSL_CTX;

namespace httptest {

class TlsLoopbackServer {
public:
    TlsLoopbackServer(const TlsIdentity &identity, QList<QByteArray> replies);
    ~TlsLoopbackServer();
    TlsLoopbackServer(const TlsLoopbackServer &) = delete;
    TlsLoopbackServer &operator=(const TlsLoopbackServer &) = delete;

    quint16 port() const { return m_listener->port(); }
    QUrl url() const;
    int connectionCount() const { return m_listener->connectionCount(); }
    // Connections whose handshake the client completed.
    int handshakes() const { return m_handshakes; }
    QByteArray lastRequest() const;

private:
    void serve(int connection, const QByteArray &reply);

    SSL_CTX *m_context = nullptr;
    QList<QByteArray> m_replies;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_handshakes{0};
    mutable std::mutex m_mutex;
    QByteArray m_lastRequest;
    std::unique_ptr<testsupport::LoopbackListener> m_listener;
};

} // namespace httptest
