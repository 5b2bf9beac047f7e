#include "window_system_p.h"

#include <QGuiApplication>

bool IsWaylandPlatform(const QString& name) {
    return name.startsWith(QLatin1String("wayland"));
}

bool OnWayland() {
    return IsWaylandPlatform(QGuiApplication::platformName());
}
