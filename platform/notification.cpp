#include "notification.h"

#include "forms.h"
#include "internal/form_window_p.h"
#include "internal/qt_support_p.h"
#include "internal/seam_p.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

namespace {

TSeam<TNotificationHandler> notificationHandler;

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kDefaultAction = QStringLiteral("default");
constexpr unsigned char kUrgencyCritical = 2;

QDBusMessage methodCall(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

} // namespace

// One notification's dealings with the server. It lives from the posting until the notification
// is withdrawn and the server has answered, so a box closed before the server's answer still
// withdraws what the server then shows.
class TNotificationLink : public QObject {
    Q_OBJECT
public:
    TNotificationLink(const std::string& summary, const std::string& body)
        : QObject(qApp), FSummary(toQString(summary)), FBody(toQString(body)) {}

    void Post() {
        if (!FBus.isConnected())
            return;
        FBus.connect(kService, kPath, kService, QStringLiteral("ActivationToken"), this,
                     SLOT(ActivationToken(uint, QString)));
        FBus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                     SLOT(ActionInvoked(uint, QString)));
        FBus.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this,
                     SLOT(NotificationClosed(uint, uint)));
        // The body is read as markup by servers that say so, and as text by the others.
        Await(methodCall(QStringLiteral("GetCapabilities")), [this](QDBusPendingCallWatcher& w) {
            const QDBusPendingReply<QStringList> capabilities = w;
            if (!capabilities.isError() && !FWithdrawn)
                Notify(capabilities.value().contains(QStringLiteral("body-markup")));
        });
    }

    // Ends the link once no answer is awaited; called again when the answer comes.
    void Withdraw() {
        FWithdrawn = true;
        if (FId) {
            FBus.send(methodCall(QStringLiteral("CloseNotification")) << FId);
            FId = 0;
        }
        if (!FWaiting)
            deleteLater();
    }

private slots:
    void ActivationToken(uint id, const QString& token) {
        if (id == FId)
            FToken = token;
    }
    void ActionInvoked(uint id, const QString& action) {
        if (id != FId || action != kDefaultAction)
            return;
        // On Wayland only the token the server was handed for this click may activate a window.
        if (!FToken.isEmpty() && QGuiApplication::platformName() == QLatin1String("wayland"))
            qputenv("XDG_ACTIVATION_TOKEN", FToken.toUtf8());
        BringProgramForward(true);
    }
    void NotificationClosed(uint id, uint) {
        if (id == FId)
            FId = 0; // gone already: nothing to withdraw
    }

private:
    QDBusConnection FBus = QDBusConnection::sessionBus();
    QString FSummary, FBody, FToken;
    uint FId = 0;
    bool FWaiting = false;
    bool FWithdrawn = false;

    template <class F> void Await(const QDBusMessage& call, F onAnswer) {
        FWaiting = true;
        auto* watcher = new QDBusPendingCallWatcher(FBus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, onAnswer](QDBusPendingCallWatcher* w) {
                    FWaiting = false;
                    w->deleteLater();
                    onAnswer(*w);
                    if (FWithdrawn && !FWaiting)
                        Withdraw();
                });
    }

    void Notify(bool markup) {
        const QString title = toQString(Application->Title);
        const QVariantMap hints{
            {QStringLiteral("desktop-entry"), title},
            {QStringLiteral("urgency"), QVariant::fromValue(kUrgencyCritical)},
            {QStringLiteral("suppress-sound"), true}}; // the program plays its own
        QDBusMessage call = methodCall(QStringLiteral("Notify"));
        call << title << 0u << QStringLiteral("dial") << FSummary
             << (markup ? FBody.toHtmlEscaped() : FBody)
             << QStringList{kDefaultAction, QStringLiteral("Afficher")} << hints
             << 0; // no time-out: it stays until withdrawn
        Await(call, [this](QDBusPendingCallWatcher& w) {
            const QDBusPendingReply<uint> id = w;
            if (!id.isError())
                FId = id.value();
        });
    }
};

TDesktopNotification::TDesktopNotification(const std::string& summary, const std::string& body)
    : FSummary(summary), FBody(body) {
    if (notificationHandler) {
        notificationHandler(FSummary, FBody, true);
        return;
    }
    FLink = new TNotificationLink(summary, body);
    FLink->Post();
}

TDesktopNotification::~TDesktopNotification() {
    if (FLink) {
        FLink->Withdraw();
    } else if (notificationHandler) {
        notificationHandler(FSummary, FBody, false);
    }
}

TNotificationHandler SetNotificationHandler(TNotificationHandler handler) {
    return notificationHandler.Replace(std::move(handler));
}

#include "notification.moc"
