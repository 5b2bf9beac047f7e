// The window's icon comes from pixels the build prepared from the packaged PNGs: every size must
// be there, pixel for pixel.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

TEST(WindowIcon, EverySizeIsThePackagedImage) {
    const QIcon icon = QApplication::windowIcon();
    for (const int side : {16, 32, 48, 64, 128}) {
        SCOPED_TRACE(side);
        const QImage packaged = QImage(QStringLiteral(DIAL_ICONS_DIR "/dial-%1.png").arg(side))
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(packaged.isNull());
        EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side)));
        EXPECT_EQ(icon.pixmap(QSize(side, side))
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  packaged);
    }
}
