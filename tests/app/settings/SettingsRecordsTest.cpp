/*
 * Turns settings records into JSON text and back, and compares the result with stored files, with
 * the record it came from, or with a table's verdict of readable or not. The two table tests take
 * one good document, let a lambda alter part of a fresh copy, and pass that to a record's read,
 * which gives an empty optional when it refuses the document. Tests on the SettingsRecords class
 * run between installing and clearing a text lookup held outside the test object.
 */
#include "app/settings/OptionsModal.h"
#include "app/settings/RestoreModal.h"
#include "app/settings/SettingsJson.h"
#include "app/settings/SettingsTexts.h"
#include "app/settings/UndoModal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

using namespace solvane::settings;

namespace {

// Binary mode keeps line ends as stored. A file that cannot be opened gives an empty string, so it
// shows up as a text mismatch and not as an open error.
std::string fixture(const char* name)
{
    std::ifstream in(std::string(SETTINGS_FIXTURES) + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SettingsRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        setTextLookup([](std::string_view key) -> std::string {
            if (key == kTransferDoNothingKey)
                return "Do nothing";
            if (key == kTransferSelectAppKey)
                return "Select application...";
            return {};
        });
    }
    // The lookup is set through a free function and outlives the test object, so it is cleared
    // here to keep later suites from inheriting it.
    void TearDown() override { setTextLookup(nullptr); }

    static OptionsModal defaultOptions()
    {
        OptionsModal o = OptionsModal::defaults();
        // defaults() stamps the current time into lastDate, which would change the written bytes
        // from run to run. The fixed 86400.5 makes the text repeatable, and its half second is
        // exact in binary, so the value can survive the trip through text unchanged. The arrows
        // need name_convention and Date to be filled by defaults().
        o.Transfer.name_convention->Date->lastDate = 86400.5;
        return o;
    }
};

TEST_F(SettingsRecords, DefaultOptionsWriteTheFixtureByteForByteAndReadBack)
{
    const OptionsModal o = defaultOptions();
    auto text = writeJsonText(o.write());
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, fixture("options-default.json"));

    auto parsed = parseJsonText(*text);
    ASSERT_TRUE(parsed);
    auto back = OptionsModal::read(*parsed);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, o);
    // Checked against literal bytes, since the comparison with o would also pass if the default
    // itself were wrong. The next line tests alpha on its own, without relying on what fromBytes
    // fills in.
    EXPECT_EQ(back->LVSetting.gridColor.wrappedValue, RgbaColor::fromBytes(0xC8, 0xC8, 0xC8));
    EXPECT_EQ(back->LVSetting.gridColor.wrappedValue.alpha, 1.0);
}

TEST_F(SettingsRecords, FreshRestoreWritesTheFixtureByteForByteAndReadsBack)
{
    RestoreContext context;
    context.picturesFolder = "/home/u/Pictures";
    context.documentsFolder = "/home/u/Documents";
    const RestoreModal r = RestoreModal::fresh(context);
    auto text = writeJsonText(r.write());
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, fixture("restore-fresh.json"));
    auto back = RestoreModal::read(*parseJsonText(*text));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r);
}

TEST_F(SettingsRecords, FreshRestoreTakesWindowsScreenAndInterfaceSize)
{
    RestoreContext context;
    context.mainScreenVisibleHeight = 1055;
    context.isView150 = true;
    context.options = defaultOptions();
    RestoreModal r = RestoreModal::fresh(context);
    EXPECT_EQ(r.lVFrameKey, (Rect{5, 1055, 1518, 1080}));
    EXPECT_EQ(r.lvinfoBarHeightConstraint, 120);
    EXPECT_TRUE(r.Options);

    context.mainWindowFrame = Rect{10, 20, 420, 900};
    context.liveViewWindowFrame = Rect{1, 2, 3, 4};
    r = RestoreModal::fresh(context);
    EXPECT_EQ(r.frameKey, (Rect{10, 20, 420, 900}));
    EXPECT_EQ(r.oldFrmae, r.frameKey);
    EXPECT_EQ(r.lVFrameKey, (Rect{1, 2, 3, 4}));
    // Without options in the context the key is left out of the document altogether, not written
    // as null.
    context.options.reset();
    EXPECT_FALSE(RestoreModal::fresh(context).write().contains("Options"));
}

