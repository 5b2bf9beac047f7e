/*
 * Implements labels, buttons and edits as thin wrappers over Qt widgets, which hold the text
 * themselves: captions and edit text are converted on each read and write. A label also keeps its
 * bounds large enough for its caption. A button's click passes its modal result to the enclosing
 * form, then runs the handler.
 */
#include "stdctrls.h"

#include "control_p.h"
#include "forms.h"
#include "qt_support_p.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace {
// Return and Enter (the keypad's too) press a button that has the focus, as Space does; a
// window's other controls leave those keys alone, so they press nothing there.
class PushButton : public QPushButton {
protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The keypad's Enter carries KeypadModifier, so that one is masked out; with Ctrl, Alt or
        // Shift held the key goes to the base class.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            click();
        else
            QPushButton::keyPressEvent(event);
    }
};

} // namespace

TLabel::TLabel(TComponent* owner) : TControl(owner, std::make_unique<TControlPrivate>(new QLabel)) {
    // By default QLabel guesses the format, and a caption that looks like markup would be rendered
    // as such.
    WidgetOf<QLabel>(*this)->setTextFormat(Qt::PlainText);
}

std::string TLabel::Caption() const {
    return FromQString(WidgetOf<QLabel>(*this)->text());
}

void TLabel::Caption(const std::string& text) {
    WidgetOf<QLabel>(*this)->setText(ToQString(text));
    // Grows the label to its new text; a shorter caption leaves the size as it is.
    SetBounds(Left(), Top(), Width(), Height());
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    const QSize fit = WidgetOf<QLabel>(*this)->sizeHint();
    TControl::SetBounds(left, top, std::max(width, fit.width()), std::max(height, fit.height()));
}

void TLabel::FocusControl(TControl* control) {
    FFocusControl = control;
    WidgetOf<QLabel>(*this)->setBuddy(control ? WidgetOf(*control) : nullptr);
}

TButton::TButton(TComponent* owner)
    : TControl(owner, std::make_unique<TControlPrivate>(new PushButton)) {
    QObject::connect(WidgetOf<QPushButton>(*this), &QPushButton::clicked, WidgetOf(*this),
                     [this] { Click(); });
}

std::string TButton::Caption() const {
    return FromQString(WidgetOf<QPushButton>(*this)->text());
}

void TButton::Caption(const std::string& text) {
    WidgetOf<QPushButton>(*this)->setText(ToQString(text));
}

// The result is set before OnClick runs, so the handler can still change it, for example back to
// mrNone. The nearest form up the parent chain gets it; a result of 0 leaves the form alone.
void TButton::Click() {
    if (ModalResult != 0)
        for (TControl* c = this; c; c = c->Parent())
            if (auto* form = dynamic_cast<TForm*>(c)) {
                form->ModalResult(ModalResult);
                break;
            }
    if (OnClick)
        OnClick(this);
}

TEdit::TEdit(TComponent* owner)
    : TControl(owner, std::make_unique<TControlPrivate>(new QLineEdit)) {
    // QLineEdit otherwise cuts text at 32767 characters.
    WidgetOf<QLineEdit>(*this)->setMaxLength(std::numeric_limits<int>::max());
}

std::string TEdit::Text() const {
    return FromQString(WidgetOf<QLineEdit>(*this)->text());
}
void TEdit::Text(const std::string& text) {
    WidgetOf<QLineEdit>(*this)->setText(ToQString(text));
}
