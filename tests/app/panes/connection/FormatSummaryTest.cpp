// The connection pane's format summaries: rows by the camera's file format,
// destination and movie type, by tables.
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/panes/connection/FormatSummaryRules.h"

#include <gtest/gtest.h>

#include <functional>

using namespace solvane;
using namespace solvane::connection;

namespace {

// Titles stand as their language keys here; the words built around them are what is checked.
std::string keys(std::string_view key) { return std::string(key); }

// RAW + JPEG fine, RAW size L, 14-bit, a lossless compression, JPEG size L, to computer and card.
std::shared_ptr<bridge::DeviceDetails> camera()
{
    auto d = std::make_shared<bridge::DeviceDetails>();
    d->image().rawImageSizeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"L", "M", "S"});
    d->image().compressRAWExArray
        = std::make_shared<bridge::TitleList>(bridge::TitleList {"Lossless compressed", "Uncompressed"});
    d->image().compressRAWBitMode = 1;
    d->image().imageSizeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"L", "M", "S"});
    d->image().fileTypeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"RAW + JPEG Fine", "JPEG Fine"});
    d->image().saveMediaCurrentIndex = 2;
    return d;
}

FormatSummaryFacts facts(const bridge::DeviceDetails& d)
{
    FormatSummaryFacts f;
    f.camera = &d;
    f.fileFormat = 1; // RAW + JPEG
    f.rawJpegQuality = true;
    f.rawToComputer = false;
    f.pcButtonTitle = "Computer and card";
    return f;
}

} // namespace

TEST(FormatSummary, StillRowsByFormatAndDestination)
{
    struct Case {
        const char* what;
        std::function<void(bridge::DeviceDetails&, FormatSummaryFacts&)> set;
        std::optional<std::string> rawTitle, rawDestination, rawDetails;
        bool secondRow;
    };
    const std::string bits = "IDS_IMAGESETTINGVC_IMAGEQUALITY_BITDEPTH_14";
    const std::string lossless = "IDS_IMAGESETTINGVC_IMAGEQUALITY_LOSSLESS_COMPRESSED";
    const std::string fine = "IDS_IMAGESETTINGVC_IMAGEQUALITYMODE_JPEGFINE";
    const Case cases[] = {
        {"RAW stays on the card", [](auto&, auto&) {}, "RAW", "IDS_PCSELECTIONVC_CARD", "L, " + bits + " " + lossless,
            true},
        {"RAW to the computer too", [](auto&, auto& f) { f.rawToComputer = true; }, "RAW", "Computer and card",
            "L, " + bits + " " + lossless, true},
        {"no RAW size letter", [](auto& d, auto&) { d.image().rawImageSizeCurrentIndex = 3; }, "RAW",
            "IDS_PCSELECTIONVC_CARD", bits + " " + lossless, true},
        {"no compression list", [](auto& d, auto&) { d.image().compressRAWExArray = nullptr; }, "RAW",
            "IDS_PCSELECTIONVC_CARD", "L ", true},
        {"RAW alone to the card",
            [](auto& d, auto& f) {
                f.fileFormat = 2;
                f.rawJpegQuality = false;
                d.image().saveMediaCurrentIndex = 0;
            },
            "RAW", "Computer and card", "L, " + bits + " " + lossless, false},
        {"RAW alone to both",
            [](auto&, auto& f) {
                f.fileFormat = 2;
                f.rawJpegQuality = false;
            },
            "RAW", "Computer and card", "L, " + bits + " " + lossless, false},
        {"TIFF takes the image size",
            [](auto& d, auto& f) {
                f.fileFormat = 4;
                f.rawJpegQuality = false;
                d.image().imageSizeCurrentIndex = 1;
            },
            "TIFF", "Computer and card", "M", false},
        {"JPEG names the button's destination",
            [](auto&, auto& f) {
                f.fileFormat = 3;
                f.rawJpegQuality = false;
            },
            "JPG", "Computer and card", "L, " + fine, false},
        {"destination outside the range keeps its text", [](auto& d, auto&) { d.image().saveMediaCurrentIndex = 5; },
            "RAW", std::nullopt, "L, " + bits + " " + lossless, true},
        {"every list empty",
            [](auto& d, auto& f) {
                d = bridge::DeviceDetails();
                f.fileFormat = 3;
            },
            "JPG", "Computer and card", ", ", false},
    };
    for (const auto& c : cases) {
        auto d = camera();
        FormatSummaryFacts f = facts(*d);
        c.set(*d, f);
        const auto look = formatSummary(f, keys);
        EXPECT_EQ(look.rawTitle, c.rawTitle) << c.what;
        EXPECT_EQ(look.rawDestination, c.rawDestination) << c.what;
        EXPECT_EQ(look.rawDetails, c.rawDetails) << c.what;
        EXPECT_EQ(look.rawIconShown, true) << c.what;
        EXPECT_EQ(look.jpgIconShown, c.secondRow) << c.what;
        EXPECT_EQ(look.jpgTitleShown, c.secondRow) << c.what;
        EXPECT_EQ(look.movieSizeShown, false) << c.what;
        EXPECT_FALSE(look.movieSize) << c.what; // the size line keeps its text
        if (c.secondRow) {
            EXPECT_EQ(look.jpgTitle, "JPG") << c.what;
            EXPECT_EQ(look.jpgDestination, "Computer and card") << c.what;
            EXPECT_EQ(look.jpgDetails, "L, " + fine) << c.what;
        } else {
            EXPECT_FALSE(look.jpgTitle) << c.what; // hidden, texts left as they were
        }
    }
}

