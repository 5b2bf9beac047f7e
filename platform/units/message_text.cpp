/*
 * Cuts an overlong text to `longest` UTF-16 units plus an ellipsis.
 */
#include "message_text_p.h"

QString ShownBeginning(const QString& text, qsizetype longest) {
    return text.size() > longest ? text.left(longest) + QChar(0x2026) : text;
}
