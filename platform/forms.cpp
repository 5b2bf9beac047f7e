#include "forms.h"

#include "internal/accessibility_p.h"
#include "internal/control_p.h"
#include "internal/form_window_p.h"
#include "internal/qt_support_p.h"
#include "internal/screen_fit_p.h"
#include "internal/toolkit_start_p.h"
#include "internal/wayland_activation_p.h"
#include "internal/x11_direct_p.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace {

TModalRunner& modalRunner() {
    static TModalRunner runner;
    return runner;
}

TApplication theApplication;

const char* getenvOr(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

TApplication* Application = &theApplication;

TModalRunner SetModalRunner(TModalRunner runner) {
    std::swap(modalRunner(), runner);
    return runner;
}

// The window reports closing to the form, and brings itself to the form's outer size once the
// window manager has told the size of its frame, which it does some time after the window is
// shown (a move or resize follows).
void TFormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    FForm.Closed();
}

void TFormWindow::showEvent(QShowEvent*) {
    QTimer::singleShot(0, this, [this] {
        FitFrame();
        KeepOnScreen();
    });
}

void TFormWindow::moveEvent(QMoveEvent*) {
    FitFrame();
    if (!FFrameSeen && frameGeometry().size() != size() && isVisible()) {
        FFrameSeen = true; // the frame counts too
        KeepOnScreen();
    }
}

void TFormWindow::resizeEvent(QResizeEvent*) {
    FitFrame();
}

void TFormWindow::FitFrame() {
    if (FFitted || outerSize.isEmpty() || !isVisible())
        return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() > 0 || frame.height() > 0) {
        FFitted = true;
        resize(outerSize - frame);
    }
}

void TFormWindow::KeepOnScreen() {
    const QScreen* screen = this->screen();
    if (!screen || !isVisible())
        return;
    // Scaled, a frame of an odd number of device pixels is rounded down to logical ones: count
    // a logical pixel more on each side.
    const int slack = devicePixelRatioF() > 1 ? 1 : 0;
    const QRect frame = frameGeometry().adjusted(-slack, -slack, slack, slack);
    const QPoint place = KeptOnScreen(frame, screen->availableGeometry());
    if (place != frame.topLeft())
        move(place + QPoint(slack, slack));
}

void TFormWindow::BringToFront() {
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    QApplication::alert(this);
    // On Wayland the toolkit asks for activation only for a recent input event of the program's
    // own; a timer's alarm has none.
    if (windowHandle())
        waylandactivation::Request(*windowHandle());
}

void BringProgramForward(bool forUser) {
    TForm* main = Application->MainForm();
    if (!main)
        return;
    TFormWindow::Of(*main).BringToFront();
    if (forUser)
        x11direct::ActivateForUser(*widgetOf(*main));
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != widgetOf(*main)) {
        modal->raise();
        modal->activateWindow();
        if (forUser)
            x11direct::ActivateForUser(*modal);
    }
}

TForm::TForm(TComponent* owner)
    : TWinControl(owner, new TFormWindow(*this)), FWindow(widgetOf<TFormWindow>(*this)) {}

TForm::~TForm() {
    DestroyComponents(); // the controls go while their window still exists
}

void TForm::BeforeDestruction() {
    if (OnDestroy)
        OnDestroy(this);
}

std::string TForm::Caption() const {
    return fromQString(FWindow->windowTitle());
}
void TForm::Caption(const std::string& text) {
    FWindow->setWindowTitle(toQString(text));
}
int TForm::ClientWidth() const {
    return FWindow->width();
}
int TForm::ClientHeight() const {
    return FWindow->height();
}

void TForm::ApplyRow(const TFormRow& row) {
    Name(row.Name);
    Caption(row.Caption);
    QWidget& w = *FWindow;
    w.setAutoFillBackground(true);
    QPalette palette = w.palette();
    palette.setColor(QPalette::Window, toQColor(Color));
    w.setPalette(palette);
    if (row.BorderStyle == bsDialog) {
        // A fixed dialog frame with a title and no title-bar buttons.
        w.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        w.setFixedSize(row.ClientWidth, row.ClientHeight);
    } else {
        w.setWindowFlags(Qt::Window);
    }
    if (row.ClientWidth > 0) {
        w.resize(row.ClientWidth, row.ClientHeight);
    } else {
        FWindow->outerSize = QSize(row.Width, row.Height);
        w.resize(row.Width, row.Height);
    }
    w.move(row.Left, row.Top);
    TControl::SetBounds(row.Left, row.Top, row.Width ? row.Width : row.ClientWidth,
                        row.Height ? row.Height : row.ClientHeight);
}

void TForm::SetTabOrder(const std::vector<TControl*>& controls) {
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(widgetOf(*controls[i - 1]), widgetOf(*controls[i]));
}

void TForm::LinkLabels(const std::vector<TControl*>& controls,
                       const std::vector<TLabelFor>& focusControls,
                       const std::vector<TColumnHeading>& headings) {
    const auto named = [&controls](const char* name) -> TControl* {
        for (TControl* control : controls)
            if (control->Name() == name)
                return control;
        return nullptr;
    };
    for (const TLabelFor& link : focusControls)
        if (auto* label = dynamic_cast<TLabel*>(named(link.Label)))
            label->FocusControl(named(link.Control));
    for (const TColumnHeading& heading : headings)
        if (auto* label = dynamic_cast<TLabel*>(named(heading.Label)))
            for (const char* name : heading.Controls)
                if (TControl* control = named(name))
                    control->AccessibleDescription(label->Caption());
}

void TForm::Show() {
    if (OnShow)
        OnShow(this);
    FWindow->show();
}

int TForm::ShowModal() {
    FModalResult = mrNone;
    if (OnShow)
        OnShow(this);
    if (modalRunner()) {
        const TModalRunner runner = modalRunner();
        runner(*this);
    } else {
        QEventLoop loop;
        FWindow->modalLoop = &loop;
        FWindow->setWindowModality(Qt::ApplicationModal);
        // The window manager keeps it with the main window: minimised and restored together.
        if (TForm* main = Application->MainForm(); main && main != this) {
            FWindow->winId();
            FWindow->windowHandle()->setTransientParent(widgetOf(*main)->windowHandle());
        }
        FWindow->show();
        FWindow->raise();
        FWindow->activateWindow();
        if (FModalResult == mrNone)
            loop.exec();
        FWindow->modalLoop = nullptr;
        FWindow->hide();
    }
    return FModalResult == mrNone ? mrCancel : FModalResult;
}

void TForm::ModalResult(int value) {
    FModalResult = value;
    if (value != mrNone && FWindow->modalLoop)
        FWindow->modalLoop->quit();
}

void TForm::Closed() {
    if (FWindow->modalLoop) {
        // Closed by the window system: the same as cancelling.
        ModalResult(FModalResult == mrNone ? mrCancel : FModalResult);
    } else if (this == Application->MainForm()) {
        QCoreApplication::quit(); // also ends any modal loop still open
    }
}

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
    for (const int size : {16, 32, 48, 64, 128}) { // 256 is for menus: too large a property
        QImageReader reader(QStringLiteral(":/dial/dial-%1.png").arg(size), "png");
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
    if (!*getenvOr("LC_ALL") && !*getenvOr("LC_CTYPE") && !*getenvOr("LANG"))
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
