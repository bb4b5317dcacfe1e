#include "CSLSaving.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "CHVControlService.h"
#include "CHVControlServiceUtility.h"
#include "CHVObjectProcs.h"
#include "CHVOutputQueue.h"
#include "CSLConstants.h"
#include "CSLog.h"
#include "CSSourceEventProc.h"
#include "ComponentRegistry.h"
#include "MovieSaver.h"
#include "SaveContext.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileService;
constexpr uint32_t kMovieProgressCommand = 33559;

// What movie saving needs of the control service.
class MovieSaveContext : public SaveContext {
public:
    explicit MovieSaveContext(CHVControlService* service) : m_service(service) {}
    std::string saveFolder() override { return m_service->movieFolder(); }
    void pushEvent(uint32_t event, uint64_t datum) override
    {
        m_service->outputQueue()->PushEvent(static_cast<int32_t>(event), datum);
    }
    // No event tells of a saved movie.
    void imageSaved(const std::string&) override {}
    void setStorageFull() override { m_service->session().setStorageFull(true); }
    std::string currentImageName() override { return {}; }
    uint32_t rawJpegStatus() override { return 0; }
    uint32_t shootingType() override { return static_cast<uint32_t>(m_service->shootingParam().lShootingType); }
    int32_t decrementRemainingImageCount() override { return 0; }

private:
    CHVControlService* m_service;
};

// The client's progress procedure, on the movie's thread.
void movieProgress(uint64_t delivered, uint64_t total)
{
    uint32_t done32 = 0;
    uint32_t total32 = 0;
    progressIn32Bits(delivered, total, done32, total32);
    auto* gui = getComponentAs<CHVObjectGUIProc>(kCidObjectGUIProc);
    if (HvTROVProgressProc proc = gui != nullptr ? gui->progress.get() : nullptr) {
        proc(kMovieProgressCommand, 0, nullptr, done32, total32);
    }
}

// The video object's transfer record, laid out as the module's capability
// reads and writes it.
struct VideoTransfer {
    uint64_t position;  // in: request position; out (get array): the camera's position report
    uint64_t bytesRead; // out (get array): bytes delivered by this call
    uint64_t bytes;     // in (get array): bytes wanted; out (get): bytes not yet read
    uint8_t* buffer;    // in: the client's buffer
};
static_assert(sizeof(VideoTransfer) == 32);

class VideoObjectSource : public MovieSource {
public:
    VideoObjectSource(CHVControlService* service, tagHvTROVObject* video, const VideoTransfer& sized)
        : m_service(service), m_video(video), m_total(sized.bytes)
    {
    }
    uint64_t totalSize() override { return m_total; }
    std::optional<size_t> nextChunk(uint8_t* buffer, size_t capacity) override
    {
        VideoTransfer transfer{};
        transfer.buffer = buffer;
        transfer.bytes = capacity;
        if (m_service->runOn(m_video, kTrovCommand_GetArray, kHvTROVCapability_GetVideoImageEx, kHvTROVDataType_Generic, &transfer) !=
            0) {
            return std::nullopt;
        }
        if (transfer.bytesRead > capacity) {
            return std::nullopt; // the object claims more than the buffer holds
        }
        return static_cast<size_t>(transfer.bytesRead);
    }

private:
    CHVControlService* m_service;
    tagHvTROVObject* m_video;
    uint64_t m_total;
};

// The movie's name and file type, and the transfer when the folder and the
// camera qualify.
void saveVideoObject(CHVControlService* service, tagHvTROVObject* item, TrovObjectNode& video,
                     const VideoTransfer& transfer, const std::string& folder)
{
    // These lines belong to the movie's saving as a whole.
    constexpr const char* kSaving = "saveVedio";
    char name[kHvTROVTextBytes] = {};
    if (int32_t r = service->runOn(item, kTrovCommand_Get, kHvTROVCapability_Name, kHvTROVDataType_String, name); r != 0) {
        cslog::writer("%d %d %s %s %d video kHvTROVCapability_Name failed lerror = %d", csl::kLogLevelError,
                      csl::kLogCategoryError, kFile, kSaving, __LINE__, r);
    }
    name[sizeof name - 1] = '\0';
    cslog::writer("%d %d %s %s %d video kHvTROVCapability_Name FileName = %s", csl::kLogLevelInfo,
                  csl::kLogCategoryInfo, kFile, kSaving, __LINE__, name);
    logMovieName(name);
    EnumValue fileType;
    if (readEnumCapability(kHvTROVCapability_MovieFileType, &fileType) != 0) {
        cslog::failure(kFile, kSaving, __LINE__, "Error:Unable to get movie file type");
    }
    if (folder.size() > 2 && service->IsDeviceFullySupported()) {
        MovieSaveContext context(service);
        VideoObjectSource source(service, video.pRecord, transfer);
        saveMovieFile(context, source, name, fileType.index, &movieProgress);
    }
}

} // namespace

