// The main window of dialcolor: the clock in colour, with the date.
#pragma once

#include "fiche_points.h"
#include "horloge_etape3.h"

struct Tfm_ameliore : TFicheCouleurs<etape3::THorloge> {
    using TFicheCouleurs::TFicheCouleurs;
    static const auto& Description() {
        static const auto description =
            DescriptionFiche({"fm_ameliore", "Améliorations", 503, 191, 322, 317});
        return description;
    }
};
