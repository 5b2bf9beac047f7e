#include "control_p.h"
#include "graphic_control_p.h"
#include "horloge_etape4.h"
#include "seams.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A stage-4 clock at 10:15:30, its dialog answered by a stand-in user.
struct AlarmFixture : testing::Test {
    FixedClock now{EncodeDateTime(2002, 3, 5, 10, 15, 30)};
    CapturedMessages messages;
    CapturedDesktop desktop;
    etape4::THorloge clock{nullptr};
    AlarmFixture() {
        clock.SetBounds(0, 0, 151, 151);
        TGraphicControlPrivate::PaintStale(clock);
    }

    // Double-clicks the clock; the user sets hh:mm today with a label and confirms or not.
    void Program(int hour, int minute, const std::string& label, bool confirm = true) {
        ModalUser user([&](TForm&) {
            Tfm_dialogue& d = clock.Dialogue();
            d.dtp_heure->DateTime(EncodeTime(hour, minute, 0, 0));
            d.ed_libelle->Text(label);
            (confirm ? d.bt_ok : d.bt_annuler)->Click();
        });
        clock.OnDblClick(&clock);
    }
    void TickAt(int h, int m, int s) {
        now.Set(EncodeDateTime(2002, 3, 5, h, m, s));
        clock.Tic(nullptr);
    }
};

// What the clock's tooltip shows when the pointer rests on it, as the user reads it; empty when
// no tooltip shows.
std::string ShownTooltip(const TControl& control) {
    QWidget* w = WidgetOf(control);
    QHelpEvent rest(QEvent::ToolTip, QPoint(75, 75), w->mapToGlobal(QPoint(75, 75)));
    QApplication::sendEvent(w, &rest);
    if (!rest.isAccepted())
        return "";
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    return shown.toPlainText().toStdString();
}

} // namespace

TEST_F(AlarmFixture, StateTable) {
    EXPECT_FALSE(clock.AlarmeArmee());
    Program(10, 20, "annulé", false); // idle, cancelled: idle
    EXPECT_FALSE(clock.AlarmeArmee());
    Program(10, 16, "thé"); // idle, confirmed: armed
    EXPECT_TRUE(clock.AlarmeArmee());
    EXPECT_DOUBLE_EQ(clock.MomentAlarme(), EncodeDateTime(2002, 3, 5, 10, 16, 0));
    Program(10, 40, "autre", false); // armed, cancelled: unchanged
    EXPECT_DOUBLE_EQ(clock.MomentAlarme(), EncodeDateTime(2002, 3, 5, 10, 16, 0));
    EXPECT_EQ(clock.Libelle(), "thé");
    Program(10, 17, "café"); // armed, confirmed: replaced
    EXPECT_DOUBLE_EQ(clock.MomentAlarme(), EncodeDateTime(2002, 3, 5, 10, 17, 0));
    TickAt(10, 16, 59); // before the moment: still armed
    EXPECT_TRUE(clock.AlarmeArmee());
    EXPECT_TRUE(messages.texts.empty());
    TickAt(10, 17, 0); // at the moment: fired and idle
    EXPECT_FALSE(clock.AlarmeArmee());
    EXPECT_EQ(messages.texts, std::vector<std::string>{"café"});
}

TEST_F(AlarmFixture, RefusalKeepsTheDialogOpenUntilAValidMoment) {
    int attempts = 0;
    ModalUser user([&](TForm&) {
        Tfm_dialogue& d = clock.Dialogue();
        d.bt_ok->Click(); // 10:15 proposed: already past
        ++attempts;
        d.dtp_heure->DateTime(EncodeTime(10, 16, 0, 0));
        d.bt_ok->Click();
        ++attempts;
    });
    clock.OnDblClick(&clock);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Alarme incorrecte !"});
    EXPECT_TRUE(clock.AlarmeArmee());
}

// Ticks that come while the alarm's own box is open move the hands and fire nothing more.
TEST_F(AlarmFixture, FiresOnceWhileItsBoxIsOpen) {
    Program(10, 16, "debout");
    int nested = 0;
    messages.onMessage = [&](const std::string&) {
        for (int s = 1; s <= 5; ++s) {
            TickAt(10, 16, s);
            ++nested;
        }
    };
    TickAt(10, 16, 0);
    EXPECT_EQ(nested, 5);
    EXPECT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(clock.AiguilleSecondes().Pointe().GetX(), 107); // moved on to :05
}

