/*
 * Builds a label, a button and a one-line edit on toolkit widgets. Each constructor attaches its
 * widget, and the text accessors then read and write that widget directly, so no second copy of
 * the text is kept here.
 */
#include "stdctrls.h"

#include "forms.h"
#include "qt_support.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace {
// The cast is unchecked: W must be the class the control's constructor attached, or a base of it.
template <class W> W* widgetOf(const TControl* control) {
    return static_cast<W*>(control->Widget());
}
// Return and Enter press a button that has the focus, as Space does; a window's other
// controls leave those keys alone, so they press nothing there.
class PushButton : public QPushButton {
protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier)
            click();
        else
            QPushButton::keyPressEvent(event);
    }
};

} // namespace

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    AttachWidget(label);
}

std::string TLabel::Caption() const {
    return fromQString(widgetOf<QLabel>(this)->text());
}

void TLabel::Caption(const std::string& text) {
    widgetOf<QLabel>(this)->setText(toQString(text));
    // New text may need more room, so the present bounds are applied again and grow to fit it.
    SetBounds(Left(), Top(), Width(), Height());
}

void TLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const QSize fit = widgetOf<QLabel>(this)->sizeHint();
    // The text's own size is a minimum: asked for 60 by 20 with a hint of 80 by 13, the label
    // becomes 80 by 20.
    TControl::SetBounds(ALeft, ATop, std::max(AWidth, fit.width()),
                        std::max(AHeight, fit.height()));
}

TButton::TButton(TComponent* AOwner) : TControl(AOwner) {
    auto* button = new PushButton;
    // A dialog's buttons are not default buttons unless the form says so.
    button->setAutoDefault(false);
    button->setDefault(false);
    QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
    AttachWidget(button);
}

std::string TButton::Caption() const {
    return fromQString(widgetOf<QPushButton>(this)->text());
}

void TButton::Caption(const std::string& text) {
    widgetOf<QPushButton>(this)->setText(toQString(text));
}

void TButton::Click() {
    // The nearest enclosing form gets the result before OnClick runs, so the handler can still
    // change it. A result of 0 leaves the form alone.
    if (ModalResult != 0)
        for (TControl* c = this; c; c = c->Parent())
            if (auto* form = dynamic_cast<TForm*>(c)) {
                form->ModalResult(ModalResult);
                break;
            }
    if (OnClick)
        OnClick(this);
}

TEdit::TEdit(TComponent* AOwner) : TControl(AOwner) {
    auto* edit = new QLineEdit;
    // The toolkit's default limit of 32767 characters would cut longer text short.
    edit->setMaxLength(std::numeric_limits<int>::max());
    AttachWidget(edit);
}

std::string TEdit::Text() const {
    return fromQString(widgetOf<QLineEdit>(this)->text());
}
void TEdit::Text(const std::string& text) {
    widgetOf<QLineEdit>(this)->setText(toQString(text));
}
