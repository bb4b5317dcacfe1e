/*
 * Keeps the main thread's camera model in step with the camera through queued passes. A pass takes
 * what it needs from the model on the main thread, asks the camera in the background or on the
 * camera's road, then returns its recorded answers to the main thread, where apply writes them
 * into the model. One pass runs at a time, in the order asked. The PassReads half and the apply
 * half must ask for matching settings, because apply works from the recorded answers. Device
 * listing and the default connection use the same hand-off to the main thread.
 */
#include "app/bridge/HalvoUIManager.h"
#include "app/model/AppSettings.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/shared/AppLog.h"

#include "app/bridge/RefreshSteps.h"
#include "app/shared/Constants.h"
#include "app/shared/ValueLabels.h"

#include "platform/launch/RunningApplications.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <span>

namespace solvane::bridge {
namespace {

// Reads the camera index stored in the first entry of a display list. That is not simply 0: when
// "Bulb" was left out at position 0, the first entry holds "1" and the result is 1. An empty list,
// a missing key or text that is not wholly a number gives 0.
std::int32_t indexOfFirst(const KeyedList& list, const char* key)
{
    if (list.empty())
        return 0;
    auto it = list.front().find(key);
    if (it == list.front().end())
        return 0;
    std::int32_t value = 0;
    const auto [p, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
    // Both tests are needed: from_chars accepts "12x" as 12 without an error, and the end pointer
    // shows that text was left over.
    return ec == std::errc() && p == it->second.data() + it->second.size() ? value : 0;
}

// Reads settings by their table rows straight into one camera model.
struct DeviceReader {
    CameraAnswers& c;
    DeviceDetails& d;
    void enumeration(std::int32_t n, IndexField index, ListField list)
    {
        // A fresh list is made for each read instead of refilling the old one, since other holders
        // may share the old list and would see it change.
        auto titles = std::make_shared<TitleList>();
        index(d) = c.getEnumCapability(n, titles.get());
        list(d) = titles;
    }
    void unsignedValue(std::int32_t n, IndexField field) { field(d) = c.getUnsignedIntCapability(n); }
    void boolValue(std::int32_t n, IndexField field) { field(d) = c.getBoolCapability(n); }
    void integerValue(std::int32_t n, IndexField field) { field(d) = c.getIntegerCapability(n); }
    void range(std::int32_t n, RangeField field) { field(d) = c.getRangeCapability(n); }
    // Returns nothing, so a number without fields passes silently here; refreshNumber calls
    // readSettingFields directly because it needs that answer.
    void read(std::int32_t n) { readSettingFields(n, *this); }
};

} // namespace

namespace {

// The reads of the pass being applied.
struct PassFacade final : CapabilityFacade {
    // Holds a reference to the manager's pointer, not a copy of it. The facade is built once, and
    // finishPass redirects its reads by changing that pointer.
    explicit PassFacade(CameraAnswers* const& pass) : answers(pass) {}
    std::int32_t getEnum(std::int32_t n, std::vector<std::string>* titles) override
    {
        return answers->getEnumCapability(n, titles);
    }
    std::int32_t getUnsigned(std::int32_t n) override { return answers->getUnsignedIntCapability(n); }
    std::int32_t getBool(std::int32_t n) override { return answers->getBoolCapability(n); }
    HvTROVRange getRange(std::int32_t n) override { return answers->getRangeCapability(n); }
    CameraAnswers* const& answers;
};

// The settings a connection reads by their own functions, before and after
// the table's connection rows.
constexpr std::int32_t kConnectionFirstReads[] = {setting::ISOControlSensitivity, setting::SelectedSlot};
// The connection's rows each followed by a setting read by its own function.
constexpr std::pair<std::int32_t, std::int32_t> kConnectionThenReads[] = {{setting::WBMode, setting::SameAsPhotoWBMode},
    {setting::MeteringMode, setting::Shadow_Boost}, {setting::AFSubjectDetection, setting::ShakeDamping},
    {setting::LookProfile, setting::SameAsPhotoLookProfile}, {setting::CompressRAWEx, setting::CompressRAWBitMode},
    {setting::MovieAttenuator, setting::AudioInputSelection}, {setting::WBPresetName, setting::SkinSoftening}};
// Read by their own functions after the connection's rows.
constexpr std::int32_t kConnectionClosingReads[] = {setting::MirrorUpStatus, setting::FocalLength,
    setting::PixelShiftShootingMode, setting::PixelShiftShootingNumberOfShots, setting::PixelShiftShootingDelay,
    setting::PixelShiftShootingStatus, setting::PixelShiftShootingInterval, setting::CountUpMethod, setting::DropFrame,
    setting::FocusPointLock, setting::Viewmode};
// The settings that follow the photo/movie selector, in the order they are
// read: by their rows, by their own functions (kOwn), and in groups of their own.
constexpr std::int32_t kOwn = 1 << 16;
// The group marks are negative, so they cannot collide with a setting number. In two's complement
// -2 also has the kOwn bit set, so a mark without its own case would fall to the default branch
// and be read as an own setting with a wrong number. A new mark therefore needs a case in both
// PassReads::selector and applySelectorReads.
constexpr std::int32_t kShutterGroup = -2;
constexpr std::int32_t kSkinToneData = -3;
constexpr std::int32_t kPresetNames = -4;
constexpr std::int32_t kLookProfileGroup = -5;
constexpr std::int32_t kIsoGroup = -6;
// Walked twice, once to ask the camera and once to store the answers, so one table keeps the two
// halves in the same order.
constexpr std::int32_t kSelectorReads[] = {setting::Sensitivity, setting::IsoControl, setting::WBMode,
    kOwn | setting::SameAsPhotoWBMode, setting::WBAutoType, setting::WBFluorescentType, setting::WBTuneColorTempEx,
    setting::WBTuneColorAdjust, kShutterGroup, setting::Aperture, setting::ExposureComp, setting::MeteringMode,
    kOwn | setting::Shadow_Boost, setting::LiveViewPhotoShootingMode, setting::FocusAreaMode,
    setting::AFModeAtLiveView, setting::AFSubjectDetection, setting::SkinToneBalance, kSkinToneData, kPresetNames,
    kLookProfileGroup, kOwn | setting::SkinSoftening, kOwn | setting::Shadow_Boost, kOwn | setting::ShakeDamping,
    kIsoGroup, kOwn | setting::FocusPointLock};
// What a change of one setting reads right after it.
constexpr std::pair<std::int32_t, std::int32_t> kChangeFollowUps[] = {
    {setting::WBMode, setting::SameAsPhotoWBMode}, {setting::IsoControl, setting::ISOControlSensitivity},
    {setting::EnableBracketing, setting::BracketingCount}};
// Settings the camera may report changed that are not read again.
constexpr std::int32_t kNotRefreshed[] = {setting::LockCamera, setting::LiveViewImageSize, setting::ContrastAF,
    setting::ContrastAFArea, setting::MirrorUpReleaseShootingCount, setting::RemainContinuousShooting,
    setting::MFDrive, setting::SpotWBMode, setting::SpotWBChangeArea, setting::SpotWBMeasure,
    setting::SpotWBResultDispEnd, setting::TrackingAFArea, setting::CaptureFocusShiftAsync, setting::PowerZoomDrive};

// The settings a single refresh reads by code of its own (refreshNumber's cases).
constexpr std::int32_t kOwnRefreshes[] = {setting::ShutterSpeed, setting::FlickerReductionShutterSpeed,
    setting::FlashISOAutoHighLimit, setting::ISOAutoShutterTime, setting::WBPresetName, setting::LookProfile,
    setting::LiveViewStatus, setting::SkinToneBalanceDataSet, setting::SpecialShootingSettingInfo};

// A reader of the setting table that reads nothing: whether a number has fields.
struct NoReads {
    // Templates taking any arguments let this stand in for a real reader without touching a camera
    // or a model; only the return value of readSettingFields is of use.
    template <class... T> void enumeration(T&&...) { }
    template <class... T> void unsignedValue(T&&...) { }
    template <class... T> void boolValue(T&&...) { }
    template <class... T> void integerValue(T&&...) { }
    template <class... T> void range(T&&...) { }
};

// Whether a single refresh has a case for a setting; one without is only
// logged, and the camera is not asked anything for it.
bool hasSingleRefreshCase(std::int32_t number)
{
    const auto in = [number](const auto& list) {
        return std::find(std::begin(list), std::end(list), number) != std::end(list);
    };
    // These two are handled by applySingleRefresh itself and not by refreshNumber, so they count
    // as known before the tables are searched.
    if (number == setting::BatteryLevel || number == setting::LiveViewSelector)
        return true;
    // Tested ahead of the table lookup, so a setting listed here stays unread even if its table
    // row has fields.
    if (in(kNotRefreshed))
        return false;
    return number == setting::PixelShiftShootingInterval || in(kOwnRefreshes) || readSettingFields(number, NoReads {});
}

// The first match is the answer, so a setting can have one follow-up; a second pair with the same
// first number would not be reached.
std::optional<std::int32_t> followUpOf(std::int32_t number)
{
    for (const auto& [changed, then] : kChangeFollowUps)
        if (changed == number)
            return then;
    return std::nullopt;
}

// The save destination the camera must take in movie mode, if any.
std::optional<std::uint32_t> movieSaveMediaWrite(std::int32_t media, bool movie, bool fullSupported)
{
    // With full support, destination 1 becomes 2 in movie mode and 2 stays. Without it, 1 and 2
    // both become 0. Photo mode and destination 0 need no write. The pass uses this to decide on
    // the write, and applySaveMediaInVideo asks it again to know whether one was due.
    if (media == 1 && movie && fullSupported)
        return 2;
    if ((media == 1 || media == 2) && movie && !fullSupported)
        return 0;
    return std::nullopt;
}

// The setting read by its own function right after a connection row, if any.
std::span<const std::int32_t> thenRead(std::int32_t number)
{
    // The loop variable must be a reference: the returned span points into the constant table,
    // whereas a copy's address would dangle once the loop ends.
    for (const auto& entry : kConnectionThenReads)
        if (entry.first == number)
            return {&entry.second, 1};
    return {};
}

// The table's connection rows, in their order.
template <class Visit> void forEachConnectionRow(Visit&& visit)
{
    // Rows with another refresh kind are skipped, so a setting joins the connection's reads by its
    // row in kAppSettings.
    for (const SettingRow& row : kAppSettings)
        if (row.refresh == SettingRefresh::Connect)
            visit(row.number);
}

// The camera side of the passes: what each asks the camera, ahead of the
// main thread's decisions over the answers.
struct PassReads {
    AppController& c;
    CameraAnswers& a;
    // Asks for settings through their table rows; own asks through CapabilityReads. A number must
    // go through the same way as the apply half reads it.
    void rows(std::span<const std::int32_t> numbers)
    {
        for (const std::int32_t n : numbers)
            readSettingFields(n, AnswerRecorder {a});
    }
    void own(std::span<const std::int32_t> numbers)
    {
        for (const std::int32_t n : numbers)
            CapabilityReads::visitReads(n, AnswerRecorder {a});
    }
    void isoLimits()
    {
        // No list is passed for the titles, because this half only gathers answers; readLimit asks
        // for the titles when it applies them.
        a.getEnumCapability(setting::FlashISOAutoHighLimit, nullptr);
        a.getEnumCapability(setting::ISOAutoShutterTime, nullptr);
    }
    // The connection's rows in their order, each with what follows it: the
    // live-view state after the HDR mode, the ISO limits and the preset names
    // after the upper limit, the data of the skin tone and special shooting.
    void connectionRows()
    {
        forEachConnectionRow([this](std::int32_t n) {
            // The row is asked first because the cases below use its result, such as the index
            // that picks the skin tone record.
            readSettingFields(n, AnswerRecorder {a});
            switch (n) {
            case setting::HDRMode: a.getLiveStatus(); break;
            case setting::ISOAutoHiLimit:
                isoLimits();
                a.getArrayCapability(setting::WBPresetName, nullptr);
                own(thenRead(setting::WBPresetName));
                break;
            // The index comes from this pass and not from the model, which still holds the earlier
            // value until the answers are applied. With no index read, 0 makes skinTone skip the
            // request.
            case setting::SkinToneBalance: skinTone(a.lastIndex(setting::SkinToneBalance).value_or(0)); break;
            case setting::SpecialShootingMode:
                specialShootingInfo(a.lastIndex(setting::SpecialShootingMode).value_or(0));
                break;
            default: own(thenRead(n));
            }
        });
    }
    // The sensitivity with its three limits.
    void iso()
    {
        rows(std::array {setting::Sensitivity, setting::ISOAutoHiLimit});
        isoLimits();
    }
    // The same three reads, in the same order, as readLookProfile makes when it applies them.
    void lookProfile()
    {
        rows(std::array {setting::LookProfileHlg, setting::LookProfile});
        own(std::array {setting::SameAsPhotoLookProfile});
    }
    // The user setting the exposure mode just read names, if any (as the
    // model's user-mode value asks for it).
    void userMode()
    {
        // Needs ExposureMode to have been read earlier in the same pass, since the title of that
        // answer selects the user setting. A title that names none asks nothing.
        if (const auto n = userModeSettingOf(a.lastTitle(setting::ExposureMode).value_or("")))
            a.getUnsignedIntCapability(*n);
    }
    // The special shooting record, for a camera that shoots focus shifts.
    void specialShootingInfo(std::int32_t mode, bool focusShiftIdle = true)
    {
        // The capability is asked even when a focus shift is running, and only the record itself
        // depends on the idle flag. On connection the flag keeps its default, so the capability
        // alone decides.
        if (a.CheckCapability(kHvTROVCapability_CaptureFocusShiftAsync, kHvTROVOperation_Start) && focusShiftIdle)
            a.getSpecialShootingSettingInfo(mode);
    }
    void selector()
    {
        for (const std::int32_t n : kSelectorReads) {
            switch (n) {
            case kShutterGroup: shutter(); break;
            case kSkinToneData: skinTone(a.lastIndex(setting::SkinToneBalance).value_or(0)); break;
            case kPresetNames: a.getArrayCapability(setting::WBPresetName, nullptr); break;
            case kLookProfileGroup: lookProfile(); break;
            case kIsoGroup: iso(); break;
            default:
                // Masking the bit off recovers the setting number: kOwn | 40 is read as 40 by its
                // own function, while a plain 40 goes through its table row.
                if (n & kOwn)
                    own(std::array {n & ~kOwn});
                else
                    rows(std::array {n});
            }
        }
    }
    void shutter()
    {
        a.getEnumCapability(setting::ShutterSpeed, nullptr);
        a.getStringStepCapability(setting::FlickerReductionShutterSpeed);
    }
    // The camera's mode as this pass reads it, unless the mode was written
    // meanwhile by someone who read it later (the switch after a press).
    // Answers the mode the application had before.
    bool mode()
    {
        const bool had = c.isMovieMode;
        // compare_exchange_strong overwrites its expected value on failure, so had keeps the
        // earlier mode for the return. If it was false and a switch stores true during the read,
        // the exchange fails and the switch's true stays.
        bool before = had;
        const bool read = a.checkCameraMode();
        c.isMovieMode.compare_exchange_strong(before, read);
        return had;
    }
    void skinTone(std::int32_t index)
    {
        // Index 0 and negative error values ask for nothing, so the cast to unsigned cannot turn
        // -1 into a huge mode number.
        if (index > 0)
            a.getSkinToneBalanceDataSet(static_cast<std::uint32_t>(index));
    }
    // One setting number as refreshNumber reads it.
    void number(std::int32_t n)
    {
        // Tried first, as refreshNumber tries readByNumber first. If the two orders differed, the
        // pass would gather answers that the apply half does not ask for.
        if (CapabilityReads::visitReads(n, AnswerRecorder {a}))
            return;
        // Each change reads its own setting only; the look profile's photo
        // setting is read by its reader and again by the change.
        switch (n) {
        case setting::ShutterSpeed:
        case setting::FlashISOAutoHighLimit:
        case setting::ISOAutoShutterTime: a.getEnumCapability(n, nullptr); return;
        case setting::FlickerReductionShutterSpeed: a.getStringStepCapability(n); return;
        case setting::WBPresetName: a.getArrayCapability(n, nullptr); return;
        case setting::LiveViewStatus: a.getLiveStatus(); return;
        case setting::LookProfile:
            lookProfile();
            own(std::array {setting::SameAsPhotoLookProfile});
            return;
        default: readSettingFields(n, AnswerRecorder {a});
        }
    }
    // The movie save destination and folder, from the model's values when the pass started.
    struct MovieSave {
        bool camera = false;
        std::int32_t media = 0;
        bool fullSupported = false;
        bool restore = false;
    };
    // Corrects the save destination for movie mode, then hands over the movie folder. With full
    // support and destination 1 it writes 2, reads the destination back and goes on with what the
    // camera reports. Photo mode writes nothing and sets no folder.
    void movieSave(const MovieSave& in)
    {
        if (!in.camera)
            return;
        const bool movie = c.isMovieMode;
        std::int32_t media = in.media;
        if (const auto write = movieSaveMediaWrite(in.media, movie, in.fullSupported)) {
            c.setUnsignedIntCapability(setting::SaveMedia, *write);
            // Read back rather than assumed, since the camera may have kept another destination;
            // the folder choice below and the model both follow this answer.
            media = a.getUnsignedIntCapability(setting::SaveMedia);
        }
        // The transfer flag needs both a restore record and destination 2, tested on the
        // destination after the possible write.
        if (movie)
            movieFolder(in.restore && media == 2);
    }
    void movieFolder(bool pcTransfer)
    {
        // Both folders are the transfer location; without one the module is named none.
        const auto folder = c.transferLocation();
        c.SetSavePath(folder, folder, pcTransfer);
    }
};

} // namespace

HalvoUIManager::HalvoUIManager(AppController& controller, CameraSyncState& app, CapabilitySyncHooks& hooks,
    UIManagerHost& host)
    : controller_(controller), app_(app), noAnswers_(controller), reads_(app, std::make_unique<PassFacade>(answers_)),
      hooks_(hooks), host_(host)
{
    // Put into replay like the answers of a finished pass, because the main thread reads from this
    // object whenever no pass is being applied.
    noAnswers_.replay();
}

// Numbers rise in the order asked, and passEnded compares against them. The number of the latest
// writing pass is kept, so that whenMovieFolderSet knows how far it has to wait.
void HalvoUIManager::queuePass(Pass pass)
{
    pass.number = ++passesAsked_;
    if (pass.writes)
        lastWriting_ = pass.number;
    passes_.push_back(std::move(pass));
    // Does nothing while a pass runs; finishPass then starts the next one.
    startNextPass();
}

// Queues a pass with no device, reads or writes, so its callback comes after the passes asked for
// earlier. Without a device the pass does not count as current, which is why the result flag is
// ignored.
void HalvoUIManager::whenCaughtUp(std::function<void()> then)
{
    Pass pass;
    pass.done = [then = std::move(then)](bool) {
        if (then)
            then();
    };
    queuePass(std::move(pass));
}

void HalvoUIManager::whenMovieFolderSet(std::function<void()> then)
{
    // With passes ended up to 4 and the last writing pass numbered 3, the callback runs at once,
    // before this method returns. With that pass numbered 6 it waits, and passes queued after 6 do
    // not delay it.
    if (lastWriting_ <= passesEnded_) {
        then();
        return;
    }
    folderWaiters_.emplace_back(lastWriting_, std::move(then));
}

void HalvoUIManager::passEnded(std::uint64_t number)
{
    passesEnded_ = std::max(passesEnded_, number);
    // The waiters came in the order asked for, so the ones due are in front.
    while (!folderWaiters_.empty() && folderWaiters_.front().first <= passesEnded_) {
        // The entry is taken out before it is called, because the callback may ask for another
        // wait and so change the queue.
        auto then = std::move(folderWaiters_.front().second);
        folderWaiters_.pop_front();
        then();
    }
}

// Drops the waiting passes, tells their callers false, and then calls back once the running pass
// is over. The running pass is left to finish because its work is already under way on another
// thread.
void HalvoUIManager::whenRunningPassEnds(std::function<void()> then)
{
    // Moved out before the callbacks run, since one of them may queue a new pass. That pass enters
    // the emptied queue instead of the list being walked.
    auto waiting = std::move(passes_);
    passes_.clear();
    if (!waiting.empty())
        applog::debug("capability sync: " + std::to_string(waiting.size()) + " refreshes dropped at the quit");
    for (auto& pass : waiting) {
        if (pass.done)
            pass.done(false);
        passEnded(pass.number);
    }
    whenCaughtUp(std::move(then));
}

void HalvoUIManager::startNextPass()
{
    // Being called with nothing to do is normal: queuePass and finishPass both call it without
    // checking first.
    if (running_ || passes_.empty())
        return;
    running_ = std::move(passes_.front());
    passes_.pop_front();
    // Both values are taken when the pass starts, not when it was asked for. finishPass compares
    // the camera with the one connected by then, and applySaveMediaInVideo uses the destination to
    // see whether it was changed meanwhile.
    running_->connectedAtStart = app_.connectedDeviceDetails;
    running_->mediaAtStart = running_->connectedAtStart ? running_->connectedAtStart->image().saveMediaCurrentIndex.value() : 0;
    // prepare runs here on the main thread, so it can read the model and give the background work
    // plain copies. A pass without one gets an empty Read, which the work skips.
    Read read = running_->prepare ? running_->prepare() : Read {};
    // The work keeps nothing of the manager but what its main-thread post reaches while it lives.
    auto work = [read = std::move(read), toMain = life_.handOff(), this](AppController& camera) {
        auto answers = std::make_shared<CameraAnswers>(camera);
        if (read)
            read(camera, *answers);
        // Called before the hand-off, so by the time apply asks for a setting the answers come
        // from the record.
        answers->replay();
        toMain([this, answers] { finishPass(*answers); });
    };
    // A writing pass goes on the camera's road, and falls back to the background when onRoad
    // returns false. The work is moved only in the second call, so it is still whole if the first
    // refuses it.
    if (!running_->writes || !controller_.onRoad(camera::kNoSetting, work))
        controller_.inBackground(std::move(work));
}

void HalvoUIManager::finishPass(CameraAnswers& answers)
{
    const auto connected = app_.connectedDeviceDetails;
    // A refresh counts if its camera is still the connected one. A connecting pass reads a camera
    // that is not connected yet, so for it the connected camera must be the same as when the pass
    // started. A pass without a device does not count.
    const bool current = running_->device
        && (connected == running_->device || (running_->connects && connected == running_->connectedAtStart));
    if (current && running_->apply) {
        // The answers stand in for the camera only while apply runs. running_ is still set
        // meanwhile, so apply can use mediaAtStart, and passes it queues wait.
        answers_ = &answers;
        running_->apply();
        answers_ = &noAnswers_;
    }
    if (!current && running_->apply)
        applog::debug("capability sync: a refresh of a camera no longer connected was dropped");
    // Moved out and cleared before the callback, which may queue another pass; with running_ still
    // set, that pass could not start from there.
    Pass done = std::move(*running_);
    running_.reset();
    if (done.done)
        done.done(current);
    passEnded(done.number);
    startNextPass();
}

// Makes the rows of a dropdown, each keeping the title's index in the camera's list. Leaving out
// "Bulb" from {"Bulb", "30", "15"} gives two rows with indices "1" and "2", so a row's position
// must not be sent to the camera as its index.
KeyedList HalvoUIManager::displayList(const TitleList& titles, const std::string& indexKey,
    const std::string& valueKey, std::initializer_list<const char*> excluded)
{
    KeyedList out;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (std::any_of(excluded.begin(), excluded.end(), [&](const char* e) { return titles[i] == e; }))
            continue;
        out.push_back({{indexKey, std::to_string(i)}, {valueKey, titles[i]}});
    }
    return out;
}

// Stores the index even when it is negative, and hands back a list that is not null, so callers
// may dereference it whatever the result. The return value tells whether there was a current
// entry.
bool HalvoUIManager::readEnum(std::int32_t number, OwnedField<std::int32_t>& index, std::shared_ptr<TitleList>& list)
{
    auto titles = std::make_shared<TitleList>();
    index = camera().getEnumCapability(number, titles.get());
    list = titles;
    return index >= 0;
}

// Splits the shutter titles in two: "Bulb" and "Time" become a flag and a position, the rest
// become dropdown rows. For {"Bulb", "Time", "30"} the positions are 0 and 1, and the one row
// carries index "2".
void HalvoUIManager::readShutter(DeviceDetails& d)
{
    std::shared_ptr<TitleList> titles;
    readEnum(setting::ShutterSpeed, d.exposure().shutterSettingCurrentIndex, titles);
    // A special entry the list no longer has leaves no position behind.
    markSpecial(*titles, "Bulb", d.exposure().isBulbFound, d.exposure().shutterBulbIndex);
    markSpecial(*titles, "Time", d.exposure().isTimeFound, d.exposure().shutterTimeIndex);
    d.exposure().shutterSettingsArray = std::make_shared<KeyedList>(
        displayList(*titles, kShutterIndexKey, kShutterValueKey, {"Bulb", "Time"}));
}

// Fills the bulb and interval counters from the restore record, or with defaults when there is
// none, such as two shots one second apart. Interval and focus shift shooting start switched off
// either way.
void HalvoUIManager::applyRestoreValues(DeviceDetails& d)
{
    const settings::RestoreModal* r = app_.restoreSetting ? &*app_.restoreSetting : nullptr;
    // The record's numbers are clamped to the 32-bit range, so an oversized value ends at the
    // limit instead of wrapping to a negative count.
    auto narrow = [](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
    d.exposure().bulbMinuteCounter = r ? narrow(r->bulbMinute) : 0;
    // A count of 5 or more already in the model stays; a smaller one is replaced by the record's
    // value or by 5.
    if (d.exposure().bulbSecondCounter < 5)
        d.exposure().bulbSecondCounter = r ? narrow(r->bulbSecond) : 5;
    d.interval().numberOfIntervalShoots = r ? narrow(r->intervalNoOfShoot) : 2;
    d.interval().intervalHoursCounter = r ? narrow(r->intervalHours) : 0;
    d.interval().intervalMinCounter = r ? narrow(r->intervalMinute) : 0;
    d.interval().intervalSecCounter = r ? narrow(r->intervalSecond) : 1;
    d.interval().intervalShootOnOffValue = 0;
    d.specialShooting().isFocusShiftShootingON_OFFValue = 0;
    d.interval().isIntervalShootingUntilCancel = r ? narrow(r->isIntervalUntilCancel) : 0;
    d.interval().iSIntervalAutoFoucsEnabled = r ? narrow(r->isIntervalPerformFocus) : 0;
}

void HalvoUIManager::markSpecial(const TitleList& titles, const char* title, OwnedField<bool>& found,
    OwnedField<std::int32_t>& position)
{
    // Both are reset first because the model may hold the result of an earlier list. Position 0 is
    // also a real position, so readers must look at found before using it. If a title occurs
    // twice, the later position is kept.
    found = false;
    position = 0;
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == title) {
            found = true;
            position = static_cast<std::int32_t>(i);
        }
}

// Leaves the previous index alone, because its rule depends on the caller: readIsoLimits fills it
// on connection, and fitFlashLimitPrevious corrects it later.
void HalvoUIManager::readLimit(const LimitFields& f)
{
    std::shared_ptr<TitleList> titles;
    readEnum(f.number, f.currentIndex, titles);
    markSpecial(*titles, f.excluded, f.excludedFound, f.excludedIndex);
    f.list = std::make_shared<KeyedList>(displayList(*titles, f.indexKey, f.valueKey, {f.excluded}));
}

// Gathers references into the given model, so the result must not outlive it. The values are
// matched by position to the members of LimitFields, and several neighbours share a type, so a
// swap would compile.
HalvoUIManager::LimitFields HalvoUIManager::flashLimit(DeviceDetails& d)
{
    return {setting::FlashISOAutoHighLimit, d.exposure().iSOFlashUpperSensitivityAutoHiLimitCurrentIndex,
        d.exposure().isISOFlashUpperSensitivityNoFlashFound, d.exposure().iSOFlashUpperSensitivityNoFlashIndex,
        d.exposure().iSOFlashUpperSensitivityAutoHiLimitArray, d.exposure().iSOFlashUpperSensitivityAutoHiLimitPreviousIndex,
        kISONoFlashIndexKey, kISONoFlashValueKey, "NoneFlash"};
}

HalvoUIManager::LimitFields HalvoUIManager::lowerLimit(DeviceDetails& d)
{
    // The excluded title is compared exactly, with its leading space; "Auto" without it would stay
    // in the list as an ordinary row.
    return {setting::ISOAutoShutterTime, d.exposure().iSOLowSpeedShutterLimitCurrentIndex, d.exposure().isISOLowSpeedShutterLimitAutoFound,
        d.exposure().iSOLowSpeedShutterLimitAutoIndex, d.exposure().iSOLowSpeedShutterLimitArray, d.exposure().iSOLowSpeedShutterLimitPreviousIndex,
        kISOLowerAutoIndexKey, kISOLowerAutoValueKey, " Auto"};
}

void HalvoUIManager::readIsoLimits(DeviceDetails& d)
{
    for (const LimitFields& f : {flashLimit(d), lowerLimit(d)}) {
        readLimit(f);
        // A previous index the user already has stays.
        if (f.list.value()->empty())
            f.previousIndex = 0;
        else if (f.previousIndex < 1)
            f.previousIndex = indexOfFirst(*f.list.value(), f.indexKey);
    }
}

// The limit is the number of rows: with 6 rows a previous index of 5 stays and 7 becomes 0. A
// missing list counts as empty and gives 0.
void HalvoUIManager::fitFlashLimitPrevious(DeviceDetails& d)
{
    const auto& list = d.exposure().iSOFlashUpperSensitivityAutoHiLimitArray.value();
    const auto entries = static_cast<std::int32_t>(list ? list->size() : 0);
    // A previous index past the new list's end points at nothing.
    if (d.exposure().iSOFlashUpperSensitivityAutoHiLimitPreviousIndex >= entries)
        d.exposure().iSOFlashUpperSensitivityAutoHiLimitPreviousIndex = 0;
}

void HalvoUIManager::readIso(DeviceDetails& d)
{
    DeviceReader reader {camera(), d};
    reader.read(setting::Sensitivity);
    // Has to be read from the table along with the sensitivity, because the pass asks for both
    // rows before the other two limits.
    reader.read(setting::ISOAutoHiLimit);
    readLimit(flashLimit(d));
    readLimit(lowerLimit(d));
    fitFlashLimitPrevious(d);
}

void HalvoUIManager::readLookProfile(DeviceDetails& d)
{
    // Kept first, since the next read overwrites it and both the change test and the previous
    // index need it.
    const std::int32_t old = d.colour().lookProfileCurrentIndex;
    DeviceReader {camera(), d}.read(setting::LookProfileHlg);
    auto titles = std::make_shared<TitleList>();
    d.colour().lookProfileCurrentIndex = camera().getEnumCapability(setting::LookProfile, titles.get());
    if (d.colour().lookProfileCurrentIndex != old)
        app_.isLookProfileChanged = true;
    // The dropdown is chosen while the list is still the one before.
    hooks_.setLookProfileDefault(controller_.isMovieMode.load(), d);
    // Set after the dropdown hook, which therefore sees the new current index together with the
    // earlier previous index and list.
    d.colour().lookProfilePerviousIndex = old;
    d.colour().lookProfileArray = titles;
    reads_.readByNumber(setting::SameAsPhotoLookProfile);
}

void HalvoUIManager::readPresetNames(DeviceDetails& d)
{
    auto presets = std::make_shared<TitleList>();
    camera().getArrayCapability(setting::WBPresetName, presets.get());
    d.colour().wBPERCommentsArray = presets;
}

void HalvoUIManager::readUserMode(DeviceDetails& d)
{
    // The hook picks the user setting from the connected camera's exposure mode. That mode must
    // already be stored and the device set as connected, and the pass must have asked for the same
    // setting through PassReads::userMode.
    d.exposure().userModeValue
        = hooks_.exposureUserModeValue([this](std::int32_t n) { return camera().getUnsignedIntCapability(n); });
}

void HalvoUIManager::readSpecialShootingInfo(DeviceDetails& d, bool unlessStarted)
{
    // Without the capability the stored record stays as it is.
    if (!camera().CheckCapability(kHvTROVCapability_CaptureFocusShiftAsync, kHvTROVOperation_Start))
        return;
    const auto connected = app_.connectedDeviceDetails;
    // The running state is taken from the connected camera, not from d. During a focus shift, or
    // with no camera connected, the record is left unchanged.
    if (unlessStarted && (!connected || connected->specialShooting().isFocusShiftShootingStart != 0))
        return;
    // Uses the mode in the model, so the mode must have been applied before this call.
    d.specialShooting().specialShootingSettingInfo
        = camera().getSpecialShootingSettingInfo(d.specialShooting().specialShootingModeCurrentIndex);
}

// Reads a whole camera for a new connection. The device becomes the connected one only when the
// answers are applied, so a pass dropped on the way leaves the current connection in place.
void HalvoUIManager::getEnumCapabilityForCurrentDevice(const std::shared_ptr<DeviceDetails>& device, Done done)
{
    Pass pass;
    pass.device = device;
    pass.connects = true;
    // Counts as writing because movieSave may change the save destination and hand over a folder.
    pass.writes = true;
    pass.prepare = [this, restore = app_.restoreSetting.has_value()]() -> Read {
        // The delegate is asked here on the main thread; the background read gets the answer as a
        // copy.
        const bool list = !host_.isTerminating();
        return [restore, list](AppController& c, CameraAnswers& a) {
            PassReads r {c, a};
            const bool full = a.getDeviceFullSupport();
            // Sets the photo or movie mode before the settings are read. The mode that was held
            // before is not needed on connection, so the result is dropped.
            r.mode();
            r.own(kConnectionFirstReads);
            // Must come before userMode, which takes the title of this answer.
            r.rows(std::array {setting::ExposureMode});
            r.userMode();
            a.getStringStepCapability(setting::FlickerReductionShutterSpeed);
            a.getEnumCapability(setting::ShutterSpeed, nullptr);
            r.connectionRows();
            r.own(kConnectionClosingReads);
            // The destination comes from this pass's own answers, since the new camera's model has
            // not been filled yet.
            r.movieSave({true, a.lastIndex(setting::SaveMedia).value_or(0), full, restore});
            // The closing device list, after the reads and on their road.
            if (list)
                c.enumDevices();
        };
    };
    pass.apply = [this, device] { applyFullRefresh(device); };
    pass.done = [this, done = std::move(done)](bool applied) {
        // A dropped refresh listed the cameras too: the list keeps the camera connected now.
        if (!applied)
            filterDeviceList();
        if (done)
            done(applied);
    };
    queuePass(std::move(pass));
}

// Stores a connection's answers in the model. Settings that depend on others come after them: the
// user mode after the exposure mode, the skin tone and special shooting records after their
// indices, and the interface notifications at the end.
void HalvoUIManager::applyFullRefresh(const std::shared_ptr<DeviceDetails>& device)
{
    DeviceDetails& d = device->edit();
    d.isDeviceFullSupported = camera().getDeviceFullSupport();
    if (app_.restoreSetting)
        app_.restoreSetting->isFullySupportedSize = d.isDeviceFullSupported;
    // Written at once, changed or not; the save destination taken below waits for the next save.
    host_.saveRestoreRecord();
    // Set before the first readByNumber, because those reads write into the connected camera, and
    // with the earlier camera still set they would land in its model.
    app_.connectedDeviceDetails = device;
    for (const std::int32_t n : kConnectionFirstReads)
        reads_.readByNumber(n);

    DeviceReader {camera(), d}.read(setting::ExposureMode);
    readUserMode(d);
    d.release().isMirrorUp = 0;
    d.exposure().flikerReductionShutter = camera().getStringStepCapability(setting::FlickerReductionShutterSpeed);
    readShutter(d);
    // On connection the previous speed is the first the list offers.
    d.exposure().shutterSettingPreviousIndex = indexOfFirst(*d.exposure().shutterSettingsArray.value(), kShutterIndexKey);
    applyRestoreValues(d);

    readConnectionSettings(DeviceReader {camera(), d});
    d.liveView().iSLiveViewStatusON = camera().getLiveStatus();

    // Save destination: the restore record takes the camera's when it has none.
    if (app_.restoreSetting && !app_.restoreSetting->saveDestinationSetting)
        app_.restoreSetting->saveDestinationSetting = d.image().saveMediaCurrentIndex;
    // Release mode: a count or self-timer already set stays.
    if (d.release().numberOfReleaseShoots < 1)
        d.release().numberOfReleaseShoots = app_.restoreSetting ? static_cast<std::int32_t>(app_.restoreSetting->releaseNoOfShoot) : 2;
    // A stored 0 counts as not set and is replaced by the record's seconds, or by 1 without a
    // record.
    if (d.release().numberOfSelfTimerSec == 0)
        d.release().numberOfSelfTimerSec = app_.restoreSetting ? static_cast<std::int32_t>(app_.restoreSetting->releaseSelfTimerSecs) : 1;
    // No change has been made on a new connection, so the previous profile equals the current one.
    d.colour().lookProfilePerviousIndex = d.colour().lookProfileCurrentIndex;
    readIsoLimits(d);
    // A camera that reports mode 2 when it connects is taken as having its focus shift started.
    // Later refreshes then leave the special shooting record alone.
    d.specialShooting().isFocusShiftShootingStart = d.specialShooting().specialShootingModeCurrentIndex == 2 ? 1 : 0;
    readPresetNames(d);
    readSkinToneData(d);
    // Passed false, because the start mark set just above would otherwise keep the record from
    // being read on connection.
    readSpecialShootingInfo(d, false);
    // The settings read by their own functions.
    for (const auto& [row, then] : kConnectionThenReads)
        reads_.readByNumber(then);
    for (const std::int32_t n : kConnectionClosingReads)
        reads_.readByNumber(n);
    d.liveView().audioMic_Level_RValue = d.liveView().audioMic_Level_LValue = d.liveView().audioMic_Level_PeakRValue = d.liveView().audioMic_Level_PeakLValue = 0;
    // A new connection starts without the last camera's marks.
    host_.clearDisconnectedCalled();
    app_.isCompProcShootingFailedAlertShowing = false;
    app_.connectedDeviceDetails = device;
    hooks_.setLookProfileDefault(controller_.isMovieMode.load(), d);
    setBracketingNumberofShots(app_, device);
    convertIntervalTimeToMilSec(app_);
    // Passing the index just stored makes the comparison with the starting value hold, so a
    // destination written by the pass is taken into the model.
    applySaveMediaInVideo(d.image().saveMediaCurrentIndex);
    setTurnOFFtheCameraImageMonitorButton();
    setcontrolHDMIExternalRecordingButton();
    // Listed by the pass.
    filterDeviceList();

    platform::NotificationCenter::defaultCenter().post(std::string(Constants::deviceConnectionNotif));
    // Posted to the loop instead of sent at once, so it arrives after this method has returned and
    // the observers of the connection have run.
    platform::RunLoop::main().post([] { platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateMainUINotif)); });
}

