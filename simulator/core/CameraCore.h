#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <chrono>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "simulator/core/CameraModel.h"
#include "simulator/core/Datasets.h"
#include "simulator/core/LiveViewHeader.h"
#include "simulator/core/FaultOptions.h"
#include "simulator/core/LiveViewSource.h"
#include "simulator/core/ObjectStore.h"
#include "simulator/core/PropertyStore.h"

namespace sim {

struct Command {
    std::uint16_t code = 0;
    std::uint32_t transactionId = 0;
    std::vector<std::uint32_t> parameters;
};

struct Reply {
    std::uint16_t code = 0x2001;
    std::vector<std::uint32_t> parameters;
    bool hasData = false; // a data-in phase goes to the host
    std::vector<std::uint8_t> data;
    // A whole stored object is sent from the store's own bytes instead of `data`.
    std::shared_ptr<const std::vector<std::uint8_t>> object;
    // The camera goes away in the middle of sending this answer (a fault on purpose).
    bool disconnect = false;

    std::span<const std::uint8_t> payload() const { return object ? std::span(*object) : std::span(data); }
};

// The camera itself, without any transport: one transaction in, one reply out,
// and the events the camera raises. Safe to call from several threads.
class CameraCore {
public:
    explicit CameraCore(CameraModel model);

    // Runs one operation. `dataOut` is the host's data phase, when it sent one.
    Reply handle(const Command& command, const std::vector<std::uint8_t>* dataOut);

    // Standard events (0x4xxx) for the asynchronous channel (PTP-IP event
    // connection, USB interrupt pipe), oldest first.
    std::optional<PendingEvent> nextEvent();

    // The transport lost its host: the session ends as if it had been closed.
    void endSession();
    // Answer the next n operations of the session with Device Busy.
    void answerBusy(int n);
    // The faults the camera itself plays (busy answers, refused property writes,
    // event floods, going away during live view); the transports play the others.
    void injectFaults(const FaultOptions& faults);
    // New live-view frames per second, 1 to 120.
    void setLiveViewRate(int framesPerSecond);
    // A movie is being recorded.
    bool isRecording();
    // The movie seconds the card still holds, as the live-view frames tell it.
    std::uint32_t movieTimeLeft();
    // Fixture options. Each movie recorded from now on holds `bytes` bytes
    // (its frames, then a filler atom; 0: the frames alone), all held in memory.
    void setMovieBytes(std::uint64_t bytes);
    // A time exposure keeps the camera busy for its length times `scale`
    // (0: about its length in 100 ms polls, at most 300 of them).
    void setExposureTimeScale(double scale);
    // Puts `count` small JPEG pictures on the first card, as if shot before.
    void fillCard(std::uint32_t count);
    const CameraModel& model() const { return model_; }
    std::uint32_t liveViewHeaderSize() const { return model_.liveView.headerSize; }

