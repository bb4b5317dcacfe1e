#pragma once

#include "app/menu/ApplicationMenuController.h"

#include "../shared/CameraLinkDouble.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The menu controller's host for tests: it keeps the marks, counts and posts
// the controller makes and answers from the fields the test sets.
struct MenuHostDouble : solvane::menu::MenuHost, RoadLinkDouble {
    // As the menu's camera link: the test's road.
    solvane::camera::CameraRoad* linkedRoad() override { return cameraRoad; }
    bool isChecked(solvane::menu::CameraItem item) override { return marks[item]; }
    void setChecked(solvane::menu::CameraItem item, bool on) override
    {
        marks[item] = on;
        ++markSets;
    }
    void countUsage(std::int32_t feature) override
    {
        counted.push_back(feature);
        opensAtCounts.push_back(opened.size());
    }
    void post(std::string_view name) override
    {
        posts.emplace_back(name);
        if (toCentre)
            MenuHost::post(name);
    }
    bool liveViewShown() override { return liveView; }
    void beep() override { ++beeps; }
    bool modalWindowOpen() override { return modal; }
    void runAboutPanel() override { ++aboutShown; }
    bool frontScreenChecked() override { return frontScreen; }
    void setFrontScreen(bool on) override
    {
        frontScreen = on;
        levels.push_back(on);
        postsAtLevels.push_back(posts.size());
    }
    bool muteChecked() override { return mute; }
    void setMuteChecked(bool on) override { mute = on; }
    void hideAllWindows() override { ++hides; }
    std::optional<std::string> facadeLanguage() override { return language; }
    std::optional<std::string> resourcesFolder() override { return resources; }
    bool openWithDefaultHandler(const std::string& page) override
    {
        opened.push_back(page);
        return opens;
    }
    std::ostream& console() override { return out; }

    solvane::camera::CameraRoad* cameraRoad = nullptr;
    std::map<solvane::menu::CameraItem, bool> marks;
    int markSets = 0;
    std::vector<std::int32_t> counted;
    std::vector<std::size_t> opensAtCounts; // the pages opened before each count
    std::vector<std::string> posts;
    // Whether posts reach the default centre too.
    bool toCentre = false;
    bool liveView = false;
    int beeps = 0;
    bool modal = false;
    int aboutShown = 0;
    bool frontScreen = false;
    std::vector<bool> levels;            // each setting of the keep-in-front level
    std::vector<std::size_t> postsAtLevels; // the posts made before each
    bool mute = false;
    int hides = 0;
    std::optional<std::string> language; // the facade's; none: no facade
    std::optional<std::string> resources;
    bool opens = true;
    std::vector<std::string> opened;
    std::ostringstream out;
};

// Undo's host for tests: it keeps what undo asks of the application, finds
// the road through `roadOf`, and posts to the default centre unless `onPost`
// takes the posts.
struct UndoHostDouble : solvane::menu::UndoHost {
    // Undo's camera link: the road `roadOf` finds.
    struct Link final : RoadLinkDouble {
        explicit Link(UndoHostDouble& host) : host(host) { }
        solvane::camera::CameraRoad* linkedRoad() override { return host.roadOf ? host.roadOf() : nullptr; }
        UndoHostDouble& host;
    } link {*this};
    void setTransferLocation(std::optional<std::string> folder) override
    {
        if (onTransferLocation)
            onTransferLocation(folder);
    }
    void saveRestoreJsonFile() override
    {
        ++restoreSaves;
        if (onSaveRestore)
            onSaveRestore();
    }
    void setSaveMediaInVideo() override
    {
        if (onSaveMediaInVideo)
            onSaveMediaInVideo();
    }
    std::optional<bool> movieMode() override { return movie; }
    void rebuildBracketingShots(const std::shared_ptr<solvane::bridge::DeviceDetails>& camera) override
    {
        if (onRebuildBracketingShots)
            onRebuildBracketingShots(camera);
    }
    void setSavePath(const std::string& image, const std::string& movie, bool used) override
    {
        savePaths.push_back(image + "|" + movie + "|" + (used ? "1" : "0"));
    }
    void post(std::string_view name, const void* object) override
    {
        if (onPost)
            onPost(name, object);
        else
            UndoHost::post(name, object);
    }

    std::function<solvane::camera::CameraRoad*()> roadOf;
    std::function<void(std::optional<std::string>)> onTransferLocation;
    int restoreSaves = 0;
    std::vector<std::string> savePaths; // "image|movie|used", as handed to the module without a road
    std::function<void()> onSaveRestore;
    std::function<void()> onSaveMediaInVideo;
    std::optional<bool> movie;
    std::function<void(const std::shared_ptr<solvane::bridge::DeviceDetails>&)> onRebuildBracketingShots;
    std::function<void(std::string_view, const void*)> onPost;
};
