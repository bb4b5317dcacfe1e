// The shutter-speed dialog through the real module against the simulated
// camera, on the camera's road as the application has it (the menu's): its
// arrows and slider reach the camera and are read back, the menu's Undo
// restores the speed before, and a bulb exposure of the duration typed in the
// dialog is released from the shutter pane.
#include "../../app/panes/common/DetachedWindowHostDouble.h"
#include "../../app/panes/settingpane/WriteRoadHostDouble.h"
#include "AppEndToEndFixture.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include "../../app/menu/MenuDoubles.h"
#include "../../app/shared/BulbHandOverDouble.h"
#include "../../app/shared/CameraLinkDouble.h"
#include "../../app/shared/ShutterPaneHostDouble.h"
#include "app/camera/CameraRoad.h"
#include "app/menu/UndoRedo.h"
#include "app/panes/shutter/ShutterPaneController.h"
#include "app/panes/shutteraperture/view/ApertureVC.h"
#include "app/panes/shutteraperture/view/ShutterSpeedVC.h"

#include "app/shared/Constants.h"
#include "app/utilities/UndoRedoStacks.h"

#include "../../app/shared/FakeAppDelegate.h"

#include "platform/notify/NotificationCenter.h"
#include "../../app/utilities/AppServicesDouble.h"
#include "../../app/shared/ShutterPaneSourcesDouble.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>

using namespace solvane;
using namespace solvane::settingpane;
using namespace solvane::camera;
using namespace solvane::shutteraperture;
using namespace appe2e;

namespace {

constexpr std::int32_t kExposureMode = 0, kShutterSpeed = 1, kAperture = 2, kLockCamera = 5, kSaveMedia = 6, kReleaseMode = 11;

struct ModelCase {
    const char* model;
    bool release; // the full set: a bulb released from the shutter pane
    bool apertureSettable; // the model's lens lets the body set the aperture
};

class ShutterApertureEndToEnd : public AppEndToEndFixture, public ::testing::WithParamInterface<ModelCase> {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        if (std::string(GetParam().model) != "Y20")
            serveCamera(model(GetParam().model));
        std::string why;
        camera = connect(why);
        ASSERT_TRUE(camera) << why;
        app.connectedDeviceDetails = camera;
        controller->setTransferLocation(pictures.string());
        controller->SetSavePath(pictures.string(), pictures.string(), false);
        app.picturesFolder = pictures.string();
        appServices.location = [this] { return controller->transferLocation(); };
        app.OptionObj = settings::OptionsModal::defaults();
        auto rule = settings::NameConventionModal::defaults();
        rule.type = 0;
        app.OptionObj->Transfer.name_convention = rule;
        // As the refresh after connecting leaves the model for a release.
        camera->image().saveMediaCurrentIndex = controller->getUnsignedIntCapability(kSaveMedia);
        camera->focus().lensType = 1;
        camera->specialShooting().specialShootingModeCurrentIndex = -1;
        road = std::make_unique<solvane::camera::CameraRoad>(&*controller, &undoLists,
            settingpanetest::roadHost(
                [this] { return app.connectedDeviceDetails; }, [this](std::int32_t e) { usage.push_back(e); }),
            "camera");
        undoHost.roadOf = [this] { return road.get(); };
        undoRedo = std::make_unique<menu::UndoRedo>(app, undoHost, undoHost.link);
        appServices.capabilityOf = [this](std::int32_t n) { return controller->mapCapValue(n); };
        appServices.capabilities
            = [this](std::int32_t cap, std::uint32_t bit) { return controller->CheckCapability(cap, bit); };
        link.road = road.get();
        context = dialogContextOf(app, [this] { return controller->isMovieMode.load(); }, link);
        updates = platform::NotificationCenter::defaultCenter().addObserver(
            std::string(Constants::updateUINotif), nullptr, [this](const platform::Notification&) { ++posted; });
        // Manual exposure from the computer, so the shutter speed may be set.
        ASSERT_TRUE(controller->setBoolCapability(kLockCamera, true)) << log();
        ASSERT_TRUE(settable(kExposureMode)) << log();
        ASSERT_TRUE(choose(kExposureMode, "M", camera->exposure().exposureSettingsArray, camera->exposure().exposureSettingCurrentIndex));
        ASSERT_TRUE(settable(kShutterSpeed)) << log();
        readShutterList();
        ASSERT_TRUE(choose(kReleaseMode, "S", camera->release().releaseModeSettingsArray, camera->release().releaseModeSettingCurrentIndex));
        camera->release().numberOfReleaseShoots = 1;
    }
    void TearDown() override
    {
        platform::NotificationCenter::defaultCenter().removeObserver(updates);
        undoRedo.reset();
        road.reset();
        AppEndToEndFixture::TearDown();
    }

