/*
 * Runs an analogue clock along two paths. A repaint fits the centre, radius and hands to the
 * current size and draws the bare face; the hands appear at the next tick. A tick reads the time,
 * redraws the hands over that face and, when the minute has changed, updates the accessible
 * description. The timer gets its handler during a repaint, so it moves nothing before the first
 * one.
 */
#include "horloge_etape2.h"

#include "annonce.h"
#include "constantes.h"
#include "sysutils.h"

#include <cmath>

namespace etape2 {

THorloge::THorloge(TComponent* AOwner) : TGraphicControl(AOwner) {
    Width(100);
    Height(100);
    FMinuterie = new TTimer(this); // idle until the first repaint gives it a handler
}

THorloge::~THorloge() {
    FreeAndNil(FMinuterie);
}

void THorloge::Paint() {
    // Goes first: the dots need the centre and radius, and the hands' tips return to the centre
    // because the new face wipes their old lines.
    Calculer();
    DessinerCadran();
}

void THorloge::ArmerMinuterie() {
    FMinuterie->OnTimer(Method(this, &THorloge::Tic));
}

void THorloge::PlacerCentre() {
    FCentre.Positionner(Width() / 2, Height() / 2);
    FRayon = Min(Height(), Width()) / 2 - 1;
}

void THorloge::Calculer() {
    ArmerMinuterie();
    PlacerCentre();
    PlacerAiguilles(kEpaisseurHeures, kEpaisseurMinutes, clBlack);
}

// The hands keep a pointer to FCentre, not a copy. A 100 x 100 clock has radius 49, which gives
// lengths of 29, 36 and 44 pixels.
void THorloge::PlacerAiguilles(int epaisseurHeures, int epaisseurMinutes, TColor couleur) {
    FAigHeures->Initialiser(&FCentre, Trunc(FRayon * kFacteurHeures), epaisseurHeures, couleur);
    FAigMinutes->Initialiser(&FCentre, Trunc(FRayon * kFacteurMinutes), epaisseurMinutes, couleur);
    FAigSecondes->Initialiser(&FCentre, Trunc(FRayon * kFacteurSecondes), kEpaisseurFine, couleur);
}

void THorloge::DessinerCadran() {
    Canvas()->Pen.Width = 1;
    Canvas()->Ellipse(0, 0, Width(), Height());
    DessinerPoints(60, FRayon - 2, 1);
    DessinerPoints(12, FRayon - 3, 2); // over the minute dots at the same angles
}

void THorloge::DessinerPoints(int nombre, int rayon, int demiTaille) {
    TPointPolaire point;
    for (int i = 0; i < nombre; ++i) {
        // The count must be even, as nombre / 2 is an integer division: 60 gives steps of pi/30,
        // 12 steps of pi/6.
        const auto angle = static_cast<double>(i * kPi / (nombre / 2));
        point.PositionnerAutour(FCentre, rayon, angle);
        const int x = point.GetX();
        const int y = point.GetY();
        Canvas()->Ellipse(x - demiTaille, y - demiTaille, x + demiTaille, y + demiTaille);
    }
}

void THorloge::ValeursCadran(TDateTime maintenant, double& heures, double& minutes,
                             double& secondes) {
    secondes = SecondOf(maintenant);
    // At 10:08:30 the minutes are 8.5 and the hours about 50.7, so both hands creep between
    // divisions.
    minutes = MinuteOf(maintenant) + secondes / 60;
    heures = (HourOf(maintenant) % 12 + minutes / 60) * 5;
}

void THorloge::LireHeure(double& heures, double& minutes, double& secondes) const {
    ValeursCadran(Now(), heures, minutes, secondes);
}

// Seconds first and hours last, so that the hour hand lies on top where they cross.
void THorloge::AfficherAiguilles(double heures, double minutes, double secondes) {
    FAigSecondes->Afficher(secondes);
    FAigMinutes->Afficher(minutes);
    FAigHeures->Afficher(heures);
}

void THorloge::Annoncer(TDateTime maintenant) {
    // Whole minutes, rounded to the millisecond first as the date routines do.
    const long long minute = std::llround(maintenant * MSecsPerDay) / 60000;
    if (minute == FMinuteAnnoncee)
        return;
    FMinuteAnnoncee = minute;
    AccessibleDescription(Decrire(maintenant));
}

std::string THorloge::Decrire(TDateTime maintenant) const {
    return HeureParlee(maintenant);
}

void THorloge::Tic(TObject*) {
    // One reading serves the hands and the description, so they cannot tell different minutes.
    const TDateTime maintenant = Now();
    double heures, minutes, secondes;
    ValeursCadran(maintenant, heures, minutes, secondes);
    AfficherAiguilles(heures, minutes, secondes);
    Annoncer(maintenant);
}

} // namespace etape2
