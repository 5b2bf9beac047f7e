#include "colour_scheme_p.h"
#include "control_p.h"
#include "fiche_alarme.h"
#include "fiche_ameliore.h"
#include "fiche_bases.h"
#include "fiche_simple.h"
#include "graphic_control_p.h"
#include "seams.h"
#include "toolkit_translations_p.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

template <class Fiche> struct Window {
    Fiche* form = CreateForm<Fiche>(nullptr);
    ~Window() { FreeAndNil(form); }
};

template <class Fiche> void ExpectPointDemonstration() {
    Window<Fiche> w;
    CapturedMessages messages;
    auto& f = *w.form;
    f.bt_afficher->Click();
    f.bt_affPolaire->Click();
    f.bt_deplacer->Click(); // from (0, 0)
    f.bt_afficher->Click();
    f.bt_positionner->Click();
    f.bt_afficher->Click();
    f.bt_deplacer->Click();
    f.bt_afficher->Click();
    f.bt_posPolaire->Click();
    f.bt_posPolaire->Click();
    f.bt_affPolaire->Click();
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{"P est en position (0,0)", "PP est en position (0,0)",
                                        "P est en position (5,50)", "P est en position (10,20)",
                                        "P est en position (15,70)", "PP est en position (-4,9)"}));
    // The clock fills the square (100, 100)-(250, 250) of the client area.
    EXPECT_EQ(f.Cadran->Left(), 100);
    EXPECT_EQ(f.Cadran->Top(), 100);
    EXPECT_EQ(f.Cadran->Width(), 151);
    EXPECT_EQ(f.Cadran->Height(), 151);
    EXPECT_EQ(f.bt_posPolaire->Caption(), "positionner");
    EXPECT_EQ(f.bt_deplacer->Caption(), "déplacer");
    EXPECT_EQ(f.Label2->Caption(), "Point Polaire");
}

// A second window on dialplain's clock, in a row of its own.
struct Tfm_autre : TFichePoints<etape2::THorloge> {
    using TFichePoints::TFichePoints;
    static const auto& Description() {
        static const auto description = DescriptionFiche({"fm_autre", "Autre", 10, 10, 300, 200});
        return description;
    }
};

} // namespace

TEST(MainWindow, PointDemonstrationInEveryProgram) {
    ExpectPointDemonstration<Tfm_bases>();
    ExpectPointDemonstration<Tfm_simple>();
    ExpectPointDemonstration<Tfm_ameliore>();
    ExpectPointDemonstration<Tfm_alarme>();
}

TEST(MainWindow, CaptionsAndColours) {
    Window<Tfm_bases> bases;
    Window<Tfm_simple> simple;
    Window<Tfm_ameliore> ameliore;
    Window<Tfm_alarme> alarme;
    EXPECT_EQ(bases.form->Caption(), "Les bases");
    EXPECT_EQ(simple.form->Caption(), "Horloge simple");
    EXPECT_EQ(ameliore.form->Caption(), "Améliorations");
    EXPECT_EQ(alarme.form->Caption(), "Alarme");
    // Two window classes on one clock stage each keep their own description, whichever is
    // made first.
    Window<Tfm_autre> autre;
    EXPECT_EQ(autre.form->Caption(), "Autre");
    EXPECT_EQ(autre.form->Width(), 300);
    EXPECT_EQ(simple.form->Width(), 358);
    EXPECT_EQ(ameliore.form->Cadran->CouleurFond(), clYellow);
    EXPECT_EQ(ameliore.form->Cadran->CouleurTrait(), clBlue);
    // Not painted yet: the mode of the size the constructor gives.
    EXPECT_EQ(alarme.form->Cadran->Graduation(), mgDouze);
    TGraphicControlPrivate::PaintStale(*alarme.form->Cadran);
    EXPECT_EQ(alarme.form->Cadran->Graduation(), mgComplete);
    // Only the alarm clock answers a double-click.
    EXPECT_FALSE(bases.form->Cadran->OnDblClick);
    EXPECT_FALSE(ameliore.form->Cadran->OnDblClick);
    EXPECT_TRUE(alarme.form->Cadran->OnDblClick);
}

