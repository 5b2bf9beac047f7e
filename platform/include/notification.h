// Desktop notifications: the desktop's own way of telling the user, which reaches a user whose
// windows the desktop will not bring forward.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TNotificationLink;

// An action a notification offers beside its default one: a button the server shows with the
// label, whose click runs the handler.
struct TNotificationAction {
    std::string id;
    std::string label;
    std::function<void()> onInvoked;
};

// A critical notification of the program, posted by the constructor and withdrawn by the
// destructor: it stays until then. The summary and the body are plain text, shown as given; a
// long body is cut as a message box cuts its text. Its default action (clicking it) brings the
// program's main window forward; the other actions are offered where the server shows actions,
// and their handlers run until the notification is withdrawn. `soundName` is the theme's sound
// the server plays with it, for a program that cannot play its own; empty, the program plays its
// own and the server is asked to stay silent. Posting returns at once, and every answer of the
// server is awaited for a bounded time: where no server shows it, the desktop is asked instead to
// draw the user's attention to the program's main window.
class TDesktopNotification {
public:
    TDesktopNotification(const std::string& summary, const std::string& body,
                         std::vector<TNotificationAction> actions = {},
                         const std::string& soundName = "");
    ~TDesktopNotification();
    TDesktopNotification(const TDesktopNotification&) = delete;
    TDesktopNotification& operator=(const TDesktopNotification&) = delete;

    const std::string& Summary() const { return FSummary; }
    // The body as the notification shows it.
    const std::string& Body() const { return FBody; }
    const std::vector<TNotificationAction>& Actions() const { return FActions; }
    const std::string& SoundName() const { return FSoundName; }
    // What the server's report of a click on that action does: runs its handler.
    void Invoke(const std::string& actionId) const;

private:
    std::string FSummary;
    std::string FBody;
    std::vector<TNotificationAction> FActions;
    std::string FSoundName;
    TNotificationLink* FLink = nullptr; // ends itself once withdrawn and answered
};

// Replaces what posting and withdrawing do (tests record them, and invoke the actions, instead
// of using the bus): called with `posted` true when a notification is posted, false when it is
// withdrawn. An empty function restores the real notifications. Returns the handler it replaced.
using TNotificationHandler =
    std::function<void(const TDesktopNotification& notification, bool posted)>;
TNotificationHandler SetNotificationHandler(TNotificationHandler handler);