// Refreshes what one reported capability change touches. Unknown capabilities end here; known ones
// become a pass whose reads depend on the number, with the settings that follow from it.
void HalvoUIManager::getSingleEnumCapabilityForCurrentDevice(const std::shared_ptr<DeviceDetails>& device,
    std::uint32_t capability, Done done)
{
    const std::int32_t number = AppController::mapCapReverseValue(capability);
    // No pass is queued, so the callback runs at once, before this method returns.
    if (number < 0) {
        applog::toSystemLog("device.aE_LValue ");
        if (done)
            done(false);
        return;
    }
    const bool selector = number == setting::LiveViewSelector;
    // The mode the application had before the pass read the camera's.
    auto modeBefore = std::make_shared<std::atomic<bool>>(false);
    Pass pass;
    pass.device = device;
    // The selector's reads include the movie save destination, which may be written.
    pass.writes = selector;
    pass.prepare = [this, number, selector, modeBefore]() -> Read {
        // The pass still runs without asking the camera anything, so the number is logged and the
        // callback comes in its turn.
        if (!hasSingleRefreshCase(number))
            return [](AppController&, CameraAnswers&) { };
        // Taken when the pass starts, so changes applied by the passes ahead of it are included.
        const auto connected = app_.connectedDeviceDetails;
        const std::int32_t skinTone = connected ? connected->colour().skinToneBalanceCurrentIndex.value() : 0;
        const std::int32_t special = connected ? connected->specialShooting().specialShootingModeCurrentIndex.value() : 0;
        // The special shooting record is read only while no focus shift runs.
        const bool focusShiftIdle = connected && connected->specialShooting().isFocusShiftShootingStart == 0;
        Read save = selector ? movieSaveRead() : Read {};
        return [number, skinTone, special, focusShiftIdle, save, modeBefore](AppController& c, CameraAnswers& a) {
            PassReads r {c, a};
            if (number == setting::BatteryLevel) {
                a.getIntegerCapability(number);
            } else if (number == setting::LiveViewSelector) {
                a.checkCameraMode();
                *modeBefore = r.mode();
                // Comes after the mode has been read, because the destination rule and the folder
                // depend on isMovieMode.
                save(c, a);
                r.selector();
            } else {
                r.number(number);
                // The pairs are the same as those applySingleRefresh asks followUpOf for, so a
                // changed WBMode reads SameAsPhotoWBMode in both halves.
                if (const auto then = followUpOf(number))
                    r.own(std::array {*then});
                if (number == setting::ExposureMode)
                    r.userMode();
                if (number == setting::LensType)
                    r.rows(std::array {setting::Aperture});
                if (number == setting::SpecialShootingMode)
                    r.specialShootingInfo(a.lastIndex(number).value_or(0), focusShiftIdle);
                if (number == setting::SpecialShootingSettingInfo)
                    r.specialShootingInfo(special, focusShiftIdle);
                // The skin tone cases' own read of the data set, before the common tail's.
                if (number == setting::SkinToneBalance)
                    r.skinTone(a.lastIndex(setting::SkinToneBalance).value_or(0));
                if (number == setting::SkinToneBalanceDataSet)
                    r.skinTone(skinTone);
            }
            // The tail of the apply half needs the skin tone record for the index then in the
            // model. When the index goes from 2 to 3 in this pass, the record for 3 must be asked;
            // with other numbers the index from the start still holds.
            const bool newIndex = number == setting::SkinToneBalance || number == setting::LiveViewSelector;
            r.skinTone(newIndex ? a.lastIndex(setting::SkinToneBalance).value_or(0) : skinTone);
        };
    };
    pass.apply = [this, device, number, modeBefore] { applySingleRefresh(device, number, modeBefore->load()); };
    pass.done = std::move(done);
    queuePass(std::move(pass));
}

