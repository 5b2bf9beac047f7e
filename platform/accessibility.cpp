/*
 * Describes graphic surfaces and form windows to Qt's accessibility layer through a factory, and
 * announces changed descriptions. An announcement carries no text: the reader asks the surface's
 * interface, which fetches the description from the control.
 */
#include "internal/accessibility_p.h"

#include "internal/form_window_p.h"
#include "internal/graphic_surface_p.h"
#include "internal/qt_support_p.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class GraphicAccessible : public QAccessibleWidget {
public:
    explicit GraphicAccessible(TGraphicSurface* surface)
        : QAccessibleWidget(surface, QAccessible::Graphic) {}

    // The description must come from the control, because TGraphicControl does not copy it to the
    // widget; other texts keep Qt's answers.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description)
            return toQString(
                static_cast<TGraphicSurface*>(widget())->Control().AccessibleDescription());
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    if (auto* surface = dynamic_cast<TGraphicSurface*>(object))
        return new GraphicAccessible(surface);
    if (auto* window = dynamic_cast<TFormWindow*>(object))
        return new QAccessibleWidget(
            window, window->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(accessibleFor);
    installed = true;
}

std::function<void(QWidget*)>& AnnouncementObserver() {
    static std::function<void(QWidget*)> observer;
    return observer;
}

void AnnounceDescription(QWidget* widget) {
    // The observer, empty until one is assigned, runs before Qt is told.
    if (AnnouncementObserver())
        AnnouncementObserver()(widget);
    QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
