// The clock at its second stage: a running analogue clock, black on white, with 60 minute dots,
// 12 hour dots and three hands that a one-second timer moves.
#pragma once

#include "aiguille.h"
#include "controls.h"
#include "dateutils.h"
#include "extctrls.h"
#include "point.h"

#include <memory>
#include <string>

namespace etape2 {

class THorloge : public TGraphicControl {
public:
    explicit THorloge(TComponent* AOwner);
    ~THorloge() override;

    // The timer's handler: moves the hands to the time read now.
    virtual void Tic(TObject* Sender);
    // The time of day as dial values: hours, minutes and seconds.
    void LireHeure(double& heures, double& minutes, double& secondes) const;

    const TPoint& Centre() const { return FCentre; }
    int Rayon() const { return FRayon; }
    const TAiguille& AiguilleHeures() const { return *FAigHeures; }
    const TAiguille& AiguilleMinutes() const { return *FAigMinutes; }
    const TAiguille& AiguilleSecondes() const { return *FAigSecondes; }
    TTimer& Minuterie() const { return *FMinuterie; }

protected:
    // Works out the geometry for the current size, then draws the face without hands.
    void Paint() override;
    virtual void Calculer();
    virtual void DessinerCadran();

    // Gives the timer its handler; the timer keeps the tick it has already aimed at the next
    // second.
    void ArmerMinuterie();
    // Places the centre and the radius for the current size.
    void PlacerCentre();
    // Puts the hands on the centre with lengths fitted to the radius; the second hand is thin.
    void PlacerAiguilles(int epaisseurHeures, int epaisseurMinutes, TColor couleur);
    // Dots of half-size `demiTaille` at `nombre` even angles on a circle about the centre,
    // the first at 3 o'clock.
    void DessinerPoints(int nombre, int rayon, int demiTaille);
    void AfficherAiguilles(double heures, double minutes, double secondes);
    // Tells assistive technology what the clock shows, when the minute read differs from the
    // one last told: a tick costs one comparison.
    void Annoncer(TDateTime maintenant);
    // Makes the next Annoncer tell it, whatever the minute: something else in it changed.
    void AnnoncerDeNouveau() { FMinuteAnnoncee = -1; }
    // What the clock shows at that moment, in words.
    virtual std::string Decrire(TDateTime maintenant) const;
    static void ValeursCadran(TDateTime maintenant, double& heures, double& minutes,
                              double& secondes);

    TPoint FCentre;
    int FRayon = 0;
    std::unique_ptr<TAiguille> FAigHeures = std::make_unique<TAiguille>(Canvas());
    std::unique_ptr<TAiguille> FAigMinutes = std::make_unique<TAiguille>(Canvas());
    std::unique_ptr<TAiguille> FAigSecondes = std::make_unique<TAiguille>(Canvas());
    TTimer* FMinuterie = nullptr;
    long long FMinuteAnnoncee = -1;
};

} // namespace etape2
