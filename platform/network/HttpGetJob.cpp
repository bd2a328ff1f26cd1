#include "platform/network/HttpGetJob.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>

namespace platform {
namespace {

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

int statusOf(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// A limit beyond a day is a day, so that the timer's interval cannot overflow.
std::chrono::milliseconds bounded(std::chrono::milliseconds limit)
{
    return std::clamp<std::chrono::milliseconds>(limit, std::chrono::milliseconds(1), std::chrono::hours(24));
}

} // namespace

HttpGetJob::HttpGetJob(QObject *context, HttpGetOptions options, HttpGetDone done)
    : QObject(context), m_options(std::move(options)), m_done(std::move(done)), m_deadline(this)
{
    m_deadline.setSingleShot(true);
}

HttpGetJob::~HttpGetJob()
{
    // The manager, a child, aborts the request; nobody is told.
    if (m_reply)
        m_reply->disconnect(this);
}

void HttpGetJob::start(const QUrl &url)
{
    m_manager = new QNetworkAccessManager(this);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("no answer within %1 ms").arg(qint64(m_options.timeout.count())));
    });
    m_deadline.start(bounded(m_options.timeout));
    send(url);
}

void HttpGetJob::send(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", m_options.accept);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_options.userAgent);
    // Cookies off: no request carries what an earlier answer set.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Redirects are followed here (onHead), each checked first.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // No data for this long ends the exchange; the deadline bounds the whole.
    request.setTransferTimeout(int(bounded(m_options.timeout).count()));
    m_reply = m_manager->get(request);
    m_reply->setReadBufferSize(m_options.maxBodyBytes + 1);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpGetJob::onHead);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpGetJob::onBody);
    connect(m_reply, &QNetworkReply::finished, this, &HttpGetJob::onFinished);
}

void HttpGetJob::dropReply()
{
    m_reply->disconnect(this);
    m_reply->abort();
    m_reply->deleteLater();
    m_reply = nullptr;
}

void HttpGetJob::onRedirect()
{
    const QByteArray location = m_reply->rawHeader("Location").trimmed();
    if (location.isEmpty())
        return fail(QStringLiteral("the server redirected without saying where to"));
    if (m_redirects >= HttpMaxRedirects)
        return fail(QStringLiteral("the server redirected more than %1 times").arg(HttpMaxRedirects));
    const QUrl next = m_reply->url().resolved(QUrl::fromEncoded(location));
    const QString scheme = next.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return fail(QStringLiteral("the server redirected to an address other than http: %1").arg(next.toString()));
    if (!next.isValid() || next.host().isEmpty())
        return fail(QStringLiteral("the server redirected to an address that cannot be read"));
    ++m_redirects;
    dropReply();
    send(next);
}

// The head says enough: a redirect is followed at once, and an error status
// ends the request without waiting for its body.
void HttpGetJob::onHead()
{
    const int status = statusOf(m_reply);
    if (isRedirect(status))
        return onRedirect();
    if (status == 0 || (status >= 200 && status < 300))
        return;
    m_result.status = status;
    fail(QStringLiteral("the server answered with status %1").arg(status));
}

void HttpGetJob::onBody()
{
    if (m_settled || isRedirect(statusOf(m_reply)))
        return;
    m_result.body += m_reply->read(m_options.maxBodyBytes + 1 - m_result.body.size());
    if (m_result.body.size() > m_options.maxBodyBytes) {
        m_result.body.truncate(m_options.maxBodyBytes);
        m_result.truncated = true;
        succeed();
    }
}

void HttpGetJob::onFinished()
{
    if (m_settled)
        return;
    switch (m_reply->error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::OperationCanceledError:
        return fail(QStringLiteral("no data within %1 ms").arg(qint64(m_options.timeout.count())));
    default:
        return fail(m_reply->errorString());
    }
    const int status = statusOf(m_reply);
    if (isRedirect(status))
        return onRedirect();
    if (status < 200 || status >= 300) {
        m_result.status = status;
        return fail(QStringLiteral("the server answered with status %1").arg(status));
    }
    onBody();
    if (!m_settled)
        succeed();
}

void HttpGetJob::fail(const QString &why)
{
    if (m_settled)
        return;
    m_result.body.clear();
    m_result.truncated = false;
    m_result.error = why;
    settle();
}

void HttpGetJob::succeed()
{
    if (m_settled)
        return;
    m_result.status = statusOf(m_reply);
    settle();
}

void HttpGetJob::settle()
{
    m_settled = true;
    m_deadline.stop();
    dropReply();
    QMetaObject::invokeMethod(this, &HttpGetJob::deliver, Qt::QueuedConnection);
}

void HttpGetJob::deliver()
{
    HttpGetDone done = std::move(m_done);
    const HttpGetResult result = std::move(m_result);
    deleteLater();
    // The answer may destroy the context and this job with it: nothing of
    // `this` is used from here on.
    if (done)
        done(result);
}

} // namespace platform
