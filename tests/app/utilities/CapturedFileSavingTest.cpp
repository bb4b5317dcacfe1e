/*
 * Saves real files in a temporary folder through Utilities::saveImageOnPC and checks the resulting
 * name, what is on the disk, and how the naming counter and the warnings behave. The fixture
 * supplies default options, a fixed clock and services that count their calls. A test usually
 * creates a file under the camera's name, saves it and compares the full path returned, which is
 * empty when the move did not happen. The counter and the last pair's name live in the options and
 * carry over, so the order of saves within a test matters.
 */
#include "AppServicesDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/settings/SettingsStore.h"
#include "app/utilities/Utilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace solvane;
using namespace solvane::utilities;
namespace fs = std::filesystem;

namespace {

class CapturedFileSaving : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // The process number keeps test programs that run at the same time out of each other's
        // folder.
        folder = fs::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") / ("saving-" + std::to_string(::getpid()));
        // Files left by an earlier run with the same process number would count as taken names and
        // shift the expected ones.
        fs::remove_all(folder);
        fs::create_directories(folder);
        app.OptionObj = settings::OptionsModal::defaults();
        // This folder is used when the location service names none. A path that does not exist
        // makes a save that wrongly fell back to it fail.
        app.picturesFolder = "/nonexistent-pictures";
        appServices.location = [this] { return std::optional<std::string>(folder.string()); };
        appServices.onSaveOptions = [this] { ++saves; };
        appServices.onWarning = [this](const std::string& key) { warnings.push_back(key); };
        appServices.onCancel = [this] { ++cancels; };
        app.console = &console;
        std::tm t{};
        // Years count from 1900 and months from 0, so this is 1 May 2024, 12:30:45. timegm reads
        // it as UTC, and TZ is set to UTC above so that names built from local time show the same
        // hour.
        t.tm_year = 124; t.tm_mon = 4; t.tm_mday = 1; t.tm_hour = 12; t.tm_min = 30; t.tm_sec = 45;
        const auto moment = std::chrono::system_clock::from_time_t(timegm(&t));
        // The moment is captured by value because the clock is called long after SetUp has
        // returned.
        app.clock = [moment] { return moment; };
    }
    void TearDown() override { fs::remove_all(folder); }

    // The file's content is its own first name, so a test can tell after a move which file it is
    // looking at.
    void touch(const std::string& name) { std::ofstream(folder / name) << name; }
    // Creates the file first and then saves it. The final true goes with a bare name inside the
    // folder; a full path is passed with false, as in the test of a file from outside.
    std::string save(const std::string& name)
    {
        touch(name);
        return Utilities::saveImageOnPC(app, name, true);
    }
    // Looked up on each call, so it stays right after a test replaces app.OptionObj.
    settings::NameConventionModal& nc() { return *app.OptionObj->Transfer.name_convention; }
    std::string expected(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
    AppServicesDouble appServices;
    // Built from appServices, so it must be declared after it.
    AppState app {appServices};
    std::ostringstream console;
    int saves = 0;
    int cancels = 0;
    std::vector<std::string> warnings;
};

