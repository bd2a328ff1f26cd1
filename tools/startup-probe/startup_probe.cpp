// Start-up beside a stock Qt window: the time from starting a process to
// its window mapped (the root window's MapNotify, so to the event rather
// than to a polling step), to the first frame painted into the window, and
// to the first frame with its content painted, and the process's peak
// memory. Runs on the X display in DISPLAY (Xvfb, no window manager, no
// compositor); the windows are ended once mapped and settled: painted, then
// no frame for the settle time (--settle), so that a start slowed by the
// machine's other work is still seen to its content.
//
// Frames are seen through the X server's damage reports on the root window,
// asked for before the process starts: drawing into any window reports
// there, so that no frame is missed however late the probe gets to the
// window's creation or map (reports asked for on a window's creation miss
// what it drew before the request reached the server, which a probe kept
// waiting by the machine's other work meets). Each burst of reports that
// touches the window is one frame, and the window's pixels are read after
// it; the reports that came are always taken before the window is deemed
// settled, and none may come while its settled pixels are read. The
// content frame is the first whose pixels are those the window settles on
// (a blinking caret aside).
//
// The peer is this program started again, linking the Qt modules the
// configurator loads, so that both sides map and relocate the same
// libraries. It shows, with stock Qt widgets, what the program measured
// shows (--peer, default start):
//   start   the configurator's start window: a title in a large font, bold
//           labels, step labels, a framed box of two lines, six buttons
//           with pictures and text, three picture buttons, a link and a
//           separator, at the program's window size;
//   window  a main window with menus, a tool bar, a tree and a status bar;
//   bare    an empty window of the program's window size.
// The sides run round-robin, the order rotated every round, after one
// uncounted run of each. A round starts each side a few times (--launches,
// alternating the sides) and takes each side's median of its launches, so
// that one launch slowed by something outside it (a page-cache miss, the
// machine's other work) does not decide the round; both sides are treated
// alike and no launch is dropped. Each figure is the median of the rounds
// with their range; the content frame's ratio is also given per round, its
// largest beside the median.
//
// --cpu pins both sides' processes to one core (the probe itself stays
// where it was started, beside the X server), so that neither side moves
// between cores nor meets the probe's own work on its core.
//
//   startup_probe [--runs N] [--launches K] [--cpu CORE] [--settle MS] [--verbose] [--peer KIND] [--json FILE]
//                 PROGRAM [ARGS...]
//   startup_probe --peer-window KIND X Y WIDTH HEIGHT  the peer, started by the probe
//
// --json writes the rounds' figures (for scripts/bench.sh).
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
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
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <type_traits>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto ExitCheckInterval = std::chrono::milliseconds(5);
constexpr auto GiveUpAfter = std::chrono::seconds(30);
constexpr int SettleLimit = 10;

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
    int x = 0;
    int y = 0;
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

// Where a top-level window lies on the screen.
struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool meets(const xcb_rectangle_t &area) const
    {
        return area.x < x + width && x < area.x + area.width && area.y < y + height && y < area.y + area.height;
    }
};

// The place of a newly mapped top-level window of the process.
std::optional<Place> windowOfProcess(xcb_connection_t *x, xcb_window_t window, xcb_atom_t pidAtom, pid_t pid)
{
    if (windowPid(x, window, pidAtom) != std::uint32_t(pid))
        return std::nullopt;
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
    std::optional<Place> place;
    if (geometry)
        place = Place{geometry->x, geometry->y, geometry->width, geometry->height};
    std::free(geometry);
    return place;
}

// The process's peak resident memory, in kB, since it started its program
// (VmHWM), 0 when it cannot be read. The usage a wait for the process gives
// is no measure of the program: a child spawned without a copy of the
// probe's memory runs in the probe's address space until its exec, and
// takes the probe's own peak (frames read earlier) as its own.
long peakResidentKb(pid_t pid)
{
    std::FILE *status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!status)
        return 0;
    long kb = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    std::fclose(status);
    return kb;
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