// Changes applied to the written default options; `check` runs on a successful read.
struct OptionsCase {
    const char* name;
    std::function<void(Json&)> change;
    bool readable;
    std::function<void(const OptionsModal&)> check = nullptr;
};

TEST_F(SettingsRecords, OptionsReaderCases)
{
    // The rows pin what read() treats as fatal. A missing required key or a value of the wrong
    // JSON type refuses the whole document, while a null optional field just reads as empty.
    // Numbers are held to their type, not to a meaningful range: Display_Size 1.5 is refused but 2
    // is kept, and gridThick at 18446744073709551615 fails because it exceeds a signed 64-bit
    // integer.
    const std::vector<OptionsCase> cases = {
        {"root without LVSetting", [](Json& j) { j.erase("LVSetting"); }, false},
        {"Transfer null", [](Json& j) { j["Transfer"] = nullptr; }, false},
        {"LVSetting without gridColor", [](Json& j) { j["LVSetting"].erase("gridColor"); }, false},
        {"gridColor not base64", [](Json& j) { j["LVSetting"]["gridColor"] = "not base64!"; }, false},
        {"gridColor of another class", [](Json& j) { j["LVSetting"]["gridColor"] = "U0xWQ09MT1ICAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAP/AAAAAAAAA="; }, false},
        {"gridColor archive without object", [](Json& j) { j["LVSetting"]["gridColor"] = "U0xWQ09MT1IA"; }, false},
        {"empty environment", [](Json& j) { j["Enviormental"] = Json::object(); }, true,
            [](const OptionsModal& o) {
                // An empty object leaves the fields unset instead of filling in defaults, so the
                // record equals a plain constructed one and writes back as an empty object.
                EXPECT_EQ(o.Enviormental, EnviormentalModal{});
                EXPECT_FALSE(o.Enviormental.isView150());
                EXPECT_EQ(writeJsonText(o.Enviormental.write()), "{}");
            }},
        {"LVSetting only gridColor", [](Json& j) { j["LVSetting"] = Json{{"gridColor", j["LVSetting"]["gridColor"]}}; }, true,
            [](const OptionsModal& o) {
                EXPECT_FALSE(o.LVSetting.numberofRow);
                EXPECT_EQ(o.LVSetting.write().size(), 1u);
            }},
        {"Display_Size null", [](Json& j) { j["Enviormental"]["Display_Size"] = nullptr; }, true,
            [](const OptionsModal& o) { EXPECT_FALSE(o.Enviormental.Display_Size); }},
        {"Display_Size text", [](Json& j) { j["Enviormental"]["Display_Size"] = "1"; }, false},
        {"Display_Size 1.5", [](Json& j) { j["Enviormental"]["Display_Size"] = 1.5; }, false},
        {"Display_Size 2 kept, standard size", [](Json& j) { j["Enviormental"]["Display_Size"] = 2; }, true,
            [](const OptionsModal& o) {
                // The raw 2 survives even though isView150() answers false for it, so reading and
                // saving does not replace the number with a standard one.
                EXPECT_EQ(o.Enviormental.Display_Size, 2);
                EXPECT_FALSE(o.Enviormental.isView150());
            }},
        {"lvTouchViewType 7 kept", [](Json& j) { j["LVSetting"]["lvTouchViewType"] = 7; }, true,
            [](const OptionsModal& o) { EXPECT_EQ(o.LVSetting.lvTouchViewType, 7); }},
        {"unknown keys ignored and not written", [](Json& j) { j["Extra"] = 1; j["Transfer"]["name_convention"]["Serial"]["separator"] = 1; }, true,
            [](const OptionsModal& o) {
                // The record has no place for these keys, so they are lost on the next write. Note
                // the spelling: the key the record knows is seperator, used further down, which
                // makes separator an unknown one.
                const Json w = o.write();
                EXPECT_FALSE(w.contains("Extra"));
                EXPECT_FALSE(w["Transfer"]["name_convention"]["Serial"].contains("separator"));
            }},
        {"empty ShortcutKey", [](Json& j) { j["Enviormental"]["ShortcutKey"] = Json::object(); }, true,
            [](const OptionsModal& o) { EXPECT_EQ(*o.Enviormental.ShortcutKey, ShortcutKeyModal{}); }},
        {"empty AF record, the others kept", [](Json& j) { j["Enviormental"]["ShortcutKey"]["AF"] = Json::object(); }, true,
            [](const OptionsModal& o) {
                // The AF record exists but its switch is unset, and isOn() must answer false for
                // that. Replacing one record leaves its neighbour Video at its defaults.
                EXPECT_FALSE(o.Enviormental.ShortcutKey->AF->isOn());
                EXPECT_EQ(*o.Enviormental.ShortcutKey->Video, VideoModal::defaults());
            }},
        {"no Video record", [](Json& j) { j["Enviormental"]["ShortcutKey"].erase("Video"); }, true,
            [](const OptionsModal& o) { EXPECT_FALSE(o.Enviormental.ShortcutKey->Video); }},
        {"alt_range a number", [](Json& j) { j["Enviormental"]["ShortcutKey"]["AF"]["alt_range"] = 1; }, false},
        {"cmd_check a text", [](Json& j) { j["Enviormental"]["ShortcutKey"]["AF"]["cmd_check"] = "1"; }, false},
        {"switch 2 is off but kept", [](Json& j) { j["Enviormental"]["ShortcutKey"]["Video"]["video_check"] = 2; }, true,
            [](const OptionsModal& o) {
                EXPECT_FALSE(o.Enviormental.ShortcutKey->Video->isOn());
                EXPECT_EQ(o.Enviormental.ShortcutKey->Video->video_check, 2);
            }},
        {"Transfer without prismet_Slected", [](Json& j) { j["Transfer"].erase("prismet_Slected"); }, false},
        {"Transfer without app list", [](Json& j) { j["Transfer"].erase("image_TransferApp_Array"); }, false},
        {"prefix null", [](Json& j) { j["Transfer"]["prefix"] = nullptr; }, true,
            [](const OptionsModal& o) { EXPECT_FALSE(o.Transfer.prefix); }},
        {"prefix a number", [](Json& j) { j["Transfer"]["prefix"] = 5; }, false},
        {"empty app list", [](Json& j) { j["Transfer"]["image_TransferApp_Array"] = Json::array(); }, true,
            [](const OptionsModal& o) { EXPECT_TRUE(o.Transfer.image_TransferApp_Array.empty()); }},
        {"empty name_convention", [](Json& j) { j["Transfer"]["name_convention"] = Json::object(); }, true,
            [](const OptionsModal& o) { EXPECT_EQ(*o.Transfer.name_convention, NameConventionModal{}); }},
        {"type text", [](Json& j) { j["Transfer"]["name_convention"]["type"] = "0"; }, false},
        {"lastDate text", [](Json& j) { j["Transfer"]["name_convention"]["Date"]["lastDate"] = "2024-05-01"; }, false},
        {"lastDate negative", [](Json& j) { j["Transfer"]["name_convention"]["Date"]["lastDate"] = -10.25; }, true,
            [](const OptionsModal& o) { EXPECT_EQ(o.Transfer.name_convention->Date->lastDate, -10.25); }},
        {"out of range values kept", [](Json& j) {
             j["Transfer"]["name_convention"]["Serial"]["seperator"] = 7;
             j["Transfer"]["name_convention"]["Serial"]["start_number"] = -4;
         }, true,
            [](const OptionsModal& o) {
                EXPECT_EQ(o.Transfer.name_convention->Serial->seperator, 7);
                EXPECT_EQ(o.Transfer.name_convention->Serial->start_number, -4);
            }},
        {"integer beyond 64 bits", [](Json& j) { j["LVSetting"]["gridThick"] = 18446744073709551615ull; }, false},
    };
    const Json base = defaultOptions().write();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row parses the text afresh, so one row's edits cannot reach the next and the
        // numbers arrive as a parser would type them.
        Json document = Json::parse(*writeJsonText(base));
        c.change(document);
        auto read = OptionsModal::read(document);
        ASSERT_EQ(read.has_value(), c.readable);
        if (read && c.check)
            c.check(*read);
    }
}

