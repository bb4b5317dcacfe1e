#pragma once

#include "app/model/DeviceDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/panes/shutter/MovieRecording.h"
#include "app/panes/shutter/PaneActions.h"

#include "../settingpane/FakeSettingCamera.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

using namespace solvane::panes;
using solvane::bridge::ShootingInfo;
using solvane::bridge::TitleList;

// The bridge, queues and views as a record of what the release road asked for.
class FakeHost : public PaneEventHost, public ShootingCamera {
public:
    std::shared_ptr<DeviceDetails> camera = std::make_shared<DeviceDetails>();
    settingpanetest::FakeCamera writer; // what the pane's camera writes go to
    ShootingSession s;
    std::map<std::int32_t, std::int32_t> caps;
    bool accept = true;
    bool movie = false;
    bool modal = false;
    int af = 0;
    std::vector<ShootingInfo> requests;
    std::vector<std::int32_t> usage;
    std::deque<std::function<void()>> mainQueue, background;
    std::vector<std::int32_t> cameraWrites;
    std::vector<std::string> events; // notifications and view calls in order
    std::optional<std::int64_t> restoreBulb;
    std::string folder = "/home/u/Pictures", pictures = "/home/u/Pictures", nextName = "DSC_0001";
    std::uint64_t free = 1ull << 40;
    std::function<void()> pendingWarning;
    bool releaseQueued = false;
    // Runs once inside the next start, stop or cancel, as the camera answers.
    std::function<void()> answering;
    void answer()
    {
        if (auto a = std::exchange(answering, nullptr))
            a();
    }
    // The pane ends, with its part `owned`, while the camera answers.
    template <class T> void endsWhileAnswering(std::unique_ptr<T>& owned)
    {
        answering = [this, &owned] {
            owned.reset();
            ended = true;
        };
    }

    std::shared_ptr<DeviceDetails> connectedDeviceDetails() override { return camera; }
    std::shared_ptr<DeviceDetails> currentDeviceDetails() override { return camera; }
    ShootingSession& session() override { return s; }
    std::int32_t unsignedIntCapability(std::int32_t n) override { return caps.count(n) ? caps[n] : -1; }
    bool startShooting(const ShootingInfo& r) override
    {
        requests.push_back(r);
        events.push_back("start");
        answer();
        return accept;
    }
    bool movieMode() override { return movie; }
    void countUsage(std::int32_t n) override { usage.push_back(n); }
    void postToMain(std::function<void()> t) override { mainQueue.push_back(std::move(t)); }
    void postToBackground(std::function<void()> t) override { background.push_back(std::move(t)); }
    void postCameraWrite(std::int32_t setting, std::function<bool(solvane::camera::CameraWriter*)> t) override
    {
        cameraWrites.push_back(setting);
        // Like the pane without a camera facade: the write gets no writer.
        background.push_back([this, t = std::move(t)] { t(facade ? &writer : nullptr); });
    }
    void postTimerShooting() override { events.push_back("timerShootingNotif"); }
    // Whether a press would find a shooting running, at each re-decision of the buttons.
    std::vector<bool> controlsSawShooting;
    void refreshControlsNow() override { controlsSawShooting.push_back(shootingGoingOutsideMirrorUp(camera.get())); }
    void markReleaseQueued(bool queued) override { releaseQueued = queued; }
    void checkIntervalTimeShooting() override { events.push_back("checkInterval"); }
    void showNormalStatus() override { events.push_back("normal"); }
    void showTransferStatus() override { events.push_back("transfer"); }
    void showIntervalWarning(bool bulb, std::function<void()> confirm) override
    {
        events.push_back(bulb ? "bulbWarning" : "intervalWarning");
        pendingWarning = std::move(confirm);
    }
    void showWarning(const std::string& key) override { events.push_back(key); }
    int autofocus() override { return af; }
    void setRestoreBulbSecond(std::int64_t v) override { restoreBulb = v; }
    bool modalWindowOpen() override { return modal; }
    void postClosePopUp() override { events.push_back("ShootingPopUp"); }
    std::string transferFolder() override { return folder; }
    std::string transferLocation() override { return folder; }
    std::string picturesDirectory() override { return pictures; }
    std::string nextFileName() override { return nextName; }
    void checkFileTransferDestination() override { events.push_back("destination"); }
    std::uint64_t freeBytes() override { return free; }

