#pragma once
// One request from start to answer through Qt's HTTP client. It lives as a
// child of the caller's context object, on the context's thread, and owns
// its network access manager: destroying the context aborts the request and
// drops the answer.
#include "platform/HttpGet.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

class HttpGetJob final : public QObject {
public:
    HttpGetJob(QObject *context, HttpGetOptions options, HttpGetDone done);
    ~HttpGetJob() override;

    void start(const QUrl &url);

private:
    void send(const QUrl &url);
    void dropReply();
    void onHead();
    void onRedirect();
    void onBody();
    void onFinished();
    void fail(const QString &why);
    void succeed();
    // Ends the exchange and hands the result on from the event loop, never
    // from inside one of the reply's signals.
    void settle();
    void deliver();

    HttpGetOptions m_options;
    HttpGetDone m_done;
    QNetworkAccessManager *m_manager = nullptr;
    QNetworkReply *m_reply = nullptr;
    QTimer m_deadline;
    HttpGetResult m_result;
    int m_redirects = 0;
    bool m_settled = false;
};

} // namespace platform