// Applies the answers in three ways: the battery level as a posted step, the photo/movie selector
// as a whole group, and other numbers through refreshNumber with their follow-ups. A common tail
// then updates what depends on several settings.
void HalvoUIManager::applySingleRefresh(const std::shared_ptr<DeviceDetails>& device, std::int32_t number, bool modeBefore)
{
    DeviceDetails& d = device->edit();
    auto& main = platform::RunLoop::main();
    CameraSyncState* app = &app_;
    bool handled = true;
    if (number == setting::BatteryLevel) {
        const std::int32_t level = camera().getIntegerCapability(number);
        life_.onMain([app, device, level] { batteryLevelStep(*app, device, level); });
    } else if (number == setting::LiveViewSelector) {
        // A switch made on the camera: the other mode's dialogs close, then its settings are read.
        if (closeDialogsOnSelectorChange(app_, camera().checkCameraMode(), modeBefore))
            main.post([] { platform::NotificationCenter::defaultCenter().post(std::string(Constants::closePopUpNotify)); });
        applySelectorReads(device);
    } else {
        handled = refreshNumber(d, number);
        if (handled) {
            if (const auto then = followUpOf(number))
                reads_.readByNumber(*then);
            if (number == setting::ExposureMode) {
                // Set before readUserMode, whose hook looks at the connected camera.
                app_.connectedDeviceDetails = device;
                readUserMode(d);
            }
            // Queues a further pass for the movie folder. It starts after this one has ended,
            // since running_ is still set.
            if (number == setting::SaveMedia)
                setVedioPath();
            if (number == setting::SpecialShootingMode)
                readSpecialShootingInfo(d, true);
            if (number == setting::SkinToneBalance)
                readSkinToneData(d);
        }
        if (number == setting::ShootingMode) {
            // A missing camera counts as 0 shots, so the device then gets 2; a count of 1 or more
            // stays.
            const auto connected = app_.connectedDeviceDetails;
            if ((connected ? connected->interval().numberOfIntervalShoots : 0) < 1)
                d.interval().numberOfIntervalShoots = 2;
        }
        // The aperture range follows the lens.
        if (number == setting::LensType) {
            app_.connectedDeviceDetails = device;
            DeviceReader {camera(), d}.read(setting::Aperture);
        }
        if (number == setting::SpecialShootingMode && specialShootingModeChanged(app_, d))
            main.post([] { platform::NotificationCenter::defaultCenter().post(std::string(Constants::iconConnectionNotif)); });
        if (number == setting::MirrorUpStatus)
            life_.onMain([app] { mirrorUpStep(*app); });
    }
    // An unknown number ends here, before the tail, so it causes no notifications or menu updates.
    if (!handled) {
        applog::toSystemLog("device.aE_LValue ");
        return;
    }
    setBracketingNumberofShots(app_, device);
    hooks_.setLookProfileDefault(controller_.isMovieMode.load(), d);
    // Needed before applySkinToneBalance, which works on the connected camera and not on the
    // device passed in.
    app_.connectedDeviceDetails = device;
    applySkinToneBalance();
    hooks_.checkCompressionLevel();
    setTurnOFFtheCameraImageMonitorButton();
    setcontrolHDMIExternalRecordingButton();
    main.post(refreshNotificationsStep);
}

