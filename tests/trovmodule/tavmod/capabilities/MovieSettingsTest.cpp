// Movie settings: log output withdraws noise reduction, the highlight base
// counts sixths, and the metering and look-profile lists fall back to
// their built-in entries.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "CHvCapEnumeration.h"
#include "HvModuleLog.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "ConfiguredEntry.h"
#include "MovieSettings.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

// Takes a position, not a camera value: on the highlight base, index 4 writes -2. The number
// itself is carried in the pointer argument.
int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{index}), nullptr);
}

class MovieSettings : public vendortest::WorldTest {
protected:
    // Recording, spot and log output start at 0, so that nothing blocks a set unless a test
    // changes it. The model entries carry an operation mask but no list of values, which is why
    // the lists in these tests use their built-in entries unless a test configures one.
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                            kHvTROVCapability_MovieLogOutput}) {
            world.sibling(id, 0);
        }
        vendortest::useModelEntries({{kHvTROVCapability_MovieMeteringMode, 0xE},
                                     {kHvTROVCapability_MovieCCDDataMode, 0xE},
                                     {kHvTROVCapability_MovieLookProfile, 0xE},
                                     {kHvClassCHvCapSkinSoftening.capabilityId, 0xE},
                                     {kHvClassCHvCapMovieSkinSoftening.capabilityId, 0xE},
                                     {kHvClassCHvCapSkinToneBalance.capabilityId, 0xE}});
    }
};

TEST_F(MovieSettings, LogOutputWithdrawsNoiseReduction)
{
    auto* c = make(kHvClassCHvCapMovieNoiseReductionHighISO);
    // The first set shows that the capability accepts sets while log output is 0. The refusal that
    // follows can then be put down to the sibling's change.
    EXPECT_EQ(setIndex(c, 2), hv::kOpDone);
    world.sibling(kHvTROVCapability_MovieLogOutput).change(1);
    EXPECT_EQ(setIndex(c, 3), hv::kOpFailed);
}

TEST_F(MovieSettings, HighlightBaseCountsSixths)
{
    auto& camera = world.facade.properties["DeviceExpBaseHighlight"];
    auto* c = make(kHvClassCHvCapExpBaseHighlight);
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransFloat, &face), hv::kHvOk);
    auto* value = static_cast<IHvTransFloat*>(face);
    tagHvTROVRange range{};
    // The raw number counts sixths, limited to one whole step either way: 3 gives 3/6 = 0.5, 9
    // would give 1.5 and is held at 1.0, and -12 would give -2.0 and is held at -1.0.
    for (auto [raw, expected] : {std::pair{3, 0.5}, std::pair{9, 1.0}, std::pair{-12, -1.0}}) {
        camera.value = raw;
        // The assignment to the camera tells the capability nothing. The get comes first so that
        // the value read from the float face belongs to the new raw number.
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
        EXPECT_DOUBLE_EQ(value->GetValue(), expected) << raw;
    }
    // Index 0 is the lower limit, -6 sixths, and each position adds one sixth. Index 4 is
    // therefore -6 + 4 = -2, or -1/3.
    EXPECT_EQ(setIndex(c, 4), hv::kOpDone) << "-1/3";
    EXPECT_EQ(camera.value, -2);
    value->Release();
}

TEST_F(MovieSettings, ListsFallBackToTheirBuiltInEntries)
{
    auto& metering = world.facade.properties["DeviceMovieMeteringMode"];
    // The value 9 is not among the three built-in entries while the default 2 is, so the default
    // index is that entry's own place, 2.
    metering.value = 9;
    metering.defaultValue = 2;
    auto* meter = make(kHvClassCHvCapMovieMeteringMode);
    tagHvTROVEnum record{};
    ASSERT_EQ(meter->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 3u);
    EXPECT_EQ(record.ulDefaultIndex, 2u);

    auto& look = world.facade.properties["DeviceMovieLookProfile"];
    // The roles are reversed here: the value 205 is listed and the default 77 is not. The default
    // then goes to profile 100, which stands at index 8, and does not follow the current value.
    look.value = 205;
    look.defaultValue = 77;
    auto* profile = make(kHvClassCHvCapMovieLookProfile);
    ASSERT_EQ(profile->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 38u);
    EXPECT_EQ(record.ulDefaultIndex, 8u) << "profile 100";
    // GetValue returns the profile code itself, whereas the record's fields hold positions.
    EXPECT_EQ(dynamic_cast<CHvCapEnumeration*>(profile)->GetValue(), 205u);

    world.sink.events.clear();
    // The look profile treats SetValue as a refresh, so the 1 is not selected. Nothing on the
    // camera has changed and no event is sent. Once the camera holds 3, the same call reports it
    // with a single event 6.
    EXPECT_TRUE(dynamic_cast<CHvCapEnumeration*>(profile)->SetValue(1));
    EXPECT_TRUE(world.sink.events.empty()) << "the same list and value";
    look.value = 3;
    EXPECT_TRUE(dynamic_cast<CHvCapEnumeration*>(profile)->SetValue(1));
    EXPECT_EQ(world.sink.events, (std::vector<vendortest::Event>{{6, kHvTROVCapability_MovieLookProfile}}));
}

