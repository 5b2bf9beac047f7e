#include "notification_link_p.h"

#include "window_system_p.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kDefaultAction = QStringLiteral("default");
constexpr unsigned char kUrgencyCritical = 2;
// How long the server's answers are awaited. Nothing waits for them but the notification itself;
// a server that answers later than this is taken for none, and the program goes on without it.
constexpr int kCapabilitiesWait = 5000; // and for the closing
constexpr int kNotifyWait = 25000;      // the bus's own bound for a call, written out
// At the program's end, how long a withdrawn notification's answers are still awaited.
constexpr int kEndWait = 500;

QDBusMessage methodCall(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

// The programs' icon in the icon themes, as packaging/ installs it.
const QString kIconName = QStringLiteral("dial");

// Where the desktop looks for icon themes: the user's data directory, then the system's.
QStringList dataDirs() {
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    if (system.isEmpty())
        system = QStringLiteral("/usr/local/share:/usr/share");
    return QStringList{home} + system.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// The icon the server shows: the theme's, by name, where the programs are installed in a place
// the desktop's themes reach; else the copy the build puts beside the programs, by its file's
// address (run from the build tree, where the server knows no icon of that name: GNOME 43 shows
// a placeholder for it); else the name, for a server with other ways to find it.
QString notificationIcon() {
    for (const QString& dir : dataDirs()) {
        const QDir hicolor(dir + QStringLiteral("/icons/hicolor"));
        for (const QString& size : hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const char* suffix : {".png", ".svg"})
                if (QFileInfo::exists(hicolor.filePath(size + QStringLiteral("/apps/") + kIconName +
                                                       QLatin1String(suffix))))
                    return kIconName;
    }
    const QString beside =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + kIconName + ".png";
    return QFileInfo::exists(beside) ? QUrl::fromLocalFile(beside).toString() : kIconName;
}

} // namespace

// One notification's dealings with the server. It lives from the posting until the notification
// is withdrawn and the server has answered, so a box closed before the server's answer still
// withdraws what the server then shows.
class TNotificationLink : public QObject {
    Q_OBJECT
public:
    explicit TNotificationLink(TNotificationPost post) : QObject(qApp), FPost(std::move(post)) {}

    void Post() {
        if (!FBus.isConnected()) {
            // Told once the poster is done: the handler may act on what posted it.
            QTimer::singleShot(0, this, [this] { Unshown(); });
            return;
        }
        FBus.connect(kService, kPath, kService, QStringLiteral("ActivationToken"), this,
                     SLOT(ActivationToken(uint, QString)));
        FBus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                     SLOT(ActionInvoked(uint, QString)));
        FBus.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this,
                     SLOT(NotificationClosed(uint, uint)));
        Await(methodCall(QStringLiteral("GetCapabilities")), kCapabilitiesWait,
              [this](QDBusPendingCallWatcher& w) {
                  const QDBusPendingReply<QStringList> capabilities = w;
                  if (capabilities.isError())
                      Unshown();
                  else if (!FWithdrawn)
                      Notify(capabilities.value());
              });
    }

    // Ends the link once no answer is awaited; called again when the answer comes. The actions
    // end at once: a click the server reports later does nothing. The closing is a call whose
    // answer is awaited too: a message merely sent is queued for the bus's own thread, and lost
    // if the program ends first.
    void Withdraw() {
        FWithdrawn = true;
        FPost.onAction = nullptr;
        FPost.onDefault = nullptr;
        FPost.onUnshown = nullptr;
        if (FWaiting)
            return;
        if (FId) {
            Await(methodCall(QStringLiteral("CloseNotification")) << FId, kCapabilitiesWait,
                  [](QDBusPendingCallWatcher&) {});
            FId = 0;
            return;
        }
        emit Ended();
        deleteLater();
    }

    // Withdrawn, but an answer is still on its way: to the posting (and so what to close), or to
    // the closing.
    bool Closing() const { return FWithdrawn && FWaiting; }

signals:
    void Ended();

