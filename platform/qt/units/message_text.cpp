/*
 * Prepares text for display: cuts long messages, strips mnemonic marks from captions and breaks
 * tooltips into measured lines.
 */
#include "message_text_p.h"

#include <QFontMetricsF>
#include <QStringList>

// The ellipsis comes on top of the limit: 2500 units cut at 2000 give 2001.
QString ShownBeginning(const QString& text, qsizetype longest) {
    return text.size() > longest ? text.left(longest) + QChar(0x2026) : text;
}

QString WithoutMnemonic(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The character after the mark is taken unexamined, so "A&&B" gives "A&B"; a lone "&" at
        // the end stays.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

QString TooltipMarkup(const QString& text, const QFont& font, int widest) {
    const QFontMetricsF metrics(font);
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        bool first = true;
        for (const QString& word : paragraph.split(u' ')) {
            const QString longer = first ? word : line + u' ' + word;
            // Measured before escaping, since "&amp;" would count wider than the "&" shown.
            if (!first && metrics.horizontalAdvance(longer) > widest) {
                lines << line.toHtmlEscaped();
                line = word;
            } else {
                line = longer;
            }
            first = false;
        }
        lines << line.toHtmlEscaped();
    }
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}
