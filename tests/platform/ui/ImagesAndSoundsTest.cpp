#include "QtTestApp.h"
#include "Screens.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/SoundPlayer.h"

#include "platform/bundle/Bundle.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using platform::ui::ImageStore;
using platform::ui::SoundPlayer;

namespace {

class ImagesAndSounds : public QtAppSuite {
protected:
};

} // namespace

TEST_F(ImagesAndSounds, EveryImageRendersAndTheContactSheetIsWritten)
{
    auto& store = ImageStore::shared();
    ASSERT_GT(store.entries().size(), 30u);
    for (double dpr : {1.0, 1.5}) {
        const int cell = 150;
        const int columns = 6;
        const int rows = int((store.entries().size() + columns - 1) / columns);
        QImage sheet(QSize(columns * cell, rows * cell) * dpr, QImage::Format_ARGB32_Premultiplied);
        sheet.setDevicePixelRatio(dpr);
        sheet.fill(QColor(0x33, 0x33, 0x33));
        QPainter p(&sheet);
        p.setPen(QColor(0xC8, 0xC8, 0xC8));
        QFont font = p.font();
        font.setPixelSize(9);
        p.setFont(font);
        int i = 0;
        for (const auto& e : store.entries()) {
            SCOPED_TRACE(e.name);
            const QImage img = store.image(e.name, dpr);
            ASSERT_FALSE(img.isNull());
            const QSize pts = store.pointSize(e.name);
            EXPECT_EQ(img.width(), std::lround(pts.width() * dpr));
            const QRect box((i % columns) * cell, (i / columns) * cell, cell, cell);
            // Tiles are shown tiled so their tone reads; the rest fit their box.
            const QRect area = box.adjusted(10, 10, -10, -30);
            const bool tile = e.drawing == "swatch" || e.drawing == "framed-tile";
            if (tile) {
                p.fillRect(area, QBrush(QPixmap::fromImage(img)));
            } else {
                QSizeF size = QSizeF(pts).scaled(QSizeF(area.size()), Qt::KeepAspectRatio);
                if (pts.width() <= area.width() && pts.height() <= area.height())
                    size = QSizeF(pts);
                const QRectF target(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2,
                                    size.width(), size.height());
                p.drawImage(target, img);
            }
            p.drawText(box.adjusted(4, cell - 28, -4, 0), Qt::TextWrapAnywhere, QString::fromStdString(e.name));
            ++i;
        }
        p.end();
        EXPECT_TRUE(screens::save(sheet, dpr == 1.0 ? "images-contact-sheet" : "images-contact-sheet@150"));
    }
    // The 150 % rows are the same drawing one and a half times as large.
    EXPECT_EQ(store.pointSize("colorSlider_150").width(), store.pointSize("colorSlider").width() * 3 / 2);
    EXPECT_TRUE(store.image("no such image").isNull());
}

TEST_F(ImagesAndSounds, SizesComeFromTheDrawingOnceAndStay)
{
    const char* tmp = std::getenv("SOLVANE_TEST_TMP");
    const std::filesystem::path resources = std::filesystem::path(tmp ? tmp : "/tmp") / "image-store-sizes";
    std::filesystem::create_directories(resources / "images");
    std::ofstream(resources / "images" / "images.table") << "dot dot\ndot_150 dot scale=1.5\nbroken missing\n";
    std::ofstream(resources / "images" / "dot.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='6'><rect width='10' height='6'/></svg>";
    ImageStore store(resources);
    EXPECT_EQ(store.pointSize("dot"), QSize(10, 6));
    EXPECT_EQ(store.pointSize("dot_150"), QSize(15, 9));
    EXPECT_FALSE(store.pointSize("unknown").isValid());
    EXPECT_FALSE(store.pointSize("broken").isValid());
    EXPECT_EQ(store.image("dot", 2).size(), QSize(20, 12));
    // Painting asks again and again: the drawing is not read each time.
    std::filesystem::remove(resources / "images" / "dot.svg");
    EXPECT_EQ(store.pointSize("dot"), QSize(10, 6));
    EXPECT_EQ(store.pointSize("dot_150"), QSize(15, 9));
}

TEST_F(ImagesAndSounds, WithoutAResourcesFolderNothingComesFromTheWorkingFolder)
{
    const char* tmp = std::getenv("SOLVANE_TEST_TMP");
    const std::filesystem::path here = std::filesystem::path(tmp ? tmp : "/tmp") / "working-folder-images";
    std::filesystem::create_directories(here / "images");
    std::filesystem::create_directories(here / "sounds");
    std::ofstream(here / "images" / "images.table") << "dot dot\n";
    std::ofstream(here / "images" / "dot.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='6'><rect width='10' height='6'/></svg>";
    std::filesystem::copy_file(SoundPlayer::shared().pathFor("1_connection.mp3"), here / "sounds" / "1_connection.wav",
                               std::filesystem::copy_options::overwrite_existing);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(here);
    EXPECT_FALSE(ImageStore(std::filesystem::path()).contains("dot"));
    EXPECT_FALSE(SoundPlayer("sounds").isLoadable("1_connection.mp3"));
    std::filesystem::current_path(previous);
    EXPECT_TRUE(ImageStore(here).contains("dot")) << "the same files do serve when named";
    EXPECT_TRUE(SoundPlayer(here / "sounds").isLoadable("1_connection.mp3"));
}

TEST_F(ImagesAndSounds, PatternColoursTakeTheirImagesTone)
{
    const QColor grey = platform::ui::toQColor(platform::ui::Color::pattern("Colorsgrey-56"));
    EXPECT_NEAR(grey.red(), 0x56, 1);
    EXPECT_NEAR(grey.blue(), 0x56, 1);
    const QColor plain = platform::ui::toQColor(platform::ui::Color::components(1, 0.5, 0, 0.5));
    EXPECT_EQ(plain.red(), 255);
    EXPECT_NEAR(plain.alphaF(), 0.5, 0.01);
}

TEST_F(ImagesAndSounds, EverySoundNameHasAPlayableFile)
{
    auto& player = SoundPlayer::shared();
    for (int n : {1, 2}) {
        for (const char* tail : {"_connection.mp3", "_disconnection.mp3", "_warning.mp3", "_error.mp3", "_imageTrasnsfer.mp3"}) {
            const std::string name = std::to_string(n) + tail;
            SCOPED_TRACE(name);
            EXPECT_TRUE(player.isLoadable(name));
            player.play(name); // silent without an audio output; must not fail
        }
    }
    EXPECT_FALSE(player.isLoadable("3_connection.mp3"));
    EXPECT_EQ(SoundPlayer::fileNameFor("../x.mp3"), "");
    EXPECT_EQ(SoundPlayer::fileNameFor("1_error.mp3"), "1_error.wav");
}
