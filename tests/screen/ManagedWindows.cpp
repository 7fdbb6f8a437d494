/*
 * Reads a program's top-level windows from the X server as the window manager publishes them, and
 * asks for one to be minimised. The constructor connects and looks up the atoms that the other
 * methods use; a failure there leaves a message that makes windows() return an empty list. Each
 * call of windows() asks the server afresh, so a change made after minimise() shows up only in a
 * later call. described() turns such a list into text.
 */
#include "ManagedWindows.h"
#include "XcbReplies.h"

#include <QStringList>

using namespace XcbReplies;

namespace {

// WM_STATE's values (ICCCM 4.1.3.1).
constexpr quint32 NormalState = 1;
constexpr quint32 IconicState = 3;

} // namespace

ManagedWindows::ManagedWindows(pid_t program)
    : mProgram(program)
{
    mConnection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(mConnection)) {
        mFailure = QStringLiteral("no X display to read windows on: ") + qEnvironmentVariable("DISPLAY");
        return;
    }
    mRoot = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data->root;
    mPid = atomNamed(mConnection, "_NET_WM_PID");
    mName = atomNamed(mConnection, "_NET_WM_NAME");
    mState = atomNamed(mConnection, "WM_STATE");
    mChangeState = atomNamed(mConnection, "WM_CHANGE_STATE");
    mStacking = atomNamed(mConnection, "_NET_CLIENT_LIST_STACKING");
    mActive = atomNamed(mConnection, "_NET_ACTIVE_WINDOW");
    // A window manager that follows EWMH sets this property on the root, so an empty answer means
    // none is running. The connection stays open even then, until the destructor.
    const xcb_atom_t check = atomNamed(mConnection, "_NET_SUPPORTING_WM_CHECK");
    if (values32(mConnection, askProperty(mConnection, mRoot, check)).isEmpty())
        mFailure = QStringLiteral("no window manager manages the display ") + qEnvironmentVariable("DISPLAY");
}

ManagedWindows::~ManagedWindows()
{
    xcb_disconnect(mConnection);
}

QList<ManagedWindows::Window> ManagedWindows::windows()
{
    QList<Window> windows;
    if (!mFailure.isEmpty())
        return windows;
    const QList<quint32> active = values32(mConnection, askProperty(mConnection, mRoot, mActive));
    const auto stacking = owned(xcb_get_property_reply(
        mConnection, xcb_get_property(mConnection, 0, mRoot, mStacking, XCB_ATOM_WINDOW, 0, 1024), nullptr));
    // A root without the property still gets a reply, but with format 0, so both cases end here
    // with an empty list.
    if (!stacking || stacking->format != 32)
        return windows;
    const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(stacking.get()));
    // The length is in bytes and each id takes four: 12 bytes are 3 windows. The request above
    // caps the list at 1024 ids.
    const int count = xcb_get_property_value_length(stacking.get()) / 4;
    for (int i = 0; i < count; ++i) {
        // The whole list is compared, so a window that yields no process id is skipped as well.
        if (values32(mConnection, askProperty(mConnection, ids[i], mPid)) != QList<quint32>{quint32(mProgram)})
            continue;
        Window window;
        window.id = ids[i];
        window.title = textOf(mConnection, askProperty(mConnection, window.id, mName));
        window.transient = !values32(mConnection, askProperty(mConnection, window.id, XCB_ATOM_WM_TRANSIENT_FOR)).isEmpty();
        const QList<quint32> state = values32(mConnection, askProperty(mConnection, window.id, mState));
        if (!state.isEmpty() && state.front() == NormalState)
            window.state = Window::State::Normal;
        else if (!state.isEmpty() && state.front() == IconicState)
            window.state = Window::State::Iconic;
        const auto attributes = owned(
            xcb_get_window_attributes_reply(mConnection, xcb_get_window_attributes(mConnection, window.id), nullptr));
        // The reply is null if the window was destroyed since the list was read; it then counts as
        // not viewable.
        window.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        window.active = active.contains(window.id);
        windows << window;
    }
    return windows;
}

void ManagedWindows::minimise(xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = mChangeState;
    message.data.data32[0] = IconicState;
    // Sent to the root with these masks, the message reaches the window manager, which selects
    // them there.
    xcb_send_event(mConnection, 0, mRoot,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    // No reply is awaited, so without the flush the request could stay in the local buffer.
    xcb_flush(mConnection);
}

QString described(const QList<ManagedWindows::Window> &windows)
{
    QStringList text;
    for (const ManagedWindows::Window &window : windows) {
        const char *state = window.state == ManagedWindows::Window::State::Normal   ? "normal"
                            : window.state == ManagedWindows::Window::State::Iconic ? "minimised"
                                                                                     : "withdrawn";
        // All the parts go into one arg() call, so a "%2" within a title is left as it is. An
        // active window titled Board gives: "Board" normal, on the screen, active.
        text << QStringLiteral("\"%1\" %2%3%4")
                    .arg(window.title, QLatin1String(state),
                         window.viewable ? QStringLiteral(", on the screen") : QString(),
                         window.active ? QStringLiteral(", active") : QString());
    }
    return text.join(QStringLiteral("; ")) + QStringLiteral(" (bottom to top)");
}
