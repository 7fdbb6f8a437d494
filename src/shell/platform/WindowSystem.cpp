#include "WindowSystem.h"

#include <QGuiApplication>
#include <QLibrary>
#include <qpa/qplatformnativeinterface.h>

struct wl_display;

namespace WindowSystem {

bool tellsPlaces()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void catchUp()
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *display = native ? static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    if (!display)
        return;
    // The client library Qt's Wayland platform is linked with, already
    // loaded: the program itself links no Wayland library, which X11 would
    // load for nothing.
    using RoundTrip = int (*)(wl_display *);
    const auto roundTrip = reinterpret_cast<RoundTrip>(QLibrary::resolve(QStringLiteral("wayland-client"), 0,
                                                                         "wl_display_roundtrip"));
    if (roundTrip)
        roundTrip(display);
}

} // namespace WindowSystem
