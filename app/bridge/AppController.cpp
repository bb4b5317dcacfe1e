/*
 * Gives the application one object through which to reach the camera module: it loads the module,
 * lists and connects cameras, and reads and writes their settings. A setting number is mapped to a
 * capability, CheckCapability looks that up in the list held in pCapInfo, and then manager_ makes
 * the call. That list comes from connectDevice or enumCapabilities; without it setting reads give
 * fallback values and writes return false. mutex_ covers the lists, the newest frame, the transfer
 * folder and the flicker text. Work for other threads goes through guarded(), whose count the
 * destructor waits on before it frees the lists.
 */
#include "app/bridge/AppController.h"
#include "app/model/AppSettings.h"
#include "app/model/SettingCapability.h"
#include "app/model/DeviceDetails.h"
#include "app/shared/NumberCasts.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"

#include "platform/runloop/RunLoop.h"
#include "platform/runloop/WorkQueue.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

namespace solvane::bridge {
namespace {

// A connection attempt that ends with this result is not repeated; other failures are tried again,
// up to kConnectAttempts attempts in all.
constexpr std::int32_t kConnectRefused = 179;
constexpr int kConnectAttempts = 5;

// The entries are a block of their own behind pDevices, so they go before the struct that points
// at them. A null list is allowed, as there is none before the first listing.
void freeDeviceList(tagHvTROVEnumDevices* list)
{
    if (list)
        std::free(list->pDevices);
    std::free(list);
}

// Works as freeDeviceList does, for the capability entries; connectDevice also calls it with the
// null list of a failed attempt.
void freeCapabilityList(tagHvTROVEnumCapInfo* list)
{
    if (list)
        std::free(list->pCapInfo);
    std::free(list);
}

// Stops at the first terminator or after `bytes` characters, so a field filled to its last byte is
// not read past its end: eight letters in a field of eight give all eight.
std::string boundedText(const char* text, std::size_t bytes)
{
    return std::string(text, strnlen(text, bytes));
}

// A second camera of one name is shown as "<name> (1)", a third "<name> (2)".
void numberDuplicateNames(std::vector<ListedCamera>& cameras)
{
    // Each run starts again from the listed names, so numbering a list twice gives the same names
    // and not "X (1) (1)".
    for (auto& c : cameras)
        c.name = c.listedName;
    // For three cameras named X, the pass at i = 0 turns the second into "X (1)" and the third
    // into "X (2)"; the later passes then find nothing equal. The count restarts with each i, so
    // every name has its own numbering.
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        int k = 1;
        for (std::size_t j = i + 1; j < cameras.size(); ++j)
            if (cameras[j].name == cameras[i].name)
                cameras[j].name += " (" + std::to_string(k++) + ")";
    }
}

std::vector<ListedCamera> listedCameras(const tagHvTROVEnumDevices& list)
{
    std::vector<ListedCamera> cameras;
    // A list without entries gives an empty result, whatever its count says.
    if (!list.pDevices)
        return cameras;
    for (std::uint32_t i = 0; i < list.ulCount; ++i) {
        const tagHvTROVDeviceInfo& entry = list.pDevices[i];
        ListedCamera c;
        c.id = static_cast<std::int32_t>(entry.ulDeviceID);
        c.listedName = boundedText(entry.szDeviceName, sizeof entry.szDeviceName);
        // Bit 0 alone decides: 1 and 3 mean available, 2 does not.
        c.available = (entry.ulAvailability & 1) != 0;
        c.processId = static_cast<std::int32_t>(entry.ulProcessID);
        cameras.push_back(std::move(c));
    }
    numberDuplicateNames(cameras);
    return cameras;
}

} // namespace

// Counts the guarded work now running. It is held by shared pointer, by the controller and by
// every guarded function, so a function called after the controller is gone can still read `ended`
// here without touching the controller.
struct AppController::InFlight {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    bool ended = false;
};

AppController::AppController()
    : inFlight_(std::make_shared<InFlight>())
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // Both capability events run the same handler. Each registration carries `this` as its last
    // argument, the key by which removeObservers(this) drops them all at once.
    auto capInfo = [this](const platform::Notification& n) { updateCapInfo(n); };
    observers_.push_back(center.addObserver(std::string(Constants::capChangeOperationOnlyEvent), nullptr, capInfo, this));
    observers_.push_back(center.addObserver(std::string(Constants::capChangeEvent), nullptr, capInfo, this));
    observers_.push_back(center.addObserver(
        std::string(Constants::liveViewDataNotif), nullptr, [this](const platform::Notification& n) { updateLiveViewData(n); }, this));
    // Passes the change on under a second name; the handler uses nothing of the controller, so it
    // captures nothing.
    observers_.push_back(center.addObserver(
        std::string(Constants::skinToneAdjustChangedEvent), nullptr,
        [](const platform::Notification&) { platform::NotificationCenter::defaultCenter().post(std::string(Constants::skinToneChangedNotif)); },
        this));
}

void AppController::stopObserving()
{
    platform::NotificationCenter::defaultCenter().removeObservers(this);
    observers_.clear();
}

AppController::~AppController()
{
    {
        // From here guarded work that has not begun returns at once, and work already running is
        // waited for. The controller must therefore not be destroyed from inside its own guarded
        // work, which would wait for itself.
        std::unique_lock lock(inFlight_->mutex);
        inFlight_->ended = true;
        inFlight_->idle.wait(lock, [this] { return inFlight_->running == 0; });
    }
    platform::NotificationCenter::defaultCenter().removeObservers(this);
    // The lists are freed last, when no guarded work can be reading them any more.
    std::lock_guard lock(mutex_);
    freeDeviceList(pDeviceList);
    freeCapabilityList(pCapInfo);
}