// The movie metering, CCD data mode and movie skin softening take a value
// the camera reported as it is (no camera read, no event); the other lists
// read the camera again. A write the camera refused leaves every list's
// value at the entry the camera holds.
TEST_F(MovieSettings, WhichListsReadTheCameraForAReportedValue)
{
    world.sibling(kHvClassCHvCapMovieSkinToneBalance.capabilityId, 0);
    vendortest::useModelEntries({{kHvTROVCapability_MovieMeteringMode, 0xE}, {kHvTROVCapability_MovieCCDDataMode, 0xE},
        {kHvTROVCapability_MovieLookProfile, 0xE}, {kHvClassCHvCapSkinSoftening.capabilityId, 0xE},
        {kHvClassCHvCapMovieSkinSoftening.capabilityId, 0xE}, {kHvClassCHvCapSkinToneBalance.capabilityId, 0xE},
        {kHvClassCHvCapMovieSkinToneBalance.capabilityId, 0xE}});
    // row is a reference to the class's identity object, which lets the loop below recognise a
    // class by address. read and write are the names of camera operations, used to look up calls
    // and to inject failures.
    const struct {
        const HvCapabilityIdentity& row;
        const char* property;
        const char* read;
        const char* write;
        uint32_t reported; // listed, at another entry than 2
        bool readsCamera;
    } cases[] = {
        {kHvClassCHvCapMovieMeteringMode, "DeviceMovieMeteringMode", "GetMovieMeteringMode", "SetMovieMeteringMode", 1,
            false},
        {kHvClassCHvCapMovieCCDDataMode, "DeviceMovieCCDDataMode", "GetMovieCCDDataMode", "SetMovieCCDDataMode", 1,
            false},
        {kHvClassCHvCapMovieSkinSoftening, "DeviceMovieSkinSoftening", "GetMovieSkinSoftening",
            "SetMovieSkinSoftening", 3, false},
        {kHvClassCHvCapMovieLookProfile, "DeviceMovieLookProfile", "GetMovieLookProfile", "SetMovieLookProfile", 3,
            true},
        {kHvClassCHvCapSkinSoftening, "DeviceSkinSoftening", "GetSkinSoftening", "SetSkinSoftening", 3, true},
        {kHvClassCHvCapSkinToneBalance, "DeviceSkinToneBalance", "GetSkinToneBalance", "SetSkinToneBalance", 3, true},
    };
    for (const auto& k : cases) {
        auto& camera = world.facade.properties[k.property];
        // Every list contains 2 at a place other than index 0. The refused set of index 0 would
        // therefore show if the capability took over the new value before the camera had accepted
        // it.
        camera.value = 2;
        auto* c = make(k.row);
        ASSERT_NE(c, nullptr) << k.property;
        auto* list = dynamic_cast<CHvCapEnumeration*>(c);
        ASSERT_EQ(list->GetValue(), 2u) << k.property;
        world.facade.failures[k.write] = hv::kErrDeviceLost;
        EXPECT_EQ(setIndex(c, 0), hv::kOpFailed) << k.property;
        EXPECT_EQ(list->GetValue(), 2u) << k.property << ": the refused value is not the value";
        world.facade.failures.clear();
        // The calls and events up to here belong to make and to the refused set. They are emptied
        // so that the checks below see what SetValue alone causes.
        world.facade.calls.clear();
        world.sink.events.clear();
        EXPECT_TRUE(list->SetValue(k.reported)) << k.property;
        EXPECT_EQ(world.facade.called(k.read), k.readsCamera) << k.property;
        // A list that takes the reported value must hold it at once and stay silent. For the
        // others the camera still has 2, so the reported 3 is not expected to be selected, and
        // their answer to a failing read is tested instead.
        if (!k.readsCamera) {
            EXPECT_EQ(list->GetValue(), k.reported) << k.property;
            EXPECT_TRUE(world.sink.events.empty()) << k.property;
        } else {
            // Only the movie look profile's refresh answers true when the camera cannot answer.
            world.facade.failures[k.read] = hv::kErrDeviceLost;
            // Comparing addresses works because row refers to the original identity object and not
            // to a copy. The two skin lists must answer false here.
            EXPECT_EQ(list->SetValue(0), &k.row == &kHvClassCHvCapMovieLookProfile) << k.property;
            world.facade.failures.clear();
        }
    }
}

