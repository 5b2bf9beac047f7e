#include "message_text_p.h"

#include <QStringList>
#include <QTextLayout>

QString ShownBeginning(const QString& text, qsizetype longest) {
    return text.size() > longest ? text.left(longest) + QChar(0x2026) : text;
}

QString WithoutMnemonic(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

QString TooltipMarkup(const QString& text, const QFont& font, int widest) {
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widest);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed().toHtmlEscaped();
        }
        layout.endLayout();
    }
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}