TEST_F(AlarmFixture, WithoutHandlerTheMomentPassesSilently) {
    Program(10, 16, "rien");
    clock.OnAlarme = nullptr;
    TGraphicControlPrivate::PaintStale(clock);
    TickAt(10, 16, 1);
    EXPECT_FALSE(clock.AlarmeArmee());
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(desktop.log.empty()); // no sound, no notification
    // No repaint was asked: the hands the tick drew are still there.
    TGraphicControlPrivate::PaintStale(clock);
    EXPECT_NE(clock.AiguilleSecondes().Pointe().GetX(), 75);
}

// Ticks keep coming while the dialog is open; an alarm due then fires over it.
TEST_F(AlarmFixture, FiresOverTheOpenDialog) {
    Program(10, 16, "premier");
    ModalUser user([&](TForm&) {
        TickAt(10, 16, 0);
        Tfm_dialogue& d = clock.Dialogue();
        d.dtp_heure->DateTime(EncodeTime(10, 30, 0, 0));
        d.ed_libelle->Text("second");
        d.bt_ok->Click();
    });
    clock.OnDblClick(&clock);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"premier"});
    EXPECT_TRUE(clock.AlarmeArmee());
    EXPECT_EQ(clock.Libelle(), "second");
}

TEST_F(AlarmFixture, ProposesNowAgainAfterFiring) {
    Program(10, 16, "encore");
    TickAt(10, 20, 10);
    ModalUser user([&](TForm&) {
        Tfm_dialogue& d = clock.Dialogue();
        EXPECT_DOUBLE_EQ(d.dtp_heure->DateTime(), EncodeTime(10, 20, 0, 0));
        EXPECT_EQ(d.ed_libelle->Text(), "encore");
    });
    clock.OnDblClick(&clock);
}

// Whatever the user types is the message, byte for byte.
TEST_F(AlarmFixture, LabelsAreShownVerbatim) {
    const std::string labels[] = {
        "",
        std::string(1 << 20, 'x'),
        "⏰ réveil 🐓",
        "שלום עולם",
        "e\u0301\u0301\u0301",
        "tab\tnewline\nbell\a",
        std::string("avant\0après", 12),
        "<b>x</b>",
        "<img src=file:///etc/passwd>",
        "&amp;",
    };
    for (const std::string& label : labels) {
        messages.texts.clear();
        Program(10, 16, label);
        TickAt(10, 16, 0);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], label) << label.substr(0, 40);
        now.Set(EncodeDateTime(2002, 3, 5, 10, 15, 30));
    }
}

// The default handler rings and notifies as the box opens, and both end when it closes.
TEST_F(AlarmFixture, RingsAndNotifiesWhileTheBoxIsOpen) {
    const std::string label = "Réveil <b>thé</b> & co";
    Program(10, 16, label);
    messages.onMessage = [&](const std::string& text) {
        desktop.log.push_back("box " + text);
        ASSERT_TRUE(desktop.shown);
        std::vector<std::string> actions;
        for (const TNotificationAction& a : desktop.shown->Actions())
            actions.push_back(a.id + " " + a.label);
        EXPECT_EQ(actions,
                  (std::vector<std::string>{"stop Arrêter", "snooze Rappel dans 10 minutes"}));
    };
    TickAt(10, 16, 0);
    EXPECT_EQ(desktop.log,
              (std::vector<std::string>{"sound alarm-clock-elapsed", "post Alarme: " + label,
                                        "box " + label, "withdraw Alarme: " + label, "silence"}));
}

// The desktop is asked for silence while the program rings, and for the alarm's sound where the
// program cannot play it.
TEST_F(AlarmFixture, TheNotificationRingsWhereTheProgramCannot) {
    for (const bool silent : {false, true}) {
        desktop.silent = silent;
        Program(10, 16, "debout");
        std::string asked = "none";
        messages.onMessage = [&](const std::string&) { asked = desktop.shown->SoundName(); };
        TickAt(10, 16, 0);
        EXPECT_EQ(asked, silent ? "alarm-clock-elapsed" : "") << "silent " << silent;
        now.Set(EncodeDateTime(2002, 3, 5, 10, 15, 30));
    }
}

