// The cells' enable rules by rows: each cell against the capability its rule
// asks, in photo and movie mode, and the rules of their own shape.
#include "app/panes/shootingsettings/EnableRules.h"
#include "GridFixture.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include <gtest/gtest.h>

using namespace solvane::shootingsettings;
using namespace solvane::shootingsettings::test;
namespace setting = solvane::bridge::setting;

namespace {

// The setting each plain rule asks (written from the settings' own table).
struct Plain {
    CellId cell;
    std::int32_t number;
};
// A row belongs here when refusing that one number is enough to turn the cell off on an otherwise
// idle grid. AELock and LookProfile also appear in the case table further down, because lens type
// and HLG change their answer; here both are asked in their default state.
const Plain kPlain[] = {
    {CellId::ExposureMode, setting::ExposureMode}, {CellId::Metering, setting::MeteringMode},
    {CellId::Aperture, setting::Aperture}, {CellId::ISO, setting::Sensitivity}, {CellId::WhiteBalance, setting::WBMode},
    {CellId::ExposureCompensation, setting::ExposureComp}, {CellId::SkinToneBalance, setting::SkinToneBalance},
    {CellId::SkinSoftening, setting::SkinSoftening}, {CellId::ShadowBoost, setting::Shadow_Boost},
    {CellId::FlashCompensation, setting::InternalFlashComp}, {CellId::ReleaseMode, setting::ShootingMode},
    {CellId::PixelShift, setting::PixelShiftShootingMode}, {CellId::AFAreaMode, setting::FocusAreaMode},
    {CellId::SilentMode, setting::LiveViewPhotoShootingMode}, {CellId::FocusMode, setting::AFModeAtLiveView},
    {CellId::ShakeDamping, setting::ShakeDamping}, {CellId::ElectronicQS, setting::ElectronicQS},
    {CellId::RecordingSettings, setting::MovieRecMicrophone}, {CellId::AELock, setting::LockExposure},
    {CellId::LookProfile, setting::LookProfile},
};

} // namespace

// The 20 rows run once per mode, which makes 40 combinations. The first expectation needs every
// number in the table to map to a capability in both modes, since the fixture also refuses a
// number that has none on the side asked.
TEST(EnableRules, PlainRulesFollowTheirCapabilityOnEitherSide)
{
    for (bool movie : {false, true})
        for (const Plain& p : kPlain) {
            // The trace names the cell and the mode, because the expectations below are the same
            // for every pass of the loop.
            SCOPED_TRACE(::testing::Message() << "cell " << int(p.cell) << (movie ? " movie" : " photo"));
            Grid g;
            // The cell must be enabled before anything is refused; otherwise the later false could
            // come from some other condition.
            EXPECT_TRUE(cellEnabled(p.cell, g.context(movie)));
            (movie ? g.refusedMovie : g.refused).insert(p.number);
            // The context is built again, but the refusal would reach an earlier one too: the
            // answers read the grid's sets at the moment they are asked.
            EXPECT_FALSE(cellEnabled(p.cell, g.context(movie)));
            // The other side's refusal does not reach this side.
            Grid other;
            (movie ? other.refused : other.refusedMovie).insert(p.number);
            // A second grid keeps the first refusal out of this check. For a photo pass the number
            // sits in refusedMovie only, so the photo answers still allow it.
            EXPECT_TRUE(cellEnabled(p.cell, other.context(movie)));
        }
}

// The loop casts 0 up to kCellCount to CellId, so it relies on the cells being numbered without
// gaps from zero. Nothing is refused in these grids, so each false comes from the missing camera
// or the busy flag.
TEST(EnableRules, NoCameraOrBusyDisablesEveryCell)
{
    for (int c = 0; c < kCellCount; ++c) {
        Grid none;
        // This must be set before context() is called, because that is where the camera pointer
        // becomes null.
        none.connected = false;
        EXPECT_FALSE(cellEnabled(CellId(c), none.context())) << c;
        Grid shooting;
        auto ctx = shooting.context();
        ctx.shootingGoing = true;
        EXPECT_FALSE(cellEnabled(CellId(c), ctx)) << c;
        // The first flag is cleared so that the next expectation rests on spotWBGoing alone.
        ctx.shootingGoing = false;
        ctx.spotWBGoing = true;
        EXPECT_FALSE(cellEnabled(CellId(c), ctx)) << c;
    }
    Grid noFacade;
    auto ctx = noFacade.context();
    // The camera stays present and only the controller flag drops. ISO stands for the plain rules,
    // and FocusShift for the rules with a shape of their own.
    ctx.hasController = false;
    EXPECT_FALSE(cellEnabled(CellId::ISO, ctx));
    EXPECT_FALSE(cellEnabled(CellId::FocusShift, ctx));
}

