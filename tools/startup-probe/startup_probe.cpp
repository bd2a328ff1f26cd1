// Start-up beside a bare Qt window of the same size: the time from starting
// a process to its window mapped (the root window's MapNotify, so to the
// event rather than to a polling step), to the first frame painted into the
// window, and to the first frame with its content painted, and the
// process's peak memory, the median of a few runs of each, with the ratios.
// Runs on the X display in DISPLAY (Xvfb, no window manager, no
// compositor); the windows are ended once mapped and settled.
//
// Frames are seen through the X server's damage reports on the window,
// taken from its creation on: each burst of reports is one frame, and the
// window's pixels are read after it. The content frame is the first whose
// pixels are those the window settles on (a blinking caret aside): for the
// bare window it is its first frame.
//
// Each figure is the median of the runs, with their range.
//
//   startup_probe [--runs N] [--settle MS] [--verbose] [--label] PROGRAM [ARGS...]
//   startup_probe --bare WIDTH HEIGHT      the peer, started by the probe
//
// --label also times, for reference only, the bare window with one line of
// text in it: the first text a Qt program measures loads fontconfig's
// configuration and a font, work the bare window never does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto ExitCheckInterval = std::chrono::milliseconds(5);
constexpr auto GiveUpAfter = std::chrono::seconds(30);

// --verbose lists every run's frames.
bool &verbose()
{
    static bool on = false;
    return on;
}

// Pixels that may differ from the settled window in a content frame: a
// caret or a focus mark, not a missing control.
constexpr double ContentTolerance = 0.005;

struct Run {
    double mappedMs = 0;
    double firstFrameMs = 0;
    double contentMs = 0;
    long peakKb = 0;
    int width = 0;
    int height = 0;
};

xcb_atom_t atom(xcb_connection_t *x, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

std::optional<std::uint32_t> windowPid(xcb_connection_t *x, xcb_window_t window, xcb_atom_t pidAtom)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::optional<std::uint32_t> pid;
    if (reply && xcb_get_property_value_length(reply) == 4)
        pid = *static_cast<std::uint32_t *>(xcb_get_property_value(reply));
    std::free(reply);
    return pid;
}

// The size of a newly mapped top-level window of the process.
std::optional<std::pair<int, int>> windowOfProcess(xcb_connection_t *x, xcb_window_t window, xcb_atom_t pidAtom,
                                                   pid_t pid)
{
    if (windowPid(x, window, pidAtom) != std::uint32_t(pid))
        return std::nullopt;
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
    std::optional<std::pair<int, int>> size;
    if (geometry)
        size = std::pair{int(geometry->width), int(geometry->height)};
    std::free(geometry);
    return size;
}

// The window's pixels, empty when they cannot be read.
std::vector<std::uint8_t> windowPixels(xcb_connection_t *x, xcb_window_t window, int width, int height)
{
    xcb_get_image_reply_t *image = xcb_get_image_reply(
        x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, std::uint16_t(width), std::uint16_t(height), ~0u),
        nullptr);
    std::vector<std::uint8_t> pixels;
    if (image) {
        const std::uint8_t *data = xcb_get_image_data(image);
        pixels.assign(data, data + xcb_get_image_data_length(image));
    }
    std::free(image);
    return pixels;
}

// Whether a frame shows what the window settled on, a few pixels aside.
bool showsContent(const std::vector<std::uint8_t> &frame, const std::vector<std::uint8_t> &settled)
{
    if (frame.size() != settled.size() || frame.empty())
        return false;
    const std::size_t pixels = frame.size() / 4;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < pixels; ++i)
        differing += std::memcmp(&frame[i * 4], &settled[i * 4], 3) != 0;
    return double(differing) <= ContentTolerance * double(pixels);
}

struct Frame {
    double ms = 0;
    std::vector<std::uint8_t> pixels;
};

