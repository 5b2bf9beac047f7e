// How much of a message the desktop shows: the box, the notification and the tooltip cut a long
// one alike.
#pragma once

#include <QFont>
#include <QString>

// Laying out a label of a megabyte takes seconds and shows nothing more than a screenful.
constexpr qsizetype kLongestShown = 2000;

// The text as shown: a text longer than `longest` shows its beginning and "…".
QString ShownBeginning(const QString& text, qsizetype longest = kLongestShown);

// A button's caption as shown without a mnemonic: each "&" that marks one dropped, "&&" shown as
// "&".
QString WithoutMnemonic(const QString& caption);

// A tooltip's text as the toolkit's markup, escaped, laid out in lines of at most `widest` pixels
// in `font`, broken at spaces only (a longer word keeps a line of its own) and at the text's own
// line breaks, and never wrapped again: the toolkit's own layout of a tooltip's markup wraps it
// into a nearly square block, four short lines for one line of text.
QString TooltipMarkup(const QString& text, const QFont& font, int widest);