TEST_F(SettingsRecords, KeyOrderDoesNotMatterAndTextsKeepSlashesAndControlKeys)
{
    auto a = PhotographyModal::read(Json::parse(R"({"cmd_check":1,"ctrl_check":0,"alt_range":"\r"})"));
    auto b = PhotographyModal::read(Json::parse(R"({"alt_range":"\r","ctrl_check":0,"cmd_check":1})"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    // Key order comes from the record, not from the input. The unset photography_check,
    // shift_check and alt_check are left out, and the carriage return is escaped again.
    EXPECT_EQ(*writeJsonText(a->write()), "{\n  \"ctrl_check\" : 0,\n  \"cmd_check\" : 1,\n  \"alt_range\" : \"\\r\"\n}");

    TransferModal t = TransferModal::defaults();
    t.prefix = "a/b \xC3\xA9";
    auto text = writeJsonText(t.write());
    // The slash is written as a backslash and slash, while the two UTF-8 bytes of the accented
    // letter pass through unescaped. The literal is in two adjacent pieces because a raw string
    // would not interpret the hex escapes.
    EXPECT_NE(text->find(R"("prefix" : "a\/b )" "\xC3\xA9\""), std::string::npos);
    EXPECT_EQ(TransferModal::read(Json::parse(*text))->prefix, t.prefix);
}

// Each shortcut record's fields in the order it declares them: its own
// switch first, then Control and Command in the record's own order.
template <class Record>
void expectDeclared(const Record& r, const std::optional<std::int64_t>& own, bool controlFirst)
{
    // The binding needs exactly six fields, so adding or removing one stops this from compiling.
    // The names refer to the fields themselves, and comparing addresses instead of values catches
    // a swapped pair even when both switches hold the same number.
    const auto& [first, second, third, fourth, fifth, sixth] = r;
    EXPECT_EQ(&first, &own);
    EXPECT_EQ(&second, controlFirst ? &r.ctrl_check : &r.cmd_check);
    EXPECT_EQ(&third, controlFirst ? &r.cmd_check : &r.ctrl_check);
    EXPECT_EQ(&fourth, &r.shift_check);
    EXPECT_EQ(&fifth, &r.alt_check);
    EXPECT_EQ(&sixth, &r.alt_range);
}

TEST_F(SettingsRecords, EachShortcutRecordNamesItsOwnSwitchAndDeclaresItsOwnOrder)
{
    const auto keys = ShortcutKeyModal::defaults();
    expectDeclared(*keys.Photography, keys.Photography->photography_check, true);
    expectDeclared(*keys.AF, keys.AF->af_check, false);
    expectDeclared(*keys.Video, keys.Video->video_check, false);
    const auto af = AFModal::read(Json::parse(R"({"af_check":1,"video_check":0})"));
    ASSERT_TRUE(af);
    EXPECT_EQ(af->af_check, 1);
    EXPECT_TRUE(af->isOn());
}

TEST_F(SettingsRecords, RestoreReaderCases)
{
    RestoreContext context;
    context.picturesFolder = "/p";
    const Json base = RestoreModal::fresh(context).write();
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        bool readable;
    };
    // Null, empty and missing are three different inputs. windowSize may be empty but not missing;
    // Options may be null, meaning none, while an empty object is refused because it lacks the
    // sections options require. isMute takes a JSON boolean, so 1 fails. 2147483648 is one above
    // the largest signed 32-bit number, and a frameKey needs both of its pairs.
    const std::vector<Case> cases = {
        {"no lvFullScreen", [](Json& j) { j.erase("lvFullScreen"); }, false},
        {"saveFolderPath null", [](Json& j) { j["saveFolderPath"] = nullptr; }, true},
        {"windowSize empty", [](Json& j) { j["windowSize"] = Json::object(); }, true},
        {"no windowSize", [](Json& j) { j.erase("windowSize"); }, false},
        {"Options empty", [](Json& j) { j["Options"] = Json::object(); }, false},
        {"Options null", [](Json& j) { j["Options"] = nullptr; }, true},
        {"isMute 1", [](Json& j) { j["isMute"] = 1; }, false},
        {"isMute text", [](Json& j) { j["isMute"] = "true"; }, false},
        {"intervalSecond 1.5", [](Json& j) { j["intervalSecond"] = 1.5; }, false},
        {"intervalSecond text", [](Json& j) { j["intervalSecond"] = "1"; }, false},
        {"saveDestinationSetting beyond 32 bits", [](Json& j) { j["saveDestinationSetting"] = 2147483648ll; }, false},
        {"saveDestinationSetting -1", [](Json& j) { j["saveDestinationSetting"] = -1; }, true},
        {"frameKey one pair", [](Json& j) { j["frameKey"] = Json::parse("[[10,20]]"); }, false},
        {"frameKey full", [](Json& j) { j["frameKey"] = Json::parse("[[10,20],[800,600]]"); }, true},
        {"frameKey text element", [](Json& j) { j["frameKey"] = Json::parse(R"([[10,"20"],[800,600]])"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json document = Json::parse(*writeJsonText(base));
        c.change(document);
        auto read = RestoreModal::read(document);
        ASSERT_EQ(read.has_value(), c.readable);
        if (!read)
            continue;
        // What was read is written back the same way.
        auto again = RestoreModal::read(read->write());
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, *read);
    }
    Json document = Json::parse(*writeJsonText(base));
    document["frameKey"] = Json::parse("[[10,20],[800,600]]");
    document["saveDestinationSetting"] = -1;
    auto r = RestoreModal::read(document);
    EXPECT_EQ(r->frameKey, (Rect{10, 20, 800, 600}));
    EXPECT_EQ(r->saveDestinationSetting, -1);
    document["windowSize"] = Json::object();
    EXPECT_EQ(*writeJsonText(RestoreModal::read(document)->write()["windowSize"]), "{}");
}

TEST(SettingsJsonForm, DatesAndNonFiniteNumbers)
{
    DateModal d;
    d.lastDate = 0;
    EXPECT_EQ(*writeJsonText(d.write()), "{\n  \"lastDate\" : 0\n}");
    d.lastDate = 86400;
    EXPECT_EQ(*writeJsonText(d.write()), "{\n  \"lastDate\" : 86400\n}");
    // JSON has no form for NaN, so the whole text is refused; a caller has to test the optional
    // before using it.
    d.lastDate = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(writeJsonText(d.write()));
    const double now = DateModal::defaults().lastDate.value();
    // The five seconds allow for time passing between the two clock readings. The next check is
    // needed because two readings of zero would also be near each other; 24 * 365 * 86400 is
    // 756864000 seconds.
    EXPECT_NEAR(now, referenceSecondsNow(), 5.0);
    EXPECT_GT(now, 24.0 * 365 * 86400); // well after 2001
}

TEST(SettingsJsonForm, MapTextIsPlainAsciiOrAnEmptyObject)
{
    // jsonString() reports no failure: a map it cannot give as finite, plain ASCII JSON becomes an
    // empty object. That is stricter than writeJsonText(), which lets UTF-8 bytes through.
    const struct {
        const char* name;
        Json map;
        const char* text;
    } cases[] = {
        {"ascii", Json {{"name", "a/b"}, {"n", 2}}, "{\n  \"name\" : \"a\\/b\",\n  \"n\" : 2\n}"},
        {"a letter outside ascii", Json {{"name", "caf\xC3\xA9"}}, "{}"},
        {"a number that is not finite", Json {{"n", std::numeric_limits<double>::infinity()}}, "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jsonString(c.map), c.text);
    }
}

TEST(SettingsJsonForm, Base64RejectsMalformedText)
{
    // Three characters do not fill a group of four. The next text has a digit after its padding,
    // and the one after that leaves a single digit, whose 6 bits cannot make a byte.
    EXPECT_FALSE(base64Decode("abc"));
    EXPECT_FALSE(base64Decode("ab=c"));
    EXPECT_FALSE(base64Decode("a==="));
    // Y and Q stand for 24 and 16, in bits 011000 and 010000; the first eight, 01100001, are 97,
    // the letter a, and the last four are filler.
    EXPECT_EQ(base64Decode("YQ=="), (std::vector<std::uint8_t>{'a'}));
    EXPECT_EQ(base64Encode({'a', 'b'}), "YWI=");
}

TEST(UndoRecord, ActionsAndDefaults)
{
    EXPECT_EQ(operationActionFromRaw(2), OperationAction::deviceSelection);
    EXPECT_FALSE(operationActionFromRaw(3));
    EXPECT_FALSE(operationActionFromRaw(-1));
    UndoModal a;
    EXPECT_EQ(a.functionActionID, OperationAction::connection);
    // any_cast wants the exact type, so the defaults have to hold a std::string; a stored string
    // literal would be a const char pointer and throw.
    EXPECT_EQ(std::any_cast<std::string>(a.previousValue), "");
    // A copied std::any owns its own value, so giving b an int leaves the string in a alone.
    UndoModal b = a;
    b.currentValue = 42;
    EXPECT_EQ(std::any_cast<std::string>(a.currentValue), "");
}

} // namespace