// The movie metering, CCD data mode and look profile name themselves in
// their lines: the missing model-layer list, the value read (the CCD data
// mode names the one it selects, the profile adds its index and the list's
// size), a failed read, and the writes of the first two.
TEST_F(MovieSettings, ListsNameThemselvesInTheirLines)
{
    const auto logged = [](const std::string& text) { return logcapture::loggedAt("1 2 ", text); };
    // camera is the stem from which the loop builds the property name and the Set and Get
    // operation names. The trailing and inner spaces in name and the other texts belong to the
    // expected lines and must not be tidied.
    const struct {
        const HvCapabilityIdentity& row;
        const char* camera; // the facade's property and the operations' stem
        const char* name;   // as the lines name it
        const char* value;  // the value line after reading 9
        const char* readFailure;
        bool writesTraced;
    } cases[] = {
        {kHvClassCHvCapMovieMeteringMode, "MovieMeteringMode", "MovieMeteringMode   ", " Metering Mode m_ulValue = 9",
            " Error in getting MovieMetering Mode", true},
        {kHvClassCHvCapMovieCCDDataMode, "MovieCCDDataMode", "MovieCCDDataMode  ", " MovieCCDDataMode m_ulValue = 0",
            " Error in Reading GetMovieCCDDataMode. ", true},
        {kHvClassCHvCapMovieLookProfile, "MovieLookProfile", "MovieLookProfile ",
            "GetMovieLookProfile lValue = 9, m_ulCurrentIndex = 38, size = 38", " Error in GetMovieLookProfile.", false},
    };
    // The unlisted 9 shows how differently the three report a read. Metering prints the 9 as read,
    // the CCD data mode prints the 0 it selects, and the look profile prints index 38 with size
    // 38, one past its last entry, as the sign that 9 was not found.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.camera);
        const std::string camera = c.camera;
        world.facade.properties["Device" + camera].value = 9;
        logcapture::lines().clear();
        // The capture starts before make because the messages about the missing list and the first
        // read are written while the capability is being set up.
        hvlog::setOutput(nullptr, &logcapture::write);
        auto* list = make(c.row);
        EXPECT_TRUE(logged(std::string(" Error getting values from config file.kHvTROVCapability_") + c.name));
        EXPECT_TRUE(logged(" SetupEnumData ") && logged(c.value));

        // The lines of the setup are removed, so a value line found below was written by the set.
        logcapture::lines().clear();
        EXPECT_EQ(setIndex(list, 1), hv::kOpDone);
        // The expected number is taken from the fake camera after the set, so the line must show
        // what was really written. The look profile has writesTraced false, and for it the pair of
        // lines must not appear.
        EXPECT_EQ(logged(" WriteValue ") && logged(" m_ulValue = " + std::to_string(world.facade.properties["Device" + camera].value)),
            c.writesTraced);
        world.facade.failures["Set" + camera] = hv::kErrUnexpected;
        EXPECT_EQ(setIndex(list, 2), hv::kOpFailed);
        EXPECT_EQ(logged(" Error in Set" + camera), c.writesTraced);

        // Emptying the lines again ties the read failure to the direct SetupEnumData call, which
        // must also answer false.
        logcapture::lines().clear();
        world.facade.failures["Get" + camera] = hv::kErrUnexpected;
        EXPECT_FALSE(dynamic_cast<CHvCapMovieList*>(list)->SetupEnumData());
        // The log output is shared by the whole program, so it is detached before the pass ends.
        // The captured lines stay available for the check after it.
        hvlog::setOutput(nullptr, nullptr);
        EXPECT_TRUE(logged(c.readFailure));
        world.facade.failures.clear();
    }
}

