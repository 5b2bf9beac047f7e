#include "notification.h"

#include "form_window_p.h"
#include "forms.h"
#include "message_text_p.h"
#include "notification_link_p.h"
#include "qt_support_p.h"
#include "seam.h"

namespace {

TSeam<TNotificationHandler> notificationHandler;

// Calls the handler of the action of that id, if any. The handler is called on a copy: it may
// end the notification that holds the actions.
void invoke(const std::vector<TNotificationAction>& actions, const std::string& id) {
    for (const TNotificationAction& a : actions)
        if (a.id == id && a.onInvoked) {
            const auto handler = a.onInvoked;
            handler();
            return;
        }
}

} // namespace

TDesktopNotification::TDesktopNotification(const std::string& summary, const std::string& body,
                                           std::vector<TNotificationAction> actions,
                                           const std::string& soundName)
    : FSummary(summary), FBody(FromQString(ShownBeginning(ToQString(body)))),
      FActions(std::move(actions)), FSoundName(soundName) {
    if (notificationHandler) {
        notificationHandler(*this, true);
        return;
    }
    TNotificationPost post;
    post.appName = ToQString(Application->Title);
    post.summary = ToQString(FSummary);
    post.body = ToQString(FBody);
    post.soundName = ToQString(FSoundName);
    for (const TNotificationAction& a : FActions)
        post.actions.emplace_back(ToQString(a.id), ToQString(a.label));
    // The link keeps its own copy of the handlers: it may outlive the notification.
    post.onAction = [actions = FActions](const QString& id) { invoke(actions, FromQString(id)); };
    post.onDefault = [] { BringProgramForward(true); };
    // The user is told of the event one way: the notification, or else the window's mark.
    post.onUnshown = [] { AskAttentionForProgram(); };
    FLink = PostNotification(std::move(post));
}

TDesktopNotification::~TDesktopNotification() {
    if (FLink) {
        WithdrawNotification(FLink);
    } else if (notificationHandler) {
        notificationHandler(*this, false);
    }
}

void TDesktopNotification::Invoke(const std::string& actionId) const {
    invoke(FActions, actionId);
}

TNotificationHandler SetNotificationHandler(TNotificationHandler handler) {
    return notificationHandler.Replace(std::move(handler));
}