// Runs the step later on the main thread, as long as the manager still lives. The step sees the
// application state of that moment, not of the call, and sets its check mark through the callback.
void HalvoUIManager::postMenuStep(SyncMenuItem item, MenuStep step)
{
    life_.onMain([this, item, step] {
        step(app_, [&](bool on) { host_.setMenuCheck(item, on); });
    });
}

void HalvoUIManager::setTurnOFFtheCameraImageMonitorButton()
{
    postMenuStep(SyncMenuItem::monitorOff, monitorOffMenuStep);
}

void HalvoUIManager::setcontrolHDMIExternalRecordingButton()
{
    postMenuStep(SyncMenuItem::hdmiRecording, hdmiRecordingMenuStep);
}

void HalvoUIManager::UpdateSkinToneBalanceDataSet(Done done)
{
    Pass pass;
    // The camera is fixed when the refresh is asked for, while the skin tone index is read when
    // the pass starts. With no camera the pass is not applied and the caller gets false.
    pass.device = app_.connectedDeviceDetails;
    pass.prepare = [this]() -> Read {
        const auto connected = app_.connectedDeviceDetails;
        const std::int32_t index = connected ? connected->colour().skinToneBalanceCurrentIndex.value() : 0;
        return [index](AppController& c, CameraAnswers& a) { PassReads {c, a}.skinTone(index); };
    };
    pass.apply = [this] { applySkinToneBalance(); };
    pass.done = std::move(done);
    queuePass(std::move(pass));
}