    // The model's shutter list as the connection's refresh builds it: every
    // camera value but Bulb and Time, with its camera index.
    void readShutterList()
    {
        std::vector<std::string> titles;
        camera->exposure().shutterSettingCurrentIndex = controller->getEnumCapability(kShutterSpeed, &titles);
        auto list = std::make_shared<bridge::KeyedList>();
        camera->exposure().isBulbFound = camera->exposure().isTimeFound = false;
        for (std::size_t i = 0; i < titles.size(); ++i) {
            if (titles[i] == "Bulb") {
                camera->exposure().isBulbFound = true;
                camera->exposure().shutterBulbIndex = std::int32_t(i);
            } else if (titles[i] == "Time") {
                camera->exposure().isTimeFound = true;
                camera->exposure().shutterTimeIndex = std::int32_t(i);
            } else {
                list->push_back({{std::string(Constants::shutterIndexKey), std::to_string(i)},
                    {std::string(Constants::shuttervalueKey), titles[i]}});
            }
        }
        camera->exposure().shutterSettingsArray = list;
        shutterTitles = titles;
    }
    // Sets a camera setting by its title and mirrors list and choice in the model.
    bool choose(std::int32_t number, const std::string& title,
        bridge::OwnedField<std::shared_ptr<bridge::TitleList>>& list, bridge::OwnedField<std::int32_t>& index)
    {
        std::vector<std::string> titles;
        controller->getEnumCapability(number, &titles);
        const auto at = std::find(titles.begin(), titles.end(), title);
        if (at == titles.end() || !controller->setEnumCapability(number, std::int32_t(at - titles.begin())))
            return false;
        list = std::make_shared<bridge::TitleList>(titles.begin(), titles.end());
        index = std::int32_t(at - titles.begin());
        return true;
    }
    bool settable(std::int32_t number)
    {
        const auto id = std::uint32_t(controller->mapCapValue(number));
        return pumpUntil([&] {
            for (const auto& c : controller->capabilityList())
                if (c.ulID == id)
                    return (c.ulOperations & kHvTROVOperation_Set) != 0;
            return false;
        }, 5s);
    }
    std::int32_t cameraShutter()
    {
        std::vector<std::string> titles;
        return controller->getEnumCapability(kShutterSpeed, &titles);
    }
    bool waitForPosts(int n) { return pumpUntil([&] { return posted >= n; }, 20s); }

    FakeAppDelegate appDelegateDouble;
    std::shared_ptr<bridge::DeviceDetails> camera;
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
    utilities::UndoRedoStacks& stacks = app.undoRedo;
    UndoListsOf<utilities::UndoRedoStacks> undoLists {stacks};
    UndoHostDouble undoHost;
    std::unique_ptr<solvane::camera::CameraRoad> road;
    std::unique_ptr<menu::UndoRedo> undoRedo;
    CameraLinkDouble link;
    DialogContext context = dialogContextOf(app, {}, link); // the camera's, once SetUp has connected it
    // The bridge's flicker-reduction text, as the program's grid host hands it to the dialog.
    struct BridgeFlicker final : shutteraperture::FlickerShutterSource {
        explicit BridgeFlicker(bridge::AppController& c) : controller(c) { }
        std::optional<std::string> flickerShutter() override
        {
            return controller.flickerReductionShuuterCurrentvalue();
        }
        bridge::AppController& controller;
    } bridgeFlicker {*controller};
    std::vector<std::string> shutterTitles;
    std::vector<std::int32_t> usage;
    int posted = 0;
    platform::NotificationCenter::ObserverId updates {};
};

