#pragma once

// What the dialog tests of this folder share: a logging camera behind a
// write road with the application's undo stacks, a hand-moved clock for the
// sliders' debounce, the context the dialogs read and the bridge's
// flicker-reduction text the shutter-speed dialog reads.
#include "../settingpane/DialogCameraDouble.h"
#include "../../shared/FlickerShutterDouble.h"
#include "../settingpane/WriteRoadHostDouble.h"
#include "app/bridge/AppController.h"
#include "app/panes/settingpane/DialogContext.h"
#include "app/shared/Constants.h"
#include "app/utilities/UndoRedoStacks.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../shared/FakeAppDelegate.h"
#include "../settingpane/FakeSettingCamera.h"
#include "../settingpane/TestClock.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace shutterapertest {

using namespace std::chrono_literals;
using solvane::camera::SettingWrite;

// The shutter dialog's list of regular speeds, at camera indexes 0, 1, 2 ...
inline std::shared_ptr<solvane::bridge::KeyedList> shutterRows(std::initializer_list<const char*> texts)
{
    auto list = std::make_shared<solvane::bridge::KeyedList>();
    int i = 0;
    for (const char* t : texts)
        list->push_back({{std::string(Constants::shutterIndexKey), std::to_string(i++)},
            {std::string(Constants::shuttervalueKey), t}});
    return list;
}

// The opacity a widget is drawn at: its opacity effect's, 1 without one.
inline double opacityOf(const QWidget& w)
{
    const auto* e = qobject_cast<const QGraphicsOpacityEffect*>(w.graphicsEffect());
    return e ? e->opacity() : 1.0;
}

class DialogFixture : public QtAppSuite {
protected:
    explicit DialogFixture(std::map<std::string_view, std::string> texts)
        : texts_(std::move(texts))
    {
        appDelegateDouble.view150 = false;
        settingpanetest::fakeCamera(context).modelOf = [this] { return model; };
        settingpanetest::fakeCamera(context).capabilityOf = [](std::int32_t n) { return solvane::bridge::AppController::mapCapValueFor(n, false); };
        settingpanetest::fakeCamera(context).settable = [](std::int64_t) { return true; };
        settingpanetest::fakeCamera(context).submits = [this](SettingWrite w) { road.submit(std::move(w)); };
        // The dialog's own undo entries (a slider's moves) go where the road's do.
        settingpanetest::fakeCamera(context).keepsUndo = [this](std::int32_t s, std::any v, const std::string& n) {
            stacks.clearRedoStack();
            stacks.registerUndoRedo(s, std::move(v), n);
        };
        settingpanetest::fakeCamera(context).texts = [this](std::string_view key) {
            const auto it = texts_.find(key);
            return it == texts_.end() ? std::string(key) : it->second;
        };
        updates = center().addObserver(std::string(Constants::updateUINotif), nullptr,
            [this](const platform::Notification&) { ++posted; });
    }
    // The road's items and their hand-backs read this fixture: they run
    // before it goes, not in the next test.
    ~DialogFixture() override
    {
        settingpanetest::settleRoad(road);
        center().removeObserver(updates);
    }

    static platform::NotificationCenter& center()
    {
        return platform::NotificationCenter::defaultCenter();
    }
    void runUntilPosted(int n)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (posted < n && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::main().runOnce(10ms);
        ASSERT_EQ(posted, n);
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(1ms);
    }
    // For a step that posts nothing: until the camera has seen `calls` calls,
    // then a little more for the answers it queued.
    void runUntilCalls(std::size_t calls)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (camera.log().size() < calls && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::main().runOnce(10ms);
        ASSERT_GE(camera.log().size(), calls);
        for (int i = 0; i < 10; ++i)
            platform::RunLoop::main().runOnce(2ms);
    }
    // Until the camera has taken `count` writes of a kind, then a little
    // more for the answers it queued: a later read of an earlier write can
    // land at any time, so a count of all calls does not tell this write's.
    void runUntilWrites(std::string_view kind, std::size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (writes(kind).size() < count && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::main().runOnce(10ms);
        ASSERT_GE(writes(kind).size(), count);
        for (int i = 0; i < 10; ++i)
            platform::RunLoop::main().runOnce(2ms);
    }
    // A slider's pause run out, and the main loop turned for what it sent.
    void letThePauseRunOut()
    {
        clock.advanceTo(clock.now() + 900ms);
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(2ms);
    }
    // The camera's calls after the first `before` of its log.
    std::vector<std::string> callsSince(std::size_t before) const
    {
        const auto log = camera.log();
        return std::vector<std::string>(log.begin() + std::ptrdiff_t(std::min(before, log.size())), log.end());
    }
    // The camera's writes of one kind ("enum", "bool", ...), in order.
    std::vector<std::string> writes(std::string_view kind = "enum") const
    {
        std::vector<std::string> w;
        for (const auto& l : camera.log())
            if (l.rfind(kind, 0) == 0)
                w.push_back(l);
        return w;
    }
    solvane::utilities::ChangeRecord takeUndo()
    {
        auto e = stacks.takeUndo();
        if (!e || !std::holds_alternative<solvane::utilities::ChangeRecord>(*e))
            return {-1, {}, "none"};
        return std::get<solvane::utilities::ChangeRecord>(*e);
    }

    FakeAppDelegate appDelegateDouble;
    settingpanetest::FakeCamera camera;
    settingpanetest::TestClock clock;
    solvane::utilities::UndoRedoStacks stacks;
    solvane::camera::UndoListsOf<solvane::utilities::UndoRedoStacks> undoLists {stacks};
    std::vector<std::int32_t> usage;
    std::shared_ptr<solvane::bridge::DeviceDetails> model = std::make_shared<solvane::bridge::DeviceDetails>();
    solvane::camera::CameraRoad road {&camera, &undoLists,
        settingpanetest::roadHost([this] { return model; }, [this](std::int32_t e) { usage.push_back(e); }),
        "test camera"};
    solvane::settingpane::DialogContext context = settingpanetest::fakeContext();
    FlickerShutterDouble bridgeFlicker;
    int posted = 0;
    platform::NotificationCenter::ObserverId updates {};

private:
    std::map<std::string_view, std::string> texts_;
};

} // namespace shutterapertest