std::optional<Run> measure(const std::vector<std::string> &command, std::chrono::milliseconds settle)
{
    // A busy Xvfb now and then drops a new connection: try again.
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    for (int attempt = 0; xcb_connection_has_error(x) && attempt < 20; ++attempt) {
        xcb_disconnect(x);
        std::this_thread::sleep_for(ExitCheckInterval);
        x = xcb_connect(nullptr, nullptr);
    }
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        xcb_disconnect(x);
        return std::nullopt;
    }
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        std::fprintf(stderr, "startup_probe: the X server reports no damage\n");
        xcb_disconnect(x);
        return std::nullopt;
    }
    std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    const std::uint8_t damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_atom_t pidAtom = atom(x, "_NET_WM_PID");
    // Top-level windows are the root's children: their creation and maps
    // reach us as the root's CreateNotify and MapNotify events.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    std::vector<char *> argv;
    for (const std::string &part : command)
        argv.push_back(const_cast<char *>(part.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const auto msSinceStart = [&start](Clock::time_point at) {
        return std::chrono::duration<double, std::milli>(at - start).count();
    };
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "startup_probe: cannot start %s\n", argv[0]);
        xcb_disconnect(x);
        return std::nullopt;
    }
    std::optional<Run> run;
    xcb_window_t shown = XCB_WINDOW_NONE;
    Clock::time_point mappedAt;
    std::vector<Frame> frames;
    pollfd events{xcb_get_file_descriptor(x), POLLIN, 0};
    const auto settled = [&] { return run && Clock::now() - mappedAt >= settle; };
    while (!settled() && Clock::now() - start < GiveUpAfter) {
        // One burst of damage reports is one frame: its time is the last
        // report's, its pixels are read once the burst is over.
        std::optional<Clock::time_point> damagedAt;
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            const Clock::time_point at = Clock::now();
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Watched from its creation, so that no frame is missed.
                const auto *created = reinterpret_cast<const xcb_create_notify_event_t *>(event);
                if (created->parent == root)
                    xcb_damage_create(x, xcb_generate_id(x), created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            } else if (type == XCB_MAP_NOTIFY && !run) {
                const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
                if (const auto size = windowOfProcess(x, map->window, pidAtom, pid)) {
                    run = Run{msSinceStart(at), 0, 0, 0, size->first, size->second};
                    shown = map->window;
                    mappedAt = at;
                }
            } else if (type == damageNotify) {
                const auto *report = reinterpret_cast<const xcb_damage_notify_event_t *>(event);
                if (run && report->drawable == shown)
                    damagedAt = at;
            }
            std::free(event);
        }
        if (damagedAt)
            frames.push_back({msSinceStart(*damagedAt), windowPixels(x, shown, run->width, run->height)});
        if (xcb_connection_has_error(x))
            break;
        if (!run && waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "startup_probe: %s ended before its window showed\n", argv[0]);
            xcb_disconnect(x);
            return std::nullopt;
        }
        xcb_flush(x);
        poll(&events, 1, int(ExitCheckInterval.count()));
    }
    if (run) {
        const std::vector<std::uint8_t> last = windowPixels(x, shown, run->width, run->height);
        if (verbose())
            for (const Frame &frame : frames)
                std::fprintf(stderr, "  %s: frame at %.1f ms%s\n", argv[0], frame.ms,
                             showsContent(frame.pixels, last) ? ", content" : "");
        if (!frames.empty())
            run->firstFrameMs = frames.front().ms;
        for (const Frame &frame : frames)
            if (showsContent(frame.pixels, last)) {
                run->contentMs = frame.ms;
                break;
            }
    }
    xcb_disconnect(x);
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (run)
        run->peakKb = usage.ru_maxrss;
    else
        std::fprintf(stderr, "startup_probe: no window of %s within %lld s\n", argv[0],
                     static_cast<long long>(GiveUpAfter.count()));
    if (run && run->contentMs == 0) {
        std::fprintf(stderr, "startup_probe: no painted frame of %s seen\n", argv[0]);
        return std::nullopt;
    }
    return run;
}

// The median of the runs and their range.
struct Spread {
    double median = 0;
    double low = 0;
    double high = 0;
};

template <class T>
Spread spread(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return {double(values[values.size() / 2]), double(values.front()), double(values.back())};
}