// The real box: captioned with the program's name, the text as plain text, nothing rendered.
TEST(MessageBox, ShowsTheTextAsPlainText) {
    for (const std::string& text :
         {std::string("<b>x</b>"), std::string("<img src=file:///etc/passwd>"),
          std::string("&amp;"), std::string(), std::string(1 << 20, 'w')}) {
        QString title, shown;
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            shown = box->detailedText().isEmpty() ? box->text() : box->detailedText();
            format = box->textFormat();
            box->accept();
        });
        ShowMessage(text);
        EXPECT_EQ(title.toStdString(), Application->Title);
        EXPECT_EQ(shown.toStdString(), text);
        EXPECT_EQ(format, Qt::PlainText);
    }
}

// The alarm's box tells a screen reader it is the alarm, also with an empty label.
TEST(MessageBox, AlarmBoxIsNamedForAScreenReader) {
    QString name;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        name = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
        box->close();
    });
    etape4::THorloge clock(nullptr);
    clock.AlarmeParDefaut();
    EXPECT_EQ(name.toStdString(), "Alarme");
}

// A short text still gives a box wide enough for its caption and the frame's buttons: the bold
// caption's 25 letters take some 170 pixels in a desktop's sans face, three buttons some 100
// more, where a box sized to "Réveil" alone is about 150 wide.
TEST(MessageBox, IsAsWideAsItsCaption) {
    const std::string title = Application->Title;
    Application->Title = "Programmation de l'alarme";
    int width = 0;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        width = box->width();
        box->close();
    });
    ShowMessage("Réveil");
    Application->Title = title;
    EXPECT_GE(width, 260);
}

// The toolkit's own texts follow the user's language; the system's own stay French. Releases
// of the toolkit's catalogue end the text with "..." or with "…": only its words are checked.
TEST(Language, ToolkitTextsFollowTheLocale) {
    for (const auto& [locale, details] :
         FrenchAndGerman("Montrer les détails", "Details einblenden")) {
        ASSERT_TRUE(LoadToolkitTranslations(locale)) << details;
        EXPECT_TRUE(QCoreApplication::translate("QMessageBox", "Show Details...")
                        .startsWith(QString::fromUtf8(details)))
            << details;
    }
    EXPECT_FALSE(LoadToolkitTranslations(QLocale::c()));
    EXPECT_EQ(QCoreApplication::translate("QMessageBox", "Show Details...").toStdString(),
              "Show Details...");
}

// A form's colour shows as soon as it is set: its background, and the corners its clock leaves.
TEST(MainWindow, ColourShowsWhenSet) {
    Window<Tfm_bases> w;
    TForm& form = *w.form;
    const TColor colour = RGB(10, 20, 30);
    EXPECT_EQ(form.Color(), clBtnFace);
    TGraphicControlPrivate::PaintStale(*w.form->Cadran);
    EXPECT_NE(w.form->Cadran->Canvas()->Pixels(0, 0), colour);
    form.Color(colour);
    EXPECT_EQ(form.Color(), colour);
    EXPECT_EQ(WidgetOf(form)->palette().color(QPalette::Window), QColor(10, 20, 30));
    TGraphicControlPrivate::PaintStale(*w.form->Cadran);
    EXPECT_EQ(w.form->Cadran->Canvas()->Pixels(0, 0), colour);
}

// Under a dark style the toolkit's light palette gives way to a dark one, and comes back with a
// light style; a palette the desktop gives in its scheme is kept.
TEST(Style, PaletteFollowsTheScheme) {
    const QPalette light(QColor(239, 239, 239)), desktopDark(QColor(40, 44, 52));
    const QPalette ours = PaletteForScheme(true, light, light);
    EXPECT_LT(ours.color(QPalette::Window).lightness(), 128);
    EXPECT_LT(ours.color(QPalette::Button).lightness(), 128);
    EXPECT_GT(ours.color(QPalette::WindowText).lightness(), 128);
    EXPECT_GT(ours.color(QPalette::ButtonText).lightness(), 128);
    EXPECT_EQ(PaletteForScheme(false, ours, light), light);
    EXPECT_EQ(PaletteForScheme(false, light, light), light);
    EXPECT_EQ(PaletteForScheme(true, desktopDark, light), desktopDark);
    EXPECT_EQ(PaletteForScheme(false, desktopDark, desktopDark), desktopDark);
}