// The share of a frame's pixels that differ from the settled window's; all
// of them when the two cannot be compared.
double differingShare(const std::vector<std::uint8_t> &frame, const std::vector<std::uint8_t> &settled)
{
    if (frame.size() != settled.size() || frame.empty())
        return 1;
    const std::size_t pixels = frame.size() / 4;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < pixels; ++i)
        differing += std::memcmp(&frame[i * 4], &settled[i * 4], 3) != 0;
    return double(differing) / double(pixels);
}

struct Frame {
    double ms = 0;
    std::vector<std::uint8_t> pixels;
};

// The core the measured processes run on; none leaves them where the
// probe runs.
std::optional<int> &measuredCore()
{
    static std::optional<int> core;
    return core;
}

// Starts the command, on the measured core when one is set: the child takes
// the affinity the probe has while it starts it.
bool start(const std::vector<std::string> &command, pid_t &pid)
{
    std::vector<char *> argv;
    for (const std::string &part : command)
        argv.push_back(const_cast<char *>(part.c_str()));
    argv.push_back(nullptr);
    cpu_set_t own;
    CPU_ZERO(&own);
    const bool pin = measuredCore().has_value() && sched_getaffinity(0, sizeof own, &own) == 0;
    if (pin) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(*measuredCore(), &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0) {
            std::fprintf(stderr, "startup_probe: cannot run on core %d\n", *measuredCore());
            return false;
        }
    }
    const bool started = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
    if (pin)
        sched_setaffinity(0, sizeof own, &own);
    if (!started)
        std::fprintf(stderr, "startup_probe: cannot start %s\n", argv[0]);
    return started;
}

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
    // Top-level windows are the root's children: their maps reach us as the
    // root's MapNotify events. Every drawing on the screen reaches us as a
    // damage report of the root, in the screen's coordinates. Both are in
    // force before the process starts (the round trip below).
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_damage_create(x, xcb_generate_id(x), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    const char *name = command.front().c_str();
    pid_t pid = 0;
    const Clock::time_point started = Clock::now();
    const auto msSinceStart = [&started](Clock::time_point at) {
        return std::chrono::duration<double, std::milli>(at - started).count();
    };
    if (!start(command, pid)) {
        xcb_disconnect(x);
        return std::nullopt;
    }
    std::optional<Run> run;
    xcb_window_t shown = XCB_WINDOW_NONE;
    Place place;
    Clock::time_point mappedAt;
    std::vector<Frame> frames;
    pollfd events{xcb_get_file_descriptor(x), POLLIN, 0};
    // A window that keeps painting (a caret) counts as settled once the
    // settle time has passed many times over. One that has not painted yet
    // is waited for, however slow the machine: a run without a frame
    // measures nothing.
    Clock::time_point lastFrameAt;
    const auto settled = [&] {
        const Clock::time_point now = Clock::now();
        return run && !frames.empty()
               && (now - std::max(mappedAt, lastFrameAt) >= settle || now - mappedAt >= SettleLimit * settle);
    };
    // Takes the events that came: a map of the process's window starts the
    // run; drawing into its window gives the time of the last report.
    const auto takeEvents = [&]() -> std::optional<Clock::time_point> {
        std::optional<Clock::time_point> damagedAt;
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            const Clock::time_point at = Clock::now();
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && !run) {
                const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
                if (const auto mapped = windowOfProcess(x, map->window, pidAtom, pid)) {
                    run = Run{msSinceStart(at), 0, 0, 0, mapped->x, mapped->y, mapped->width, mapped->height};
                    shown = map->window;
                    place = *mapped;
                    mappedAt = at;
                }
            } else if (type == damageNotify) {
                // Reports come in the order of the drawing, after the map's
                // event: one that touches the window is drawing into it.
                const auto *report = reinterpret_cast<const xcb_damage_notify_event_t *>(event);
                if (run && place.meets(report->area))
                    damagedAt = at;
            }
            std::free(event);
        }
        return damagedAt;
    };
    // One burst of damage reports is one frame: its time is the last
    // report's, its pixels are read once the burst is over.
    const auto addFrame = [&](Clock::time_point damagedAt) {
        frames.push_back({msSinceStart(damagedAt), windowPixels(x, shown, run->width, run->height)});
        lastFrameAt = damagedAt;
    };
    std::vector<std::uint8_t> last;
    while (Clock::now() - started < GiveUpAfter) {
        // Reports that came are taken before the window is deemed settled:
        // a probe that was kept waiting longer than the settle time must
        // still see the frames drawn meanwhile.
        if (const auto damagedAt = takeEvents()) {
            addFrame(*damagedAt);
        } else if (settled()) {
            // The server answers the read after it has sent every report of
            // drawing done before it: none after the read means the pixels
            // read are the last frame's.
            last = windowPixels(x, shown, run->width, run->height);
            const auto late = takeEvents();
            if (!late)
                break;
            addFrame(*late);
            last.clear();
        }
        if (xcb_connection_has_error(x))
            break;
        if (!run && waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "startup_probe: %s ended before its window showed\n", name);
            xcb_disconnect(x);
            return std::nullopt;
        }
        xcb_flush(x);
        poll(&events, 1, int(ExitCheckInterval.count()));
    }
    // For a run that finds no content frame: how near its frames came.
    double nearest = 1;
    if (run) {
        if (last.empty())
            last = windowPixels(x, shown, run->width, run->height);
        if (last.empty())
            std::fprintf(stderr, "startup_probe: the window of %s went before it could be read\n", name);
        if (!frames.empty())
            run->firstFrameMs = frames.front().ms;
        // Each frame is compared with the settled pixels once: the first
        // that shows them, a few pixels aside, is the content frame.
        bool contentFound = false;
        for (const Frame &frame : frames) {
            const double share = differingShare(frame.pixels, last);
            const bool content = share <= ContentTolerance;
            nearest = std::min(nearest, share);
            if (content && !contentFound) {
                run->contentMs = frame.ms;
                contentFound = true;
            }
            if (verbose())
                std::fprintf(stderr, "  %s: frame at %.1f ms%s\n", name, frame.ms, content ? ", content" : "");
        }
    }
    xcb_disconnect(x);
    const long peakKb = peakResidentKb(pid);
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (run)
        run->peakKb = peakKb > 0 ? peakKb : usage.ru_maxrss;
    else
        std::fprintf(stderr, "startup_probe: no window of %s within %lld s\n", name,
                     static_cast<long long>(GiveUpAfter.count()));
    if (run && run->contentMs == 0) {
        std::fprintf(stderr, "startup_probe: no painted frame of %s seen (%zu frames, the nearest %.1f%% off)\n", name,
                     frames.size(), 100 * nearest);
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

QFont verdana(int points, bool bold = false)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

QLabel *label(QWidget *parent, const QString &text, QPoint at, const QFont &font, const QColor &color = Qt::black)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    l->move(at);
    return l;
}

