// The main window of dialwake: the clock in colour, with an alarm.
#pragma once

#include "fiche_points.h"
#include "horloge_etape4.h"

class Tfm_alarme : public TFichePoints<etape4::THorloge> {
public:
    using TFichePoints::TFichePoints;
    static const auto& Description() {
        static const auto description =
            DescriptionFiche({"fm_alarme", "Alarme", 325, 214, 358, 287});
        return description;
    }

    void FormCreate(TObject* Sender) override {
        TFichePoints::FormCreate(Sender);
        Cadran->CouleurFond(clYellow);
        Cadran->CouleurTrait(clBlue);
    }
};
