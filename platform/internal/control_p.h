// The toolkit's widget behind a control, for the layer.
#pragma once

#include "controls.h"

#include <QPointer>
#include <QWidget>

class TControlPrivate {
public:
    QPointer<QWidget> widget;

    static QWidget* Widget(const TControl& control) { return control.d->widget.data(); }
};

template <class W = QWidget> W* widgetOf(const TControl& control) {
    return static_cast<W*>(TControlPrivate::Widget(control));
}
