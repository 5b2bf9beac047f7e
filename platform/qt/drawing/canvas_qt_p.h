// The canvas's toolkit side on Qt: the desktop palette's system colours and the forms' font,
// which the core's canvas draws with once ServeCanvases has run.
#pragma once

#include "colors.h"

#include <QColor>
#include <QFont>

class TTextWriter;

// Has every canvas take its system colours from the application's palette, and its text from
// FormFont. Called once the application exists.
void ServeCanvases();

// A colour as the canvas draws it: the system colours are the desktop palette's of the moment.
QColor ToQColor(TColor color);
// The font the canvas writes with: the forms' own.
QFont FormFont();
// The canvas's text in FormFont, unsmoothed (text_writer.cpp).
const TTextWriter& FormTextWriter();
