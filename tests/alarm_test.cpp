#include "horloge_etape4.h"
#include "internal/control_p.h"
#include "seams.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLocale>
#include <QTextDocument>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// A stage-4 clock at 10:15:30, its dialog answered by a stand-in user.
struct AlarmFixture : testing::Test {
    FixedClock now{EncodeDateTime(2002, 3, 5, 10, 15, 30)};
    CapturedMessages messages;
    CapturedDesktop desktop;
    etape4::THorloge clock{nullptr};
    AlarmFixture() {
        clock.SetBounds(0, 0, 151, 151);
        clock.Update();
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
    QWidget* w = widgetOf(control);
    QHelpEvent rest(QEvent::ToolTip, QPoint(75, 75), w->mapToGlobal(QPoint(75, 75)));
    QApplication::sendEvent(w, &rest);
    if (!rest.isAccepted())
        return "";
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    return shown.toPlainText().toStdString();
}

// The user's language for the test's length.
struct UserLocale {
    QLocale previous;
    explicit UserLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~UserLocale() { QLocale::setDefault(previous); }
};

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
    clock.Update();
    TickAt(10, 16, 1);
    EXPECT_FALSE(clock.AlarmeArmee());
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(desktop.log.empty()); // no sound, no notification
    // No repaint was asked: the hands the tick drew are still there.
    clock.Update();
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
    messages.onMessage = [&](const std::string& text) { desktop.log.push_back("box " + text); };
    TickAt(10, 16, 0);
    EXPECT_EQ(desktop.log,
              (std::vector<std::string>{"sound alarm-clock-elapsed", "post Alarme: " + label,
                                        "box " + label, "withdraw Alarme: " + label}));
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