// Wraps work so that it may be called at any later time, even after the controller has ended. The
// check is made when the function runs, not when it is wrapped.
std::function<void()> AppController::guarded(std::function<void(AppController&)> work)
{
    return [state = inFlight_, this, work = std::move(work)] {
        {
            // Testing `ended` and raising the count are one step under the lock. Were they apart,
            // the destructor could see a count of 0 between them and finish while the work goes on
            // to use the controller.
            std::lock_guard lock(state->mutex);
            if (state->ended)
                return;
            ++state->running;
        }
        // The count goes down in a destructor, so work that leaves by an exception is also counted
        // out and the controller's end does not wait for ever.
        struct Leave {
            InFlight& s;
            ~Leave()
            {
                std::lock_guard lock(s.mutex);
                --s.running;
                s.idle.notify_all();
            }
        } leave {*state};
        work(*this);
    };
}

void AppController::inBackground(std::function<void(AppController&)> work)
{
    platform::WorkQueue::global().async(guarded(std::move(work)));
}

// `wanted` is asked on the background thread just before the command runs, so a command that has
// lost its purpose while queued is dropped. An empty `wanted` means the command runs in any case.
void AppController::command(camera::LiveViewCommand command, std::function<bool()> wanted)
{
    inBackground([command = std::move(command), wanted = std::move(wanted)](AppController& a) mutable {
        if (!wanted || wanted())
            camera::runLiveViewCommand(command, &a);
    });
}

bool AppController::onRoad(std::int32_t setting, std::function<void(AppController&)> work)
{
    // The road and the connected camera it follows are the main thread's;
    // work asked for elsewhere takes the caller's own way.
    if (!road_ || !platform::RunLoop::isMainThread())
        return false;
    // The work is guarded here too, since the road may run it later. The answer is the road's own;
    // on false the caller has to do the work itself.
    return road_->submit(camera::Work {setting, guarded(std::move(work))});
}

// Differs from onRoad in naming the camera the work is meant for, instead of leaving that to the
// road.
bool AppController::onRoadOf(const DeviceDetails& camera, std::int32_t setting, std::function<void(AppController&)> work)
{
    if (!road_ || !platform::RunLoop::isMainThread())
        return false;
    return road_->submitFor(camera, camera::Work {setting, guarded(std::move(work))});
}

// Each index goes with the list read beside it. It is -1 when the capability cannot be read, and
// the list is then empty; a failed read of the current value gives 0, with "--" as the one title
// if no titles came.
LiveViewZoomLists AppController::liveViewZoomLists()
{
    LiveViewZoomLists lists;
    lists.zoom = std::make_shared<TitleList>();
    lists.zoomIndex = getEnumCapability(setting::LiveViewZoomArea, lists.zoom.get());
    lists.sizes = std::make_shared<TitleList>();
    lists.sizeIndex = getEnumCapability(setting::LiveViewImageSize, lists.sizes.get());
    return lists;
}

std::int32_t AppController::liveViewSelector()
{
    std::vector<std::string> labels;
    return getEnumCapability(setting::LiveViewSelector, &labels);
}

bool AppController::loadHvModule()
{
    std::string path;
    if (!manager_.SearchModule(path)) {
        applog::toSystemLog("\"Tavmod Module\" is not found.", true);
        return false;
    }
    return loadHvModule(path);
}

// The references and callbacks are set up only after a successful load, so a false answer means
// that neither was touched.
bool AppController::loadHvModule(const std::string& modulePath)
{
    if (!manager_.LoadModule(modulePath)) {
        applog::toSystemLog("Failed in loading \"Tavmod Module\".", true);
        return false;
    }
    initializeAllReferences();
    return true;
}

void AppController::initializeAllReferences()
{
    manager_.InitializeRefs();
    manager_.SetCallbacks();
}

bool AppController::setLoggingLevel(std::int32_t level)
{
    return manager_.SetLogLevel(level);
}

// Leaves devices_ and listed_ with the same length and order, which the other methods rely on when
// they use one index for both. The callers hold mutex_.
void AppController::rebuildDevices()
{
    // Every listing makes new models: each setting and state of a camera
    // starts from zero again. The connected camera's model is the one the
    // application holds, which a listing does not touch.
    devices_.clear();
    listed_ = pDeviceList ? listedCameras(*pDeviceList) : std::vector<ListedCamera> {};
    for (const ListedCamera& camera : listed_)
        devices_.push_back(std::make_shared<DeviceDetails>(camera));
}

// Brings the models up to date with listed_. What is sent is a copy with weak pointers, so a
// posted update neither reads the controller's lists later nor keeps a replaced model alive.
void AppController::sendListings()
{
    std::vector<std::pair<std::weak_ptr<DeviceDetails>, ListedCamera>> sent;
    for (std::size_t i = 0; i < devices_.size(); ++i)
        sent.emplace_back(devices_[i], listed_[i]);
    // A listing posted earlier from another thread never overtakes a later one.
    const std::uint64_t generation = ++*listingGeneration_;
    // If listing 1 is posted from a worker and listing 2 is applied on the main thread before the
    // post runs, the latest number is 2 when listing 1 has its turn, and it returns without
    // effect. The counter is shared, so the check needs no controller.
    auto apply = [sent = std::move(sent), generation, latest = listingGeneration_] {
        if (*latest != generation)
            return;
        for (const auto& [model, camera] : sent)
            if (const auto d = model.lock())
                d->takeListing(camera);
    };
    // On the main thread the models change before this returns, with the caller's lock still held;
    // from elsewhere they change when the main loop gets to the post.
    if (platform::RunLoop::isMainThread())
        apply();
    else
        platform::RunLoop::main().post(std::move(apply));
}