// While the box is open the sound starts again each time it ends, until the box closes or ten
// minutes have passed; the box stays.
TEST_F(AlarmFixture, RingsAgainUntilTheLimit) {
    Program(10, 16, "debout");
    std::vector<int> playedAt; // seconds after the alarm
    int silencedAt = -1;
    messages.onMessage = [&](const std::string&) {
        for (int s = 1; s <= 660; ++s) {
            const size_t before = desktop.log.size();
            TickAt(10, 16 + s / 60, s % 60);
            for (size_t i = before; i < desktop.log.size(); ++i)
                (desktop.log[i] == "silence" ? silencedAt : playedAt.emplace_back()) = s;
        }
    };
    TickAt(10, 16, 0);
    ASSERT_EQ(playedAt.size(), 99u); // and the first one, as the box opened
    for (size_t i = 0; i < playedAt.size(); ++i)
        EXPECT_EQ(playedAt[i], 6 * int(i + 1)); // again at the tick after it ended
    EXPECT_EQ(silencedAt, 600);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"debout"});
    EXPECT_EQ(std::count(desktop.log.begin(), desktop.log.end(), "silence"), 1);
}

// The ways the real box closes: each stops the sound and withdraws the notification at once; the
// put-off also arms the label again, ten minutes after it was chosen, which the tooltip and the
// description to a screen reader tell.
TEST_F(AlarmFixture, ClosingTheBoxEndsTheRinging) {
    SetMessageHandler(nullptr); // the real box; the fixture's stand-in restores it
    const UserLocale french(QLocale(QLocale::French, QLocale::France));
    const std::function<void(QMessageBox&)> closes[] = {
        [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); },
        [](QMessageBox& box) {
            QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Return);
        },
        [](QMessageBox& box) { box.close(); }, // the window manager's close
        [this](QMessageBox&) { desktop.shown->Invoke("stop"); },
        [this](QMessageBox&) { desktop.shown->Invoke("snooze"); },
    };
    for (size_t way = 0; way < std::size(closes); ++way) {
        SCOPED_TRACE(way);
        now.Set(EncodeDateTime(2002, 3, 5, 10, 15, 30));
        Program(10, 16, "Lever");
        desktop.log.clear();
        bool closed = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            for (int s = 1; s <= 7; ++s)
                TickAt(10, 16, s);
            EXPECT_EQ(desktop.log.back(), "sound alarm-clock-elapsed"); // the second sound
            TickAt(10, 16, 8);
            closes[way](*box);
            closed = true;
        });
        TickAt(10, 16, 0);
        ASSERT_TRUE(closed);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        const std::vector<std::string> ending(desktop.log.end() - 2, desktop.log.end());
        EXPECT_EQ(ending, (std::vector<std::string>{"withdraw Alarme: Lever", "silence"}));
        TickAt(10, 16, 20);
        EXPECT_EQ(desktop.log.back(), "silence"); // nothing rings once the box is closed
        const bool putOff = way == std::size(closes) - 1;
        EXPECT_EQ(clock.AlarmeArmee(), putOff);
        if (putOff) {
            EXPECT_DOUBLE_EQ(clock.MomentAlarme(), EncodeDateTime(2002, 3, 5, 10, 26, 8));
            EXPECT_EQ(clock.Libelle(), "Lever");
            EXPECT_EQ(ShownTooltip(clock), "Alarme : mardi 5 mars 2002 à 10:26 — Lever");
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(WidgetOf(clock));
            EXPECT_EQ(spoken->text(QAccessible::Description).toStdString(),
                      "10 heures 16, mardi 5 mars 2002. Alarme le mardi 5 mars 2002 à 10 heures "
                      "26 : Lever");
            TickAt(10, 26, 7);
            EXPECT_TRUE(clock.AlarmeArmee());
            std::vector<std::string> again;
            SetMessageHandler([&](const std::string& text) { again.push_back(text); });
            TickAt(10, 26, 8); // rings again, ten minutes on
            SetMessageHandler(nullptr);
            EXPECT_EQ(again, std::vector<std::string>{"Lever"});
        }
    }
}