// The JPEG of a CPIC pair leaves the counter at 0 so that its RAW can take the same number; the
// RAW then advances it and the options are saved once. An SPIC file stands alone and advances the
// counter at once.
TEST_F(CapturedFileSaving, RawJpegPairUnderSerialRuleSharesOneNameAndAdvancesOnce)
{
    EXPECT_EQ(save("CPIC_0001.001.jpg"), expected("Img000.jpg"));
    EXPECT_EQ(nc().Serial->start_number, 0);
    EXPECT_EQ(save("CPIC_0001.001.hvr"), expected("Img000.hvr"));
    EXPECT_EQ(nc().Serial->start_number, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(save("SPIC_0002.002.jpg"), expected("Img001.jpg"));
    EXPECT_EQ(nc().Serial->start_number, 2);
}

TEST_F(CapturedFileSaving, StoredCounterNamesTheNextFileAfterARestart)
{
    // Each destination that brings files to the computer, and no camera at all.
    for (std::optional<std::int32_t> media : {std::optional<std::int32_t>(), std::optional<std::int32_t>(1), std::optional<std::int32_t>(2)}) {
        SCOPED_TRACE(media ? std::to_string(*media) : std::string("no camera"));
        // Each pass must start with no Img files, or its first save would not get Img000.
        fs::remove_all(folder);
        const fs::path prefs = folder / "prefs";
        fs::create_directories(prefs);
        std::ostringstream storeConsole;
        const settings::SettingsStore<settings::OptionsModal> store(prefs, settings::kOptionsFileName, storeConsole);
        app.OptionObj = settings::OptionsModal::defaults();
        // Writes the options to disk in place of the fixture's count, so the second state below
        // can read what the first one stored.
        appServices.onSaveOptions = [&] { EXPECT_TRUE(store.createWriteFile(*app.OptionObj)); };
        app.connectedDeviceDetails.reset();
        if (media) {
            app.connectedDeviceDetails = std::make_shared<bridge::DeviceDetails>();
            app.connectedDeviceDetails->image().saveMediaCurrentIndex = *media;
        }
        // The single file takes 0 and the pair shares 1, which leaves 2 in the stored options.
        EXPECT_EQ(save("SPIC_0001.001.jpg"), expected("Img000.jpg"));
        EXPECT_EQ(save("CPIC_0002.002.jpg"), expected("Img001.jpg"));
        EXPECT_EQ(save("CPIC_0002.002.hvr"), expected("Img001.hvr"));

        // The next run reads the options afresh: its first file is the next number.
        AppState next {appServices};
        // Everything this state knows about the counter comes from the file, as it shares only the
        // services with app.
        next.OptionObj = store.readJsonFile(settings::kOptionsFileName);
        ASSERT_TRUE(next.OptionObj);
        EXPECT_EQ(next.OptionObj->Transfer.name_convention->Serial->start_number, 2);
        next.console = &console;
        touch("SPIC_0003.003.jpg");
        EXPECT_EQ(Utilities::saveImageOnPC(next, "SPIC_0003.003.jpg", true), expected("Img002.jpg"));
    }
}

TEST_F(CapturedFileSaving, RawOfAPairTakesThePartnersNameUnderOtherRules)
{
    nc().type = 2;
    nc().Interval->seperator = 0;
    EXPECT_EQ(save("CPIC_0001.001.jpg"), expected("Img_2024_05_01_12_30_45.jpg"));
    // The name is remembered without its extension, so the partner can add its own.
    EXPECT_EQ(app.OptionObj->Transfer.imageTransferPreviousName, "Img_2024_05_01_12_30_45");
    // With the clock moved on, a name built afresh would differ; only the remembered one gives the
    // expected result.
    app.clock = [] { return std::chrono::system_clock::now(); }; // the RAW arrives later
    EXPECT_EQ(save("CPIC_0001.001.hvr"), expected("Img_2024_05_01_12_30_45.hvr"));
}

TEST_F(CapturedFileSaving, ClashFormsByRule)
{
    // Date and time: prefix, date, time, counter.
    nc().type = 2;
    nc().Interval->seperator = 0;
    touch("Img_2024_05_01_12_30_45.jpg");
    EXPECT_EQ(save("SPIC.001.jpg"), expected("Img_2024_05_01_12_30_45_001.jpg"));
    // The plain name, 001 and 002 are now all taken, so the next save gets 003. The .tif blocks
    // 002 although the file being saved is a .jpg.
    touch("Img_2024_05_01_12_30_45_002.tif");
    EXPECT_EQ(save("SPIC.002.jpg"), expected("Img_2024_05_01_12_30_45_003.jpg"));

    // No rule: builder result and counter, no separator.
    nc().type = 4;
    touch("Img.jpg");
    EXPECT_EQ(save("SPIC.003.jpg"), expected("Img001.jpg"));

    // Serial: the counter advances past taken names, and once more after the save.
    nc().type = 0;
    // Other still-image extensions block a number as well: 000 and 001 are passed over, the file
    // gets 002 and the counter ends at 3.
    touch("Img000.hif");
    touch("Img001.hvr");
    EXPECT_EQ(save("SPIC.004.jpg"), expected("Img002.jpg"));
    EXPECT_EQ(nc().Serial->start_number, 3);
}

// The clash test looks at the still-image extensions only: a movie whose new
// name is taken fails to move, keeps the camera's name, and replaces nothing.
TEST_F(CapturedFileSaving, MovieClashingWithItsOwnExtensionKeepsItsName)
{
    nc().type = 4;
    touch("Img.mov");
    EXPECT_EQ(save("SMOV.001.mov"), "");
    EXPECT_TRUE(fs::exists(folder / "SMOV.001.mov"));
    EXPECT_FALSE(fs::exists(folder / "Img001.mov"));
    std::ifstream kept(folder / "Img.mov");
    // The content is still the file's own name, so SMOV.001.mov was not written over it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "Img.mov");
    EXPECT_NE(console.str().find("Ooops! Something went wrong: "), std::string::npos);
    EXPECT_TRUE(warnings.empty()); // room enough: no warning
}

// The lookup follows a link: a dangling one is no item, yet the move still
// refuses to put a file in its place.
TEST_F(CapturedFileSaving, DanglingLinkIsNoItemAndIsNeverReplaced)
{
    touch("real.jpg");
    fs::create_symlink(folder / "real.jpg", folder / "alias.jpg");
    fs::create_symlink(folder / "nowhere.jpg", folder / "Img000.jpg");
    EXPECT_TRUE(Utilities::checkFilePathExists((folder / "alias.jpg").string()));
    EXPECT_FALSE(Utilities::checkFilePathExists((folder / "Img000.jpg").string()));
    // The name counts as free, so the save below chooses Img000 and it is the move itself that has
    // to refuse.
    EXPECT_FALSE(Utilities::checkFileExists(app, "Img000.jpg"));

    EXPECT_EQ(save("SPIC.001.jpg"), "");
    EXPECT_TRUE(fs::exists(folder / "SPIC.001.jpg"));
    EXPECT_TRUE(fs::is_symlink(folder / "Img000.jpg"));
    // A copy written through the link would have created this file.
    EXPECT_FALSE(fs::exists(folder / "nowhere.jpg"));
    EXPECT_NE(console.str().find("Ooops! Something went wrong: "), std::string::npos);
}

TEST_F(CapturedFileSaving, CounterWrapsAtTheMaximumAndStaysOnCardOnly)
{
    // With eight digits the highest number fills the name exactly, and the step after it goes back
    // to 0 rather than to a ninth digit.
    nc().Serial->start_number = kStartNumberMax;
    nc().Serial->digits = 8;
    EXPECT_EQ(save("SPIC.001.jpg"), expected("Img99999999.jpg"));
    EXPECT_EQ(nc().Serial->start_number, 0);

    app.connectedDeviceDetails = std::make_shared<bridge::DeviceDetails>(); // saves to the card only
    EXPECT_EQ(save("SPIC.002.jpg"), expected("Img00000000.jpg"));
    // A card-only save still builds its name from the counter but neither advances it nor saves
    // the options, so saves stays at 1.
    EXPECT_EQ(nc().Serial->start_number, 0);
    EXPECT_EQ(saves, 1);
}

TEST_F(CapturedFileSaving, NameThatCannotChangeEndsInTheNumberedForm)
{
    // Advancing the counter cannot free a name that does not contain it, so the search has to end
    // by adding a number of its own.
    nc().Serial->digits = 12; // no number part: every call gives "Img"
    touch("Img.jpg");
    EXPECT_EQ(save("SPIC.001.jpg"), expected("Img001.jpg"));
    nc().type = 1;
    nc().Date.reset();
    touch("Img_2024_05_01_00.jpg"); // absent settings: "_", width 2, counter 0
    // The name ends in the counter 00 and is taken, so 001 is added directly behind it, which
    // gives 00001.
    EXPECT_EQ(save("SPIC.002.jpg"), expected("Img_2024_05_01_00001.jpg"));
}

TEST_F(CapturedFileSaving, HostileNamesStayInTheFolder)
{
    fs::create_directories(folder / "sub");
    std::ofstream(folder / "sub" / "x.jpg") << "x";
    // This path leads to a file that exists inside the folder, so the empty result comes from the
    // form of the name, not from a missing file.
    EXPECT_EQ(Utilities::saveImageOnPC(app, "sub/../sub/x.jpg", true), "");
    EXPECT_EQ(Utilities::saveImageOnPC(app, "../x.jpg", true), "");
    EXPECT_TRUE(fs::exists(folder / "sub" / "x.jpg"));

    // The options' prefix is cleaned as well: "../" ends up as "__", followed by the number 000,
    // and the file stays in the folder.
    app.OptionObj->Transfer.prefix = "../";
    const std::string path = save("SPIC.001.jpg");
    EXPECT_EQ(fs::path(path).parent_path(), folder);
    EXPECT_EQ(fs::path(path).filename(), "__000.jpg");
}

// A report that named no file, whichever folder check answered: nothing is
// moved, warned or said, and neither the pair's name nor a counter moves on.
TEST_F(CapturedFileSaving, AnEmptyNameNamesNoFile)
{
    // A recognisable value, so that a change or a reset by the call would show.
    app.OptionObj->Transfer.imageTransferPreviousName = "Img007";
    // With this folder a failed move would warn and cancel, as the test of failed moves shows; the
    // silence below means that no move was tried.
    appServices.location = [this] { return std::optional<std::string>((folder / "gone").string()); };
    EXPECT_EQ(Utilities::saveImageOnPC(app, "", false), "");
    EXPECT_EQ(app.OptionObj->Transfer.imageTransferPreviousName, std::optional<std::string>("Img007"));
    EXPECT_EQ(nc().Serial->start_number, 0);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(console.str().find("Ooops"), std::string::npos) << console.str();
}

TEST_F(CapturedFileSaving, FullPathOutsideTheFolderIsMovedIn)
{
    // The folder's path is a prefix of this one as text, yet it is a sibling and not inside it.
    const fs::path outside = folder.string() + "-out";
    fs::create_directories(outside);
    std::ofstream(outside / "SPIC.001.jpg") << "x";
    EXPECT_EQ(Utilities::saveImageOnPC(app, (outside / "SPIC.001.jpg").string(), false), expected("Img000.jpg"));
    // TearDown removes only the fixture's own folder.
    fs::remove_all(outside);
}

TEST_F(CapturedFileSaving, FailedMoveWarnsOnlyWhenSpaceIsLowAndNotCardOnly)
{
    // Plenty of room: no warning.
    EXPECT_EQ(Utilities::saveImageOnPC(app, "missing.jpg", true), "");
    EXPECT_TRUE(warnings.empty());
    EXPECT_NE(console.str().find("Ooops! Something went wrong: "), std::string::npos);

    // The folder cannot be read: no space known, one warning and the shooting cancelled.
    appServices.location = [this] { return std::optional<std::string>((folder / "gone").string()); };
    EXPECT_EQ(Utilities::saveImageOnPC(app, "missing.jpg", true), "");
    // One warning in total: the failed move before it, with room on the disk, added none.
    EXPECT_EQ(warnings, std::vector<std::string>{"IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_PC"});
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(nc().Serial->start_number, 0);

    // A new model saves to the card only, so the same failure no longer cancels the shooting.
    app.connectedDeviceDetails = std::make_shared<bridge::DeviceDetails>();
    EXPECT_EQ(Utilities::saveImageOnPC(app, "missing.jpg", true), "");
    EXPECT_EQ(cancels, 1);
}

// The limit of that warning is a full volume: 100 bytes, not megabytes.
TEST(CapturedFileSavingSpace, AFailedSaveWarnsAtAHundredBytesFreeOrLess)
{
    const struct {
        std::uint64_t free;
        // The last case has 50 MiB free: a limit read as 100 megabytes would warn there, while the
        // real one does not.
        bool warns;
    } cases[] = {{0, true}, {100, true}, {101, false}, {50ull * 1024 * 1024, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Utilities::lowSpaceForAFailedSave(c.free), c.warns) << c.free << " bytes free";
}

TEST_F(CapturedFileSaving, ChecksOfTheFolderAndTheImageQuality)
{
    // This double has no location set and returns nothing, so the checks below look in
    // picturesFolder.
    AppServicesDouble noneServices;
    AppState none {noneServices};
    none.picturesFolder = folder.string();
    touch("a.jpg");
    EXPECT_TRUE(Utilities::checkFileExists(none, "a.jpg"));
    EXPECT_FALSE(Utilities::checkFileExists(none, "b.jpg"));
    EXPECT_GT(Utilities::getMemoryInformationPCFolder(none), 0u);

    EXPECT_EQ(Utilities::checkCompressionLevelFileTypeFormate(app), 3);
    app.isFileTypeRAWJPEG = true;
    EXPECT_TRUE(Utilities::checkCompressionLevelFileType(app)); // no camera: the old value
    auto camera = std::make_shared<bridge::DeviceDetails>();
    camera->image().fileTypeArray = std::make_shared<bridge::TitleList>(
        bridge::TitleList {"RAW + JPEG Fine*", "RAW", "TIFF-RGB", "JPEG Fine", "raw"});
    app.connectedDeviceDetails = camera;
    // One pair per title in the list above: the number for the file type and whether it is RAW
    // with JPEG. Lower-case "raw" gives 3, the same as JPEG and as no camera at all, so the match
    // depends on case.
    const std::vector<std::pair<int, bool>> expect = {{1, true}, {2, false}, {4, false}, {3, false}, {3, false}};
    for (std::size_t i = 0; i < expect.size(); ++i) {
        camera->image().fileTypeCurrentIndex = static_cast<int>(i);
        EXPECT_EQ(Utilities::checkCompressionLevelFileTypeFormate(app), expect[i].first) << i;
        EXPECT_EQ(Utilities::checkCompressionLevelFileType(app), expect[i].second) << i;
    }

    // The test is on the first whole character, not the first byte: a C followed by a combining
    // mark is a different character and fails. An empty name passes.
    EXPECT_TRUE(Utilities::checkFileTypeByFileName(app, "CPIC.jpg"));
    EXPECT_TRUE(Utilities::checkFileTypeByFileName(app, ""));
    EXPECT_FALSE(Utilities::checkFileTypeByFileName(app, "cPIC.jpg"));
    EXPECT_FALSE(Utilities::checkFileTypeByFileName(app, "C\xCC\x81PIC.jpg"));
    EXPECT_FALSE(Utilities::checkFileTypeByFileName(app, "C\xE2\x83\x9DPIC.jpg")); // an enclosing mark
    EXPECT_TRUE(Utilities::checkFileTypeByFileName(app, "C\xE2\x80\x8BPIC.jpg")); // a zero-width space stands apart
    EXPECT_FALSE(Utilities::checkFileTypeByFileName(app, "C\xEF\xB8\x8FPIC.jpg")); // a variation selector
}

} // namespace