bool AppController::initializeSDK()
{
    // The module lists the cameras here too, turning this thread's loop as
    // enumDevices() does: list without holding the lock.
    tagHvTROVEnumDevices* list = nullptr;
    if (!manager_.InitializeSDK(&list))
        return false;
    {
        std::lock_guard lock(mutex_);
        freeDeviceList(pDeviceList);
        pDeviceList = list;
        rebuildDevices();
        // Leaving here with a camera found also releases the lock, which enumDevices() below takes
        // again for itself.
        if (!devices_.empty())
            return true;
    }
    // The first listing was empty, so the module is asked once more after a short pause. The
    // answer stays true whatever that brings, since the module itself has started: an empty device
    // list is not a failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    enumDevices();
    return true;
}

bool AppController::enumDevices()
{
    // The module may turn this thread's loop while it lists cameras, and the
    // tasks run there read the device list: list without holding the lock.
    tagHvTROVEnumDevices* list = nullptr;
    // A failed listing leaves the earlier list and its models in place.
    if (!manager_.EnumDevices(list))
        return false;
    std::lock_guard lock(mutex_);
    freeDeviceList(pDeviceList);
    pDeviceList = list;
    rebuildDevices();
    return true;
}

// Numbers the names afresh and hands them to the existing models, where a new listing would
// replace the models and lose their state.
void AppController::updateDuplicateDeviceList()
{
    std::lock_guard lock(mutex_);
    numberDuplicateNames(listed_);
    sendListings();
}

std::vector<std::shared_ptr<DeviceDetails>> AppController::devices() const
{
    std::lock_guard lock(mutex_);
    return devices_;
}

// `keep` is asked once for each camera, in list order and with the lock held. Both lists are cut
// to the same length, so an index still means the same camera in each.
void AppController::keepDevices(const std::function<bool(const ListedCamera&)>& keep)
{
    std::lock_guard lock(mutex_);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < devices_.size(); ++i)
        if (keep(listed_[i])) {
            devices_[kept] = std::move(devices_[i]);
            listed_[kept] = std::move(listed_[i]);
            ++kept;
        }
    devices_.resize(kept);
    listed_.resize(kept);
}

// Sums the held list up as its two totals and its first entry; an empty list gives the totals
// alone. The callers hold mutex_.
HvCapInfo AppController::capInfoFromList() const
{
    HvCapInfo info;
    if (!pCapInfo)
        return info;
    info.ulCapCount = pCapInfo->ulCapCount;
    info.ulAllocationSize = pCapInfo->ulAllocationSize;
    if (pCapInfo->ulCapCount > 0 && pCapInfo->pCapInfo) {
        const tagHvTROVCapInfo& first = pCapInfo->pCapInfo[0];
        info.ulID = first.ulID;
        info.ulType = first.ulType;
        info.ulVisibility = first.ulVisibility;
        info.ulOperations = first.ulOperations;
        info.szDescription = boundedText(first.szDescription, sizeof first.szDescription);
    }
    return info;
}

// Tries up to five times, with connectRetryDelay between tries, so five failures mean four waits.
// conError keeps the result of the last try, and `connected` is set only on the way through a
// success.
HvCapInfo AppController::connectDevice(std::int32_t deviceId)
{
    HvCapInfo info;
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        std::int32_t result = 0;
        tagHvTROVEnumCapInfo* list = nullptr;
        const bool ok = manager_.ConnectDevice(deviceId, &list, result);
        conError = result;
        if (ok) {
            // The lock is taken for the swap alone, not for the connecting or the waits. The old
            // list is freed once the new one is at hand, so pCapInfo never points at freed memory
            // while the lock is free.
            std::lock_guard lock(mutex_);
            freeCapabilityList(pCapInfo);
            pCapInfo = list;
            info = capInfoFromList();
            info.connected = true;
            break;
        }
        // A failed try may still have handed out a list, which nobody else would free.
        freeCapabilityList(list);
        if (result == kConnectRefused || attempt + 1 == kConnectAttempts)
            return info;
        std::this_thread::sleep_for(connectRetryDelay);
    }
    std::string name;
    for (const auto& d : devices())
        if (d->ID == deviceId)
            name = DeviceDetails::text(d->Name);
    usageCount(11101, name);
    // This has to follow the storing of the new list, because the selector is looked up in
    // pCapInfo before it is read.
    isMovieMode = checkCameraMode();
    return info;
}

bool AppController::checkCameraMode()
{
    // The selector read as every enumeration is, its list with it; a
    // selector that cannot be read stands on photo.
    std::vector<std::string> titles;
    // Index 1 is movie. Both fallbacks of the read, -1 for a selector not offered and 0 for a
    // failed read, compare unequal and so give photo.
    return getEnumCapability(setting::LiveViewSelector, &titles) == 1;
}

void AppController::disConnectDevice()
{
    manager_.DisConnectDevice();
    manager_.StopLiveView();
}

