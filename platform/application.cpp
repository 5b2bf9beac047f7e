#include "forms.h"

#include "internal/accessibility_p.h"
#include "internal/toolkit_start_p.h"
#include "internal/toolkit_translations_p.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QResource>
#include <QTranslator>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace {

TApplication theApplication;

} // namespace

TApplication* Application = &theApplication;

// The toolkit's own texts (context menus, "Show Details...", the calendar) in the user's
// language, where Qt has a translation; the system's own texts are French whatever the locale.
bool LoadToolkitTranslations(const QLocale& locale) {
    static QTranslator* installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
    return true;
}

namespace {

// Every size the build put in the resource, as the pixels the window uses (see icon_pixels.cpp):
// decoding PNG at each start cost more than the rest of the icon. No name filter either: a
// pattern is compiled to a regular expression, which cost more again, in time and memory.
QIcon windowIcon() {
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/dial"), QDir::Files);
    while (sizes.hasNext()) {
        const QResource pixels(sizes.next());
        const auto side = static_cast<int>(std::sqrt(static_cast<double>(pixels.size() / 4)));
        if (side == 0 || qint64{side} * side * 4 != pixels.size() ||
            pixels.compressionAlgorithm() != QResource::NoCompression)
            continue;
        // Copied into an image of its own (the resource's data need not be aligned for one),
        // which the pixmap then takes over.
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        std::memcpy(image.bits(), pixels.data(), static_cast<std::size_t>(pixels.size()));
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

} // namespace

void TApplication::Initialize() {
    // A tick sends a few small strips to the X server: shared-memory images would cost a
    // completion event, and a wake-up of two threads, per flush.
    setenv("QT_XCB_NO_MITSHM", "1", 0);
    // Captions are UTF-8: with no locale at all (a minimal system, a container) the window
    // system would be handed them as ASCII.
    if (qEnvironmentVariableIsEmpty("LC_ALL") && qEnvironmentVariableIsEmpty("LC_CTYPE") &&
        qEnvironmentVariableIsEmpty("LANG"))
        setenv("LC_CTYPE", "C.UTF-8", 1);
    Title = program_invocation_short_name;
    if (!qApp)
        StartToolkit();
    InstallAccessibility();
    // A locale that names no language (C, POSIX, none at all) gets the system's own, French,
    // rather than the toolkit's English beside French captions.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    LoadToolkitTranslations(QLocale());
    QApplication::setWindowIcon(windowIcon());
    QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::Run() {
    if (!FMainForm)
        return;
    FMainForm->Show();
    QApplication::exec();
    FMainForm = nullptr;
    DestroyComponents(); // the forms it owns, the main one with them (running its OnDestroy)
    delete qApp;
}
