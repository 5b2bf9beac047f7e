// The layer's side of a control: the toolkit's widget behind it.
//
// Each class of the layer keeps what involves the toolkit in a private class of its own, in the
// layer's folders, held by the public class as `d`. A control's is derived from its base's
// (TControlPrivate → TGraphicControlPrivate, TFormPrivate), and the rest of the layer reaches it
// one way: TxxxPrivate::Of(object). Plain values stay in the public class.
#pragma once

#include "controls.h"

#include <QPointer>
#include <QWidget>

class TControlPrivate {
public:
    // Takes the widget, which the control deletes with itself.
    explicit TControlPrivate(QWidget* w) : widget(w) {}
    virtual ~TControlPrivate() = default;
    TControlPrivate(const TControlPrivate&) = delete;
    TControlPrivate& operator=(const TControlPrivate&) = delete;

    static TControlPrivate& Of(const TControl& control) { return *control.d; }

    QPointer<QWidget> widget;
};

// The widget behind a control, as the class the control made it.
template <class W = QWidget> W* WidgetOf(const TControl& control) {
    return static_cast<W*>(TControlPrivate::Of(control).widget.data());
}