HvCapInfo AppController::enumCapabilities()
{
    std::lock_guard lock(mutex_);
    // The module is given the held list and may leave the pointer alone or put another in its
    // place. Only a different pointer is taken over: freeing the old list when both are the same
    // would destroy the one in use.
    tagHvTROVEnumCapInfo* list = pCapInfo;
    if (!manager_.EnumCapabilities(list, false))
        return HvCapInfo{};
    if (list != pCapInfo) {
        freeCapabilityList(pCapInfo);
        pCapInfo = list;
    }
    return capInfoFromList();
}

bool AppController::freeSDK()
{
    return manager_.FreeSDK();
}

bool AppController::getDeviceFullSupport()
{
    return manager_.GetDeviceFullSupport();
}

std::int32_t AppController::mapCapValueFor(std::int32_t number, bool movieMode)
{
    return capabilityOfSetting(number, movieMode);
}

std::int32_t AppController::mapCapReverseValue(std::int64_t capability)
{
    if (capability == kHvTROVCapability_UserMode1 || capability == kHvTROVCapability_UserMode2
        || capability == kHvTROVCapability_UserMode3)
        return -1;
    // A capability belongs to one setting; the same-as-photo settings borrow
    // their still capability and never answer for it.
    std::int32_t found = -1;
    // The whole table is searched and the lowest matching number wins, whatever the order of the
    // rows: if 12 and 7 both match, the answer is 7. No match gives -1.
    for (const SettingRow& row : kAppSettings) {
        if (row.number >= setting::SameAsPhotoShadowBoost && row.number <= setting::SameAsPhotoWBMode)
            continue;
        // Rows without a movie capability hold `none` there; without the test, a lookup of that
        // value would match all of them.
        if ((row.still == capability || (row.movie != settingcap::none && row.movie == capability))
            && (found < 0 || row.number < found))
            found = row.number;
    }
    return found;
}

std::uint32_t AppController::getOperationValue(std::int32_t kind)
{
    // 0 is start and 1 is get; every other kind counts as set.
    return kind == 0 ? kHvTROVOperation_Start : kind == 1 ? kHvTROVOperation_Get : kHvTROVOperation_Set;
}

// The gate in front of the setting reads and writes here. The first entry with the capability's
// number decides, and a later one with the same number is not looked at. The lock ends with the
// call, so the module is called afterwards without it.
bool AppController::CheckCapability(std::int64_t capability, std::uint32_t operation) const
{
    std::lock_guard lock(mutex_);
    if (pCapInfo && pCapInfo->pCapInfo) {
        for (std::uint32_t i = 0; i < pCapInfo->ulCapCount; ++i) {
            const tagHvTROVCapInfo& c = pCapInfo->pCapInfo[i];
            if (c.ulID != capability)
                continue;
            if (c.ulOperations & operation)
                return true;
            *HvManager::console << "CapabilityGet operation not allowed" << std::flush;
            return false;
        }
    }
    *HvManager::console << "capability not found\n";
    return false;
}

// Returns a copy made under the lock, so the caller can go through it while the held list is
// replaced or freed.
std::vector<tagHvTROVCapInfo> AppController::capabilityList() const
{
    std::lock_guard lock(mutex_);
    if (!pCapInfo || !pCapInfo->pCapInfo)
        return {};
    return std::vector<tagHvTROVCapInfo>(pCapInfo->pCapInfo, pCapInfo->pCapInfo + pCapInfo->ulCapCount);
}

// The texts of a list read, up to the first empty one, each also a line;
// a caller without an array gets the lines only.
void AppController::appendListTexts(const std::vector<std::string>& list, std::vector<std::string>* texts)
{
    // The first empty text ends the list even if others follow: "A", "B", "", "C" gives A and B.
    for (std::size_t i = 0; i < list.size() && !list[i].empty(); ++i) {
        if (texts)
            texts->push_back(list[i]);
        char number[16];
        std::snprintf(number, sizeof number, "%2d. ", static_cast<int>(i));
        *HvManager::console << number << list[i] << "\n";
    }
}

// Answers the current index, or -1 if the capability may not be read. The texts are added to what
// the caller's array already holds, so a caller who wants this list alone passes an empty one.
std::int32_t AppController::getEnumCapability(std::int32_t number, std::vector<std::string>* texts)
{
    const std::int32_t cap = mapCapValue(number);
    if (!CheckCapability(cap, kHvTROVOperation_Get))
        return -1;
    const auto id = static_cast<std::uint32_t>(cap);
    // The titles are asked for only if the camera offers the array; the current index is read
    // either way.
    if (CheckCapability(cap, kHvTROVOperation_GetArray))
        appendListTexts(manager_.GetEnumCapability(id, kHvSDKGetSetting_List).texts, texts);
    const CapInfoType current = manager_.GetEnumCapability(id, kHvSDKGetSetting_Current);
    if (current.ok)
        return static_cast<std::int32_t>(current.record.ulIndex);
    // The current value could not be read. An array still without titles gets one placeholder, so
    // that the 0 returned below has an entry to point at.
    if (texts && texts->empty())
        texts->push_back("--");
    return 0;
}

bool AppController::setEnumCapability(std::int32_t number, std::int32_t index)
{
    setUlixGlogs(number);
    const std::int32_t cap = mapCapValue(number);
    if (!CheckCapability(cap, kHvTROVOperation_Set))
        return false;
    const auto id = static_cast<std::uint32_t>(cap);
    // The module takes the whole record back: the current one is read and
    // only its index changed.
    CapInfoType current = manager_.GetEnumCapability(id, kHvSDKGetSetting_Current);
    // Records of a type other than 2 or 7 are not written back.
    if (!current.ok || (current.record.ulType != 2 && current.record.ulType != 7))
        return false;
    current.record.ulIndex = static_cast<std::uint32_t>(index);
    // The data pointer from the read is not handed back; the index alone carries the choice.
    current.record.pData = nullptr;
    return manager_.SetCapabilityValue(id, &current.record, kHvTROVDataType_Enum);
}

