// Test doubles, each restored when the test ends: the clock, the message box, the desktop's
// sounds and notifications, the user of a modal form and the user's language; and a count of
// the pixels where two canvases differ.
#pragma once

#include "canvas_pixels.h" // the pixels where two canvases differ, and a colour's count
#include "dateutils.h"
#include "dialogs.h"
#include "event_sound.h"
#include "forms.h"
#include "graphics.h"
#include "notification.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <array>
#include <functional>
#include <string>
#include <vector>

// The user's language for the test's length: pickers take their format from it when made.
struct UserLocale {
    QLocale previous;
    explicit UserLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~UserLocale() { QLocale::setDefault(previous); }
};

// Pins Now to a moment the test moves by hand.
class FixedClock {
public:
    explicit FixedClock(TDateTime start) : FNow(start) {
        FPrevious = SetClockSource([this] { return FNow; });
    }
    ~FixedClock() { SetClockSource(FPrevious); }
    void Set(TDateTime t) { FNow = t; }
    void AddSeconds(double s) { FNow += s / 86400.0; }
    TDateTime Get() const { return FNow; }

private:
    TDateTime FNow;
    TClockSource FPrevious;
};

// Records every message instead of showing a box; `onMessage` may act while the "box" is up.
class CapturedMessages {
public:
    CapturedMessages() {
        FPrevious = SetMessageHandler([this](const std::string& text) {
            texts.push_back(text);
            if (onMessage)
                onMessage(text);
        });
    }
    ~CapturedMessages() { SetMessageHandler(FPrevious); }
    std::vector<std::string> texts;
    std::function<void(const std::string&)> onMessage;

private:
    TMessageHandler FPrevious;
};

// Records the event sounds played and stopped and the desktop notifications posted and
// withdrawn, in order, instead of reaching the sound card and the session bus. A sound lasts 5.5
// seconds of the clock Now reads, or is not heard at all on a `silent` desktop; the notification
// shown is at hand for invoking its actions.
class CapturedDesktop : public TEventSoundStandIn {
public:
    CapturedDesktop() {
        FSound = SetEventSoundStandIn(this);
        FNotification = SetNotificationHandler([this](const TDesktopNotification& n, bool posted) {
            log.push_back((posted ? "post " : "withdraw ") + n.Summary() + ": " + n.Body());
            shown = posted ? &n : nullptr;
        });
    }
    ~CapturedDesktop() override {
        SetEventSoundStandIn(FSound);
        SetNotificationHandler(FNotification);
    }
    bool Play(const std::string& eventId) override {
        log.push_back("sound " + eventId);
        FHeardUntil = silent ? 0 : Now() + 5500 / MSecsPerDay;
        return !silent;
    }
    void Stop() override {
        log.push_back("silence");
        FHeardUntil = 0;
    }
    bool Playing() const override { return Now() < FHeardUntil; }

    std::vector<std::string> log;
    const TDesktopNotification* shown = nullptr;
    bool silent = false;

private:
    TEventSoundStandIn* FSound = nullptr;
    TNotificationHandler FNotification;
    TDateTime FHeardUntil = 0;
};

// Stands in for the user of a modal form.
class ModalUser {
public:
    explicit ModalUser(TModalRunner act) { FPrevious = SetModalRunner(std::move(act)); }
    ~ModalUser() { SetModalRunner(FPrevious); }

private:
    TModalRunner FPrevious;
};

// A text as users of one language see it. Tests of the user's language take two languages that
// differ from the toolkit's default and from each other.
struct InLanguage {
    QLocale locale;
    const char* text;
};
inline std::array<InLanguage, 2> FrenchAndGerman(const char* french, const char* german) {
    return {{{QLocale(QLocale::French, QLocale::France), french},
             {QLocale(QLocale::German, QLocale::Germany), german}}};
}

// Runs the message loop until `done` holds or two seconds pass: for the real timer's ticks.
inline void RunLoopUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    while (!done() && clock.elapsed() < 2000)
        loop.processEvents(QEventLoop::WaitForMoreEvents, 50);
}
