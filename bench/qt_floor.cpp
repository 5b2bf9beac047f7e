// The floor of the toolkit: the least a Qt Widgets program does to show a window with one
// button and a 151 x 151 region repainted once a second. With "idle", the same window whose
// precise timer wakes once a second and does nothing: the least a tick can cost in Qt.
#include <QApplication>
#include <QByteArray>
#include <QPainter>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QWidget>

namespace {

class Region : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
        const int s = QTime::currentTime().second();
        painter.translate(75, 75);
        painter.rotate(s * 6);
        painter.drawLine(0, 0, 0, -66);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Qt floor"));
    window.resize(358, 287);
    QPushButton button(QStringLiteral("afficher"), &window);
    button.setGeometry(36, 99, 75, 25);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "sized")
        button.resize(button.sizeHint());
    Region region(&window);
    region.setGeometry(100, 100, 151, 151);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    if (mode == "idle")
        window.setWindowTitle(QStringLiteral("Qt idle"));
    else if (mode == "pixel")
        QObject::connect(&timer, &QTimer::timeout, &region,
                         [&region] { region.update(75, 75, 1, 1); });
    else
        QObject::connect(&timer, &QTimer::timeout, &region, [&region] { region.update(); });
    timer.start(1000);
    window.show();
    return QApplication::exec();
}