void HalvoUIManager::applySkinToneBalance()
{
    const auto camera = app_.connectedDeviceDetails;
    // Index 0 and negative error values have no record to fetch, and the record in the model
    // stays.
    if (!camera || camera->colour().skinToneBalanceCurrentIndex <= 0)
        return;
    const auto mode = static_cast<std::uint32_t>(camera->colour().skinToneBalanceCurrentIndex);
    // The mode moved on since the pass read: read it again rather than keep a wrong record.
    if (!this->camera().keptSkinTone(mode)) {
        UpdateSkinToneBalanceDataSet();
        return;
    }
    camera->colour().skinToneBalanceDataSet = this->camera().getSkinToneBalanceDataSet(mode);
    platform::RunLoop::main().post(
        [] { platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif)); });
}

// Stores the answers for one number and returns false when there is nothing to read for it. The
// order of attempts follows PassReads::number: the own readers, then the cases, then the table
// row.
bool HalvoUIManager::refreshNumber(DeviceDetails& d, std::int32_t number)
{
    if (!hasSingleRefreshCase(number))
        return false;
    if (reads_.readByNumber(number))
        return true;
    switch (number) {
    case setting::ShutterSpeed: readShutter(d); return true;
    case setting::FlickerReductionShutterSpeed: d.exposure().flikerReductionShutter = camera().getStringStepCapability(number); return true;
    case setting::FlashISOAutoHighLimit:
        readLimit(flashLimit(d));
        // The new list may be shorter than the one the previous index was chosen from.
        fitFlashLimitPrevious(d);
        return true;
    case setting::ISOAutoShutterTime: readLimit(lowerLimit(d)); return true;
    case setting::WBPresetName: readPresetNames(d); return true;
    case setting::LookProfile:
        // Reads the photo setting itself, and the next line reads it once more; PassReads::number
        // asks for it twice as well.
        readLookProfile(d);
        reads_.readByNumber(setting::SameAsPhotoLookProfile);
        return true;
    case setting::LiveViewStatus:
        applog::toSystemLog("trovCap_LiveViewStatus cap change called-------->");
        d.liveView().iSLiveViewStatusON = camera().getLiveStatus();
        return true;
    case setting::SkinToneBalanceDataSet: readSkinToneData(d); return true;
    case setting::SpecialShootingSettingInfo: readSpecialShootingInfo(d, true); return true;
    default:
        return readSettingFields(number, DeviceReader {camera(), d});
    }
}

