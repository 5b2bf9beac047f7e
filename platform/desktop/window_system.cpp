/*
 * Compares only the name's start, so suffixed Wayland platforms count too.
 */
#include "window_system_p.h"

#include <QGuiApplication>

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