    // What the live-view frames show besides the AF frame: `faces` frames
    // counted in the header (the AF frame first; a count past what a layout
    // holds is sent as it is, up to 127), the recognition they come from, the
    // selected one, the orientation code and, when `levelUnknown`, no angles.
    struct LiveViewScene {
        int faces = 0;
        std::uint8_t recognition = 0;
        std::int8_t selected = -1;
        std::int8_t rotation = 0;
        bool levelUnknown = false;
    };
    void setLiveViewScene(const LiveViewScene& scene);
    // Where the host last put the AF frame (x, y in the whole live-view
    // area); none while it stands where the camera put it.
    std::optional<std::pair<std::uint16_t, std::uint16_t>> afPoint();

private:
    Reply dispatch(const Command& c, const std::vector<std::uint8_t>* dataOut);
    Reply data(std::vector<std::uint8_t> bytes, std::vector<std::uint32_t> parameters = {});
    Reply objectData(const Command& c, bool partial);
    Reply propertyDesc(std::uint32_t code, bool extended);
    Reply propertyValue(std::uint32_t code);
    Reply setProperty(std::uint32_t code, const std::vector<std::uint8_t>* dataOut);
    Reply capture(std::uint32_t mode, bool standard);
    Reply takeSeries(int shots, bool standard, std::uint16_t completeEvent);
    Reply endBulb();
    Reply changeAeLock(std::uint32_t lock, std::uint32_t type);
    Reply openCapture();
    Reply startMovie();
    Reply endMovie();
    Reply liveViewFrame(bool sizeOnly);
    Reply deleteFromSdram(std::uint32_t handle);
    Reply storageInfo(std::uint32_t storageId);
    double exposureSeconds() const;
    std::optional<Reply> dataSet(const Command& c, const std::vector<std::uint8_t>* dataOut);
    void addPictures(std::uint32_t number, bool onCard, bool inSdram);
    std::pair<bool, bool> recordedFiles() const; // JPEG, RAW
    int exposurePolls() const;
    std::string captureDate() const;
    void addMovie(std::uint32_t number);
    void raise(std::uint16_t code, std::vector<std::uint32_t> parameters = {});
    // A capture's completion goes out once the camera is ready again, as a
    // real body reports the end of a burst or an exposure only when it is done.
    void becameReady();
    void startSeries(std::uint32_t statusProperty, std::int64_t running, int shots);
    void noteRead(std::uint32_t propCode);
    void advanceSeries(bool eventPoll);
    void endSeries();
    void changeProperty(std::uint32_t code, std::int64_t value);
    void followExposureMode();
    void followShutterSpeed(std::uint32_t from);
    bool statesFineSpeed() const;
    // A property as the host is told it.
    PropertyModel shown(const PropertyModel& p) const;
    int bracketShots() const;
    void restartBracket();
    void bracketFrameTaken();
    void followSetting(std::uint32_t from);
    bool supports(std::uint16_t operation) const;
    const StorageModel* slot(std::uint32_t storageId) const;
    const StorageModel& activeSlot() const;
    std::uint64_t freeBytes(const StorageModel& slot) const;
    std::uint32_t movieSecondsLeft() const;
    void placeLiveViewFrames(LiveViewFrameState& state) const;

    CameraModel model_;
    PropertyStore properties_;
    ObjectStore objects_;
    std::mutex mutex_;
    std::uint64_t movieBytes_ = 0;
    double exposureTimeScale_ = 0;
    // A scaled time exposure: busy until then.
    std::optional<std::chrono::steady_clock::time_point> exposureEnd_;
    bool sessionOpen_ = false;
    std::uint32_t sessionId_ = 0;
    int busyPolls_ = 0;
    std::vector<std::uint16_t> heldCompletions_; // raised when the camera is ready again or a series ends
    // A series the camera runs on its own (pixel shift, focus shift): it ends
    // after this many further requests of the host, whichever they are (the
    // host polls no readiness during a series), once the host has read the
    // property that shows it running, so that the host sees both of its edges.
    // A host that never reads it still sees the end, kSeriesPatience requests later.
    bool seriesRunning_ = false;
    int seriesOperations_ = 0;
    std::uint32_t seriesStatus_ = 0;
    bool seriesSeen_ = false;
    int busyOperations_ = 0;
    bool liveView_ = false;
    int liveViewReadyPolls_ = 0;
    std::uint32_t frameNumber_ = 0;
    std::vector<std::uint8_t> nextFrame_; // a frame whose size the host asked for, until it reads it
    bool recording_ = false;
    LiveViewSource::Clock::time_point recordingSince_{};
    bool bulbOpen_ = false;
    bool bulbStandard_ = false; // opened by the standard capture, so the picture goes to the card
    LiveViewSource liveSource_;
    int propertyBusy_ = 0;
    int cancelBusy_ = 0;
    FaultOptions::CancelLoss cancelLoss_ = FaultOptions::CancelLoss::None;
    std::uint32_t leavesAfterInfo_ = 0; // an image whose cancel was answered busy, gone once its information is read
    int floodPerPoll_ = 0;
    int liveViewDropAfter_ = 0;
    int liveViewServed_ = 0;
    LiveViewScene scene_;
    // The AF point the host chose last (the AF-area point setting decides without one).
    std::optional<std::pair<std::uint16_t, std::uint16_t>> afPoint_;
    std::uint8_t tracking_ = 0;
    int spotWBRefusals_ = 0;
    bool spotWBOn_ = false;
    std::uint8_t spotWBState_ = 0; // as the live-view frames tell it
    std::map<std::pair<std::size_t, std::vector<std::uint32_t>>, std::vector<std::uint8_t>> dataSets_;
    std::uint32_t pictureNumber_ = 0;
    std::deque<PendingEvent> polled_;
    std::deque<PendingEvent> pushed_;
};

} // namespace sim