// GNOME's own greys under its dark style (libadwaita's window, view and popover backgrounds, of
// GNOME 47 on or of before), also over a dark palette Qt offers, which is not GNOME's; the
// portal's accent for what is selected, libadwaita's blue without one; elsewhere the toolkit's
// dark palette kept, or ours with the accent.
TEST(Style, DarkPaletteOfTheDesktop) {
    const QPalette light(QColor(239, 239, 239)), qtDark(QColor(40, 44, 52));
    const QColor purple(0x91, 0x41, 0xac), blue(0x35, 0x84, 0xe4);
    struct TSurfaces {
        QColor window, base, toolTip;
    };
    const TSurfaces gnome47{QColor(0x22, 0x22, 0x26), QColor(0x1d, 0x1d, 0x20),
                            QColor(0x36, 0x36, 0x3a)},
        gnome43{QColor(0x24, 0x24, 0x24), QColor(0x1e, 0x1e, 0x1e), QColor(0x38, 0x38, 0x38)},
        ours{QColor(48, 48, 48), QColor(30, 30, 30), QColor(60, 60, 60)},
        qt{qtDark.color(QPalette::Window), qtDark.color(QPalette::Base),
           qtDark.color(QPalette::ToolTipBase)};
    const struct {
        const char* desktop;
        TDesktopLook look;
        QPalette offered;
        TSurfaces surfaces;
        QColor highlight;
    } cases[] = {
        {"GNOME 48", {48, purple}, light, gnome47, purple},
        {"GNOME 48, Qt's dark", {48, blue}, qtDark, gnome47, blue},
        {"GNOME 48, no accent", {48, {}}, light, gnome47, blue},
        {"GNOME 47", {47, {}}, light, gnome47, blue},
        {"GNOME 43", {43, {}}, light, gnome43, blue},
        {"another, accent", {0, purple}, light, ours, purple},
        {"another, Qt's dark", {0, purple}, qtDark, qt, qtDark.color(QPalette::Highlight)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        const QPalette p = PaletteForScheme(true, c.offered, light, c.look);
        EXPECT_EQ(p.color(QPalette::Window), c.surfaces.window);
        EXPECT_EQ(p.color(QPalette::Button), c.surfaces.window); // the form's body
        EXPECT_EQ(p.color(QPalette::Base), c.surfaces.base);
        EXPECT_EQ(p.color(QPalette::ToolTipBase), c.surfaces.toolTip);
        EXPECT_EQ(p.color(QPalette::Highlight), c.highlight);
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            EXPECT_GT(p.color(role).lightness(), 200);
        if (p != c.offered) { // ours: links readable on the window
            EXPECT_GT(p.color(QPalette::Link).lightness(), 150);
        }
        EXPECT_EQ(PaletteForScheme(false, p, light, c.look), light);
    }
}

// The portal's accent: its three parts from 0 to 1; out of that range, none chosen.
TEST(Style, AccentOfThePortal) {
    EXPECT_EQ(AccentOfPortal(0.569, 0.255, 0.675), QColor(0x91, 0x41, 0xac));
    EXPECT_EQ(AccentOfPortal(0, 0, 1), QColor(0, 0, 255));
    EXPECT_EQ(AccentOfPortal(-1, -1, -1), std::nullopt);
    EXPECT_EQ(AccentOfPortal(0.5, 1.5, 0.5), std::nullopt);
}

// A change of the application's palette reaches the form's body and the corners its clock
// leaves, painted anew: no square of the old colour.
TEST(Style, WindowsFollowAPaletteChange) {
    Window<Tfm_ameliore> w;
    TForm& form = *w.form;
    WidgetOf(form)->show();
    TGraphicControlPrivate::PaintStale(*w.form->Cadran);
    const QPalette before = QApplication::palette();
    const QPalette dark = PaletteForScheme(true, before, before);
    const auto rgbOf = [](const QColor& c) { return RGB(c.red(), c.green(), c.blue()); };
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    const QWidget& body = *WidgetOf(form);
    EXPECT_EQ(body.palette().color(body.backgroundRole()), dark.color(QPalette::Button));
    TGraphicControlPrivate::PaintStale(*w.form->Cadran);
    EXPECT_EQ(w.form->Cadran->Canvas()->Pixels(0, 0), rgbOf(dark.color(QPalette::Button)));
    QApplication::setPalette(before);
    QCoreApplication::processEvents();
    TGraphicControlPrivate::PaintStale(*w.form->Cadran);
    EXPECT_EQ(w.form->Cadran->Canvas()->Pixels(0, 0), rgbOf(before.color(QPalette::Button)));
}