// The portrait lists name themselves: the built-in list they fall back to,
// the camera's count (with its get/set flag where they keep it), the value
// selected, what a write sends, a refused write or read; the movie skin
// softening also traces its configured rules.
TEST_F(MovieSettings, PortraitListsNameThemselvesInTheirLines)
{
    vendortest::useModelEntries({{kHvClassCHvCapSkinSoftening.capabilityId, 0xE},
                                 {kHvClassCHvCapMovieSkinSoftening.capabilityId, 0xE},
                                 {kHvClassCHvCapSkinToneBalance.capabilityId, 0xE},
                                 {kHvClassCHvCapMovieSkinToneBalance.capabilityId, 0xE}});
    // texts follows the order of the steps below, but each text is looked for on its own, so their
    // sequence in the log is not checked. A stage that stops writing its line is named by the
    // failing text.
    const struct {
        const HvCapabilityIdentity& row;
        const char* camera;
        std::vector<std::string> texts;
    } cases[] = {
        {kHvClassCHvCapSkinSoftening, "SkinSoftening",
         {" Error getting values from config file.kHvTROVCapability_SkinSoftening  ",
          "SkinSoftening lEnumCount = 3 ucGetSet = 1", "GetSkinSoftening m_ulValue = 0",
          "SkinSoftening writevalue m_ulValue = 2", " Error in SetSkinSoftening", " Error in Reading SkinSoftening. "}},
        {kHvClassCHvCapMovieSkinSoftening, "MovieSkinSoftening",
         {" Error getting values from config file.kHvTROVCapability_MovieSkinSoftening  ",
          "MovieSkinSoftening lEnumCount = 3", "GetMovieSkinSoftening m_ulValue = 0",
          "CHvCapMovieSkinSoftening WriteValue m_ulValue = 2", " Error in CHvCapMovieSkinSoftening WriteValue",
          " Error in Reading MovieSkinSoftening. "}},
        {kHvClassCHvCapSkinToneBalance, "SkinToneBalance",
         {" Error getting values from config file.kHvTROVCapability_SkinToneBalance  ",
          "SkinToneBalance lEnumCount = 3 m_ucGetSet = 1", "GetSkinToneBalance m_ulValue = 0",
          "SkinToneBalance writevalue m_ulValue = 1", " Error in SetSkinToneBalance",
          " Error in Reading SkinToneBalance. "}},
        {kHvClassCHvCapMovieSkinToneBalance, "MovieSkinToneBalance",
         {" Error getting values from config file.kHvTROVCapability_MovieSkinToneBalance  ",
          "MovieSkinToneBalance lEnumCount = 3 m_ucGetSet = 1", "GetMovieSkinToneBalance m_ulValue = 0",
          "MovieSkinToneBalance WriteValue m_ulValue = 1", " Error in MovieSkinToneBalance WriteValue",
          " Error in Reading MovieSkinToneBalance. "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.camera);
        const std::string camera = c.camera;
        auto& property = world.facade.properties["Device" + camera];
        // The count of 3 in the expected lines is the camera's, not the length of the resulting
        // list. The unlisted 9 makes each list select 0. Index 1 then sends 2 for the two
        // softening lists, whose built-in values go from 0 to 2, and 1 for the two tone balances.
        property.enumValues = {0, 1, 2};
        property.value = 9;
        // The lines are emptied once per pass and checked after the last step, so the capture has
        // to stay attached from make to the failed read.
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        auto* list = make(c.row);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(setIndex(list, 1), hv::kOpDone);
        world.facade.failures["Set" + camera] = hv::kErrUnexpected;
        EXPECT_EQ(setIndex(list, 0), hv::kOpFailed);
        world.facade.failures["Get" + camera] = hv::kErrUnexpected;
        // The answer is not used: the call is there for the line that a refused read writes.
        dynamic_cast<CHvCapMovieList*>(list)->SetupEnumData();
        hvlog::setOutput(nullptr, nullptr);
        world.facade.failures.clear();
        for (const std::string& text : c.texts) {
            EXPECT_TRUE(logcapture::loggedAt("1 2 ", text)) << text;
        }
    }
}

TEST_F(MovieSettings, MovieSkinSofteningTracesItsRules)
{
    // The rule withdraws the set while the recording sibling is 1. The entry starts from 0xE,
    // which is the 14 in the expected line; without the set's bit 4 that leaves 10.
    const uint32_t watched = kHvTROVCapability_MovRecInCardStatus;
    auto& recording = world.sibling(watched);
    vendortest::useModelEntries({vendortest::entryWatching(kHvClassCHvCapMovieSkinSoftening.capabilityId, 0xE,
                                                           watched, {{1, false}})});
    auto* c = make(kHvClassCHvCapMovieSkinSoftening);
    ASSERT_NE(c, nullptr);
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    // The sibling is assigned directly and not through change, which would notify the capability
    // by itself. The one update that gets logged is then the call made by hand through the
    // observer face.
    recording.value = 1;
    void* observer = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_IDObserver, &observer), hv::kHvOk);
    EXPECT_TRUE(static_cast<IHvIDObserver*>(observer)->UpdateObserver(watched, 0));
    static_cast<IHvIDObserver*>(observer)->Release();
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt(
        "1 2 ", "CHvCapMovieSkinSoftening ulOperations = 14, bEventCall = 1,m_ulOperations = 10"));
}