void HalvoUIManager::readSkinToneData(DeviceDetails& d)
{
    // Unlike applySkinToneBalance, this does not queue another pass when the record for the mode
    // is missing; the record already in the model stays.
    const std::int32_t mode = d.colour().skinToneBalanceCurrentIndex;
    if (mode > 0 && camera().keptSkinTone(static_cast<std::uint32_t>(mode)))
        d.colour().skinToneBalanceDataSet = camera().getSkinToneBalanceDataSet(static_cast<std::uint32_t>(mode));
}

// Rereads the settings that follow the photo/movie selector after a switch made in the
// application. It counts as writing, since the movie save destination may be changed on the way.
void HalvoUIManager::updatePhotoMovieSelector(const std::shared_ptr<DeviceDetails>& device, Done done)
{
    Pass pass;
    pass.writes = true;
    pass.device = device;
    pass.prepare = [this]() -> Read {
        return [save = movieSaveRead()](AppController& c, CameraAnswers& a) {
            // The switch has set the facade's mode, which decides which
            // capability each setting number reads.
            save(c, a);
            PassReads {c, a}.selector();
        };
    };
    pass.apply = [this, device] { applySelectorReads(device); };
    pass.done = std::move(done);
    queuePass(std::move(pass));
}

// Stores the selector group's answers by walking the same table the pass walked. Called from the
// apply of a running pass, because it needs running_.
void HalvoUIManager::applySelectorReads(const std::shared_ptr<DeviceDetails>& device)
{
    DeviceDetails& d = device->edit();
    // Comes before the settings are read, and compares with the destination held when the pass
    // started, so a choice made meanwhile is not overwritten.
    applySaveMediaInVideo(running_->mediaAtStart);
    DeviceReader reader {camera(), d};
    for (const std::int32_t n : kSelectorReads) {
        switch (n) {
        case kShutterGroup:
            readShutter(d);
            d.exposure().flikerReductionShutter = camera().getStringStepCapability(setting::FlickerReductionShutterSpeed);
            break;
        case kSkinToneData: readSkinToneData(d); break;
        case kPresetNames: readPresetNames(d); break;
        case kLookProfileGroup: readLookProfile(d); break;
        case kIsoGroup: readIso(d); break;
        default:
            // The mask mirrors PassReads::selector. The group marks have been taken by the cases
            // above, so a number with this bit here is a real own read.
            if (n & kOwn)
                reads_.readByNumber(n & ~kOwn);
            else
                reader.read(n);
        }
        // The reads by their own functions land in the connected camera: this one, from the white balance on.
        if (n == setting::IsoControl)
            app_.connectedDeviceDetails = device;
    }
    app_.connectedDeviceDetails = device;
}

