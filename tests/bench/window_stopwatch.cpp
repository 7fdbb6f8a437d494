// window_stopwatch TITLE PROGRAM [ARGUMENT…]
// Starts the program on the X display of DISPLAY and prints, in
// milliseconds, the time from its start to the mapping of its first window
// titled TITLE; then ends the program with SIGKILL, so that it writes
// nothing. Exits 1 when no such window shows within 20 s.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char **environ;

namespace {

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

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_stopwatch TITLE PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[2]);
        return 2;
    }
    const std::string wanted = argv[1];
    int status = 1;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (status != 0) {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        const int left = 20000 - int(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
        if (left <= 0 || poll(&descriptor, 1, left) <= 0)
            break;
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (status != 0 && titleOf(connection, map->window) == wanted) {
                    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
                    std::printf("%.1f\n", took.count());
                    status = 0;
                }
            }
            free(event);
        }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    return status;
}