bool AppController::setOperation(std::int32_t number)
{
    setUlixGlogs(number);
    const std::int32_t cap = mapCapValue(number);
    if (!CheckCapability(cap, kHvTROVOperation_Start))
        return false;
    return manager_.SetOperation(static_cast<std::uint32_t>(cap));
}

HvTROVRange AppController::getRangeCapability(std::int32_t number)
{
    // Stands for a range that cannot be read: one step, the other fields as the type sets them.
    // Callers get no separate sign of failure.
    HvTROVRange neutral;
    neutral.ulSteps = 1;
    const std::int32_t cap = mapCapValue(number);
    if (!CheckCapability(cap, kHvTROVOperation_Get))
        return neutral;
    const RangeCapInfo r = manager_.GetRangeCapability(static_cast<std::uint32_t>(cap), kHvSDKGetSetting_Current);
    if (!r.ok)
        return neutral;
    HvTROVRange out;
    out.currValue = r.record.lfValue;
    out.rangeLower = r.record.lfLower;
    out.rangeUpper = r.record.lfUpper;
    out.ulSteps = static_cast<std::int32_t>(r.record.ulSteps);
    out.ulValueIndex = static_cast<std::int32_t>(r.record.ulValueIndex);
    out.ulDefaultIndex = static_cast<std::int32_t>(r.record.ulDefaultIndex);
    return out;
}

// The record is read first and goes back with only its value or its index changed. A range in
// steps is normally written by index and one without steps by value; the cases below differ in how
// `value` becomes an index.
bool AppController::setRangeCapability(std::int32_t number, double value)
{
    setUlixGlogs(number);
    const std::int32_t cap = mapCapValue(number);
    if (!CheckCapability(cap, kHvTROVOperation_Set))
        return false;
    const auto id = static_cast<std::uint32_t>(cap);
    RangeCapInfo current = manager_.GetRangeCapability(id, kHvSDKGetSetting_Current);
    if (!current.ok)
        return false;
    tagHvTROVRange& r = current.record;
    switch (cap) {
    case kHvTROVCapability_ExposureComp:
    case kHvTROVCapability_MovieExposureComp:
    case kHvTROVCapability_InternalFlashComp:
    case kHvTROVCapability_MovieRecMicrophoneValue:
    case kHvTROVCapability_FocalLength:
        // For these capabilities `value` is already the index when the range has steps, so it is
        // not scaled by the bounds.
        if (r.ulSteps)
            r.ulValueIndex = clampedCast<std::uint32_t>(value);
        else
            r.lfValue = value;
        break;
    case kHvTROVCapability_MFDriveStep: {
        const double span = r.lfUpper - r.lfLower;
        // With equal bounds k is 0, which avoids dividing by a zero span here and by k below; the
        // index then stays as it was read.
        const auto k = span != 0 ? clampedCast<std::int16_t>((r.ulSteps - 1.0) / span) : std::int16_t(0);
        r.lfValue = value;
        if (k != 0)
            r.ulValueIndex = clampedCast<std::uint32_t>(value / k);
        break;
    }
    default:
        // Maps the value linearly onto the indexes 0 to ulSteps - 1. With bounds -5 and 5 and 21
        // steps, the value 0 gives 5 * 20 / 10 = 10, the middle index. Equal bounds would divide
        // by zero, so they take the plain value.
        if (r.ulSteps && r.lfUpper != r.lfLower)
            r.ulValueIndex = clampedCast<std::uint32_t>((value - r.lfLower) * (r.ulSteps - 1) / (r.lfUpper - r.lfLower));
        else
            r.lfValue = value;
    }
    return manager_.SetCapabilityValue(id, &r, kHvTROVDataType_Range);
}

std::int32_t AppController::getIntegerCapability(std::int32_t number)
{
    const std::int32_t cap = mapCapValue(number);
    if (!CheckCapability(cap, kHvTROVOperation_Get))
        return -1;
    return manager_.GetIntegerCapability(static_cast<std::uint32_t>(cap), kHvSDKGetSetting_Current);
}

std::int32_t AppController::getUnsignedIntCapability(std::int32_t number)
{
    const std::int32_t cap = mapCapValue(number);
    if (!CheckCapability(cap, kHvTROVOperation_Get))
        return -1;
    return manager_.GetUnsignedIntCapability(static_cast<std::uint32_t>(cap), kHvSDKGetSetting_Current);
}

// Returned as an integer so that -1, for a capability that may not be read, stays apart from the
// camera's own answer.
std::int32_t AppController::getBoolCapability(std::int32_t number)
{
    const std::int32_t cap = mapCapValue(number);
    if (!CheckCapability(cap, kHvTROVOperation_Get))
        return -1;
    return manager_.GetBoolCapability(static_cast<std::uint32_t>(cap), kHvSDKGetSetting_Current);
}

bool AppController::setUnsignedIntCapability(std::int32_t number, std::uint32_t value)
{
    setUlixGlogs(number);
    const std::int32_t cap = mapCapValue(number);
    if (!CheckCapability(cap, kHvTROVOperation_Set))
        return false;
    return manager_.SetCapabilityValue(static_cast<std::uint32_t>(cap), &value, kHvTROVDataType_UnsignedIntegerPtr);
}