    void drain()
    {
        while (!background.empty() || !mainQueue.empty()) {
            auto& q = background.empty() ? mainQueue : background;
            auto t = std::move(q.front());
            q.pop_front();
            t();
        }
    }
    // The main queue's tasks queued so far, and only those.
    void runMainQueue()
    {
        for (auto tasks = std::exchange(mainQueue, {}); auto& t : tasks)
            t();
    }
    // The background queue's tasks queued so far, on a thread of their own
    // as the pane's background queue runs them; returns when they have run.
    void runBackgroundOnAThread()
    {
        std::thread([tasks = std::exchange(background, {})] {
            for (auto& t : tasks)
                t();
        }).join();
    }
    int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
    void releaseModes(std::vector<std::string> titles, int index)
    {
        camera->release().releaseModeSettingsArray = std::make_shared<TitleList>(std::move(titles));
        camera->release().releaseModeSettingCurrentIndex = index;
    }
    // The event side.
    int sound = 1;
    std::vector<std::string> sounds;
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> delayed;
    std::map<std::string, std::string> renames; // module name to new path; absent: "/pics/" + name
    std::set<std::string> pairHalves;
    std::string cameraImageName;
    bool spotWB = false;
    std::int32_t remainingShots = 0;
    // The options' transfer application, read when the hand-off is asked for.
    std::string transferApplication = "viewer.desktop";
    // What the launches handed on, to which application, on which thread.
    std::vector<std::string> handedOff;
    std::vector<std::string> handedTo;
    std::vector<std::thread::id> handOffThreads;
    int notificationSound() override { return sound; }
    void playSound(const std::string& f) override { sounds.push_back(f); }
    void postAfter(std::chrono::milliseconds d, std::function<void()> t) override { delayed.emplace_back(d, std::move(t)); }
    void postNotification(const std::string& n) override { events.push_back(n); }
    // The answers of the folder checks in turn; true once they run out.
    std::deque<bool> destinationAnswers;
    bool transferDestinationOK() override
    {
        events.push_back("destination");
        if (destinationAnswers.empty())
            return true;
        const bool ok = destinationAnswers.front();
        destinationAnswers.pop_front();
        if (!ok)
            folder = pictures;
        return ok;
    }
    std::vector<std::string> moves;
    void moveReceivedFile(const std::string& from, const std::string& to, const std::string& name) override
    {
        moves.push_back(from + "/" + name + " -> " + to + "/" + name);
    }
    std::vector<bool> pathFound;
    std::vector<std::string> namingAsked; // the names handed to the naming service, in order
    std::string saveImageOnPC(const std::string& name, bool isPathFound) override
    {
        pathFound.push_back(isPathFound);
        namingAsked.push_back(name);
        // Like the service: an empty name names no file.
        if (name.empty())
            return {};
        const auto i = renames.find(name);
        return i != renames.end() ? i->second : "/pics/" + name;
    }
    bool isPairHalf(const std::string& name) override
    {
        if (!name.empty())
            pairMark = pairHalves.count(name) != 0;
        return pairMark;
    }
    bool pairMark = false;
    void setCameraImageName(const std::string& n) override { cameraImageName = n; }
    void checkDateRule() override { events.push_back("checkdate"); }
    bool liveViewSpotWBGoing() override { return spotWB; }
    std::int32_t remainingShootCount() override { return remainingShots; }
    void showShootingFailedAlert(const std::string& key) override { events.push_back("alert:" + key); }
    void updateInfoLabel() override { events.push_back("infoLabel"); }
    void stopStatusAnimation() override { events.push_back("animationOff"); }
    void updateImageCounter() override { events.push_back("imageCounter"); }
    std::function<void()> handOff(const std::string& path) override
    {
        return [this, path, application = transferApplication] {
            handedOff.push_back(path);
            handedTo.push_back(application);
            handOffThreads.push_back(std::this_thread::get_id());
        };
    }
    std::int32_t selector = 1;
    std::int32_t recordResult = 0;
    bool videoToPC = false;
    std::vector<std::string> movieButton;
    std::string infoText;
    std::int32_t liveViewSelectorIndex() override { return selector; }
    std::int32_t startRecording() override
    {
        events.push_back("startRecording");
        answer();
        return recordResult;
    }
    void stopRecording() override
    {
        events.push_back("stopRecording");
        answer();
    }
    void setMovieButton(bool enabled, const std::string& image) override
    {
        movieButton.push_back((enabled ? "on:" : "off:") + image);
    }
    void refreshMovieButton() override { events.push_back("refreshMovieButton"); }
    void setInfoText(const std::string& t) override { infoText = t; }
    void stopMovieTimer() override { events.push_back("stopMovieTimer"); }
    bool videoDataPCTransfer() override { return videoToPC; }
    bool checkVideoFileTransferDestination() override
    {
        events.push_back("videoDestination");
        return true;
    }
    std::function<void()> storageFullClosed;
    void showStorageFullAlert(std::function<void()> closed) override
    {
        events.push_back("storageFullSheet");
        storageFullClosed = std::move(closed);
    }
    void closeStorageFullAlert() override
    {
        events.push_back("storageFullClosed");
        if (auto closed = std::exchange(storageFullClosed, nullptr))
            closed();
    }
    bool selectorAccepted = true;
    bool facade = true;
    bool ended = false; // the pane that owns the actions is gone
    std::int32_t selectorWritten = -1;
    std::vector<bool> stopButton;
    void cancelShooting() override
    {
        events.push_back("cancel");
        answer();
    }
    bool setLiveViewSelector(solvane::camera::CameraWriter*, std::int32_t index) override
    {
        selectorWritten = index;
        return selectorAccepted;
    }
    // The fake is its own camera, and lives as long as the test.
    std::shared_ptr<ShootingCamera> shootingCamera() override
    {
        return std::shared_ptr<ShootingCamera>(std::shared_ptr<void>(), static_cast<ShootingCamera*>(this));
    }
    // Like the pane's life: the posts are dropped once the pane has ended.
    std::function<void(std::function<void()>)> mainHandOff() override
    {
        return [this](std::function<void()> t) {
            mainQueue.push_back([this, t = std::move(t)] {
                if (!ended)
                    t();
            });
        };
    }
    // Like the application's: the re-read is queued, and tells when it is done.
    void refreshAfterModeSwitch(std::shared_ptr<DeviceDetails> reread, std::function<void()> then) override
    {
        mainQueue.push_back([this, reread = std::move(reread), then = std::move(then)] {
            events.push_back("modeRefresh");
            rereadCameras.push_back(reread);
            then();
        });
    }
    std::vector<std::shared_ptr<DeviceDetails>> rereadCameras;
    // The movie folder's refreshes queued before end first, on the main queue.
    void afterMovieFolderSet(std::function<void()> then) override
    {
        if (holdRefreshes)
            refreshesHeld.push_back(std::move(then));
        else
            postToMain(std::move(then));
    }
    bool holdRefreshes = false;
    std::vector<std::function<void()>> refreshesHeld; // until the test ends the refreshes
    void setStopButtonEnabled(bool enabled) override { stopButton.push_back(enabled); }
    void showShootingButtons() override { events.push_back("shootingButtons"); }
    void runDelayed()
    {
        auto tasks = std::move(delayed);
        delayed.clear();
        for (auto& [d, t] : tasks)
            t();
    }
};
