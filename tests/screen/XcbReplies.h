#pragma once
// What the screen's X clients read of windows with libxcb: replies freed as
// libxcb wants, atoms by name, and the properties of a window.
#include <QList>
#include <QString>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace XcbReplies {

// A reply of libxcb, freed with free().
template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template<typename T>
Reply<T> owned(T *reply)
{
    return Reply<T>(reply, &std::free);
}

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name);

xcb_get_property_cookie_t askProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property);

// A property's values of 32 bits; none when the window has not that
// property (or is gone).
QList<quint32> values32(xcb_connection_t *connection, xcb_get_property_cookie_t cookie);

// A property's text of 8 bits, read as UTF-8.
QString textOf(xcb_connection_t *connection, xcb_get_property_cookie_t cookie);

} // namespace XcbReplies