int bareWindow(int argc, char **argv, int width, int height, bool withLabel)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(width, height);
    if (withLabel) {
        auto *label = new QLabel(QStringLiteral("A line of text"), &window);
        label->move(16, 16);
    }
    window.show();
    return application.exec();
}

// All runs of one program.
struct Runs {
    std::vector<double> mappedMs, firstFrameMs, contentMs, peakMb;

    void add(const Run &run)
    {
        mappedMs.push_back(run.mappedMs);
        firstFrameMs.push_back(run.firstFrameMs);
        contentMs.push_back(run.contentMs);
        peakMb.push_back(double(run.peakKb) / 1024.0);
    }
};

void printLine(const char *what, const std::vector<double> &ours, const std::vector<double> &bare,
               const char *unit)
{
    const Spread o = spread(ours), b = spread(bare);
    std::printf("%-14s %7.1f %s (%.1f-%.1f)   bare Qt window %7.1f %s (%.1f-%.1f)   ratio %.2fx\n", what, o.median,
                unit, o.low, o.high, b.median, unit, b.low, b.high, o.median / b.median);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--bare") == 0)
        return bareWindow(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]), false);
    if (argc == 4 && std::strcmp(argv[1], "--bare-label") == 0)
        return bareWindow(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]), true);
    int runs = 5;
    bool labelPeer = false;
    auto settle = std::chrono::milliseconds(500);
    int at = 1;
    for (; at < argc && argv[at][0] == '-'; ++at) {
        if (std::strcmp(argv[at], "--verbose") == 0)
            verbose() = true;
        else if (std::strcmp(argv[at], "--label") == 0)
            labelPeer = true;
        else if (at + 1 >= argc)
            break;
        else if (std::strcmp(argv[at], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[++at]));
        else if (std::strcmp(argv[at], "--settle") == 0)
            settle = std::chrono::milliseconds(std::max(0, std::atoi(argv[++at])));
        else
            ++at;
    }
    if (at >= argc) {
        std::fprintf(stderr, "usage: startup_probe [--runs N] [--settle MS] [--verbose] [--label] PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::vector<std::string> program(argv + at, argv + argc);
    // The first run tells the size of the bare window beside it.
    const std::optional<Run> first = measure(program, settle);
    if (!first)
        return 1;
    const std::string width = std::to_string(first->width), height = std::to_string(first->height);
    const std::vector<std::string> bare{"/proc/self/exe", "--bare", width, height};
    const std::vector<std::string> labelled{"/proc/self/exe", "--bare-label", width, height};
    Runs ours, peer, labelPeerRuns;
    ours.add(*first);
    for (int i = 0; i < runs; ++i) {
        const std::optional<Run> bareRun = measure(bare, settle);
        if (!bareRun)
            return 1;
        peer.add(*bareRun);
        if (labelPeer) {
            const std::optional<Run> labelRun = measure(labelled, settle);
            if (!labelRun)
                return 1;
            labelPeerRuns.add(*labelRun);
        }
        if (i + 1 == runs)
            break;
        const std::optional<Run> oursRun = measure(program, settle);
        if (!oursRun)
            return 1;
        ours.add(*oursRun);
    }
    std::printf("window %dx%d, median (range) of %d runs each\n", first->width, first->height, runs);
    printLine("mapped after", ours.mappedMs, peer.mappedMs, "ms");
    printLine("first frame", ours.firstFrameMs, peer.firstFrameMs, "ms");
    // The bare window's content is its first frame.
    printLine("content frame", ours.contentMs, peer.contentMs, "ms");
    printLine("peak memory", ours.peakMb, peer.peakMb, "MB");
    if (labelPeer) {
        std::printf("for reference, a bare window with one line of text:\n");
        printLine("  its mapped", labelPeerRuns.mappedMs, peer.mappedMs, "ms");
        printLine("  its content", labelPeerRuns.contentMs, peer.contentMs, "ms");
        printLine("  its memory", labelPeerRuns.peakMb, peer.peakMb, "MB");
    }
    return 0;
}
