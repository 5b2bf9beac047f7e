// What the clock tells a screen reader: the time, the date and the alarm in words a speech
// synthesiser reads well ("10 heures 8" rather than "10:08"), in the system's language.
#pragma once

#include "dateutils.h"

#include <string>

// "10 heures 8", "1 heure", "0 heure 5": the time to the minute.
std::string HeureParlee(TDateTime moment);
// "mardi 5 mars 2002", "vendredi 1er janvier 2027".
std::string DateParlee(TDateTime moment);
// "Alarme le mardi 5 mars 2002 à 10 heures 10 : Lever"; without a label, no colon.
std::string AlarmeParlee(TDateTime moment, const std::string& libelle);
