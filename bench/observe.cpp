// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// Watches a program on the X display from outside, so that the program needs no flag or hook of
// its own to be measured.
//
//   hirei_observe start SETTLE_MS PROGRAM [ARGS...]
//     Starts PROGRAM and prints, on one line, the microseconds from its start until its first
//     window is mapped and until that window is first painted (its bottom-right corner shows the
//     green #008000 that the question window and the floor are painted with), the CPU time it
//     had used by then, and, SETTLE_MS later, its peak and current resident memory. Stays until
//     PROGRAM ends (the caller kills it).
//
//   hirei_observe stop map|paint PROGRAM [ARGS...]
//     Starts PROGRAM and ends it with SIGTERM as soon as its first window is mapped, or first
//     painted, so that a profiler it runs under (callgrind) reports the work up to that moment.
//
//   hirei_observe ticks WINDOW X Y WIDTH HEIGHT CHANGES TIMEOUT_MS
//     Prints "ready", then the CLOCK_MONOTONIC nanoseconds of each change of that rectangle of
//     WINDOW, until CHANGES changes have been seen or TIMEOUT_MS have passed.
//
// Both poll every millisecond.

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr std::uint32_t paintedGreen = 0x008000;
constexpr long pollNanoseconds = 1'000'000;

std::int64_t nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void sleepNs(long nanoseconds)
{
    timespec t{0, nanoseconds};
    while (nanosleep(&t, &t) == -1 && errno == EINTR) {
    }
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "hirei_observe: %s\n", what);
    std::exit(2);
}

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> owned(T* reply)
{
    return Reply<T>(reply, &std::free);
}

struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;

    Display()
    {
        int screenNumber = 0;
        connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection))
            fail("cannot open the display");
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        root = screens.data->root;
    }
    ~Display() { xcb_disconnect(connection); }

    void selectEvents(xcb_window_t window, std::uint32_t mask)
    {
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    }
    // Waits until the server has handled everything sent so far.
    void sync()
    {
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    xcb_atom_t atom(const char* name)
    {
        auto reply = owned(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    std::uint32_t windowPid(xcb_window_t window, xcb_atom_t pidAtom)
    {
        auto reply = owned(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr));
        if (!reply || xcb_get_property_value_length(reply.get()) != 4)
            return 0;
        return *static_cast<std::uint32_t*>(xcb_get_property_value(reply.get()));
    }

    // Mapped by its program, whether or not the window manager has shown its frame yet.
    bool mapped(xcb_window_t window)
    {
        auto reply = owned(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr));
        return reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
    }

    // The pixels of a rectangle of a window as the screen shows them; empty while it is not
    // viewable.
    std::vector<std::uint8_t> grab(xcb_window_t window, int x, int y, int width, int height)
    {
        xcb_generic_error_t* error = nullptr;
        auto reply = owned(xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, std::int16_t(x),
                          std::int16_t(y), std::uint16_t(width), std::uint16_t(height), ~0u),
            &error));
        std::free(error);
        if (!reply)
            return {};
        const std::uint8_t* data = xcb_get_image_data(reply.get());
        return {data, data + xcb_get_image_data_length(reply.get())};
    }

    // Drains the events that have arrived, handing each to `handle`.
    template <typename F> void drainEvents(F handle)
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            handle(event);
            std::free(event);
        }
        if (xcb_connection_has_error(connection))
            fail("the display went away");
    }
};

long statusKib(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

// CPU time the process has used so far, summed over its threads, in microseconds.
long long cpuMicroseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long long total = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
            long long onCpuNs = 0;
            if (schedstat >> onCpuNs)
                total += onCpuNs;
        }
        closedir(dir);
    }
    return total / 1000;
}

