// A notification server for the tests, on the session bus: it answers as a desktop's server does,
// at the moment the test chooses, and is clicked when the test says so. Each call is printed on
// standard output ("notify ID SUMMARY|BODY|ACTIONS", "close ID"); commands come on standard input:
//   answer              answers the Notify calls held back
//   invoke ID ACTION    a click on that action: ActionInvoked, then NotificationClosed
// Options: --no-actions (its capabilities lack "actions"), --hold (Notify is answered only on
// "answer").
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QSocketNotifier>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

class TServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    TServer(bool actions, bool hold) : FActions(actions), FHold(hold) {}

    void Command(const std::string& line) {
        const QStringList words = QString::fromStdString(line).split(' ', Qt::SkipEmptyParts);
        if (words.value(0) == "answer") {
            for (const auto& [call, id] : FHeld)
                QDBusConnection::sessionBus().send(call.createReply(id));
            FHeld.clear();
        } else if (words.value(0) == "invoke" && words.size() == 3) {
            const uint id = words[1].toUInt();
            emit ActionInvoked(id, words[2]);
            emit NotificationClosed(id, 2); // dismissed by the user
        }
    }

public slots:
    QStringList GetCapabilities() {
        QStringList capabilities{"body"};
        if (FActions)
            capabilities << "actions";
        return capabilities;
    }
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap&, int) {
        const uint id = ++FLastId;
        std::printf("notify %u %s|%s|%s\n", id, qPrintable(summary), qPrintable(body),
                    qPrintable(actions.join(',')));
        std::fflush(stdout);
        if (FHold) {
            setDelayedReply(true);
            FHeld.push_back({message(), id});
        }
        return id;
    }
    void CloseNotification(uint id) {
        std::printf("close %u\n", id);
        std::fflush(stdout);
        emit NotificationClosed(id, 3);
    }

signals:
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);

private:
    bool FActions, FHold;
    uint FLastId = 0;
    std::vector<std::pair<QDBusMessage, uint>> FHeld;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList options = app.arguments();
    TServer server(!options.contains("--no-actions"), options.contains("--hold"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject("/org/freedesktop/Notifications", &server,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) ||
        !bus.registerService("org.freedesktop.Notifications")) {
        std::fprintf(stderr, "notify_server: cannot serve on the session bus\n");
        return 1;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &input, [&] {
        std::string line;
        if (!std::getline(std::cin, line))
            app.quit();
        else
            server.Command(line);
    });
    return app.exec();
}

#include "notify_server.moc"
