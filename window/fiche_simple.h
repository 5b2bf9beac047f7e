// The main window of dialplain: a running analogue clock.
#pragma once

#include "fiche_points.h"
#include "horloge_etape2.h"

struct Tfm_simple : TFichePoints<etape2::THorloge> {
    using TFichePoints::TFichePoints;
    static const auto& Description() {
        static const auto description =
            DescriptionFiche({"fm_simple", "Horloge simple", 325, 214, 358, 287});
        return description;
    }
};
