/*
 * Checks how an image's base name is put together from the transfer options, and when the date
 * rule's counter goes back to 1. The fixture pins the time zone and the clock, so names with a
 * date or time come out the same on each run. A table test changes a few options per row and
 * compares the whole name. Later tests drive checkdate and stampDateRuleLastUse, which share the
 * Date record: the check reads lastDate and may reset startDateNumber, while the stamp writes
 * lastDate.
 */
#include "AppServicesDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/utilities/Utilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

using namespace solvane;
using namespace solvane::utilities;
using settings::OptionsModal;

namespace {

// 20 May 2024 14:03:59 in the test's time zone (UTC).
std::chrono::system_clock::time_point fixedMoment()
{
    // std::tm counts years from 1900 and months from 0, so 4 is May. timegm reads the fields as
    // UTC, whatever TZ says.
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 4;
    t.tm_mday = 20;
    t.tm_hour = 14;
    t.tm_min = 3;
    t.tm_sec = 59;
    return std::chrono::system_clock::from_time_t(timegm(&t));
}

class FileNaming : public ::testing::Test {
protected:
    // The expected texts assume that local time is UTC; in another zone 14:03:59 would come out
    // with a different hour. tzset makes the C library take up the new TZ.
    void SetUp() override
    {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        app.OptionObj = OptionsModal::defaults();
        app.clock = fixedMoment;
        app.console = &console;
    }
    // Looks into OptionObj anew on each call, so a reference taken earlier must not be used once
    // OptionObj is replaced. The options and their naming record must be there.
    settings::NameConventionModal& nc() { return *app.OptionObj->Transfer.name_convention; }

    // Declared before app, because members are built in order and app is constructed from it.
    AppServicesDouble appServices;

