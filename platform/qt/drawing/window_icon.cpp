#include "window_icon_p.h"

#include <QDirIterator>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <cmath>
#include <cstring>
#include <utility>

// Every size the build put in the resource, as the pixels the window uses (see icon_pixels.cpp):
// decoding PNG at each start cost more than the rest of the icon. No name filter either: a
// pattern is compiled to a regular expression, which cost more again, in time and memory.
QIcon WindowIcon() {
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/dial"), QDir::Files);
    while (sizes.hasNext()) {
        const QResource pixels(sizes.next());
        const auto side = static_cast<int>(std::sqrt(static_cast<double>(pixels.size() / 4)));
        if (side == 0 || qint64{side} * side * 4 != pixels.size() ||
            pixels.compressionAlgorithm() != QResource::NoCompression)
            continue;
        // Copied into an image of its own (the resource's data need not be aligned for one),
        // which the pixmap then takes over.
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        std::memcpy(image.bits(), pixels.data(), static_cast<std::size_t>(pixels.size()));
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}