TEST_F(MovieSettings, CCDDataModeOffersZeroToTwo)
{
    auto& camera = world.facade.properties["DeviceMovieCCDDataMode"];
    // The entries are 0, 1 and 2, so 7 has no place and the value becomes 0. A set of index 2 then
    // writes 2 to the camera.
    camera.value = 7;
    auto* c = make(kHvClassCHvCapMovieCCDDataMode);
    tagHvTROVEnum record{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 3u);
    EXPECT_EQ(dynamic_cast<CHvCapEnumeration*>(c)->GetValue(), 0u) << "a camera value outside the list";
    EXPECT_EQ(setIndex(c, 2), hv::kOpDone);
    EXPECT_EQ(camera.value, 2);
}

// The model layer's default stands until a read gives the camera's; the
// movie metering mode takes none from it.
TEST_F(MovieSettings, ConfiguredDefaultStandsUntilTheCameraAnswers)
{
    struct Case {
        const HvCapabilityIdentity& row;
        const char* read;
        uint32_t defaultIndex;
    };
    for (const Case& k : {Case{kHvClassCHvCapMovieCCDDataMode, "GetMovieCCDDataMode", 2},
                          Case{kHvClassCHvCapSkinSoftening, "GetSkinSoftening", 2},
                          Case{kHvClassCHvCapSkinToneBalance, "GetSkinToneBalance", 2},
                          Case{kHvClassCHvCapMovieMeteringMode, "GetMovieMeteringMode", 0}}) {
        // The configured default 7 is the third of {5, 6, 7}, hence index 2 in the first three
        // rows. The metering mode does not take it and stays at index 0.
        vendortest::useConfiguredList(k.row.capabilityId, {5, 6, 7}, 7);
        // The read has to fail from the very first attempt, otherwise the camera's default would
        // replace the configured one before it could be seen.
        world.facade.failures[k.read] = hv::kErrDeviceLost;
        IHvCapability* c = world.create(k.row.classId);
        ASSERT_NE(c, nullptr);
        // Whether initialize succeeds without the camera is not the subject here, so its answer is
        // left unchecked. The default index is asked for either way.
        world.initialize(c);
        EXPECT_EQ(vendortest::enumOf(c)->defaultIndex(), k.defaultIndex) << k.read;
        world.releaseAll();
        world.facade.failures.clear();
    }
}

// The skin softening's refresh begins with its own line.
TEST_F(MovieSettings, SkinSofteningRefreshNamesItself)
{
    auto* c = make(kHvClassCHvCapSkinSoftening);
    ASSERT_NE(c, nullptr);
    // The capture is attached after make, so the two lines looked for below come from the refresh.
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    EXPECT_TRUE(vendortest::integerOf(c)->SetValue(0));
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "SetValue"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "CHvCapSkinSoftening::SetValue called "));
}

// The movie look profile asks the camera first: a refused read leaves its
// list and writes no line about the model layer.
TEST_F(MovieSettings, LookProfileAsksTheCameraFirst)
{
    auto* c = make(kHvClassCHvCapMovieLookProfile);
    ASSERT_NE(c, nullptr);
    // The list is copied while the camera still answers and compared again after the refused
    // refresh.
    const auto before = vendortest::listOf(c);
    world.facade.failures["GetMovieLookProfile"] = hv::kErrDeviceLost;
    logcapture::lines().clear();
    world.sink.events.clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    // Answering true for a refused read is particular to this class among the refreshing lists;
    // the skin lists above answer false in the same situation.
    EXPECT_TRUE(vendortest::integerOf(c)->SetValue(0)) << "a refresh that found nothing new";
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(world.sink.events.empty());
    // This fragment is common to the messages that a list writes when it falls back for want of a
    // configured one. Its absence shows that the refused read ended the refresh before that step.
    EXPECT_FALSE(logcapture::loggedAt("1 2 ", "config file"));
    world.facade.failures.clear();
    EXPECT_EQ(vendortest::listOf(c), before);
}