QPushButton *pictureTextButton(QWidget *parent, const QString &text, QStyle::StandardPixmap picture, QRect place)
{
    auto *b = new QPushButton(parent->style()->standardIcon(picture), text, parent);
    b->setIconSize(QSize(24, 24));
    b->setGeometry(place);
    return b;
}

QToolButton *pictureButton(QWidget *parent, QStyle::StandardPixmap picture, QPoint at)
{
    auto *b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(picture));
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    b->setGeometry(QRect(at, QSize(50, 50)));
    return b;
}

// What the configurator's start window shows, with stock widgets in the
// same places.
void fillStartWindow(QWidget &window)
{
    window.setWindowTitle(QStringLiteral("Configurator PX42Lyxa - M-Bus / Modbus TCP"));
    window.setFont(verdana(8));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(248, 247, 237));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    const QColor grey(128, 128, 128);
    label(&window, QStringLiteral("PX42Lyxa"), {16, 8}, verdana(20), grey);
    label(&window, QStringLiteral("M-Bus / Modbus TCP - Converter"), {16, 42}, verdana(8, true));
    label(&window, QStringLiteral("Begin"), {16, 84}, verdana(10, true), grey);
    const int stepTops[] = {128, 172, 216, 260};
    for (int i = 0; i < 4; ++i)
        label(&window, QStringLiteral("Step %1").arg(i + 1), {16, stepTops[i]}, verdana(10, true), grey);
    auto *box = new QFrame(&window);
    box->setFrameShape(QFrame::Box);
    box->setGeometry(80, 70, 348, 35);
    label(&window, QStringLiteral("None Configuration Opened "), {87, 75}, verdana(8));
    label(&window, QStringLiteral("Use Step1 to open or create new configuration"), {87, 88}, verdana(8, true));
    pictureTextButton(&window, QStringLiteral("New Configuration"), QStyle::SP_FileIcon, {80, 112, 170, 36});
    pictureTextButton(&window, QStringLiteral("Open Configuration"), QStyle::SP_DirOpenIcon, {258, 112, 170, 36});
    pictureTextButton(&window, QStringLiteral("Set Communication"), QStyle::SP_ComputerIcon, {80, 156, 170, 36});
    pictureTextButton(&window, QStringLiteral("M-Bus Access"), QStyle::SP_DriveNetIcon, {80, 200, 170, 36});
    pictureTextButton(&window, QStringLiteral("Update Device"), QStyle::SP_ArrowUp, {80, 244, 170, 36});
    pictureTextButton(&window, QStringLiteral("Scan && Decode"), QStyle::SP_FileDialogContentsView, {516, 70, 166, 36});
    pictureButton(&window, QStyle::SP_MessageBoxInformation, {516, 8});
    pictureButton(&window, QStyle::SP_FileDialogDetailedView, {574, 8});
    pictureButton(&window, QStyle::SP_DialogCloseButton, {632, 8});
    auto *link = label(&window, QStringLiteral("<a href=\"https://example.invalid/\">www.tervikon.com</a>"), {565, 260},
                       verdana(8, true), grey);
    link->setTextFormat(Qt::RichText);
    link->setCursor(Qt::PointingHandCursor);
    auto *separator = new QFrame(&window);
    separator->setFrameShape(QFrame::HLine);
    separator->setGeometry(10, 295, 674, 1);
}

