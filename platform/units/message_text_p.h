// How much of a message the desktop shows: the box and the notification cut a long one alike.
#pragma once

#include <QString>

// The text as shown: a text longer than a screenful shows its beginning and "…".
QString shownBeginning(const QString& text);