TEST_F(MovieSettings, PortraitListsAndTheCamerasFlag)
{
    tagHvTROVEnum record{};
    auto& still = world.facade.properties["DeviceSkinSoftening"];
    // With no values from the camera the built-in 0, 2, 3, 4 are used, so the value 3 is at index
    // 2. The camera's flag forbids the set, yet in this state it is not applied, and index 3
    // writes 4.
    still.enumValues = {};
    still.settable = false;
    still.value = 3;
    auto* softening = make(kHvClassCHvCapSkinSoftening);
    ASSERT_EQ(softening->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 4u) << "0, 2, 3, 4";
    EXPECT_EQ(record.ulIndex, 2u);
    EXPECT_EQ(setIndex(softening, 3), hv::kOpDone) << "a camera without values lets it be set";
    EXPECT_EQ(still.value, 4);

    auto* movie = make(kHvClassCHvCapMovieSkinSoftening);
    ASSERT_EQ(movie->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 5u) << "0, 2, 3, 4, 100";

    auto& tone = world.facade.properties["DeviceSkinToneBalance"];
    // Here the flag does count: the set is withdrawn and visibility bit 0x20 is raised with it.
    // The unlisted 9 falls to 0, the list's first value.
    tone.settable = false;
    tone.value = 9;
    auto* balance = make(kHvClassCHvCapSkinToneBalance);
    tagHvTROVCapInfo info{};
    ASSERT_TRUE(balance->GetInfo(&info));
    EXPECT_EQ(info.ulOperations & hv::kOpSet, 0u);
    EXPECT_NE(info.ulVisibility & 0x20, 0u);
    EXPECT_EQ(dynamic_cast<CHvCapEnumeration*>(balance)->GetValue(), 0u) << "a value outside the list";

    // The camera allows sets again and reports another value: 4 for the
    // operations, the watchers told of the value.
    tone.settable = true;
    tone.value = 2;
    vendortest::CountingObserver watcher(balance);
    world.sink.events.clear();
    // Flag and value change together, yet the client receives event 4 alone. The new value reaches
    // the observer, which is called once. The set that follows confirms that the operation is
    // back.
    EXPECT_TRUE(dynamic_cast<CHvCapEnumeration*>(balance)->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<vendortest::Event>{{4, kHvClassCHvCapSkinToneBalance.capabilityId}}));
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(setIndex(balance, 1), hv::kOpDone);
}

// The skin tone balance starts withdrawn unless the camera's flag is 1,
// and afterwards loses the set only for a flag of 0.
TEST_F(MovieSettings, SkinToneBalanceStartsByAFlagOfOneAndRefreshesByZero)
{
    // The flag is set as a raw byte here, since the property's settable member cannot express a
    // value such as 2.
    auto& flag = world.facade.getSetBytes["DeviceSkinToneBalance"];
    flag = 2;
    auto* c = make(kHvClassCHvCapSkinToneBalance);
    ASSERT_NE(c, nullptr);
    tagHvTROVCapInfo info{};
    ASSERT_TRUE(c->GetInfo(&info));
    EXPECT_EQ(info.ulOperations & hv::kOpSet, 0u) << "a flag other than 1 at the start";
    EXPECT_NE(info.ulVisibility & 0x20u, 0u);
    // The byte is still 2, but the refresh applies the other test: 2 is not 0, so the set is
    // granted. The same flag thus gives opposite results at the start and afterwards, and the two
    // conditions must not be merged.
    EXPECT_TRUE(dynamic_cast<CHvCapEnumeration*>(c)->SetValue(0));
    ASSERT_TRUE(c->GetInfo(&info));
    EXPECT_NE(info.ulOperations & hv::kOpSet, 0u) << "a flag other than 0 afterwards";
    flag = 0;
    EXPECT_TRUE(dynamic_cast<CHvCapEnumeration*>(c)->SetValue(0));
    ASSERT_TRUE(c->GetInfo(&info));
    EXPECT_EQ(info.ulOperations & hv::kOpSet, 0u);
}

} // namespace