void HalvoUIManager::resetCameraImageMonitorOnDisconnect()
{
    const auto camera = app_.connectedDeviceDetails;
    // Only a camera whose setting is at index 1 is written to. The call goes straight to the
    // controller and not through a pass, so it does not wait for queued refreshes.
    if (camera && camera->movie().changeMonitorOffStatusCurrentIndex == 1)
        controller_.setEnumCapability(setting::ChangeMonitorOffStatus, 0);
    if (!camera)
        postMenuCheck(SyncMenuItem::monitorOff, false);
}

void HalvoUIManager::postMenuCheck(SyncMenuItem item, bool on)
{
    life_.onMain([this, item, on] { host_.setMenuCheck(item, on); });
}

// Copies the model's values into a Read that no longer touches the model. It has to be called on
// the main thread when the pass starts; called at queue time it could miss what earlier passes
// change.
HalvoUIManager::Read HalvoUIManager::movieSaveRead() const
{
    const auto camera = app_.connectedDeviceDetails;
    PassReads::MovieSave in {camera != nullptr, camera ? camera->image().saveMediaCurrentIndex.value() : 0,
        camera && camera->isDeviceFullSupported, app_.restoreSetting.has_value()};
    return [in](AppController& c, CameraAnswers& a) { PassReads {c, a}.movieSave(in); };
}

// With no camera connected the device is null, so nothing is applied and the callback gets false.
void HalvoUIManager::setSaveMediaInVideo(Done done)
{
    Pass pass;
    pass.writes = true;
    pass.device = app_.connectedDeviceDetails;
    pass.prepare = [this] { return movieSaveRead(); };
    pass.apply = [this] { applySaveMediaInVideo(running_->mediaAtStart); };
    pass.done = std::move(done);
    queuePass(std::move(pass));
}

// Takes the destination the pass wrote into the model and the restore record. Started from 1 in
// movie mode with full support, the pass writes 2; if the model still says 1 it becomes what the
// camera reported. If the user chose 0 meanwhile, the 0 stays.
void HalvoUIManager::applySaveMediaInVideo(std::int32_t startedFrom)
{
    const auto camera = app_.connectedDeviceDetails;
    if (!camera)
        return;
    const std::int32_t m = camera->image().saveMediaCurrentIndex;
    const bool movie = controller_.isMovieMode;
    // A destination chosen on the main thread since the pass read stands over
    // what the pass read back; a pass that read no destination wrote none.
    const auto readBack = this->camera().lastIndex(setting::SaveMedia);
    if (m == startedFrom && readBack && movieSaveMediaWrite(m, movie, camera->isDeviceFullSupported)) {
        // What the camera took, as the pass read it back.
        const std::int32_t v = *readBack;
        if (app_.connectedDeviceDetails)
            app_.connectedDeviceDetails->edit().image().saveMediaCurrentIndex = v;
        if (app_.restoreSetting)
            app_.restoreSetting->saveDestinationSetting = v;
        // Follows the assignments above, because the transfer flag is worked out from the
        // destination now in the model.
        applyVideoPath();
    } else if (movie) {
        applyVideoPath();
    }
    // Posted, so the record is saved after the values set by the current call; the post is tied to
    // the manager's life.
    life_.onMain([this] { host_.saveRestoreRecord(); });
}