int running(const bridge::DeviceDetails& d)
{
    return d.release().isSingleShootStart + d.release().isContinousShootingStart + d.release().isSelfTimeShootStart + d.release().isBlubShootStart
        + d.interval().isIntervalShootingStart + d.specialShooting().isFocusShiftShootingStart + d.pixelShift().isPixelShiftShootingStart;
}

} // namespace

TEST_P(ShutterApertureEndToEnd, ShutterSpeedArrowsSliderUndoAndABulbOfTheTypedDuration)
{
    const ModelCase& c = GetParam();
    ASSERT_GE(camera->exposure().shutterSettingsArray->size(), 6u) << log();
    ShutterPaneSourcesDouble sources;
    panes::ShutterPaneView paneView(false, sources);
    DetachedWindowHostDouble detachedHost;
    ShutterPaneHostDouble host;
    auto& alerts = host.alerts;
    appServices.onWarning = [&](const std::string& k) { alerts.push_back(k); };
    BridgeLinkDouble paneLink([&] { return controller.get(); });
    panes::ShutterPaneController pane(app, paneLink, controller.get(), paneView, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
    // The bulb mark and duration reach the pane's release, the undo entries the stacks.
    struct PaneHandOver : BulbHandOverDouble {
        PaneHandOver(panes::ShutterPaneController& p, utilities::UndoRedoStacks& u)
            : pane(p)
            , stacks(u)
        {
        }
        void setBulbShoot(bool b) override { pane.session().isBulbShoot = b; }
        void setBulbDuration(std::uint32_t s) override { pane.session().bulbShootDuration = s; }
        void registerUndo(std::int32_t s, std::int32_t v, const std::string& n) override
        {
            stacks.clearRedoStack();
            stacks.registerUndoRedo(s, v, n);
        }
        panes::ShutterPaneController& pane;
        utilities::UndoRedoStacks& stacks;
    } handOver(pane, stacks);
    auto dialog
        = makeSettingDialog<ShutterSpeedVC>(layoutName(shutterSpeedDialog(), false), context, handOver, bridgeFlicker);
    dialog->show();

    // The first ordinary speed by the slider, then one to the right by the arrow.
    const auto& list = *camera->exposure().shutterSettingsArray;
    const std::int32_t first = std::stoi(list[0].at(std::string(Constants::shutterIndexKey)));
    const std::int32_t second = std::stoi(list[1].at(std::string(Constants::shutterIndexKey)));
    dialog->stepper().sliderChanged(0);
    ASSERT_TRUE(waitForPosts(1)) << log(); // after the slider's own debounce
    EXPECT_EQ(cameraShutter(), first) << log();
    EXPECT_EQ(camera->exposure().shutterSettingCurrentIndex, first);
    dialog->stepper().arrow(StepperArrow::right).sendAction();
    ASSERT_TRUE(waitForPosts(2)) << log();
    EXPECT_EQ(cameraShutter(), second) << log();
    EXPECT_EQ(dialog->shutterValueLabel().text(), withSecondsSign(shutterTitles[std::size_t(second)]));
    EXPECT_EQ(std::count(usage.begin(), usage.end(), 11505), 2);

    // The menu's Undo writes the speed before the arrow back and the dialog follows.
    int undoPosts = 0;
    const auto undoObserver = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::undoShutterNotif), nullptr, [&](const platform::Notification&) { ++undoPosts; });
    undoRedo->undo();
    EXPECT_TRUE(pumpUntil([&] { return undoPosts > 0 && cameraShutter() == first; }, 20s)) << log();
    pumpUntil([] { return false; }, 200ms);
    EXPECT_EQ(dialog->shutterValueLabel().text(), withSecondsSign(shutterTitles[std::size_t(first)]));
    platform::NotificationCenter::defaultCenter().removeObserver(undoObserver);

    ASSERT_TRUE(camera->exposure().isBulbFound);
    EXPECT_TRUE(dialog->checkBox().isEnabled());
    if (!c.release)
        return;
    // Bulb from the check box, 7 seconds typed, released from the shutter pane.
    const int before = posted;
    dialog->checkBox().sendAction();
    ASSERT_TRUE(waitForPosts(before + 1)) << log();
    ASSERT_EQ(cameraShutter(), camera->exposure().shutterBulbIndex) << log();
    ASSERT_TRUE(dialog->secondBox().field().isEditable());
    const auto type = [&](const char* seconds) {
        dialog->secondBox().field().setFocus();
        dialog->secondBox().field().selectAll();
        QTest::keyClicks(&dialog->secondBox().field(), seconds);
        QTest::keyClick(&dialog->secondBox().field(), Qt::Key_Return);
    };
    const std::int32_t shown = dialog->duration().total();
    type("9");
    ASSERT_EQ(pane.session().bulbShootDuration, 9u);
    // Its undo entry goes back through the menu's Undo, and the dialog and
    // the release follow.
    auto entry = stacks.takeUndo();
    ASSERT_TRUE(entry && std::holds_alternative<utilities::ChangeRecord>(*entry));
    const auto record = std::get<utilities::ChangeRecord>(*entry);
    EXPECT_EQ(record.Cap, 36);
    EXPECT_EQ(std::any_cast<std::int32_t>(record.Value), shown);
    EXPECT_EQ(record.notificationName, "undoShutterNotif");
    stacks.registerUndoRedo(record.Cap, record.Value, record.notificationName);
    undoPosts = 0;
    const auto bulbUndo = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::undoShutterNotif), nullptr, [&](const platform::Notification&) { ++undoPosts; });
    undoRedo->undo();
    EXPECT_TRUE(pumpUntil([&] { return undoPosts > 0 && dialog->duration().total() == shown; }, 20s)) << log();
    EXPECT_EQ(pane.session().bulbShootDuration, std::uint32_t(shown));
    platform::NotificationCenter::defaultCenter().removeObserver(bulbUndo);
    type("7");
    EXPECT_EQ(dialog->duration(), (BulbDuration {0, 7}));
    EXPECT_TRUE(pane.session().isBulbShoot);
    EXPECT_EQ(pane.session().bulbShootDuration, 7u);
    EXPECT_EQ(camera->exposure().bulbSecondCounter, 7);

    // The release reads the typed duration from the session the dialog handed it.
    ASSERT_TRUE(pane.releaseTask().press());
    EXPECT_TRUE(pumpUntil([&] { return camera->release().isBlubShootStart == 1; }, 10s)) << log();
    // An exposure of 5 s or more is ended early by the module against the
    // simulated camera, with no picture (the shutter pane's own bulb test
    // shows the same at 5 s); the end is awaited only to leave the camera idle.
    pumpUntil([&] { return running(*camera) == 0; }, 60s);
}

