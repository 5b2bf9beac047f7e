// The canvas's text on Qt: the forms' font, measured with its metrics and drawn with a painter
// over the core's bitmap, which the painter writes on in place.
#include "canvas_qt_p.h"

#include "canvas_toolkit.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

// The forms' "MS Sans Serif" at a height of 11 pixels. No Linux desktop has that bitmap face:
// Liberation Sans stands in at the same height (its widths are Arial's, not the same face's),
// unsmoothed so that text, like every other drawing, is the same pixels each time.
QFont FormFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

namespace {

const QFont& canvasFont() {
    static const QFont font = FormFont();
    return font;
}

const QFontMetrics& canvasMetrics() {
    static const QFontMetrics metrics(canvasFont());
    return metrics;
}

class TFormTextWriter final : public TTextWriter {
public:
    int Width(const std::string& text) const override {
        return canvasMetrics().horizontalAdvance(QString::fromStdString(text));
    }
    int LineHeight() const override { return canvasMetrics().height(); }
    void Render(const std::string& text, double ratio, TPixel colour, TPixel background,
                TBitmap& box) const override {
        box.Fill(background);
        if (box.Empty())
            return;
        QImage image(reinterpret_cast<uchar*>(box.Row(0)), box.Width(), box.Height(),
                     static_cast<qsizetype>(box.Stride()) * qsizetype(sizeof(TPixel)),
                     QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(canvasFont());
        painter.setPen(QColor::fromRgb(colour));
        painter.drawText(0, canvasMetrics().ascent(), QString::fromStdString(text));
    }
};

} // namespace

const TTextWriter& FormTextWriter() {
    static const TFormTextWriter writer;
    return writer;
}