bool AppController::setBoolCapability(std::int32_t number, bool value)
{
    setUlixGlogs(number);
    const std::int32_t cap = mapCapValue(number);
    if (!CheckCapability(cap, kHvTROVOperation_Set))
        return false;
    // The module gets the address of a single byte holding 0 or 1, not of the bool.
    std::uint8_t byte = value ? 1 : 0;
    return manager_.SetCapabilityValue(static_cast<std::uint32_t>(cap), &byte, kHvTROVDataType_BooleanPtr);
}

HvTROVStringStep AppController::getStringStepCapability(std::int32_t number)
{
    HvTROVStringStep out;
    const std::int32_t cap = mapCapValue(number);
    if (!CheckCapability(cap, kHvTROVOperation_Get)) {
        std::lock_guard lock(mutex_);
        // A capability that may not be read also resets the remembered flicker text. A read that
        // is allowed but fails, or brings an empty text, leaves the last one standing.
        flickerValue_ = "1/0.0";
        return out;
    }
    const StringStepCapInfo r = manager_.GetStringStepCapability(static_cast<std::uint32_t>(cap), kHvSDKGetSetting_Current);
    if (!r.ok)
        return out;
    // The lengths are those of the destination, so the record's fields must be at least as long.
    std::memcpy(out.strCurrentValue, r.record.szCurrent, sizeof out.strCurrentValue);
    std::memcpy(out.strDefaultValue, r.record.szDefault, sizeof out.strDefaultValue);
    out.ulMaxAllowedSteps = r.record.ulStepValue;
    out.ulChangedSteps = r.record.ulSetValue1;
    out.ulDirection = r.record.ulSetValue2;
    if (out.strCurrentValue[0] != '\0') {
        std::lock_guard lock(mutex_);
        flickerValue_ = out.strCurrentValue;
    }
    return out;
}

// `steps` is added to the count read from the camera, not written as it stands. With a count of 3,
// 1.5 steps give 4.5, which is cut to 4.
bool AppController::setStringStepCapability(std::int32_t number, double steps, std::uint32_t direction)
{
    setUlixGlogs(number);
    const std::int32_t cap = mapCapValue(number);
    if (!CheckCapability(cap, kHvTROVOperation_Set))
        return false;
    const auto id = static_cast<std::uint32_t>(cap);
    StringStepCapInfo current = manager_.GetStringStepCapability(id, kHvSDKGetSetting_Current);
    if (!current.ok)
        return false;
    // Cut to a whole count first: the bounds are checked on what is written.
    const double changed = std::trunc(current.record.ulSetValue1 + steps);
    if (direction > 1) {
        *HvManager::console << "Invalid Direction\n";
        return false;
    }
    // The allowed counts run from 1 to ulStepValue. The test is made on the double, before the
    // cast, so a negative sum is refused and cannot wrap to a large unsigned number.
    if (changed <= 0 || changed > current.record.ulStepValue) {
        *HvManager::console << "Invalid Steps\n";
        return false;
    }
    current.record.ulSetValue1 = static_cast<std::uint32_t>(changed);
    current.record.ulSetValue2 = direction;
    return manager_.SetCapabilityValue(id, &current.record, kHvTROVDataType_StringSteps);
}

// Answers the element type of the array and not an index; -1 means that the capability may not be
// read.
std::int32_t AppController::getArrayCapability(std::int32_t number, std::vector<std::string>* texts)
{
    const std::int32_t cap = mapCapValue(number);
    if (!CheckCapability(cap, kHvTROVOperation_Get))
        return -1;
    const auto id = static_cast<std::uint32_t>(cap);
    if (CheckCapability(cap, kHvTROVOperation_GetArray))
        appendListTexts(manager_.GetArrayCapability(id, kHvSDKGetSetting_List).texts, texts);
    // A failed read leaves the record empty: its element type 0 is the answer.
    const ArrayCapInfoType current = manager_.GetArrayCapability(id, kHvSDKGetSetting_Current);
    return static_cast<std::int32_t>(current.record.ulType);
}

bool AppController::setPointCapability(std::int32_t number, std::int32_t x, std::int32_t y)
{
    const std::int32_t cap = mapCapValue(number);
    if (!CheckCapability(cap, kHvTROVOperation_Set))
        return false;
    tagHvTROVPoint point{x, y};
    return manager_.SetCapabilityValue(static_cast<std::uint32_t>(cap), &point, kHvTROVDataType_Point);
}

bool AppController::checkSetAFTrackingPointCapability(std::int32_t number) const
{
    return CheckCapability(mapCapValue(number), kHvTROVOperation_Set);
}

bool AppController::setAFTrackingPointCapability(std::int32_t number, std::int32_t x, std::int32_t y, std::uint32_t mode)
{
    const std::int32_t cap = mapCapValue(number);
    if (!CheckCapability(cap, kHvTROVOperation_Set))
        return false;
    // Three 32-bit fields in this order form the record the module is given, so their order and
    // widths must stay. The coordinates count in mode 1 only; in other modes zeros are sent.
    struct {
        std::uint32_t mode;
        std::int32_t x;
        std::int32_t y;
    } record{mode, mode == 1 ? x : 0, mode == 1 ? y : 0};
    return manager_.SetCapabilityValue(static_cast<std::uint32_t>(cap), &record, kHvTROVDataType_Generic);
}