// The dialog as the program hands it over: the camera's flicker-reduction
// speed read with its other settings, and the hand-over that moves that
// speed. A camera with its flicker reduction off states no such speed, so
// every arrow steps the ordinary speed, reaches the camera and shows its text.
TEST_P(ShutterApertureEndToEnd, ArrowsStepTheOrdinarySpeedOfACameraWithoutAFineSpeed)
{
    constexpr std::int32_t kFlicker = bridge::setting::FlickerReductionShutterSpeed;
    camera->exposure().flikerReductionShutter = controller->getStringStepCapability(kFlicker);
    EXPECT_EQ(controller->flickerReductionShuuterCurrentvalue(), Constants::Flicker_Shutter_Error_Str);
    BulbHandOverDouble handOver;
    handOver.flicker = [&](FlickerMove) { return controller->getStringStepCapability(kFlicker); };
    auto dialog
        = makeSettingDialog<ShutterSpeedVC>(layoutName(shutterSpeedDialog(), false), context, handOver, bridgeFlicker);
    dialog->show();

    // A copy: each write reads the list back into a new one.
    const bridge::KeyedList list = *camera->exposure().shutterSettingsArray;
    ASSERT_GE(list.size(), 8u);
    const auto indexAt = [&](std::size_t p) { return std::stoi(list[p].at(std::string(Constants::shutterIndexKey))); };
    std::size_t p = list.size() / 2;
    dialog->stepper().sliderChanged(std::int32_t(p));
    int writes = 1;
    ASSERT_TRUE(waitForPosts(writes)) << log();
    ASSERT_EQ(cameraShutter(), indexAt(p)) << log();
    const std::pair<StepperArrow, int> presses[] = {
        {StepperArrow::right, 1}, {StepperArrow::left, -1}, {StepperArrow::rightDouble, 3}, {StepperArrow::leftDouble, -3}};
    for (const auto& [arrow, step] : presses) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(dialog->stepper().arrow(arrow).isEnabled());
        dialog->stepper().arrow(arrow).sendAction();
        ASSERT_TRUE(waitForPosts(++writes)) << log();
        p = std::size_t(std::int64_t(p) + step);
        EXPECT_EQ(cameraShutter(), indexAt(p)) << log();
        EXPECT_EQ(dialog->shutterValueLabel().text(), withSecondsSign(shutterTitles[std::size_t(indexAt(p))]));
    }
    EXPECT_TRUE(handOver.moves.empty());
}

