// The main window of dialbare: the clock is the outline of its dial.
#pragma once

#include "fiche_points.h"
#include "horloge_etape1.h"

struct Tfm_bases : TFichePoints<etape1::THorloge> {
    using TFichePoints::TFichePoints;
    static const auto& Description() {
        static const auto description =
            DescriptionFiche({"fm_bases", "Les bases", 612, 192, 358, 287});
        return description;
    }
};