// While a shooting runs, the shutter rule still asks both of its settings
// before it answers; a plain rule asks nothing.
TEST(EnableRules, TheShutterRuleAsksItsSettingsBeforeTheBusyState)
{
    // One grid serves the whole test, because the list of asked numbers lives in its photoAnswers
    // and not in the contexts made from it.
    Grid g;
    GridContext busy = g.context();
    busy.shootingGoing = true;
    EXPECT_FALSE(cellEnabled(CellId::ShutterSpeed, busy));
    // Nothing is refused, so the first setting is already allowed, yet the second is asked as
    // well. The comparison covers the order too, so a rule that stopped at the first yes or
    // swapped the two would fail here.
    EXPECT_EQ(g.photoAnswers.asked,
        (std::vector<std::int32_t> {setting::ShutterSpeed, setting::FlickerReductionShutterSpeed}));
    // The list grows across calls. Without this, the two shutter numbers would still be there when
    // the Aperture check expects an empty list.
    g.photoAnswers.asked.clear();
    EXPECT_FALSE(cellEnabled(CellId::Aperture, busy));
    EXPECT_TRUE(g.photoAnswers.asked.empty());
    // Without a camera the shutter rule asks nothing either.
    g.connected = false;
    EXPECT_FALSE(cellEnabled(CellId::ShutterSpeed, g.context()));
    EXPECT_TRUE(g.photoAnswers.asked.empty());
}

TEST(EnableRules, RulesOfTheirOwnShape)
{
    // Each row starts from a new grid and applies one change. The change is a plain function
    // pointer, so its lambda can capture nothing and works on the Grid alone; hlg is a separate
    // field because it belongs to the context, which does not exist yet when the change runs.
    struct Case {
        const char* name;
        CellId cell;
        void (*change)(Grid&);
        bool hlg;
        bool enabled;
    };
    // Several rows sit next to each other to fix a boundary: lens type 7 against 6, and mirror-up
    // 1 against 2. The value 2 has no common meaning across settings: it disables the interval
    // cell for HDR but not for mirror-up or bracketing.
    const Case cases[] = {
        {"shutter refused, flicker settable", CellId::ShutterSpeed,
            [](Grid& g) { g.refused.insert(setting::ShutterSpeed); }, false, true},
        {"shutter and flicker refused", CellId::ShutterSpeed,
            [](Grid& g) {
                g.refused.insert({setting::ShutterSpeed, setting::FlickerReductionShutterSpeed});
            },
            false, false},
        {"HLG asks the HLG profile alone", CellId::LookProfile,
            [](Grid& g) { g.refused.insert(setting::LookProfileHlg); }, true, false},
        {"HLG settable, plain refused", CellId::LookProfile, [](Grid& g) { g.refused.insert(setting::LookProfile); },
            true, true},
        {"lens type 7 has no AE lock", CellId::AELock, [](Grid& g) { g.camera.focus().lensType = 7; }, false, false},
        {"lens type 6 keeps AE lock", CellId::AELock, [](Grid& g) { g.camera.focus().lensType = 6; }, false, true},
        {"bracketing in Auto", CellId::Bracketing,
            [](Grid& g) { g.camera.exposure().exposureSettingsArray = list({"Auto"}); }, false, false},
        {"bracketing in a user mode of M", CellId::Bracketing,
            [](Grid& g) {
                g.camera.exposure().exposureSettingsArray = list({"U1"});
                g.camera.exposure().userModeValue = 22;
            },
            false, true},
        {"bracketing with no exposure modes, even in a user mode of M", CellId::Bracketing,
            [](Grid& g) {
                // The user mode value is the same 22 as in the row above and only the list
                // differs, so the pair shows that the value does not count without a list of
                // modes.
                g.camera.exposure().exposureSettingsArray = list({});
                g.camera.exposure().userModeValue = 22;
            },
            false, false},
        {"bracketing with pixel shift", CellId::Bracketing,
            [](Grid& g) { g.camera.pixelShift().pixelShiftShootingModeCurrentIndex = 1; }, false, false},
        {"bracketing not settable", CellId::Bracketing, [](Grid& g) { g.refused.insert(setting::EnableBracketing); },
            false, false},
        {"interval with HDR 2", CellId::IntervalTimer, [](Grid& g) { g.camera.colour().hDrMode = 2; }, false, false},
        {"interval with mirror-up 2", CellId::IntervalTimer, [](Grid& g) { g.camera.release().mirrorUpStatus = 2; },
            false, true},
        {"interval with mirror up", CellId::IntervalTimer, [](Grid& g) { g.camera.release().mirrorUpStatus = 1; },
            false, false},
        {"interval with bracketing 2", CellId::IntervalTimer,
            [](Grid& g) { g.camera.bracketing().enableBracketing = 2; }, false, true},
        {"interval with self-timer", CellId::IntervalTimer,
            [](Grid& g) { g.camera.release().releaseModeSettingCurrentIndex = 3; }, false, false},
        {"interval with pixel shift", CellId::IntervalTimer,
            [](Grid& g) { g.camera.pixelShift().pixelShiftShootingModeCurrentIndex = 1; }, false, false},
        {"focus shift in Bulb", CellId::FocusShift,
            [](Grid& g) {
                // Bulb takes camera position 0 and is left out of the rows, which then hold only
                // 1/250 with index 1. The current index 0 therefore points at Bulb.
                setShutterTitles(g.camera, {"Bulb", "1/250"});
                g.camera.exposure().shutterSettingCurrentIndex = 0;
            },
            false, false},
        {"focus shift with pixel shift", CellId::FocusShift,
            [](Grid& g) { g.camera.pixelShift().pixelShiftShootingModeCurrentIndex = 1; }, false, true},
        {"focus shift not startable", CellId::FocusShift,
            [](Grid& g) { g.refused.insert(setting::CaptureFocusShiftAsync); }, false, false},
    };
    for (const Case& c : cases) {
        Grid g;
        // The idle camera starts with this at 1. It has to be reset before the row's change runs,
        // or the row that sets bracketing to 2 would lose its value.
        g.camera.bracketing().enableBracketing = 0;
        c.change(g);
        auto ctx = g.context();
        // Set after context() because the grid has no field for it.
        ctx.hlgApplies = c.hlg;
        EXPECT_EQ(cellEnabled(c.cell, ctx), c.enabled) << c.name;
    }
}

