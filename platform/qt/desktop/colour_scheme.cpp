#include "colour_scheme_p.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QStyleHints>
#include <algorithm>

namespace {

enum class Scheme { Unknown, Light, Dark };

// What the desktop's settings portal says (GNOME's "prefer-dark" among them), once it has.
Scheme portalScheme = Scheme::Unknown;
std::optional<QColor> portalAccent;
// GNOME Shell's major version, once it has said it.
int shellVersion = 0;

// GNOME, by the session's name for its desktop, with Qt's palette not the user's own choice:
// no Qt theme asked for, or one that gives no palette of its own.
bool onGnome() {
    const QString theme = qEnvironmentVariable("QT_QPA_PLATFORMTHEME");
    if (!theme.isEmpty() && theme != QLatin1String("gnome") &&
        theme != QLatin1String("xdgdesktopportal"))
        return false;
    const auto desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
    return desktops.contains(QLatin1String("GNOME"), Qt::CaseInsensitive);
}

// GNOME's version where the desktop is GNOME: the shell's word, else the portal's accent tells
// 47 on (both came with libadwaita's greys of 47).
int gnomeVersion() {
    if (!onGnome())
        return 0;
    return shellVersion ? shellVersion : portalAccent ? 47 : 43;
}

bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

// `over` laid on `under` at that opacity.
QColor blended(const QColor& under, const QColor& over, double opacity) {
    const auto mix = [opacity](int a, int b) { return qRound(a + (b - a) * opacity); };
    return QColor(mix(under.red(), over.red()), mix(under.green(), over.green()),
                  mix(under.blue(), over.blue()));
}

// The accent as text on a dark surface (links): as light as libadwaita's own blue there.
QColor accentText(const QColor& accent) {
    return QColor::fromHsl(accent.hslHue(), accent.hslSaturation(),
                           std::max(accent.lightness(), 178));
}

// GNOME's default accent, libadwaita's blue (accent_bg_color).
const QColor kGnomeBlue(0x35, 0x84, 0xe4);

// Grey surfaces and light text, the bevels Fusion draws from them in darker and lighter greys,
// and the desktop's usual blue for what is selected: for desktops that give no dark palette.
QPalette neutralDark() {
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
    p.setColor(QPalette::Highlight, kGnomeBlue);
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    p.setColor(QPalette::Link, QColor(120, 174, 237));
    p.setColor(QPalette::LinkVisited, QColor(190, 150, 235));
    return p;
}

// libadwaita's dark style: window_bg_color, view_bg_color, headerbar_bg_color and
// popover_bg_color, as its documentation's "Named Colors" page gives them
// (gnome.pages.gitlab.gnome.org/libadwaita/doc/1.2/named-colors.html and doc/1.6/: 1.2 for
// GNOME 43 to 46; 1.6, GNOME 47 on, whose greys lean to blue). Its text is white, dimmed to half
// where insensitive and to 55 % as a placeholder (the opacities of its .dim-label and
// insensitive styles); cards lay 8 % white on the window, which Fusion's raised bevels take.
struct TAdwaitaGreys {
    QColor window, view, headerbar, popover;
};
const TAdwaitaGreys kAdwaita12{QColor(0x24, 0x24, 0x24), QColor(0x1e, 0x1e, 0x1e),
                               QColor(0x30, 0x30, 0x30), QColor(0x38, 0x38, 0x38)};
const TAdwaitaGreys kAdwaita16{QColor(0x22, 0x22, 0x26), QColor(0x1d, 0x1d, 0x20),
                               QColor(0x2e, 0x2e, 0x32), QColor(0x36, 0x36, 0x3a)};

QPalette gnomeDark(const TAdwaitaGreys& greys) {
    const QColor white(255, 255, 255), black(0, 0, 0);
    QPalette p(greys.window);
    for (const auto role : {QPalette::Window, QPalette::Button})
        p.setColor(role, greys.window);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::ToolTipText, QPalette::BrightText})
        p.setColor(role, white);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, blended(greys.window, white, 0.5));
    p.setColor(QPalette::Base, greys.view);
    p.setColor(QPalette::AlternateBase, greys.headerbar);
    p.setColor(QPalette::ToolTipBase, greys.popover);
    p.setColor(QPalette::PlaceholderText, blended(greys.view, white, 0.55));
    p.setColor(QPalette::Light, blended(greys.window, white, 0.15));
    p.setColor(QPalette::Midlight, blended(greys.window, white, 0.08));
    p.setColor(QPalette::Mid, blended(greys.window, black, 0.25));
    p.setColor(QPalette::Dark, blended(greys.window, black, 0.5));
    p.setColor(QPalette::Shadow, black);
    p.setColor(QPalette::Highlight, kGnomeBlue);
    p.setColor(QPalette::HighlightedText, white);
    p.setColor(QPalette::Link, accentText(kGnomeBlue));
    p.setColor(QPalette::LinkVisited, QColor(190, 150, 235));
    return p;
}

