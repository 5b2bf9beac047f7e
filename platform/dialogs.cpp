#include "dialogs.h"

#include "forms.h"
#include "qt_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>

namespace {

TMessageHandler& messageHandler() {
    static TMessageHandler handler;
    return handler;
}

// Laying out a label of a megabyte takes seconds and shows nothing more than a screenful:
// longer texts show their beginning, and the whole text is under "Show Details...".
constexpr qsizetype kLongestShown = 2000;

void showBox(const std::string& text) {
    const QString message = toQString(text);
    QMessageBox box(QMessageBox::NoIcon, toQString(Application->Title), QString(), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    if (message.size() > kLongestShown) {
        box.setText(message.left(kLongestShown) + QChar(0x2026));
        box.setDetailedText(message);
    } else {
        box.setText(message);
    }
    // Ctrl+C copies the whole message, as message boxes do elsewhere.
    QShortcut copy(QKeySequence::Copy, &box);
    QObject::connect(&copy, &QShortcut::activated,
                     [&message] { QGuiApplication::clipboard()->setText(message); });
    box.exec();
}

} // namespace

void ShowMessage(const std::string& text) {
    if (messageHandler()) {
        const TMessageHandler handler = messageHandler();
        handler(text);
    } else {
        showBox(text);
    }
}

TMessageHandler SetMessageHandler(TMessageHandler handler) {
    std::swap(messageHandler(), handler);
    return handler;
}
