// The main window of dialcolor: the clock in colour, with the date.
#pragma once

#include "fiche_points.h"
#include "horloge_etape3.h"

class Tfm_ameliore : public TFichePoints<etape3::THorloge> {
public:
    using TFichePoints::TFichePoints;
    static const auto& Description() {
        static const auto description =
            DescriptionFiche({"fm_ameliore", "Améliorations", 503, 191, 322, 317});
        return description;
    }

    void FormCreate(TObject* Sender) override {
        TFichePoints::FormCreate(Sender);
        Cadran->CouleurFond(clYellow);
        Cadran->CouleurTrait(clBlue);
    }
};