// A main window with menus, a tool bar, a tree and a status bar.
void fillMainWindow(QMainWindow &window)
{
    window.setWindowTitle(QStringLiteral("M-Bus Network"));
    QStyle *style = window.style();
    const std::pair<const char *, std::vector<const char *>> menus[] = {
        {"&File", {"&New", "&Open...", "&Save", "Save &As...", "E&xit"}},
        {"&Edit", {"Cu&t", "&Copy", "&Paste", "&Delete"}},
        {"&View", {"&Expand All", "&Collapse All"}},
        {"&Help", {"&About"}},
    };
    for (const auto &[title, items] : menus) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (const char *item : items)
            menu->addAction(QString::fromLatin1(item));
    }
    QToolBar *tools = window.addToolBar(QStringLiteral("Tools"));
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_FileIcon,         QStyle::SP_DirOpenIcon,
                                               QStyle::SP_DialogSaveButton, QStyle::SP_TrashIcon,
                                               QStyle::SP_ArrowUp,          QStyle::SP_ArrowDown};
    for (const QStyle::StandardPixmap picture : pictures)
        tools->addAction(style->standardIcon(picture), QString());
    auto *tree = new QTreeWidget(&window);
    tree->setHeaderLabels({QStringLiteral("Node"), QStringLiteral("Address"), QStringLiteral("Description")});
    for (int n = 0; n < 10; ++n) {
        auto *node = new QTreeWidgetItem(tree, {QStringLiteral("Node %1").arg(n + 1), QString::number(n + 1),
                                                QStringLiteral("Meter %1").arg(n + 1)});
        for (int v = 0; v < 4; ++v)
            new QTreeWidgetItem(node, {QStringLiteral("Variable %1").arg(v + 1), QString(), QStringLiteral("Energy")});
        node->setExpanded(n < 2);
    }
    window.setCentralWidget(tree);
    window.statusBar()->showMessage(QStringLiteral("10 nodes"));
}

