#include "colour_scheme_p.h"

#include <QApplication>
#include <QStyleHints>

namespace {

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

} // namespace

QPalette PaletteForScheme(bool dark, const QPalette& offered, const QPalette& light) {
    if (dark)
        return isDark(offered) ? offered : darkPalette();
    return isDark(offered) && !isDark(light) ? light : offered;
}

void FollowColourScheme() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // The toolkit's palette as it starts, before any of ours: light unless the desktop's own is.
    static const QPalette toolkitPalette = QGuiApplication::palette();
    const auto follow = [] {
        const bool dark = QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
        const QPalette wanted = PaletteForScheme(dark, QGuiApplication::palette(), toolkitPalette);
        if (wanted != QGuiApplication::palette())
            QApplication::setPalette(wanted);
    };
    QObject::connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, qApp, follow);
    follow();
#endif
}
