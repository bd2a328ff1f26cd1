// The module's entry: Qt's plugin loader makes one instance of this class.
#include "platform/HttpModule.h"
#include "platform/network/HttpGetJob.h"

namespace platform {
namespace {

class HttpClientModule final : public QObject, public HttpModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ConfiguratorHttpModule_iid)
    Q_INTERFACES(platform::HttpModule)

public:
    void get(const QUrl &url, const HttpGetOptions &options, QObject *context, HttpGetDone done) override
    {
        // Owned by the context from here on.
        auto *job = new HttpGetJob(context, options, std::move(done));
        job->start(url);
    }
};

} // namespace
} // namespace platform

#include "HttpClientModule.moc"