// The peer's window opens where the measured program's did: the window
// under the mouse pointer takes its entry (and the input devices' queries
// that come with it) on its way to the first frame, and the sides meet the
// same pointer.
int peerWindow(int argc, char **argv, const char *kind, QPoint at, QSize size)
{
    QApplication application(argc, argv);
    if (std::strcmp(kind, "window") == 0) {
        QMainWindow window;
        fillMainWindow(window);
        window.setGeometry(QRect(at, size));
        window.show();
        return application.exec();
    }
    QWidget window;
    if (std::strcmp(kind, "start") == 0)
        fillStartWindow(window);
    window.setFixedSize(size);
    window.move(at);
    window.show();
    return application.exec();
}

// A side's figures in one round: each the median of its launches, taken
// field by field (the launch with the median content frame need not have
// the median memory too).
Run medianOf(std::vector<Run> launches)
{
    const auto middle = [&launches](auto field) {
        std::vector<std::remove_cvref_t<decltype(launches.front().*field)>> values;
        for (const Run &run : launches)
            values.push_back(run.*field);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    // The content's time after the map is taken from each launch, not from
    // two medians that may come from different launches.
    std::vector<double> afterMap;
    for (const Run &run : launches)
        afterMap.push_back(run.contentMs - run.mappedMs);
    std::sort(afterMap.begin(), afterMap.end());
    Run run = launches.front();
    run.firstFrameMs = middle(&Run::firstFrameMs);
    run.contentMs = middle(&Run::contentMs);
    run.mappedMs = run.contentMs - afterMap[afterMap.size() / 2];
    run.peakKb = middle(&Run::peakKb);
    return run;
}

// All rounds of one side.
struct Runs {
    std::vector<double> mappedMs, firstFrameMs, contentMs, afterMapMs, peakMb;

    void add(const Run &run)
    {
        mappedMs.push_back(run.mappedMs);
        firstFrameMs.push_back(run.firstFrameMs);
        contentMs.push_back(run.contentMs);
        afterMapMs.push_back(run.contentMs - run.mappedMs);
        peakMb.push_back(double(run.peakKb) / 1024.0);
    }
};

void printLine(const char *what, const std::vector<double> &ours, const std::vector<double> &peer, const char *unit)
{
    const Spread o = spread(ours), b = spread(peer);
    std::printf("%-22s %7.1f %s (%.1f-%.1f)   peer %7.1f %s (%.1f-%.1f)   ratio %.2fx\n", what, o.median, unit, o.low,
                o.high, b.median, unit, b.low, b.high, o.median / b.median);
}

std::vector<double> ratios(const std::vector<double> &ours, const std::vector<double> &peer)
{
    std::vector<double> out;
    for (std::size_t i = 0; i < std::min(ours.size(), peer.size()); ++i)
        if (peer[i] > 0)
            out.push_back(ours[i] / peer[i]);
    return out;
}

void writeJsonList(std::FILE *out, const char *name, const std::vector<double> &values, bool last = false)
{
    std::fprintf(out, "  \"%s\": [", name);
    for (std::size_t i = 0; i < values.size(); ++i)
        std::fprintf(out, "%s%.3f", i ? ", " : "", values[i]);
    std::fprintf(out, "]%s\n", last ? "" : ",");
}

bool writeJson(const std::string &path, const char *peer, const Runs &ours, const Runs &theirs)
{
    std::FILE *out = std::fopen(path.c_str(), "w");
    if (!out)
        return false;
    std::fprintf(out, "{\n  \"peer\": \"%s\",\n", peer);
    writeJsonList(out, "ours_content_ms", ours.contentMs);
    writeJsonList(out, "peer_content_ms", theirs.contentMs);
    writeJsonList(out, "ours_after_map_ms", ours.afterMapMs);
    writeJsonList(out, "peer_after_map_ms", theirs.afterMapMs);
    writeJsonList(out, "ours_peak_mb", ours.peakMb);
    writeJsonList(out, "peer_peak_mb", theirs.peakMb, true);
    std::fprintf(out, "}\n");
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 7 && std::strcmp(argv[1], "--peer-window") == 0)
        return peerWindow(argc, argv, argv[2], QPoint(std::atoi(argv[3]), std::atoi(argv[4])),
                          QSize(std::atoi(argv[5]), std::atoi(argv[6])));
    int runs = 5;
    int launches = 3;
    std::string peerKind = "start";
    std::string json;
    auto settle = std::chrono::milliseconds(500);
    int at = 1;
    for (; at < argc && argv[at][0] == '-'; ++at) {
        if (std::strcmp(argv[at], "--verbose") == 0)
            verbose() = true;
        else if (at + 1 >= argc)
            break;
        else if (std::strcmp(argv[at], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[++at]));
        else if (std::strcmp(argv[at], "--launches") == 0)
            launches = std::max(1, std::atoi(argv[++at]));
        else if (std::strcmp(argv[at], "--cpu") == 0)
            measuredCore() = std::atoi(argv[++at]);
        else if (std::strcmp(argv[at], "--settle") == 0)
            settle = std::chrono::milliseconds(std::max(0, std::atoi(argv[++at])));
        else if (std::strcmp(argv[at], "--peer") == 0)
            peerKind = argv[++at];
        else if (std::strcmp(argv[at], "--json") == 0)
            json = argv[++at];
        else
            ++at;
    }
    if (at >= argc || (peerKind != "start" && peerKind != "window" && peerKind != "bare")) {
        std::fprintf(stderr, "usage: startup_probe [--runs N] [--launches K] [--cpu CORE] [--settle MS] [--verbose] "
                             "[--peer start|window|bare] [--json FILE] PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::vector<std::string> program(argv + at, argv + argc);
    // One uncounted run of each side: it tells the peer's place and size and brings
    // both sides' files into the cache alike.
    const std::optional<Run> first = measure(program, settle);
    if (!first)
        return 1;
    const std::vector<std::string> peer{"/proc/self/exe",
                                        "--peer-window",
                                        peerKind,
                                        std::to_string(first->x),
                                        std::to_string(first->y),
                                        std::to_string(first->width),
                                        std::to_string(first->height)};
    if (!measure(peer, settle))
        return 1;
    Runs ours, theirs;
    const std::vector<std::string> *sides[] = {&program, &peer};
    Runs *results[] = {&ours, &theirs};
    for (int round = 0; round < runs; ++round) {
        std::vector<Run> launched[2];
        for (int launch = 0; launch < launches; ++launch)
            for (int k = 0; k < 2; ++k) {
                const int side = (round + k) % 2;
                const std::optional<Run> run = measure(*sides[side], settle);
                if (!run)
                    return 1;
                launched[side].push_back(*run);
            }
        for (int side = 0; side < 2; ++side)
            results[side]->add(medianOf(launched[side]));
    }
    std::printf("window %dx%d, peer \"%s\", median (range) of %d rounds of %d launches a side (a round's figure the "
                "median of its launches), the sides alternating, their order rotated every round\n",
                first->width, first->height, peerKind.c_str(), runs, launches);
    printLine("mapped after", ours.mappedMs, theirs.mappedMs, "ms");
    printLine("first frame", ours.firstFrameMs, theirs.firstFrameMs, "ms");
    printLine("content frame", ours.contentMs, theirs.contentMs, "ms");
    printLine("content after the map", ours.afterMapMs, theirs.afterMapMs, "ms");
    printLine("peak memory", ours.peakMb, theirs.peakMb, "MB");
    const Spread roundRatios = spread(ratios(ours.contentMs, theirs.contentMs));
    std::printf("content frame ratio per round: median %.2fx, range %.2f-%.2fx\n", roundRatios.median, roundRatios.low,
                roundRatios.high);
    if (!json.empty() && !writeJson(json, peerKind.c_str(), ours, theirs)) {
        std::fprintf(stderr, "startup_probe: cannot write %s\n", json.c_str());
        return 1;
    }
    return 0;
}