bool childEnded(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

enum class Stop { never, atMap, atPaint };

int start(int settleMs, char* program[], Stop stop = Stop::never)
{
    Display display;
    const xcb_atom_t pidAtom = display.atom("_NET_WM_PID");
    display.selectEvents(display.root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    display.sync();

    const std::int64_t started = nowNs();
    const pid_t pid = fork();
    if (pid < 0)
        fail("cannot fork");
    if (pid == 0) {
        execvp(program[0], program);
        std::_Exit(127);
    }

    std::set<xcb_window_t> created; // top-level windows made since the start
    xcb_window_t window = 0;
    std::int64_t mapped = 0;
    std::int64_t painted = 0;
    long long cpuAtPaint = 0;
    int width = 0;
    int height = 0;
    const std::int64_t giveUp = started + 120'000'000'000; // long enough for valgrind

    auto onMapped = [&](xcb_window_t candidate) {
        if (window || !created.count(candidate) ||
            display.windowPid(candidate, pidAtom) != std::uint32_t(pid))
            return;
        auto geometry = owned(xcb_get_geometry_reply(
            display.connection, xcb_get_geometry(display.connection, candidate), nullptr));
        if (!geometry)
            return;
        window = candidate;
        mapped = nowNs();
        width = geometry->width;
        height = geometry->height;
        if (stop == Stop::atMap)
            kill(pid, SIGTERM);
    };

    while (!painted) {
        display.drainEvents([&](xcb_generic_event_t* event) {
            switch (event->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: {
                auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (create->parent != display.root || create->override_redirect)
                    break;
                // Its own map event reaches us wherever the window manager puts it.
                created.insert(create->window);
                display.selectEvents(create->window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
                if (display.mapped(create->window))
                    onMapped(create->window);
                break;
            }
            case XCB_MAP_NOTIFY:
                onMapped(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
                break;
            default:
                break;
            }
        });
        if (window) {
            const auto corner = display.grab(window, width - 3, height - 3, 1, 1);
            if (corner.size() >= 4) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, corner.data(), 4);
                if ((pixel & 0xFFFFFF) == paintedGreen) {
                    painted = nowNs();
                    if (stop == Stop::atPaint)
                        kill(pid, SIGTERM);
                    cpuAtPaint = cpuMicroseconds(pid);
                }
            }
        }
        if (painted || (mapped && stop == Stop::atMap))
            break;
        if (childEnded(pid))
            fail("the program ended before its window was painted");
        if (nowNs() > giveUp) {
            kill(pid, SIGKILL);
            fail("no painted window within 120 s");
        }
        sleepNs(pollNanoseconds);
    }

    sleepNs(long(settleMs) * 1'000'000);
    std::printf("map_us=%lld paint_us=%lld cpu_us=%lld hwm_kib=%ld rss_kib=%ld pid=%d window=%u "
                "width=%d height=%d\n",
                static_cast<long long>((mapped - started) / 1000),
                static_cast<long long>((painted - started) / 1000), cpuAtPaint,
                statusKib(pid, "VmHWM"), statusKib(pid, "VmRSS"), int(pid), window, width, height);
    std::fflush(stdout);
    int status = 0;
    waitpid(pid, &status, 0);
    return 0;
}

int ticks(xcb_window_t window, int x, int y, int width, int height, int changes, int timeoutMs)
{
    Display display;
    std::vector<std::uint8_t> last = display.grab(window, x, y, width, height);
    if (last.empty())
        fail("cannot read the window");
    std::printf("ready\n");
    std::fflush(stdout);
    const std::int64_t giveUp = nowNs() + std::int64_t(timeoutMs) * 1'000'000;
    int seen = 0;
    while (seen < changes && nowNs() < giveUp) {
        sleepNs(pollNanoseconds);
        std::vector<std::uint8_t> pixels = display.grab(window, x, y, width, height);
        const std::int64_t at = nowNs();
        if (pixels.empty())
            fail("the window went away");
        if (pixels != last) {
            std::printf("%lld\n", static_cast<long long>(at));
            std::fflush(stdout);
            last.swap(pixels);
            ++seen;
        }
    }
    return seen == changes ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "start" && argc >= 4)
        return start(std::atoi(argv[2]), argv + 3);
    if (mode == "stop" && argc >= 4 &&
        (argv[2] == std::string("map") || argv[2] == std::string("paint")))
        return start(0, argv + 3, argv[2] == std::string("map") ? Stop::atMap : Stop::atPaint);
    if (mode == "ticks" && argc == 9)
        return ticks(xcb_window_t(std::strtoul(argv[2], nullptr, 0)), std::atoi(argv[3]),
                     std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]),
                     std::atoi(argv[8]));
    std::fprintf(stderr, "usage: hirei_observe start SETTLE_MS PROGRAM [ARGS...]\n"
                         "       hirei_observe stop map|paint PROGRAM [ARGS...]\n"
                         "       hirei_observe ticks WINDOW X Y WIDTH HEIGHT CHANGES TIMEOUT_MS\n");
    return 2;
}
