// How long the owner of a version check takes to go while the server floods
// the reply's head with header lines, beside Qt's own HTTP client
// (QNetworkAccessManager) in the same place: ours closes its socket on the
// asking thread; Qt's waits for its HTTP thread, which reads the flood until
// the server stops or five seconds pass.
// pair: Ours_TeardownUnderFlood vs Qt_TeardownUnderFlood
#include "support/BenchMain.h"
#include "support/ManualTimes.h"
#include "support/Smoke.h"

#include "platform/HttpGet.h"

#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Answers every connection on 127.0.0.1 with a status line and then header
// lines without end, each connection on a thread of its own, until the
// client goes, the server stops, or 220 MB are sent.
class FloodServer {
public:
    FloodServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        ::listen(m_listener, 8);
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { acceptAll(); });
    }
    ~FloodServer()
    {
        m_stop = true;
        m_acceptor.join();
        for (std::thread &t : m_floods)
            t.join();
        ::close(m_listener);
    }
    FloodServer(const FloodServer &) = delete;
    FloodServer &operator=(const FloodServer &) = delete;

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }
    // Connections whose flood has begun.
    int flooding() const { return m_flooding; }
    // Connections whose flood is over: the client closed them, or the
    // whole flood went out.
    int ended() const { return m_ended; }

private:
    void acceptAll()
    {
        while (!m_stop) {
            pollfd p{m_listener, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0)
                m_floods.emplace_back([this, connection] { flood(connection); });
        }
    }

    void flood(int connection)
    {
        char request[4096];
        (void)::recv(connection, request, sizeof request, 0);
        const QByteArray line = "X-Flood: 0123456789abcdef0123456789abcdef\r\n";
        QByteArray lines;
        while (lines.size() < 64 * 1024)
            lines += line;
        // The status line goes once; the header lines follow without end, the
        // stream going on where a short send left it.
        const QByteArray opening = "HTTP/1.1 200 OK\r\n" + lines;
        QByteArrayView pending = opening;
        bool begun = false;
        for (qint64 sent = 0; !m_stop && sent < 220'000'000;) {
            pollfd p{connection, POLLOUT, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = ::send(connection, pending.data(), size_t(pending.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno == EAGAIN)
                continue;
            if (n <= 0)
                break;
            sent += n;
            pending = pending.sliced(n);
            if (pending.isEmpty())
                pending = lines;
            if (!begun) {
                begun = true;
                ++m_flooding;
            }
        }
        ::close(connection);
        ++m_ended;
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_flooding{0};
    std::atomic<int> m_ended{0};
    std::thread m_acceptor;
    std::vector<std::thread> m_floods; // only the acceptor's thread touches it until the join
};

bool processEventsUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(std::chrono::seconds(30));
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return done();
}

// A round's result on our side: once its owner is gone, the connection it
// was flooded on is over, untimed. (Qt's manager leaves its thread reading
// on when it gives up waiting for it: its round ends with the manager gone.)
bool clientWent(benchmark::State &state, const FloodServer &server, int asked)
{
    if (processEventsUntil([&] { return server.ended() == asked; }))
        return true;
    state.SkipWithError("the connection stayed open after its owner went");
    return false;
}

void Ours_TeardownUnderFlood(benchmark::State &state)
{
    FloodServer server;
    platform::HttpGetOptions options;
    options.timeout = std::chrono::minutes(10);
    int asked = 0;
    for (auto _ : state) {
        auto owner = std::make_unique<QObject>();
        platform::httpGet(server.url(), "/", options, owner.get(), [](const platform::HttpGetResult &) {});
        ++asked;
        if (!processEventsUntil([&] { return server.flooding() == asked; }))
            state.SkipWithError("the flood did not begin");
        const bench::Stopwatch watch;
        owner.reset();
        bench::record(state, "ours", watch);
        if (!clientWent(state, server, asked))
            break;
    }
}

void Qt_TeardownUnderFlood(benchmark::State &state)
{
    FloodServer server;
    int asked = 0;
    for (auto _ : state) {
        auto manager = std::make_unique<QNetworkAccessManager>();
        QNetworkReply *reply = manager->get(QNetworkRequest(server.url()));
        reply->setReadBufferSize(64 * 1024);
        ++asked;
        if (!processEventsUntil([&] { return server.flooding() == asked; }))
            state.SkipWithError("the flood did not begin");
        const bench::Stopwatch watch;
        manager.reset();
        bench::record(state, "qt", watch);
    }
}

BENCHMARK(Ours_TeardownUnderFlood)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(20));
BENCHMARK(Qt_TeardownUnderFlood)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(3));

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks<QCoreApplication>(argc, argv, nullptr, [] {
        bench::printMeanRatio("teardown while the head floods", "ours", "qt", "QNetworkAccessManager");
    });
}
