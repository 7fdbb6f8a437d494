/*
 * Turns libxcb's ask-then-wait calls into plain Qt values. The caller sends a request with
 * askProperty and later hands its cookie to values32 or textOf, so several requests can go out
 * before the first wait.
 */
#include "XcbReplies.h"

#include <cstring>

namespace XcbReplies {

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    const auto reply = owned(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_get_property_cookie_t askProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    // The length counts units of 32 bits, so at most 256 bytes come back and longer text is cut
    // there.
    return xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
}

QList<quint32> values32(xcb_connection_t *connection, xcb_get_property_cookie_t cookie)
{
    const auto reply = owned(xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes make three values.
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

} // namespace XcbReplies
