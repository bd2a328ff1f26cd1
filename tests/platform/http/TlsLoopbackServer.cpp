/*
 * Serves TLS on loopback for the tests: the identity's PEM is loaded into one SSL context, and the
 * listener calls serve for each connection with its index. serve picks the reply for that index,
 * counts a completed handshake, reads the request head, stores it as the last request, and writes
 * the reply. The destructor sets m_stop, tears down the listener and only then frees the context,
 * so no serve still running can use a freed context.
 */
#include "TlsLoopbackServer.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <sys/socket.h>
#include <sys/time.h>

#include <memory>
#include <stdexcept>

namespace httptest {
namespace {

// How long one read or write of a connection may wait: a client that stalls
// cannot hold the server's thread past its stop for longer.
constexpr int TlsWaitMs = 2000;

struct PemBioFree {
    void operator()(BIO *bio) const { BIO_free(bio); }
};

std::unique_ptr<BIO, PemBioFree> pemBio(const QByteArray &pem)
{
    // A read-only BIO over the array's bytes, valid only while the array lives; each call in
    // serverContext is a temporary that lasts until the end of its statement.
    return std::unique_ptr<BIO, PemBioFree>(BIO_new_mem_buf(pem.constData(), int(pem.size())));
}

SSL_CTX *serverContext(const TlsIdentity &identity)
{
    SSL_CTX *context = SSL_CTX_new(TLS_server_method());
    X509 *certificate = PEM_read_bio_X509(pemBio(identity.certificate).get(), nullptr, nullptr, nullptr);
    EVP_PKEY *key = PEM_read_bio_PrivateKey(pemBio(identity.key).get(), nullptr, nullptr, nullptr);
    const bool ok = context && certificate && key && SSL_CTX_use_certificate(context, certificate) == 1
                    && SSL_CTX_use_PrivateKey(context, key) == 1;
    // The context keeps its own references to the certificate and key, so the local ones are
    // released whether loading worked or not.
    X509_free(certificate);
    EVP_PKEY_free(key);
    if (!ok) {
        SSL_CTX_free(context);
        throw std::runtime_error("the TLS server's identity does not load");
    }
    return context;
}

} // namespace

TlsLoopbackServer::TlsLoopbackServer(const TlsIdentity &identity, QList<QByteArray> replies)
    : m_context(serverContext(identity)), m_replies(std::move(replies))
{
    // An empty list gets one empty reply, so last() is always defined, and an empty reply means
    // nothing is written back.
    if (m_replies.isEmpty())
        m_replies.append(QByteArray());
    m_listener = std::make_unique<testsupport::LoopbackListener>(
        [this](int connection, int index) { serve(connection, m_replies.value(index, m_replies.last())); });
}

TlsLoopbackServer::~TlsLoopbackServer()
{
    m_stop = true;
    m_listener.reset();
    SSL_CTX_free(m_context);
}

QUrl TlsLoopbackServer::url() const { return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port())); }

QByteArray TlsLoopbackServer::lastRequest() const
{
    std::lock_guard lock(m_mutex);
    return m_lastRequest;
}

void TlsLoopbackServer::serve(int connection, const QByteArray &reply)
{
    // 2000 ms becomes 2 seconds and 0 microseconds; for example, 2500 would give 2 seconds and
    // 500000 microseconds.
    const timeval wait{TlsWaitMs / 1000, (TlsWaitMs % 1000) * 1000};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    SSL *ssl = SSL_new(m_context);
    SSL_set_fd(ssl, connection);
    // A handshake the client refuses skips the count and the read, so lastRequest keeps its
    // previous value.
    if (SSL_accept(ssl) == 1) {
        ++m_handshakes;
        QByteArray request;
        char buffer[4096];
        // Stops at the end of the head, at 64 KiB, on a read error or on stop; a request body is
        // never read.
        while (!m_stop && !request.contains("\r\n\r\n") && request.size() < 64 * 1024) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0)
                break;
            request.append(buffer, n);
        }
        {
            std::lock_guard lock(m_mutex);
            // Stored even when partial or empty, so a test sees exactly what arrived.
            m_lastRequest = request;
        }
        if (!reply.isEmpty())
            SSL_write(ssl, reply.constData(), int(reply.size()));
        // Sends close_notify so the client sees a clean end of the TLS stream after the reply.
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    // What a refused handshake left in this thread's queue of errors.
    ERR_clear_error();
}

} // namespace httptest
