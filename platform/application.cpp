#include "forms.h"

#include "internal/accessibility_p.h"
#include "internal/toolkit_start_p.h"
#include "internal/toolkit_translations_p.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>
#include <cerrno>
#include <cstdlib>
#include <memory>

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

// Read as PNG by Qt's own reader: left to guess, Qt would load and ask every image plugin
// first, which costs the start more than the icon itself.
QIcon windowIcon() {
    QIcon icon;
    // Every size the build put in the resource.
    QDirIterator sizes(QStringLiteral(":/dial"), {QStringLiteral("dial-*.png")}, QDir::Files);
    while (sizes.hasNext()) {
        QImageReader reader(sizes.next(), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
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