TEST(FormatSummary, RawDetailCommaAndBlanks)
{
    // Without a bit depth the comma goes before the compression, after the pattern's blank.
    auto d = camera();
    d->image().rawImageSizeCurrentIndex = 1;
    d->image().compressRAWBitMode = 2;
    d->image().compressRAWExArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"Lossless compressed"});
    EXPECT_EQ(formatSummary(facts(*d), keys).rawDetails, "M , IDS_IMAGESETTINGVC_IMAGEQUALITY_LOSSLESS_COMPRESSED");
    // A size letter alone keeps the pattern's one blank; no letter, no comma.
    d->image().compressRAWExArray = nullptr;
    EXPECT_EQ(formatSummary(facts(*d), keys).rawDetails, "M ");
    d->image().rawImageSizeArray = nullptr;
    EXPECT_EQ(formatSummary(facts(*d), keys).rawDetails, " ");
}

TEST(FormatSummary, MovieRowAndNoCamera)
{
    struct Case {
        const char* label; // empty: no movie list
        const char* word;
    };
    const Case words[] = {{"H-RAW 12-bit (HVX)", "HVX"}, {"H.264 8-bit (MP4)", "MP4"}, {"MP4", "MP4"},
        {"ProRes Raw HQ 12-bit (MOV)", "MOV"}, {"Something new", "MOV"}, {"", ""}};
    for (const auto& c : words) {
        auto d = camera();
        if (*c.label)
            d->movie().movieFileTypeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {c.label});
        d->movie().movieScreenSizeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"3840x2160; 30p"});
        FormatSummaryFacts f = facts(*d);
        f.movieMode = true;
        const auto look = formatSummary(f, keys);
        EXPECT_EQ(look.rawTitle, c.word) << c.label;
        EXPECT_EQ(videoFileTypeWord(d.get()), c.word) << c.label;
        EXPECT_EQ(look.rawDestination, "IDS_PCSELECTIONVC_CARD") << c.label; // the destination index is not asked
        EXPECT_EQ(look.movieSizeShown, true);
        EXPECT_EQ(look.movieSize, "3840x2160; 30p"); // an unknown size title comes back as it is
        EXPECT_EQ(look.jpgIconShown, false);
        EXPECT_EQ(look.jpgTitleShown, false);
        EXPECT_EQ(look.jpgDestination, "");
        EXPECT_EQ(look.jpgDetails, "");
        EXPECT_FALSE(look.jpgDetailsShown);
        f.moviesToComputer = true;
        EXPECT_EQ(formatSummary(f, keys).rawDestination, "IDS_PCSELECTIONVC_PCCARD");
    }
    EXPECT_EQ(videoFileTypeWord(nullptr), "");

    const auto none = formatSummary({}, keys);
    for (const auto& t : {none.rawDetails, none.jpgDetails, none.rawTitle, none.rawDestination, none.jpgTitle,
             none.jpgDestination})
        EXPECT_EQ(t, "");
    for (const auto& shown : {none.jpgIconShown, none.rawIconShown, none.jpgTitleShown, none.movieSizeShown,
             none.jpgDestinationShown})
        EXPECT_EQ(shown, false);
    EXPECT_FALSE(none.jpgDetailsShown); // row 1's texts and the second detail keep their visibility
}
