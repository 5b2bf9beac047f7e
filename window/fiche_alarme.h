// The main window of dialwake: the clock in colour, with an alarm.
#pragma once

#include "fiche_points.h"
#include "horloge_etape4.h"

struct Tfm_alarme : TFicheCouleurs<etape4::THorloge> {
    using TFicheCouleurs::TFicheCouleurs;
    static const auto& Description() {
        static const auto description =
            DescriptionFiche({"fm_alarme", "Alarme", 325, 214, 358, 287});
        return description;
    }
};
