#include "dialogs.h"

#include "form_window_p.h"
#include "forms.h"
#include "message_text_p.h"
#include "qt_support_p.h"
#include "seam.h"
#include "window_system_p.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <QSpacerItem>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace {

TSeam<TMessageHandler> messageHandler;

// The boxes open, the newest last; one freed under its loop (the program ending) is null.
std::vector<QPointer<QMessageBox>> openBoxes;

// The window a box belongs to: the modal window open, or else the main form's.
QWidget* boxOwner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    TForm* main = Application->MainForm();
    return main ? &WindowOf(*main) : nullptr;
}

// A box as wide as its caption needs in a title bar: the caption's text in a bold title font,
// and room for the frame's buttons.
void fitCaption(QMessageBox& box) {
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    constexpr int kFrameButtons = 3 * 28 + 32;
    int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kFrameButtons;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The title bar Qt draws itself on Wayland before 6.8 (GNOME 43's) centres the caption on
    // the whole bar, in 14 pixels, and ends it 5 pixels short of its three buttons at the right
    // (72 pixels with their margins): as much room on both sides.
    if (OnWayland()) {
        QFont barFont = titleFont;
        barFont.setPixelSize(14);
        constexpr int kButtonsOneSide = 72 + 5;
        width = std::max(width, QFontMetrics(barFont).horizontalAdvance(box.windowTitle()) +
                                    2 * kButtonsOneSide);
    }
#endif
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

// The box's Ok as the desktop's own boxes show it: the icon theme's icon where the style puts
// icons on buttons, else none (not the toolkit's own green arrow, its stand-in for a theme that
// has none), and no underlined letter (GNOME's platform theme gives its buttons mnemonics, which
// the style may show underlined at all times).
void plainOk(QMessageBox& box) {
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    if (!ok)
        return;
    const QString themed = QStringLiteral("dialog-ok");
    const bool iconsOnButtons =
        box.style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, &box);
    ok->setIcon(iconsOnButtons && QIcon::hasThemeIcon(themed) ? QIcon::fromTheme(themed) : QIcon());
    ok->setText(WithoutMnemonic(ok->text()));
}

void showBox(const std::string& text, const std::string& about) {
    const QString message = ToQString(text);
    // A box opened from a timer (the alarm) may find the program's windows minimised or
    // covered by another program's: they come forward first, a modal window over its owner.
    // Asked always: the toolkit may still take a window for active after the window system
    // gave the focus to another program (Qt 6.11 with sway does).
    BringProgramForward();
    const bool behind = QGuiApplication::applicationState() != Qt::ApplicationActive;
    QWidget* owner = boxOwner();
    // On the heap, as its owner's child: should the program end under it (its display gone),
    // freeing the forms frees it too.
    const QPointer<QMessageBox> owned = new QMessageBox(
        QMessageBox::NoIcon, ToQString(Application->Title), QString(), QMessageBox::Ok, owner);
    QMessageBox& box = *owned;
    // On Wayland the program cannot bring its windows forward, and a compositor hides a window's
    // dependants with it (GNOME, a minimised window) or keeps them on its workspace: a box
    // opened while the program is behind is a window of its own, shown where the user is.
    if (behind && OnWayland()) {
        box.winId();
        box.windowHandle()->setTransientParent(nullptr);
    }
    // The box looks like the desktop's boxes, not like the form it stands over: the toolkit's
    // font, and (a window takes no colours from its owner) the application's palette, which it
    // follows as the desktop's style changes.
    box.setFont(QApplication::font());
    box.setTextFormat(Qt::PlainText);
    if (!about.empty())
        box.setAccessibleName(ToQString(about));
    // A long text shows its beginning, and the whole text is under "Show Details...".
    const QString shown = ShownBeginning(message);
    box.setText(shown);
    if (shown != message)
        box.setDetailedText(message);
    // Ctrl+C copies the whole message, as message boxes do elsewhere.
    auto* copy = new QShortcut(QKeySequence::Copy, &box);
    QObject::connect(copy, &QShortcut::activated, copy,
                     [message] { QGuiApplication::clipboard()->setText(message); });
    fitCaption(box);
    plainOk(box);
    openBoxes.push_back(&box);
    box.exec();
    openBoxes.pop_back();
    delete owned;
}

} // namespace

void ShowMessage(const std::string& text) {
    ShowMessage(text, std::string());
}

void ShowMessage(const std::string& text, const std::string& about) {
    if (messageHandler) {
        messageHandler(text);
    } else {
        showBox(text, about);
    }
}

void CloseMessage() {
    if (!openBoxes.empty() && openBoxes.back())
        if (QAbstractButton* ok = openBoxes.back()->button(QMessageBox::Ok))
            ok->click();
}

TMessageHandler SetMessageHandler(TMessageHandler handler) {
    return messageHandler.Replace(std::move(handler));
}