void saveVedio(uint32_t itemId)
{
    ComponentRef<CHVControlService> holder(kCidControlService);
    CHVControlService* service = holder.get();
    if (service == nullptr) {
        return;
    }
    CHVTROVInterface* gateway = service->gateway();
    const std::string folder = service->movieFolder();
    tagHvTROVObject* item = service->useItem(itemId);
    if (item == nullptr) {
        return;
    }
    // A capture completion naming this item releases its procedures.
    setCurrentItemIdentifier(itemId);
    uint32_t dataTypes = 0;
    const bool read =
        service->runOn(item, kTrovCommand_Get, kHvTROVCapability_DataTypes, kHvTROVDataType_UnsignedIntegerPtr, &dataTypes) == 0;
    // A still kept on the card was saved when it was taken: only the movie is fetched.
    if (read && (dataTypes & 4) != 0 && isCardMovie(itemId)) {
        std::unique_ptr<TrovObjectNode> video = TrovObjectNode::make(kHvTROVObjectKind_Data, 4, nullptr);
        if (!video) {
            gateway->releaseItemObject(itemId);
            service->closeItemObject(itemId);
            return;
        }
        VideoTransfer transfer{};
        if (service->openDataNode(item, *video) != 0 ||
            service->runOn(video->pRecord, kTrovCommand_Get, kHvTROVCapability_GetVideoImageEx, kHvTROVDataType_Generic, &transfer) != 0) {
            CSL_FAIL(kFile, "Error:Unable to get video size");
        } else {
            saveVideoObject(service, item, *video, transfer, folder);
        }
        // Also a video object that never opened is closed: the module is told to let it go.
        if (service->closeDataObject(*video) != 0) {
            CSL_FAIL(kFile, "Error:Close");
            gateway->releaseItemObject(itemId);
            service->closeItemObject(itemId);
            return;
        }
    }
    gateway->releaseItemObject(itemId);
    if (int32_t closed = service->closeItemObject(itemId); closed != 0) {
        CSL_FAIL_V(kFile, "closeItemObject failed Error = %d", closed);
    }
}

namespace {

// The movies being saved. A free or the process's end waits for them, so no
// movie is cut off while the module goes. Never destroyed: the exit hook may
// run after the statics made later than its registration.
struct MovieThreads {
    struct Entry {
        std::thread thread;
        bool done = false;
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::list<Entry> entries;

    // Joins the threads that have finished; called with the mutex held.
    void joinFinished(std::unique_lock<std::mutex>& lock)
    {
        std::list<Entry> finished;
        for (auto it = entries.begin(); it != entries.end();) {
            auto next = std::next(it);
            if (it->done) {
                finished.splice(finished.end(), entries, it);
            }
            it = next;
        }
        lock.unlock();
        for (Entry& entry : finished) {
            entry.thread.join();
        }
        lock.lock();
    }
};

MovieThreads& movieThreads()
{
    static auto* threads = new MovieThreads;
    return *threads;
}

} // namespace

void startMovieTransfer(uint32_t itemId)
{
    MovieThreads& threads = movieThreads();
    std::unique_lock lock(threads.mutex);
    threads.joinFinished(lock);
    auto entry = threads.entries.emplace(threads.entries.end());
    try {
        entry->thread = std::thread([&threads, entry, itemId] {
            saveVedio(itemId);
            std::lock_guard done(threads.mutex);
            entry->done = true;
            threads.changed.notify_all();
        });
    } catch (const std::system_error&) {
        threads.entries.erase(entry);
        CSL_FAIL(kFile, "thread constructor failed");
    }
}

bool finishMovieTransfers(uint32_t boundMs)
{
    MovieThreads& threads = movieThreads();
    std::unique_lock lock(threads.mutex);
    threads.changed.wait_for(lock, std::chrono::milliseconds(boundMs), [&] {
        return std::all_of(threads.entries.begin(), threads.entries.end(), [](const auto& e) { return e.done; });
    });
    threads.joinFinished(lock);
    return threads.entries.empty();
}
