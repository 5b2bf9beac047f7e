// Desktop notifications: the desktop's own way of telling the user, which reaches a user whose
// windows the desktop will not bring forward.
#pragma once

#include <functional>
#include <string>

class TNotificationLink;

// A critical notification of the program, posted by the constructor and withdrawn by the
// destructor: it stays until then. The summary and the body are plain text, shown as given.
// Its default action (clicking it) brings the program's main window forward. Posting returns
// at once; where no notification server answers, nothing is shown and nothing else happens.
class TDesktopNotification {
public:
    TDesktopNotification(const std::string& summary, const std::string& body);
    ~TDesktopNotification();
    TDesktopNotification(const TDesktopNotification&) = delete;
    TDesktopNotification& operator=(const TDesktopNotification&) = delete;

private:
    std::string FSummary;
    std::string FBody;
    TNotificationLink* FLink = nullptr; // ends itself once withdrawn and answered
};

// Replaces what posting and withdrawing do (tests record them instead of using the bus): called
// with `posted` true when a notification is posted, false when it is withdrawn. An empty function
// restores the real notifications. Returns the handler it replaced.
using TNotificationHandler =
    std::function<void(const std::string& summary, const std::string& body, bool posted)>;
TNotificationHandler SetNotificationHandler(TNotificationHandler handler);
