// What a person sees of the controls, the boxes and the tooltips, beyond what they say: smoothed
// text, a plain Ok, a tooltip on few lines.
#include "canvas_qt_p.h"
#include "control_p.h"
#include "horloge_etape4.h"
#include "message_text_p.h"
#include "qt_support_p.h"
#include "seams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// The lines of the clock's tooltip as shown when the pointer rests on it: the height of the
// tooltip's label in its own lines; 0 when none shows.
int TooltipLines(const TControl& control) {
    QWidget* w = WidgetOf(control);
    QHelpEvent rest(QEvent::ToolTip, QPoint(75, 75), w->mapToGlobal(QPoint(75, 75)));
    QApplication::sendEvent(w, &rest);
    if (!rest.isAccepted())
        return 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* tip = qobject_cast<QLabel*>(top);
            tip && tip->inherits("QTipLabel") && tip->isVisible()) {
            const int lines =
                tip->contentsRect().height() / QFontMetrics(tip->font()).lineSpacing();
            QToolTip::hideText();
            return lines;
        }
    return 0;
}

} // namespace

// The clock's tooltip: the alarm's line on one line, a long label on two, the text's own line
// breaks kept, a text that looks like markup shown as it is.
TEST(Tooltip, OnAsFewLinesAsItsText) {
    etape4::THorloge clock(nullptr);
    clock.SetBounds(0, 0, 151, 151);
    WidgetOf(clock)->show();
    const struct {
        std::string text;
        int lines;
    } cases[] = {
        {"Alarme : mardi 5 mars 2002 à 10:26 — Lever", 1},
        {"Alarme : mercredi 27 septembre 2028 à 23:59 — Rendez-vous chez le dentiste, rue de "
         "la Paix",
         2},
        {"Alarme\nLever", 2},
        {"<b>Alarme</b> &amp; <br>lever", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        clock.Hint(c.text);
        EXPECT_EQ(TooltipLines(clock), c.lines);
    }
    clock.Hint("");
    EXPECT_EQ(TooltipLines(clock), 0);
}

// The markup a tooltip is given: escaped, broken only where a line would pass the width, never
// inside a word, and at the text's own breaks.
TEST(Tooltip, MarkupBreaksBetweenWordsOnly) {
    const QFont font = QToolTip::font();
    const auto Markup = [&font](const QString& text, int widest) {
        return TooltipMarkup(text, font, widest).toStdString();
    };
    const int x = QFontMetrics(font).horizontalAdvance(u'x');
    EXPECT_EQ(Markup("a <b> & c", 100 * x), "<p style=\"white-space:pre\">a &lt;b&gt; &amp; c</p>");
    EXPECT_EQ(Markup("xxx xxx xxx", 8 * x), "<p style=\"white-space:pre\">xxx xxx<br>xxx</p>");
    EXPECT_EQ(Markup("xxxxxxxxxx", 4 * x), "<p style=\"white-space:pre\">xxxxxxxxxx</p>");
    EXPECT_EQ(Markup("a\n\nb", 100 * x), "<p style=\"white-space:pre\">a<br><br>b</p>");
}

TEST(Caption, WithoutMnemonic) {
    const struct {
        QString caption, shown;
    } cases[] = {{"&OK", "OK"}, {"O&k", "Ok"}, {"a && b", "a & b"}, {"&", "&"}, {"Ok", "Ok"}};
    for (const auto& c : cases)
        EXPECT_EQ(WithoutMnemonic(c.caption), c.shown) << c.caption.toStdString();
}

// The real box's Ok: no underlined letter, and no icon but the icon theme's (the offscreen
// platform has neither; tests/e2e/look.sh sees the arrow a desktop's style would put there).
TEST(MessageBox, PlainOk) {
    SetMessageHandler(nullptr);
    QString okText;
    bool iconIsTheThemes = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        okText = ok->text();
        iconIsTheThemes = ok->icon().isNull() ||
                          ok->icon().name() == QIcon::fromTheme(QStringLiteral("dialog-ok")).name();
        box->accept();
    });
    ShowMessage("P est en position (10,20)");
    EXPECT_FALSE(okText.isEmpty());
    EXPECT_FALSE(okText.contains(u'&')) << okText.toStdString();
    EXPECT_TRUE(iconIsTheThemes);
}

// The controls' text is smoothed as the desktop says; the clock's canvas keeps its own
// unsmoothed face, whose pixels the clock's tests know.
TEST(Font, ControlsSmoothedCanvasNot) {
    EXPECT_EQ(ControlFont().styleStrategy() & QFont::NoAntialias, 0);
    EXPECT_EQ(ControlFont().pixelSize(), 11);
    EXPECT_EQ(ControlFont().family(), FormFont().family());
    EXPECT_NE(FormFont().styleStrategy() & QFont::NoAntialias, 0);
}