namespace {

// The pane's predicates no rule asks: the camera free of the PC-mode lock,
// the special-shooting mode, and the start operation.
TEST(EnableRules, TheLockTheSpecialModeAndTheStartOperation)
{
    // True means the camera is free, so a missing camera counts as free. In the loop below a lock
    // value of 1 gives false, while 0 and 2 give true.
    EXPECT_TRUE(checkisCameraLocked(nullptr));
    EXPECT_EQ(checkisSpecicalShootingMode(nullptr), 0);
    solvane::bridge::DeviceDetails d;
    for (const auto& [lock, free] : {std::pair {1, false}, std::pair {2, true}, std::pair {0, true}}) {
        d.edit().release().isPCModeLockCamera = lock;
        EXPECT_EQ(checkisCameraLocked(&d), free) << lock;
    }
    // The index is handed back as it is, even when negative, so -1 stays distinct from the 0 given
    // for a missing camera.
    d.edit().specialShooting().specialShootingModeCurrentIndex = -1;
    EXPECT_EQ(checkisSpecicalShootingMode(&d), -1);

    // These answers decide by the operation alone and ignore the setting number, the reverse of
    // the grid's own answers. That lets the same setting be allowed to start and refused to be
    // set.
    struct Asked : GridAnswers {
        bool allows(std::int32_t, std::uint32_t operation) const override
        {
            operations.push_back(operation);
            return operation == kOperationStart;
        }
        std::string localized(std::string_view key) const override { return std::string(key); }
        mutable std::vector<std::uint32_t> operations;
    } answers;
    GridContext ctx(answers);
    ctx.hasController = true;
    EXPECT_TRUE(ctx.checkCapability_Operation1(setting::CaptureFocusShiftAsync));
    EXPECT_FALSE(ctx.allowsSet(setting::CaptureFocusShiftAsync));
    // Each call asks exactly once and passes its own operation, start first and then set.
    EXPECT_EQ(answers.operations, (std::vector<std::uint32_t> {kOperationStart, kOperationSet}));
    // The answers would still allow the start operation, so the false below comes from the
    // controller flag alone.
    ctx.hasController = false;
    EXPECT_FALSE(ctx.checkCapability_Operation1(setting::CaptureFocusShiftAsync));
}

} // namespace