QPalette darkPalette(const TDesktopLook& look) {
    QPalette p = look.gnome >= 47 ? gnomeDark(kAdwaita16)
                 : look.gnome     ? gnomeDark(kAdwaita12)
                                  : neutralDark();
    if (look.accent) {
        p.setColor(QPalette::Highlight, *look.accent);
        p.setColor(QPalette::Link, accentText(*look.accent));
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    p.setColor(QPalette::Accent, p.color(QPalette::Highlight));
#endif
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
    const QPalette wanted =
        PaletteForScheme(desktopScheme() == Scheme::Dark, QGuiApplication::palette(),
                         toolkitPalette, TDesktopLook{gnomeVersion(), portalAccent});
    if (wanted != QGuiApplication::palette())
        QApplication::setPalette(wanted);
}

// A setting's value as the portal gives it: older portals wrap it once more.
QVariant unwrapped(QVariant value) {
    while (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// The appearance's colour scheme as the settings portal gives it: 1 prefers dark, 0 (no
// preference) and 2 light.
Scheme fromPortal(const QVariant& wrapped) {
    const QVariant value = unwrapped(wrapped);
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    return !ok ? Scheme::Unknown : scheme == 1 ? Scheme::Dark : Scheme::Light;
}

// The appearance's accent colour, a structure of three doubles.
std::optional<QColor> accentFromPortal(const QVariant& wrapped) {
    const QVariant value = unwrapped(wrapped);
    if (!value.canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)"))
        return std::nullopt;
    double red = -1, green = -1, blue = -1;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    return AccentOfPortal(red, green, blue);
}

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
const QString kAccentColor = QStringLiteral("accent-color");

// Asks the portal (and GNOME Shell its release) once, without waiting for them, and hears the
// portal's changes from then on.
class PortalWatch : public QObject {
    Q_OBJECT
public:
    explicit PortalWatch(QObject* parent) : QObject(parent) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        bus.connect(kPortal, kPortalPath, kSettings, QStringLiteral("SettingChanged"), this,
                    SLOT(SettingChanged(QString, QString, QDBusVariant)));
        // Every answer is awaited before the first change of palette, whose greys are those of
        // GNOME's release.
        read(bus, kColorScheme, [](const QVariant& value) {
            // A scheme heard meanwhile is newer than this answer.
            if (portalScheme == Scheme::Unknown)
                portalScheme = fromPortal(value);
        });
        read(bus, kAccentColor, [](const QVariant& value) {
            if (!heardAccent)
                portalAccent = accentFromPortal(value);
        });
        if (onGnome()) {
            QDBusMessage version = QDBusMessage::createMethodCall(
                QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
            version << QStringLiteral("org.gnome.Shell") << QStringLiteral("ShellVersion");
            await(bus, version, [](const QVariant& value) {
                // "48.2", "43.9", "49.alpha"
                shellVersion = unwrapped(value).toString().section(QLatin1Char('.'), 0, 0).toInt();
            });
        }
    }

private slots:
    void SettingChanged(const QString& ns, const QString& key, const QDBusVariant& value) {
        if (ns != kAppearance)
            return;
        if (key == kColorScheme) {
            portalScheme = fromPortal(value.variant());
        } else if (key == kAccentColor) {
            heardAccent = true;
            portalAccent = accentFromPortal(value.variant());
        } else {
            return;
        }
        follow();
    }

private:
    static inline bool heardAccent = false;
    int FUnanswered = 0;

    // Reads the appearance's setting once; an error (a portal without it) leaves it unknown.
    template <class F> void read(QDBusConnection& bus, const QString& key, F onValue) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kPortal, kPortalPath, kSettings, QStringLiteral("Read"));
        call << kAppearance << key;
        await(bus, call, onValue);
    }

    // Calls without waiting; the palette follows once every call is answered.
    template <class F> void await(QDBusConnection& bus, const QDBusMessage& call, F onValue) {
        ++FUnanswered;
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, onValue](QDBusPendingCallWatcher* w) {
                    const QDBusPendingReply<QVariant> reply = *w;
                    if (!reply.isError())
                        onValue(reply.value());
                    if (--FUnanswered == 0)
                        follow();
                    w->deleteLater();
                });
    }
};

} // namespace

std::optional<QColor> AccentOfPortal(double red, double green, double blue) {
    for (const double part : {red, green, blue})
        if (!(part >= 0 && part <= 1))
            return std::nullopt;
    return QColor(qRound(red * 255), qRound(green * 255), qRound(blue * 255));
}

QPalette PaletteForScheme(bool dark, const QPalette& offered, const QPalette& light,
                          const TDesktopLook& look) {
    if (dark)
        return isDark(offered) && look.gnome == 0 ? offered : darkPalette(look);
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
