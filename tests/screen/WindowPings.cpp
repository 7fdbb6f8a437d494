#include "WindowPings.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Flags of a window's size hints (ICCCM).
constexpr quint32 UserPosition = 1;
constexpr quint32 ProgramPosition = 4;

// A reply of libxcb, freed with free().
template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template<typename T>
Reply<T> owned(T *reply)
{
    return Reply<T>(reply, &std::free);
}

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    const auto reply = owned(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property's values of 32 bits; none when the window has not that
// property (or is gone).
QList<quint32> values32(xcb_connection_t *connection, xcb_get_property_cookie_t cookie)
{
    const auto reply = owned(xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    return QList<quint32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

QString textOf(xcb_connection_t *connection, xcb_get_property_cookie_t cookie)
{
    const auto reply = owned(xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->format != 8)
        return {};
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

xcb_get_property_cookie_t askProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    return xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
}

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
