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

void showBox(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, toQString(Application->Title), toQString(text),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // Ctrl+C copies the message, as message boxes do elsewhere.
    QShortcut copy(QKeySequence::Copy, &box);
    QObject::connect(&copy, &QShortcut::activated,
                     [&box] { QGuiApplication::clipboard()->setText(box.text()); });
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
