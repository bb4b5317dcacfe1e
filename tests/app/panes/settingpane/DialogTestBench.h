#pragma once

#include "DialogCameraDouble.h"
#include "WriteRoadHostDouble.h"
#include "app/panes/settingpane/DialogContext.h"
#include "app/camera/CameraRoad.h"

#include "app/bridge/AppController.h"
#include "app/model/DeviceDetails.h"
#include "app/utilities/UndoRedoStacks.h"

#include "FakeSettingCamera.h"

#include "platform/runloop/RunLoop.h"

#include <any>
#include <memory>
#include <vector>

namespace settingpanetest {

// A dialog's world for view tests: a model, the logging camera behind a
// plain road with the application's undo stacks, and the context over them
// (side by `movie`, every setting settable).
struct DialogTestBench {
    DialogTestBench()
    {
        using namespace solvane::settingpane;
        using namespace solvane::camera;
        settingpanetest::fakeCamera(context).modelOf = [this] { return model; };
        settingpanetest::fakeCamera(context).capabilityOf
            = [this](std::int32_t n) { return solvane::bridge::AppController::mapCapValueFor(n, movie); };
        settingpanetest::fakeCamera(context).settable = [](std::int64_t) { return true; };
        settingpanetest::fakeCamera(context).inMovie = [this] { return movie; };
        road = std::make_unique<CameraRoad>(&camera, &undoLists, roadHost([this] { return model; }), "bench camera");
        settingpanetest::fakeCamera(context).submits = [this](SettingWrite w) { road->submit(std::move(w)); };
    }
    // The road again, counting the usage events it is given into `usage`.
    void countUsageInto(std::vector<std::int32_t>& usage)
    {
        using namespace solvane::settingpane;
        using namespace solvane::camera;
        road = std::make_unique<CameraRoad>(&camera, &undoLists,
            roadHost([this] { return model; }, [&usage](std::int32_t e) { usage.push_back(e); }), "counting camera");
    }
    // Turns the main loop until the camera has seen `calls` calls, then a
    // little more for the refreshes they queued.
    void settleAfter(std::size_t calls)
    {
        using namespace std::chrono_literals;
        for (int i = 0; i < 500 && camera.log().size() < calls; ++i)
            platform::RunLoop::main().runOnce(10ms);
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(1ms);
    }
    // The value of the newest undo entry; -99 when there is none.
    std::int32_t takeUndoValue()
    {
        auto e = stacks.takeUndo();
        return e && std::holds_alternative<solvane::utilities::ChangeRecord>(*e)
            ? std::any_cast<std::int32_t>(std::get<solvane::utilities::ChangeRecord>(*e).Value)
            : -99;
    }

    FakeCamera camera;
    solvane::utilities::UndoRedoStacks stacks;
    solvane::camera::UndoListsOf<solvane::utilities::UndoRedoStacks> undoLists {stacks};
    std::shared_ptr<solvane::bridge::DeviceDetails> model = std::make_shared<solvane::bridge::DeviceDetails>();
    bool movie = false;
    std::unique_ptr<solvane::camera::CameraRoad> road;
    solvane::settingpane::DialogContext context = settingpanetest::fakeContext();
};

} // namespace settingpanetest