// An alarm whose minute passed while the machine slept fires at the first tick that sees it; its
// notification says when it was due, its box shows the label alone.
TEST_F(AlarmFixture, ALateAlarmSaysWhenItWasDue) {
    const UserLocale french(QLocale(QLocale::French, QLocale::France));
    const struct {
        TDateTime seen;
        std::string summary;
    } cases[] = {
        {EncodeDateTime(2002, 3, 5, 10, 16, 59), "Alarme"},
        {EncodeDateTime(2002, 3, 5, 10, 17, 0), "Alarme prévue à 10:16"},
        {EncodeDateTime(2002, 3, 6, 7, 0, 0), "Alarme prévue le mardi 5 mars 2002 à 10:16"},
    };
    for (const auto& c : cases) {
        now.Set(EncodeDateTime(2002, 3, 5, 10, 15, 30));
        Program(10, 16, "Lever");
        desktop.log.clear();
        messages.texts.clear();
        now.Set(c.seen);
        clock.Tic(nullptr);
        EXPECT_EQ(messages.texts, std::vector<std::string>{"Lever"});
        ASSERT_GE(desktop.log.size(), 2u);
        EXPECT_EQ(desktop.log[1], "post " + c.summary + ": Lever");
    }
}

// The notification's body is cut as the box's text is, with the same mark.
TEST_F(AlarmFixture, ALongLabelIsCutInTheNotification) {
    const std::string label = std::string(1990, 'x') + std::string(20, 'y');
    Program(10, 16, label);
    TickAt(10, 16, 0);
    EXPECT_EQ(messages.texts, std::vector<std::string>{label});
    ASSERT_GE(desktop.log.size(), 2u);
    EXPECT_EQ(desktop.log[1], "post Alarme: " + label.substr(0, 2000) + "…");
}

// While an alarm is armed the tooltip says when and what, in the user's language for the date;
// it goes as the alarm fires, already under its box, and comes back with the next alarm.
TEST_F(AlarmFixture, TooltipShowsTheArmedAlarm) {
    for (const auto& [userLocale, day] :
         FrenchAndGerman("mardi 5 mars 2002", "Dienstag, 5. März 2002")) {
        const UserLocale locale(userLocale);
        now.Set(EncodeDateTime(2002, 3, 5, 10, 15, 30));
        EXPECT_EQ(ShownTooltip(clock), "") << day;
        const std::string label = "Pause <b>café</b> & co\nsuite";
        Program(10, 16, label);
        const std::string armed = std::string("Alarme : ") + day + " à 10:16 — " + label;
        EXPECT_EQ(clock.TexteAlarme(), armed);
        EXPECT_EQ(ShownTooltip(clock), armed); // the label verbatim, markup and line break too
        Program(10, 40, "autre", false);
        EXPECT_EQ(ShownTooltip(clock), armed);

        std::string underTheBox = "not shown";
        messages.onMessage = [&](const std::string&) { underTheBox = ShownTooltip(clock); };
        TickAt(10, 16, 0);
        messages.onMessage = nullptr;
        EXPECT_EQ(underTheBox, "");
        EXPECT_EQ(ShownTooltip(clock), "");
        EXPECT_EQ(clock.TexteAlarme(), "");

        Program(11, 5, "Thé");
        EXPECT_EQ(ShownTooltip(clock), std::string("Alarme : ") + day + " à 11:05 — Thé");
        TickAt(11, 5, 0);
    }
}

namespace {

// What is written on standard error while `act` runs.
std::string StandardErrorOf(const std::function<void()>& act) {
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    act();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(capture);
    return text;
}

} // namespace

// Where no sound can be played, one line on standard error says so, with the program's name and
// the event's, and the ringing ends at once: the ticks that follow say nothing more. The sound
// library is told to use a driver there is none of; it takes the driver when the program's
// first sound makes its context, and no other test plays a real sound.
TEST(NoSound, OneLineOnStandardError) {
    const char* before = std::getenv("CANBERRA_DRIVER");
    const std::string previous = before ? before : "";
    setenv("CANBERRA_DRIVER", "dial-no-such-driver", 1);
    const std::string said = StandardErrorOf([] {
        const TDateTime start = EncodeDateTime(2002, 3, 5, 10, 16, 0);
        TRingingSound ringing("alarm-clock-elapsed", start, 600);
        EXPECT_FALSE(ringing.Ringing());
        for (int s = 1; s <= 10; ++s)
            ringing.Ring(start + s / 86400.0);
    });
    before ? setenv("CANBERRA_DRIVER", previous.c_str(), 1) : unsetenv("CANBERRA_DRIVER");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("dial_tests: no sound for 'alarm-clock-elapsed' (no sound device or "
                         "theme): ",
                         0),
              0u)
        << said;
    EXPECT_EQ(said.back(), '\n');
}
