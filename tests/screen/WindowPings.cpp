#include "WindowPings.h"
#include "XcbReplies.h"

#include <cstdlib>

using namespace XcbReplies;

namespace {

// Flags of a window's size hints (ICCCM).
constexpr quint32 UserPosition = 1;
constexpr quint32 ProgramPosition = 4;

} // namespace

WindowPings::WindowPings(pid_t program, const QByteArray &display)
    : mProgram(program)
{
    mClock.start();
    mConnection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (xcb_connection_has_error(mConnection)) {
        mFailure = QStringLiteral("no X display to ping windows on: ")
                   + (display.isEmpty() ? qEnvironmentVariable("DISPLAY") : QString::fromLocal8Bit(display));
        return;
    }
    mRoot = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data->root;
    mProtocols = atomNamed(mConnection, "WM_PROTOCOLS");
    mPing = atomNamed(mConnection, "_NET_WM_PING");
    mPid = atomNamed(mConnection, "_NET_WM_PID");
    mName = atomNamed(mConnection, "_NET_WM_NAME");
    // The program sends its answers to the root window for the client that
    // redirects its substructure, the window manager, and for those that
    // listen to the root's structure: taking the redirection would leave
    // the program's windows to this client to map.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(mConnection, mRoot, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(mConnection);
}

WindowPings::~WindowPings()
{
    xcb_disconnect(mConnection);
}

void WindowPings::restart()
{
    mLongestMs = 0;
    mLongestTitle.clear();
}

QList<WindowPings::Window> WindowPings::round()
{
    QList<Window> windows;
    if (!mFailure.isEmpty())
        return windows;
    takeAnswers();

    QHash<xcb_window_t, std::deque<Ping>> stillThere;
    for (const xcb_window_t id : programWindows()) {
        Window window;
        window.id = id;
        const auto attributes = owned(xcb_get_window_attributes_reply(
            mConnection, xcb_get_window_attributes(mConnection, window.id), nullptr));
        const auto geometry =
            owned(xcb_get_geometry_reply(mConnection, xcb_get_geometry(mConnection, window.id), nullptr));
        const auto origin = owned(xcb_translate_coordinates_reply(
            mConnection, xcb_translate_coordinates(mConnection, window.id, mRoot, 0, 0), nullptr));
        if (!attributes || !geometry || !origin)
            continue;
        window.mapped = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
        window.place = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        // The flags, then the position, as ICCCM lays the hints out: a
        // position given by the user or the program.
        const QList<quint32> hints =
            values32(mConnection, askProperty(mConnection, window.id, XCB_ATOM_WM_NORMAL_HINTS));
        if (hints.size() >= 3 && (hints.at(0) & (UserPosition | ProgramPosition)) != 0)
            window.asked = QPoint(qint32(hints.at(1)), qint32(hints.at(2)));
        window.title = textOf(mConnection, askProperty(mConnection, window.id, mName));
        if (window.title.isEmpty())
            window.title = QStringLiteral("window 0x%1").arg(window.id, 0, 16);
        window.transient = !values32(mConnection, askProperty(mConnection, window.id, XCB_ATOM_WM_TRANSIENT_FOR)).isEmpty();
        const bool pingable =
            values32(mConnection, askProperty(mConnection, window.id, mProtocols)).contains(quint32(mPing));

        std::deque<Ping> unanswered = mUnanswered.value(window.id);
        if (!window.mapped) {
            // Off the screen, a window owes no answer.
            unanswered.clear();
            mAnswered.remove(window.id);
        } else if (!unanswered.empty()) {
            const qint64 waited = mClock.elapsed() - unanswered.front().sentMs;
            if (waited > mLongestMs) {
                mLongestMs = waited;
                mLongestTitle = window.title;
            }
        }
        if (window.mapped && pingable) {
            ping(window.id);
            unanswered.push_back({mSerial, mClock.elapsed()});
        }
        window.answered = mAnswered.value(window.id);
        stillThere.insert(window.id, unanswered);
        windows << window;
    }
    mUnanswered = stillThere;
    xcb_flush(mConnection);
    return windows;
}

QList<xcb_window_t> WindowPings::programWindows() const
{
    QList<xcb_window_t> found;
    // The root's children, or, under a window manager that frames each
    // window, its frames' children.
    const auto childrenOf = [this](xcb_window_t parent) {
        const auto tree =
            owned(xcb_query_tree_reply(mConnection, xcb_query_tree(mConnection, parent), nullptr));
        if (!tree)
            return QList<xcb_window_t>();
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        return QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
    };
    const auto isProgram = [this](xcb_window_t window) {
        return values32(mConnection, askProperty(mConnection, window, mPid)) == QList<quint32>{quint32(mProgram)};
    };
    for (const xcb_window_t top : childrenOf(mRoot)) {
        if (isProgram(top)) {
            found << top;
            continue;
        }
        for (const xcb_window_t framed : childrenOf(top))
            if (isProgram(framed))
                found << framed;
    }
    return found;
}

void WindowPings::takeAnswers()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(mConnection)) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (message->type == mProtocols && message->format == 32 && message->data.data32[0] == mPing) {
                // The window pinged is named in the message; an answer
                // answers every ping before it too.
                const xcb_window_t window = message->data.data32[2];
                const quint32 serial = message->data.data32[1];
                std::deque<Ping> &unanswered = mUnanswered[window];
                while (!unanswered.empty() && unanswered.front().serial <= serial)
                    unanswered.pop_front();
                mAnswered[window] = true;
            }
        }
        std::free(event);
    }
}

void WindowPings::ping(xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = mProtocols;
    message.data.data32[0] = mPing;
    // Where a window manager puts the time of the event that led to the
    // ping; the program sends it back as it came, so it tells the pings
    // apart.
    message.data.data32[1] = ++mSerial;
    message.data.data32[2] = window;
    xcb_send_event(mConnection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
}
