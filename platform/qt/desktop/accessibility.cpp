/*
 * Qt's accessibility asks the factory here for an interface to an object; it serves graphic
 * surfaces and form windows and declines the rest. The form test sits in a variable the factory
 * reads, so it is stored before the factory is installed. Announcements reach the observer first,
 * then Qt.
 */
#include "accessibility_p.h"

#include "graphic_surface_p.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <utility>

namespace {

std::function<bool(const QWidget&)> isFormWindow;

class GraphicAccessible : public QAccessibleWidget {
public:
    explicit GraphicAccessible(TGraphicSurface* surface)
        : QAccessibleWidget(surface, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override {
        // Read from the surface at each query, so no copy here can go stale.
        if (kind == QAccessible::Description)
            return QString::fromStdString(static_cast<TGraphicSurface*>(widget())->Description());
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    if (auto* surface = dynamic_cast<TGraphicSurface*>(object))
        return new GraphicAccessible(surface);
    if (auto* window = qobject_cast<QWidget*>(object); window && isFormWindow(*window))
        return new QAccessibleWidget(
            window, window->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace

void InstallAccessibility(std::function<bool(const QWidget&)> isForm) {
    isFormWindow = std::move(isForm);
    static bool installed = false;
    // A repeated call replaces only the form test; the factory goes in once.
    if (!installed)
        QAccessible::installFactory(accessibleFor);
    installed = true;
}

std::function<void(QWidget*)>& AnnouncementObserver() {
    static std::function<void(QWidget*)> observer;
    return observer;
}

void AnnounceDescription(QWidget* widget) {
    if (AnnouncementObserver())
        AnnouncementObserver()(widget);
    QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
