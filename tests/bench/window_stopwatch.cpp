// window_stopwatch [--idle SECONDS] TITLE PROGRAM [ARGUMENT…]
// Starts the program on the X display of DISPLAY and prints, in
// milliseconds, the time from its start to the mapping of its first window
// titled TITLE, then to the first drawing into that window (its first
// painted frame, as the DAMAGE extension reports it). With --idle, it then
// lets the program settle for a second and prints its resident memory in
// KiB, then the CPU time in milliseconds and the wake-ups (context switches
// of all its threads) it used over SECONDS of idle, then its threads. Ends the program with
// SIGKILL, so that it writes nothing. Exits 1 when no such window shows and
// paints within 20 s.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string titleOf(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return {};
    const std::string title(static_cast<const char *>(xcb_get_property_value(reply)),
                            size_t(xcb_get_property_value_length(reply)));
    free(reply);
    return title;
}

// The number after `key` in a /proc status file, 0 when absent.
long long statusField(const std::string &path, const std::string &key)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::atoll(line.c_str() + key.size());
    return 0;
}

// User and system CPU time of the whole process, in milliseconds.
double cpuMs(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the command name, which may hold spaces: state is field 3, utime 14, stime 15.
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int n = 3; n <= 15 && rest >> field; ++n) {
        if (n == 14)
            user = std::stoull(field);
        if (n == 15)
            system = std::stoull(field);
    }
    return double(user + system) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Context switches of every thread of the process: each is a wake-up.
long long wakeUps(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long long total = 0;
    if (DIR *folder = opendir(tasks.c_str())) {
        while (const dirent *entry = readdir(folder)) {
            if (entry->d_name[0] == '.')
                continue;
            const std::string status = tasks + "/" + entry->d_name + "/status";
            total += statusField(status, "voluntary_ctxt_switches:") + statusField(status, "nonvoluntary_ctxt_switches:");
        }
        closedir(folder);
    }
    return total;
}

} // namespace

int main(int argc, char **argv)
{
    int idleSeconds = 0;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--idle") == 0) {
        idleSeconds = std::atoi(argv[2]);
        first = 3;
    }
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: window_stopwatch [--idle SECONDS] TITLE PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[first + 1], nullptr, nullptr, argv + first + 1, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[first + 1]);
        return 2;
    }
    const std::string wanted = argv[first];
    xcb_window_t window = XCB_NONE;
    double mapped = 0, painted = 0;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (painted == 0) {
        const int left = 20000 - int(msSince(start));
        if (left <= 0 || poll(&descriptor, 1, left) <= 0)
            break;
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Every new top-level window is watched from its creation, so
                // that no drawing after its mapping goes unseen.
                const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(connection);
            } else if (type == XCB_MAP_NOTIFY && window == XCB_NONE) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (titleOf(connection, map->window) == wanted) {
                    mapped = msSince(start);
                    window = map->window;
                }
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && window != XCB_NONE && painted == 0) {
                if (reinterpret_cast<xcb_damage_notify_event_t *>(event)->drawable == window)
                    painted = msSince(start);
            }
            free(event);
        }
    }
    int status = 1;
    if (painted > 0) {
        status = 0;
        std::printf("%.1f %.1f", mapped, painted);
        if (idleSeconds > 0) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const long long residentKiB = statusField("/proc/" + std::to_string(child) + "/status", "VmRSS:");
            const long long threads = statusField("/proc/" + std::to_string(child) + "/status", "Threads:");
            const double cpuBefore = cpuMs(child);
            const long long wakeUpsBefore = wakeUps(child);
            std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
            std::printf(" %lld %.0f %lld %lld", residentKiB, cpuMs(child) - cpuBefore, wakeUps(child) - wakeUpsBefore,
                        threads);
        }
        std::printf("\n");
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    return status;
}