HVSkinToneBalanceDataSet AppController::getSkinToneBalanceDataSet(std::uint32_t mode)
{
    HVSkinToneBalanceDataSet out;
    constexpr std::int64_t kSkinToneDataSet = kHvTROVCapability_SkinToneBalanceDataSet;
    if (!CheckCapability(kSkinToneDataSet, kHvTROVOperation_Get))
        return out;
    const SkinToneDataSetRecord r = manager_.GetSkinToneBalanceDataSet(mode, isMovieMode ? 1 : 0);
    // The answer may hold several entries, and the first of the wanted mode is taken. If none
    // matches, the result keeps its default values.
    for (std::uint32_t i = 0; i < r.ulCount; ++i)
        if (r.entries[i].ulMode == mode) {
            out.ulMode = r.entries[i].ulMode;
            out.lBrightness = r.entries[i].lBrightness;
            out.lHue = r.entries[i].lHue;
            break;
        }
    return out;
}

bool AppController::setSkinToneBalanceDataSet(const HVSkinToneBalanceDataSet& dataSet)
{
    if (!CheckCapability(kHvTROVCapability_SkinToneBalanceDataSet, kHvTROVOperation_Set))
        return false;
    return manager_.SetSkinToneBalanceDataSet(dataSet.ulMode, dataSet.lBrightness, dataSet.lHue, isMovieMode ? 1 : 0);
}

bool AppController::setSetPowerZoomDrive(std::uint32_t command, std::uint32_t direction, std::uint32_t speed)
{
    if (!CheckCapability(kHvTROVCapability_PowerZoomDrive, kHvTROVOperation_Set))
        return false;
    return manager_.SetPowerZoomDrive(command, direction, speed);
}

HvTROVSpecialShootingInfo AppController::getSpecialShootingSettingInfo(std::int32_t)
{
    HvTROVSpecialShootingInfo out;
    if (!CheckCapability(kHvTROVCapability_SpecialShootingSettingInfo, kHvTROVOperation_Get))
        return out;
    const SpecialShootingRecord r = manager_.GetSpecialShootingSettingInfo(2);
    out.usVersion = r.usVersion;
    out.usShootingType = r.usShootingType;
    out.ulNumShorts = r.ulNumShorts;
    out.ulShootingTime = r.ulShootingTime;
    return out;
}

std::string AppController::flickerReductionShuuterCurrentvalue() const
{
    std::lock_guard lock(mutex_);
    return flickerValue_;
}

// The writing methods call this before they check the capability, so a write that is then refused
// has been counted too. Settings without a number here leave only a line on the console.
void AppController::setUlixGlogs(std::int32_t number)
{
    std::int32_t event = 0;
    switch (number) {
    case setting::Aperture: event = 11507; break;
    case setting::Sensitivity: event = 11604; break;
    case setting::ShootingMode: event = 11801; break;
    case setting::WBMode: case setting::WBAutoType: case setting::WBFluorescentType:
    case setting::WBTuneColorTempEx: case setting::WBTuneColorAdjust: event = 11607; break;
    default:
        *HvManager::console << "Glog not set" << std::flush;
        return;
    }
    usageCount(event, "");
}

void AppController::usageCount(std::int32_t event, const std::string& key)
{
    // The pointer is loaded once and that copy is both tested and used, so a change of the log
    // between the two steps does no harm. Without a log nothing is counted.
    if (const auto log = usageLog_.load())
        log->countUp(event, key);
}

bool AppController::startShooting(const ShootingInfo& info, bool asynchronous)
{
    usageCount(info.flag ? 11302 : 11301, "");
    tagHvTROVShootingParam param{};
    // With no transfer folder set, the request carries an empty path.
    const std::string folder = transferLocation().value_or("");
    // A folder the request cannot hold is refused rather than cut.
    if (folder.size() + 1 > sizeof param.szSaveFolder) {
        *HvManager::console << "Unable to start single shooting." << std::flush;
        return false;
    }
    // The extra byte is the terminator, so a field of N bytes takes a path of at most N - 1.
    std::memcpy(param.szSaveFolder, folder.c_str(), folder.size() + 1);
    param.bAFFlag = info.flag ? 1 : 0;
    param.lShootingType = info.shootingType;
    // The bulb time is passed on for shooting types 5 and 6 only; the others send 0 even if the
    // caller filled it in.
    param.ulBulbTime = (info.shootingType == 5 || info.shootingType == 6) ? info.bulbTime : 0;
    param.ulNumberOfShots = info.numberOfShots;
    param.ulDelay = info.delay;
    param.ulInterval = info.interval;
    // The error is kept in a static member, so it is cleared first: a value left by an earlier
    // call would make this start look failed. Either a non-zero result or an error set during the
    // call counts as failure.
    HvManager::ulErr = 0;
    if (manager_.StartShooting(&param, asynchronous) != 0 || HvManager::ulErr != 0) {
        *HvManager::console << "Unable to start single shooting." << std::flush;
        return false;
    }
    return true;
}

bool AppController::cancelShooting(bool asynchronous)
{
    // The asynchronous form waits for the cancellation for up to cancelWait; the other one makes
    // the plain call. Both report through cancelAnswered.
    return asynchronous ? cancelShootingWithin(cancelWait) : cancelAnswered(manager_.CancelShooting(false));
}

bool AppController::cancelShootingWithin(std::chrono::milliseconds limit)
{
    return cancelAnswered(manager_.CancelShootingAndWait(limit));
}

bool AppController::cancelAnswered(std::int32_t result)
{
    if (result != 0) {
        *HvManager::console << "Unable to cancel shooting." << std::flush;
        return false;
    }
    return true;
}