// Where the model lets the aperture be set, the slider and an arrow reach the
// camera and the menu's Undo restores the value before; where it does not
// (Y5), a press is refused and read back unchanged with its undo entry, and
// the next refresh closes the dialog.
TEST_P(ShutterApertureEndToEnd, ApertureReachesTheCameraOrIsRefusedAndReadBack)
{
    const ModelCase& c = GetParam();
    ASSERT_EQ(settable(kAperture), c.apertureSettable) << log();
    std::vector<std::string> stops;
    const std::int32_t before = controller->getEnumCapability(kAperture, &stops);
    ASSERT_GE(stops.size(), 5u) << log();
    camera->exposure().apertureSettingCurrentIndex = before;
    camera->exposure().apertureSettingsArray = std::make_shared<bridge::TitleList>(stops.begin(), stops.end());
    auto dialog = makeSettingDialog<ApertureVC>(layoutName(apertureDialog(), false), context);
    dialog->show();
    const auto apertureNow = [&] {
        std::vector<std::string> t;
        return controller->getEnumCapability(kAperture, &t);
    };
    stacks.clearAll();

    if (!c.apertureSettable) {
        const StepperArrow a = before > 0 ? StepperArrow::left : StepperArrow::right;
        ASSERT_TRUE(dialog->stepper().arrow(a).isEnabled());
        dialog->stepper().arrow(a).sendAction();
        ASSERT_TRUE(waitForPosts(1)) << log();
        EXPECT_EQ(apertureNow(), before);
        EXPECT_EQ(camera->exposure().apertureSettingCurrentIndex, before);
        EXPECT_EQ(dialog->apatureValueLabel().text(), "F" + stops[std::size_t(before)]);
        ASSERT_EQ(stacks.undoCount(), 1u); // the entry stays, with the value before
        const auto entry = stacks.takeUndo();
        ASSERT_TRUE(entry && std::holds_alternative<utilities::ChangeRecord>(*entry));
        EXPECT_EQ(std::get<utilities::ChangeRecord>(*entry).Cap, kAperture);
        EXPECT_EQ(std::any_cast<std::int32_t>(std::get<utilities::ChangeRecord>(*entry).Value), before);
        EXPECT_TRUE(pumpUntil([&] { return !dialog->isVisible(); }, 5s)) << "the refresh closes what cannot be set";
        return;
    }
    dialog->stepper().sliderChanged(1);
    ASSERT_TRUE(waitForPosts(1)) << log();
    EXPECT_EQ(apertureNow(), 1) << log();
    dialog->stepper().arrow(StepperArrow::rightDouble).sendAction();
    ASSERT_TRUE(waitForPosts(2)) << log();
    EXPECT_EQ(apertureNow(), 4) << log();
    EXPECT_EQ(camera->exposure().apertureSettingCurrentIndex, 4);
    EXPECT_EQ(dialog->apatureValueLabel().text(), "F" + stops[4]);
    EXPECT_EQ(stacks.undoCount(), 2u); // one for the slider's burst, one for the arrow

    int undoPosts = 0;
    const auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::undoApNotif), nullptr, [&](const platform::Notification&) { ++undoPosts; });
    undoRedo->undo();
    EXPECT_TRUE(pumpUntil([&] { return undoPosts > 0 && apertureNow() == 1; }, 20s)) << log();
    pumpUntil([] { return false; }, 200ms);
    EXPECT_EQ(dialog->apatureValueLabel().text(), "F" + stops[1]);
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
}

INSTANTIATE_TEST_SUITE_P(Models, ShutterApertureEndToEnd,
    ::testing::Values(ModelCase {"Y20", true, true}, ModelCase {"Y5", false, false}),
    [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.model); });