void HalvoUIManager::setVedioPath(Done done)
{
    Pass pass;
    pass.writes = true;
    pass.device = app_.connectedDeviceDetails;
    pass.prepare = [this]() -> Read {
        // Without a camera held there is no movie folder to hand over.
        const auto camera = app_.connectedDeviceDetails;
        // An empty Read makes a pass that asks nothing but still reports its end in order.
        if (!camera)
            return {};
        // Decided on the main thread and passed on as a copy; whether the folder is handed over
        // depends on the mode at the time the pass runs.
        const bool pcTransfer = app_.restoreSetting && camera->image().saveMediaCurrentIndex == 2;
        return [pcTransfer](AppController& c, CameraAnswers& a) {
            if (c.isMovieMode)
                PassReads {c, a}.movieFolder(pcTransfer);
        };
    };
    pass.apply = [this] { applyVideoPath(); };
    pass.done = std::move(done);
    queuePass(std::move(pass));
}

// Does nothing in photo mode, so the flag keeps what the last movie setting gave it. In movie mode
// it is true for destination 2.
void HalvoUIManager::applyVideoPath()
{
    const auto camera = app_.connectedDeviceDetails;
    if (!camera || !controller_.isMovieMode)
        return;
    if (app_.restoreSetting)
        app_.restoreSetting->isVideoSettingVideoDataPCtransfer = camera->image().saveMediaCurrentIndex == 2;
}

namespace {

// The listing kept to the cameras that can be chosen, and the connected one.
void keepChoosable(AppController& c, std::optional<std::int32_t> connectedId)
{
    applog::toSystemLog("ok");
    // The connected camera is kept even when it is listed as unavailable; without that exception
    // it would drop out of the list while in use.
    c.keepDevices([&](const ListedCamera& l) { return l.available || (connectedId && *connectedId == l.id); });
}

// The first available of the first five listed cameras, from the fifth
// towards the first, connected; none when there is none or it refuses.
std::shared_ptr<DeviceDetails> connectFirstAvailable(AppController& c)
{
    const auto devices = c.devices();
    const std::size_t count = std::min<std::size_t>(devices.size(), 5);
    // Testing before decrementing lets the unsigned counter stop at 0 without wrapping. Seven
    // cameras are cut to five and tried at positions 4, 3, 2, 1, 0; an empty list skips the loop.
    for (std::size_t k = count; k-- > 0;) {
        const auto& d = devices[k];
        applog::print(DeviceDetails::text(d->Name));
        if (!d->Availability)
            continue;
        // The search ends with the first available camera found. If it refuses the connection the
        // result is null, and the remaining cameras are not tried.
        return c.connectDevice(d->ID).connected ? d : nullptr;
    }
    return nullptr;
}

} // namespace

// Lists on the calling thread, so the caller waits for the enumeration;
// updateDeviceListInBackground does the same without waiting. While the application is quitting,
// nothing is listed and the answer is true.
bool HalvoUIManager::updateDeviceList()
{
    if (host_.isTerminating())
        return true;
    // A failed listing leaves the list as it was, which is filtered all the same.
    const bool listed = controller_.enumDevices();
    filterDeviceList();
    return listed;
}

void HalvoUIManager::filterDeviceList()
{
    if (host_.isTerminating())
        return;
    const auto connected = app_.connectedDeviceDetails;
    // The ID is passed as an optional, so that having no connected camera is not confused with a
    // camera whose ID is 0.
    keepChoosable(controller_, connected ? std::optional<std::int32_t>(connected->ID) : std::nullopt);
}

void HalvoUIManager::updateDeviceListInBackground(std::function<void(bool listed)> done)
{
    // What the listing keeps is read here, where it is written.
    const bool terminating = host_.isTerminating();
    // Copied out before the work leaves the main thread, which owns the model. A camera connected
    // during the listing is therefore not yet known to this filter.
    std::optional<std::int32_t> connectedId;
    if (const auto& connected = app_.connectedDeviceDetails)
        connectedId = connected->ID;
    controller_.inBackground([terminating, connectedId, toMain = life_.handOff(), done = std::move(done)](AppController& c) {
        // Stays true when the listing is skipped for the quit, the same answer as updateDeviceList
        // gives.
        bool listed = true;
        if (!terminating) {
            listed = c.enumDevices();
            keepChoosable(c, connectedId);
        }
        toMain([done, listed] {
            if (done)
                done(listed);
        });
    });
}

// Connects in the background, because the attempt may take time, and then reads the camera on the
// main thread. The callback gets false when no camera could be connected or its refresh was
// dropped.
void HalvoUIManager::setDefaultCamera(std::function<void(bool connected)> done)
{
    // The list as it stands: the callers that want it fresh list first.
    controller_.inBackground([this, toMain = life_.handOff(), done = std::move(done)](AppController& c) mutable {
        auto chosen = connectFirstAvailable(c);
        toMain([this, chosen = std::move(chosen), done = std::move(done)]() mutable {
            readDefaultCamera(chosen, std::move(done));
        });
    });
}

void HalvoUIManager::readDefaultCamera(const std::shared_ptr<DeviceDetails>& d, std::function<void(bool connected)> done)
{
    if (d) {
        app_.isLookProfileChanged = false;
        // Kept as a copyable closure because it has two uses: posted after the unlock, or called
        // directly when there is no road.
        auto read = [this, d, done = std::move(done)]() mutable {
            postMenuCheck(SyncMenuItem::camera, true);
            getEnumCapabilityForCurrentDevice(d, [this, done = std::move(done)](bool applied) {
                if (applied) {
                    // The sound and the icon wait for the applied refresh, so a connection dropped
                    // on the way is not announced.
                    hooks_.playConnectionSound();
                    platform::NotificationCenter::defaultCenter().post(std::string(Constants::iconConnectionNotif));
                }
                if (done)
                    done(applied);
            });
        };
        // The camera's controls are freed on its road, then it is read; with
        // no road installed (tests) at once, here.
        auto unlock = [toMain = life_.handOff(), read](AppController& c) {
            // Done before the reads are posted, so the settings are read with the controls already
            // unlocked.
            c.setBoolCapability(setting::LockCamera, false);
            toMain(read);
        };
        // The road is looked up from the device itself, since it has not become the connected
        // camera yet.
        if (!controller_.onRoadOf(*d, setting::LockCamera, unlock)) {
            controller_.setBoolCapability(setting::LockCamera, false);
            read();
        }
        return;
    }
    if (done)
        done(false);
}

// Compares with the bundle's four-character signature, unlike checkHVAppIsRunning, which compares
// the bundle identifier. Processes without a bundle are skipped before their information is looked
// up.
bool HalvoUIManager::isApplicationLaunchedForSignature(const std::string& appName)
{
    for (const auto& running : platform::launch::runningApplications()) {
        if (running.bundle.empty())
            continue;
        applog::print(running.bundle.string());
        if (platform::launch::bundleInfoString(running.bundle, "CFBundleSignature") == appName)
            return true;
    }
    return false;
}

// The first match ends the search, so further running copies of the same application make no
// difference.
bool HalvoUIManager::checkHVAppIsRunning(const std::string& appName)
{
    for (const auto& running : platform::launch::runningApplications())
        if (platform::launch::bundleInfoString(running.bundle, "CFBundleIdentifier") == appName)
            return true;
    return false;
}

} // namespace solvane::bridge