    AppState app {appServices};
    std::ostringstream console;
};

// set changes a fresh set of defaults, and expected is the complete name, prefix and suffix
// included.
struct NamingCase {
    const char* name;
    std::function<void(AppState&, settings::NameConventionModal&)> set;
    const char* expected;
};

TEST_F(FileNaming, RulesTable)
{
    using NC = settings::NameConventionModal;
    // Index 2 stands for computer and card, 1 for computer only. The camera's own name is used
    // with the first and passed over for the prefix with the second.
    auto camera = [](int media) {
        auto d = std::make_shared<bridge::DeviceDetails>();
        d->image().saveMediaCurrentIndex = media;
        return d;
    };
    // Separators are chosen by index: 0 gives an underscore, 1 a hyphen, the default none, and 7
    // an underscore again. A slash or line feed in a text becomes an underscore, and so does a
    // pair of dots, so ../../etc/ turns into ____etc_ before the number 000.
    const std::vector<NamingCase> cases = {
        {"default options", [](AppState&, NC&) {}, "Img000"},
        {"serial, separator 0, 12 at 4, suffix X", [](AppState& a, NC& n) {
             // Img, an underscore, 12 padded to four digits, an underscore and X make Img_0012_X.
             n.Serial->seperator = 0; n.Serial->start_number = 12; n.Serial->digits = 4; a.OptionObj->Transfer.suffix = "X"; }, "Img_0012_X"},
        {"serial, empty prefix, separator 1, 7 at 2", [](AppState& a, NC& n) {
             // With an empty prefix there is nothing to separate, so no hyphen comes before 07.
             a.OptionObj->Transfer.prefix = ""; n.Serial->seperator = 1; n.Serial->start_number = 7; n.Serial->digits = 2; }, "07"},
        {"serial wider than width", [](AppState&, NC& n) { n.Serial->start_number = 1234; }, "Img1234"},
        {"serial width 9 keeps separators", [](AppState& a, NC& n) {
             // Width 9 yields no digits, yet both separators stay, which leaves two underscores
             // side by side.
             n.Serial->seperator = 0; n.Serial->digits = 9; a.OptionObj->Transfer.suffix = "X"; }, "Img__X"},
        {"serial no start number", [](AppState&, NC& n) { n.Serial->start_number.reset(); }, "Img002"},
        {"serial separator 7", [](AppState&, NC& n) { n.Serial->seperator = 7; n.Serial->start_number = 5; n.Serial->digits = 2; }, "Img_05"},
        {"serial negative", [](AppState&, NC& n) { n.Serial->start_number = -5; }, "Img-05"},
        {"date row 0, width 3, separator 0", [](AppState&, NC& n) { n.type = 1; n.Date->seperator = 0; }, "Img_2024_05_20_001"},
        {"date defaults", [](AppState&, NC& n) { n.type = 1; }, "Img2024_05_20001"},
        {"date row 14, width 9, suffix X", [](AppState& a, NC& n) {
             // Unlike in the serial rule, a number of width 9 goes together with its separator
             // here, so only one underscore stands between 0520 and X.
             n.type = 1; n.Date->date = 14; n.Date->dateDigits = 9; n.Date->seperator = 0; a.OptionObj->Transfer.suffix = "X"; }, "Img_0520_X"},
        {"date and time rows 1 and 0, separator 1", [](AppState&, NC& n) {
             // The hyphen stands before the date and between date and time, while the underscores
             // within 14_03_59 belong to the time pattern.
             n.type = 2; n.Interval->date = 1; n.Interval->seperator = 1; }, "Img-2024-05-20-14_03_59"},
        {"date and time rows 14 and 5, separator 3", [](AppState&, NC& n) {
             // Date row 14 gives month and day, 0520, and time row 5 gives hours and minutes,
             // 1403.
             n.type = 2; n.Interval->date = 14; n.Interval->interval = 5; }, "Img05201403"},
        {"date row outside the table takes row 0", [](AppState&, NC& n) { n.type = 2; n.Interval->date = 40; n.Interval->interval = -1; }, "Img2024_05_2014_03_59"},
        {"camera name, computer and card", [&](AppState& a, NC& n) {
             // The camera's name loses its first letter and everything from the first dot on, and
             // gets no prefix.
             n.type = 3; a.cameraImageName = "SPIC_0042.001.jpg"; a.connectedDeviceDetails = camera(2); }, "PIC_0042"},
        {"camera name, computer only", [&](AppState& a, NC& n) {
             n.type = 3; a.cameraImageName = "SPIC_0042.001.jpg"; a.connectedDeviceDetails = camera(1); }, "Img"},
        {"camera name, no camera", [](AppState& a, NC& n) { n.type = 3; a.cameraImageName = "SPIC_0042.001.jpg"; }, "PIC_0042"},
        {"camera name empty, suffix X", [](AppState& a, NC& n) { n.type = 3; a.OptionObj->Transfer.suffix = "X"; }, "ImgX"},
        {"camera name empty, no texts", [](AppState& a, NC& n) { n.type = 3; a.OptionObj->Transfer.prefix.reset(); }, "Img"},
        {"camera name with a leading dot", [](AppState& a, NC& n) { n.type = 3; a.cameraImageName = ".x.jpg"; }, "Img"},
        {"camera name of its leading letter alone", [](AppState& a, NC& n) { n.type = 3; a.cameraImageName = "S.001.jpg"; }, ""},
        {"none, suffix X", [](AppState& a, NC& n) { n.type = 4; a.OptionObj->Transfer.suffix = "X"; }, "ImgX"},
        {"none, no texts", [](AppState& a, NC& n) { n.type = 4; a.OptionObj->Transfer.prefix = ""; }, ""},
        {"no rule", [](AppState&, NC& n) { n.type.reset(); }, ""},
        {"rule 5", [](AppState&, NC& n) { n.type = 5; }, ""},
        // Hostile texts never leave the folder the name is joined to.
        {"prefix with a folder", [](AppState& a, NC&) { a.OptionObj->Transfer.prefix = "../../etc/"; }, "____etc_000"},
        {"suffix with a slash", [](AppState& a, NC& n) { n.type = 4; a.OptionObj->Transfer.suffix = "/x\n"; }, "Img_x_"},
        {"camera name with a folder", [](AppState& a, NC& n) { n.type = 3; a.cameraImageName = "SPIC/../x.001.jpg"; }, "PIC_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so options, camera name and camera go back to their start
        // first. nc() has to be called after this, since it refers into the new options.
        app.OptionObj = OptionsModal::defaults();
        app.cameraImageName.clear();
        app.connectedDeviceDetails.reset();
        c.set(app, nc());
        EXPECT_EQ(Utilities::createImageFileName(app), c.expected);
    }
}

TEST_F(FileNaming, NoOptionsGiveAnEmptyNameAndLongNamesAreBounded)
{
    app.OptionObj.reset();
    EXPECT_EQ(Utilities::createImageFileName(app), "");
    app.OptionObj = OptionsModal::defaults();
    // Rule 4 adds no number, so the length under test is that of the prefix alone.
    nc().type = 4;
    app.OptionObj->Transfer.prefix = std::string(300, 'a') + "\xC3\xA9";
    EXPECT_EQ(Utilities::createImageFileName(app).size(), Utilities::kMaxBaseNameBytes);
    // 199 bytes and a two-byte character make 201. The cut drops the character whole, since its
    // first byte alone would be invalid UTF-8.
    app.OptionObj->Transfer.prefix = std::string(199, 'a') + "\xC3\xA9";
    EXPECT_EQ(Utilities::createImageFileName(app), std::string(199, 'a')); // never half a character
}

TEST_F(FileNaming, PatternTablesAndValueSets)
{
    // The tables give lower-case patterns in which mm is month or minute. formatDate below tells
    // them apart by case: MM is the month, mm the minute.
    EXPECT_EQ(Utilities::convertDateFormatIntoDefault(0), "yyyy_mm_dd");
    EXPECT_EQ(Utilities::convertDateFormatIntoDefault(11), "mmddyy");
    EXPECT_EQ(Utilities::convertTimeFormatIntoDefault(4), "hh-mm");
    std::tm t{};
    t.tm_year = 99; t.tm_mon = 0; t.tm_mday = 2; t.tm_hour = 3; t.tm_min = 4; t.tm_sec = 5;
    EXPECT_EQ(Utilities::formatDate("MM-dd-yy HH:mm:ss yyyy", t), "01-02-99 03:04:05 1999");
    EXPECT_FALSE(fileFormateFromRaw(0));
    EXPECT_EQ(fileFormateFromRaw(4), FileFormateType::TIFF);
    EXPECT_FALSE(namingRuleFromRaw(5));
    EXPECT_FALSE(saveMediaFromRaw(3));
}

} // namespace

// The date rule's day counter starts again on the first file of a new day
// (by the clock the naming reads), whichever rule is chosen at the time.
TEST_F(FileNaming, DateRuleCounterStartsAgainOnANewDay)
{
    // lastDate counts seconds from 1 January 2001. 978307200 is 11323 days of 86400 seconds, the
    // span from 1970 to 2001.
    const double now = std::chrono::duration<double>(fixedMoment().time_since_epoch()).count() - 978307200.0;
    struct Case {
        const char* name;
        std::int64_t type;
        std::optional<double> lastDate;
        std::int64_t expected;
        const char* console;
    };
    // Days are compared by calendar, not by 24 hours: 14 hours back is 00:03:59 today and 9 hours
    // on is 23:03:59, which both keep 40, while 10 hours on is 00:03:59 tomorrow and resets to 1.
    // An absent day keeps the counter, and 1e300, too large for a date, resets it. The console
    // texts are compared letter for letter, so their spelling must match the printed one.
    const Case cases[] = {
        {"yesterday, date rule", 1, now - 86400, 1, "Both dates are NOt\n"},
        {"yesterday, serial rule", 0, now - 86400, 1, "Both dates are NOt\n"},
        {"yesterday, date and time rule", 2, now - 86400, 1, "Both dates are NOt\n"},
        // 14:03:59 today: the day began 14 hours before and ends 10 hours after.
        {"earlier today", 1, now - 14 * 3600, 40, "Both dates are same or first is less than scecond\n"},
        {"later today", 1, now + 9 * 3600, 40, "Both dates are same or first is less than scecond\n"},
        {"tomorrow", 1, now + 10 * 3600, 1, "Both dates are NOt\n"},
        {"absent", 1, std::nullopt, 40, "Both dates are same or first is less than scecond\n"},
        {"no calendar holds it", 1, 1e300, 1, "Both dates are NOt\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream gathers text across rows and must be emptied for the exact comparison below.
        console.str("");
        nc().type = c.type;
        nc().Date->startDateNumber = 40;
        nc().Date->lastDate = c.lastDate;
        Utilities::checkdate(app);
        EXPECT_EQ(nc().Date->startDateNumber, c.expected);
        EXPECT_EQ(nc().Date->lastDate, c.lastDate) << "the check leaves the last-use day alone";
        EXPECT_EQ(console.str(), c.console);
    }
    // Without the rule's settings there is nothing to reset or stamp.
    nc().Date.reset();
    // Both calls must cope with an absent record and must not create one.
    Utilities::checkdate(app);
    Utilities::stampDateRuleLastUse(app);
    EXPECT_FALSE(nc().Date);
    app.OptionObj.reset();
    Utilities::checkdate(app);
    Utilities::stampDateRuleLastUse(app);
    EXPECT_FALSE(app.OptionObj);
}

TEST_F(FileNaming, DateRuleLastUseIsStampedByTheClock)
{
    // 5.0 is a moment in 2001, so a value left unchanged cannot pass for the stamp.
    nc().Date->lastDate = 5.0;
    Utilities::stampDateRuleLastUse(app);
    const double expected = std::chrono::duration<double>(fixedMoment().time_since_epoch()).count() - 978307200.0;
    // The fixed moment is a whole number of seconds, which a double holds exactly, so plain
    // equality works.
    EXPECT_EQ(nc().Date->lastDate, expected);
    // The stamped day is today for the next check.
    nc().Date->startDateNumber = 7;
    Utilities::checkdate(app);
    EXPECT_EQ(nc().Date->startDateNumber, 7);
}
