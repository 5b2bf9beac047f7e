// How much of a message the desktop shows: the box, the notification and the tooltip cut a long
// one alike.
#pragma once

#include <QString>

// Laying out a label of a megabyte takes seconds and shows nothing more than a screenful.
constexpr qsizetype kLongestShown = 2000;

// The text as shown: a text longer than `longest` shows its beginning and "…".
QString ShownBeginning(const QString& text, qsizetype longest = kLongestShown);
