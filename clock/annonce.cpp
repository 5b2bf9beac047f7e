/*
 * Puts a moment's time, date and alarm into French phrases built from its calendar fields; the
 * alarm's phrase joins the other two.
 */
#include "annonce.h"

#include "sysutils.h"

namespace {

const char* const kJours[] = {"dimanche", "lundi",    "mardi", "mercredi",
                              "jeudi",    "vendredi", "samedi"};
const char* const kMois[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                             "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};

// 0 for Sunday, in the Gregorian calendar.
int JourDeSemaine(int annee, int mois, int jour) {
    static const int decalage[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day falls at the end of the
    // counted year and shifts only the dates after it.
    if (mois < 3)
        annee -= 1;
    // For 5 March 2002: 2002 + 500 - 20 + 5 + 2 + 5 = 2494, and 2494 % 7 = 2, mardi.
    return (annee + annee / 4 - annee / 100 + annee / 400 + decalage[mois - 1] + jour) % 7;
}

} // namespace

std::string HeureParlee(TDateTime moment) {
    const int heure = HourOf(moment);
    const int minute = MinuteOf(moment);
    // French keeps the singular for 0 and 1.
    std::string texte = IntToStr(heure) + (heure > 1 ? " heures" : " heure");
    if (minute)
        texte += " " + IntToStr(minute);
    return texte;
}

std::string DateParlee(TDateTime moment) {
    const int annee = YearOf(moment);
    const int mois = MonthOf(moment);
    const int jour = DayOf(moment);
    return std::string(kJours[JourDeSemaine(annee, mois, jour)]) + " " +
           (jour == 1 ? std::string("1er") : IntToStr(jour)) + " " + kMois[mois - 1] + " " +
           IntToStr(annee);
}

std::string AlarmeParlee(TDateTime moment, const std::string& libelle) {
    std::string texte = "Alarme le " + DateParlee(moment) + " à " + HeureParlee(moment);
    if (!libelle.empty())
        texte += " : " + libelle;
    return texte;
}