private slots:
    void ActivationToken(uint id, const QString& token) {
        if (id == FId)
            FToken = token;
    }
    void ActionInvoked(uint id, const QString& action) {
        if (id != FId || !id)
            return;
        if (action != kDefaultAction) {
            if (FPost.onAction)
                FPost.onAction(action);
            return;
        }
        // On Wayland only the token the server was handed for this click may activate a window,
        // and only once: it is there while the click is answered, and gone after.
        const bool handsToken = !FToken.isEmpty() && OnWayland();
        if (handsToken)
            qputenv("XDG_ACTIVATION_TOKEN", FToken.toUtf8());
        if (FPost.onDefault)
            FPost.onDefault();
        if (handsToken)
            qunsetenv("XDG_ACTIVATION_TOKEN");
    }
    void NotificationClosed(uint id, uint) {
        if (id == FId)
            FId = 0; // gone already: nothing to withdraw
    }

private:
    QDBusConnection FBus = QDBusConnection::sessionBus();
    TNotificationPost FPost;
    QString FToken;
    uint FId = 0;
    bool FWaiting = false;
    bool FWithdrawn = false;

    void Unshown() {
        if (FPost.onUnshown)
            FPost.onUnshown();
    }

    template <class F> void Await(const QDBusMessage& call, int bound, F onAnswer) {
        FWaiting = true;
        auto* watcher = new QDBusPendingCallWatcher(FBus.asyncCall(call, bound), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, onAnswer](QDBusPendingCallWatcher* w) {
                    FWaiting = false;
                    w->deleteLater();
                    onAnswer(*w);
                    if (FWithdrawn && !FWaiting)
                        Withdraw();
                });
    }

    void Notify(const QStringList& capabilities) {
        // The body is read as markup by servers that say so, and as text by the others.
        const bool markup = capabilities.contains(QStringLiteral("body-markup"));
        QStringList actions{kDefaultAction, QStringLiteral("Afficher")};
        if (capabilities.contains(QStringLiteral("actions")))
            for (const auto& [id, label] : FPost.actions)
                actions << id << label;
        const QString& title = FPost.appName;
        QVariantMap hints{{QStringLiteral("desktop-entry"), title},
                          {QStringLiteral("urgency"), QVariant::fromValue(kUrgencyCritical)}};
        // Where no desktop entry names the program (the build tree: its icon by address), the
        // icon is the notification's image too: GNOME 46 on takes the sender's icon from its
        // window's desktop entry, a generic one without, and shows the image beside the text.
        const QString icon = notificationIcon();
        if (icon.startsWith(QLatin1String("file:")))
            hints.insert(QStringLiteral("image-path"), icon);
        if (FPost.soundName.isEmpty())
            hints.insert(QStringLiteral("suppress-sound"), true);
        else
            hints.insert(QStringLiteral("sound-name"), FPost.soundName);
        QDBusMessage call = methodCall(QStringLiteral("Notify"));
        call << title << 0u << icon << FPost.summary
             << (markup ? FPost.body.toHtmlEscaped() : FPost.body) << actions << hints
             << 0; // no time-out: it stays until withdrawn
        Await(call, kNotifyWait, [this](QDBusPendingCallWatcher& w) {
            const QDBusPendingReply<uint> id = w;
            if (id.isError())
                Unshown();
            else
                FId = id.value();
        });
    }
};

TNotificationLink* PostNotification(TNotificationPost post) {
    auto* link = new TNotificationLink(std::move(post));
    link->Post();
    return link;
}

void WithdrawNotification(TNotificationLink* link) {
    link->Withdraw();
}

void AwaitWithdrawals() {
    QEventLoop loop;
    int closing = 0;
    for (TNotificationLink* link :
         qApp->findChildren<TNotificationLink*>(Qt::FindDirectChildrenOnly))
        if (link->Closing()) {
            ++closing;
            QObject::connect(link, &TNotificationLink::Ended, &loop, [&] {
                if (--closing == 0)
                    loop.quit();
            });
        }
    if (closing == 0)
        return;
    QTimer::singleShot(kEndWait, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

#include "notification_link.moc"