bool AppController::getLiveStatus()
{
    std::int32_t status = 0;
    // A failed read counts as no live view, as does any status other than 3.
    return manager_.GetLiveViewStatus(&status) == 0 && status == 3;
}

bool AppController::moduleShooting()
{
    eHvTROVShootingStatus status = 0;
    return manager_.GetShootingStatus(&status) == 0;
}

std::int32_t AppController::StartRecording()
{
    const std::string folder = transferLocation().value_or("");
    const std::int32_t answer = manager_.StartMovieRecording(folder.c_str());
    char line[64];
    std::snprintf(line, sizeof line, "%2d.StartMovieRecording lerror  \n", answer);
    *HvManager::console << line;
    // The answers from MovieStartedFirst to MovieStartedLast also mean a start and become 0, so
    // callers need to test for 0 alone; other answers pass unchanged.
    return (answer == 0 || (answer >= kHvTROVResult_MovieStartedFirst && answer <= kHvTROVResult_MovieStartedLast)) ? 0 : answer;
}

bool AppController::StopRecording()
{
    return manager_.StopMovieRecording() == 0;
}

bool AppController::SetSavePath(const std::string& imageFolder, const std::string& movieFolder, bool movieFolderUsed)
{
    return setImageVideoSavePath(imageFolder, movieFolderUsed ? movieFolder : std::string());
}

bool AppController::SetSavePath(
    const std::optional<std::string>& imageFolder, const std::optional<std::string>& movieFolder, bool movieFolderUsed)
{
    // The module gets one of three things for the movie folder: an empty text when it is not used,
    // the path when there is one, and null when it is used but absent. The overload with plain
    // strings cannot send null.
    const char* movie = !movieFolderUsed ? "" : movieFolder ? movieFolder->c_str() : nullptr;
    return manager_.SetImageVideoPath(imageFolder ? imageFolder->c_str() : nullptr, movie) == 0;
}

std::int32_t AppController::getRemaingShootCount()
{
    // Starts at 0, so a query that writes nothing answers 0.
    std::int32_t count = 0;
    manager_.GetRemainingShootCount(&count);
    return count;
}

bool AppController::startLiveView()
{
    return manager_.StartLiveView() == 0;
}

bool AppController::stopLiveView()
{
    return manager_.StopLiveView() == 0;
}

bool AppController::setImageVideoSavePath(const std::string& imageFolder, const std::string& movieFolder)
{
    return manager_.SetImageVideoPath(imageFolder.c_str(), movieFolder.c_str()) == 0;
}

std::optional<std::string> AppController::transferLocation() const
{
    std::lock_guard lock(mutex_);
    return transferLocation_;
}

void AppController::setTransferLocation(const std::string& folder)
{
    std::lock_guard lock(mutex_);
    transferLocation_ = folder;
}

// The frame is shared and constant, so a caller may keep it after a newer one has taken its place
// here.
std::shared_ptr<const LiveViewFrame> AppController::hVLiveViewData() const
{
    std::lock_guard lock(mutex_);
    return liveView_;
}

void AppController::updateCapInfo(const platform::Notification& n)
{
    const auto* info = n.find<std::shared_ptr<const tagHvTROVCapInfo>>(kDataKey);
    if (!info || !*info)
        return;
    const std::uint32_t id = (*info)->ulID;
    bool known = false;
    {
        // The first look only finds out whether the capability is in the list. The lock is given
        // up before the post, because observers may call back into methods that take it.
        std::lock_guard lock(mutex_);
        if (pCapInfo && pCapInfo->pCapInfo)
            for (std::uint32_t i = 0; i < pCapInfo->ulCapCount && !known; ++i)
                known = pCapInfo->pCapInfo[i].ulID == id;
    }
    if (!known)
        return;
    // Observers see the list with the operations from before the change.
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateSingleCapabilitiesNotif), nullptr, {{kDataKey, id}});
    // The list is searched again from the start, since it may have been replaced while the lock
    // was free; an entry or index kept from the first look could be stale.
    std::lock_guard lock(mutex_);
    if (pCapInfo && pCapInfo->pCapInfo)
        for (std::uint32_t i = 0; i < pCapInfo->ulCapCount; ++i)
            if (pCapInfo->pCapInfo[i].ulID == id) {
                pCapInfo->pCapInfo[i].ulOperations = (*info)->ulOperations;
                break;
            }
}

void AppController::loadSHD2File(const std::uint8_t* data, std::size_t length)
{
    // Stored before the notice goes out, so that observers find the new settings. The notice
    // captures nothing, so a posted one does not depend on the controller.
    imported_ = readSHD2File(data, length);
    const auto notify
        = [] { platform::NotificationCenter::defaultCenter().post(std::string(Constants::loadSHD2FileNotif), nullptr); };
    // The observer applies the kept settings before the import returns; a
    // caller on another thread has its notice delivered on the main thread.
    if (platform::RunLoop::isMainThread())
        notify();
    else
        platform::RunLoop::main().post(notify);
}

void AppController::updateLiveViewData(const platform::Notification& n)
{
    const auto* frame = n.find<std::shared_ptr<const LiveViewFrame>>(kDataKey);
    // An announcement without a frame entry leaves the last frame in place and is not passed on.
    if (!frame)
        return;
    {
        // The lock covers the store alone and is released before the post, so a listener can call
        // hVLiveViewData() from its handler.
        std::lock_guard lock(mutex_);
        liveView_ = *frame;
    }
    // The announcement carries its frame: a listener shows what was announced.
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewNotif), nullptr, {{kDataKey, *frame}});
}

} // namespace solvane::bridge
