// A bare Qt window, nothing of the project's in it, repainted once a second as a clock is: what
// the toolkit alone does with its buffer when the output's scale changes.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("bare");
    window.resize(200, 100);
    window.show();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &window, qOverload<>(&QWidget::update));
    tick.start(1000);
    return app.exec();
}
