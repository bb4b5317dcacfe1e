#pragma once

// A setting dialog as the grid's cell opens it over the camera the fixture
// serves (the Y 20, or the case's model), with the menu's Undo on the
// camera's road and counts of "UpdateUINotif" and the dialog's undo
// notification.
#include "../app-shootingsettings/GridOnTheCamera.h"

#include "../../app/menu/MenuDoubles.h"
#include "app/menu/UndoRedo.h"

#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace appe2e {

struct ModelCase {
    const char* model;
    // The model has the whole of what the dialog sets (the case says which part).
    bool full;
};

inline std::string modelName(const ::testing::TestParamInfo<ModelCase>& info) { return info.param.model; }

template <class Dialog>
class GridDialogOnTheCamera : public GridOnTheCamera, public ::testing::WithParamInterface<ModelCase> {
protected:
    explicit GridDialogOnTheCamera(solvane::shootingsettings::CellId cell, std::string_view undoNotification)
        : cell_(cell)
        , undoName_(undoNotification)
    {
    }
    void SetUp() override
    {
        using namespace solvane;
        AppEndToEndFixture::SetUp();
        if (std::string(GetParam().model) != "Y20")
            serveCamera(model(GetParam().model));
        appServices.capabilityOf = [this](std::int32_t n) { return controller->mapCapValue(n); };
        appServices.capabilities
            = [this](std::int32_t cap, std::uint32_t bit) { return controller->CheckCapability(cap, bit); };
        ASSERT_NO_FATAL_FAILURE(openGrid());
        undoHost.roadOf = [this] { return road.get(); };
        undoRedo = std::make_unique<menu::UndoRedo>(app, undoHost, undoHost.link);
        updates = center().addObserver(
            std::string(Constants::updateUINotif), nullptr, [this](const platform::Notification&) { ++posted; });
        undos = center().addObserver(undoName_, nullptr, [this](const platform::Notification&) { ++undoPosts; });
    }
    void TearDown() override
    {
        center().removeObserver(updates);
        center().removeObserver(undos);
        undoRedo.reset();
        GridOnTheCamera::TearDown();
    }
    static platform::NotificationCenter& center() { return platform::NotificationCenter::defaultCenter(); }

    // A click on the dialog's cell; null when it showed no such dialog.
    Dialog* openFromTheGrid()
    {
        auto* button = cell(cell_);
        if (!button)
            return nullptr;
        pane->controller().sectionAction(button->look().section, button->look().item);
        if (!pane->controller().detachedWindowControllerLoaded())
            return nullptr;
        return dynamic_cast<Dialog*>(pane->controller().detachedWindowController().content());
    }
    void clickTheCellAgain()
    {
        auto* button = cell(cell_);
        pane->controller().sectionAction(button->look().section, button->look().item);
    }
    bool waitForPosts(int n) { return pumpUntil([&] { return posted >= n; }, 20s); }
    // The menu's Undo, until its notification came and `done` holds; then
    // the refreshes it queued.
    void undoAndWait(const std::function<bool()>& done)
    {
        undoPosts = 0;
        undoRedo->undo();
        EXPECT_TRUE(pumpUntil([&] { return undoPosts > 0 && done(); }, 20s)) << log();
        pumpUntil([] { return false; }, 200ms);
    }

    UndoHostDouble undoHost;
    std::unique_ptr<solvane::menu::UndoRedo> undoRedo;
    int posted = 0;
    int undoPosts = 0;

private:
    solvane::shootingsettings::CellId cell_;
    std::string undoName_;
    platform::NotificationCenter::ObserverId updates {};
    platform::NotificationCenter::ObserverId undos {};
};

} // namespace appe2e
