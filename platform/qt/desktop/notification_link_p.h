// A notification on the desktop's notification server (org.freedesktop.Notifications, on the
// session bus), from its posting until it is withdrawn.
#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class TNotificationLink;

struct TNotificationPost {
    // The program's name, also its desktop entry's id (the desktop finds its name and icon there
    // once installed); the body is plain text.
    QString appName, summary, body;
    // The theme's sound the server plays; empty: the program plays its own, the server none.
    QString soundName;
    // The actions offered beside the default one, as id and label, where the server shows them.
    std::vector<std::pair<QString, QString>> actions;
    std::function<void(const QString& id)> onAction;
    // The default action: a click on the notification.
    std::function<void()> onDefault;
    // No server shows it (none answers, or it refuses), while it is still to be shown.
    std::function<void()> onUnshown;
};

// Posts the notification and returns at once. The link ends itself once withdrawn and answered;
// where no server shows it, onUnshown is called, later than the posting.
TNotificationLink* PostNotification(TNotificationPost post);
// Withdraws it: the handlers are let go at once, and what the server shows is closed, also when
// its answer comes later.
void WithdrawNotification(TNotificationLink* link);
// At the program's end: a withdrawn notification is closed by a call to the server, made once
// the server has answered its posting; those answers are awaited a moment (the event loop runs
// meanwhile), or the notification could stay on the desktop.
void AwaitWithdrawals();
