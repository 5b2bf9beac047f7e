#include "colour_scheme_p.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QStyleHints>

namespace {

enum class Scheme { Unknown, Light, Dark };

// What the desktop's settings portal says (GNOME's "prefer-dark" among them), once it has.
Scheme portalScheme = Scheme::Unknown;

bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

// Grey surfaces and light text, the bevels Fusion draws from them in darker and lighter greys,
// and the desktop's usual blue for what is selected.
QPalette darkPalette() {
    const QColor face(48, 48, 48), text(238, 238, 238), disabledText(130, 130, 130);
    QPalette p(face);
    for (const auto role : {QPalette::Window, QPalette::Button})
        p.setColor(role, face);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::ToolTipText, QPalette::BrightText})
        p.setColor(role, text);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::AlternateBase, QColor(40, 40, 40));
    p.setColor(QPalette::ToolTipBase, QColor(60, 60, 60));
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    p.setColor(QPalette::Light, QColor(75, 75, 75));
    p.setColor(QPalette::Midlight, QColor(62, 62, 62));
    p.setColor(QPalette::Mid, QColor(36, 36, 36));
    p.setColor(QPalette::Dark, QColor(24, 24, 24));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(QPalette::Highlight, QColor(53, 132, 228));
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    p.setColor(QPalette::Link, QColor(120, 174, 237));
    p.setColor(QPalette::LinkVisited, QColor(190, 150, 235));
    return p;
}

// The desktop's scheme: the portal's word where it has given one, else the toolkit's.
Scheme desktopScheme() {
    if (portalScheme != Scheme::Unknown)
        return portalScheme;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    switch (QGuiApplication::styleHints()->colorScheme()) {
    case Qt::ColorScheme::Dark:
        return Scheme::Dark;
    case Qt::ColorScheme::Light:
        return Scheme::Light;
    default:
        break;
    }
#endif
    return Scheme::Unknown;
}

void follow() {
    // The toolkit's palette as it starts, before any of ours: light unless the desktop's own is.
    static const QPalette toolkitPalette = QGuiApplication::palette();
    const QPalette wanted = PaletteForScheme(desktopScheme() == Scheme::Dark,
                                             QGuiApplication::palette(), toolkitPalette);
    if (wanted != QGuiApplication::palette())
        QApplication::setPalette(wanted);
}

// The appearance's colour scheme as the settings portal gives it: 1 prefers dark, 0 (no
// preference) and 2 light. Older portals wrap the value once more.
Scheme fromPortal(QVariant value) {
    while (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    return !ok ? Scheme::Unknown : scheme == 1 ? Scheme::Dark : Scheme::Light;
}

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// Asks the portal once, without waiting for it, and hears its changes from then on.
class PortalWatch : public QObject {
    Q_OBJECT
public:
    explicit PortalWatch(QObject* parent) : QObject(parent) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        bus.connect(kPortal, kPortalPath, kSettings, QStringLiteral("SettingChanged"), this,
                    SLOT(SettingChanged(QString, QString, QDBusVariant)));
        QDBusMessage read =
            QDBusMessage::createMethodCall(kPortal, kPortalPath, kSettings, QStringLiteral("Read"));
        read << kAppearance << kColorScheme;
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher* w) {
            const QDBusPendingReply<QVariant> reply = *w;
            // A scheme heard meanwhile is newer than this answer.
            if (!reply.isError() && portalScheme == Scheme::Unknown) {
                portalScheme = fromPortal(reply.value());
                follow();
            }
            w->deleteLater();
        });
    }

private slots:
    void SettingChanged(const QString& ns, const QString& key, const QDBusVariant& value) {
        if (ns != kAppearance || key != kColorScheme)
            return;
        portalScheme = fromPortal(value.variant());
        follow();
    }
};

} // namespace

QPalette PaletteForScheme(bool dark, const QPalette& offered, const QPalette& light) {
    if (dark)
        return isDark(offered) ? offered : darkPalette();
    return isDark(offered) && !isDark(light) ? light : offered;
}

void FollowColourScheme() {
    follow();
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QObject::connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, qApp,
                     [] { follow(); });
#endif
    // A desktop's settings are for windows on it: the offscreen platform (tests) has none.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        new PortalWatch(qApp);
}

#include "colour_scheme.moc"
