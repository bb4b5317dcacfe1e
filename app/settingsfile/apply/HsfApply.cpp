#include "app/settingsfile/apply/HsfApply.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include "app/settingsfile/apply/ApplyCommon.h"

#include "app/model/SettingNumbers.h"
#include "app/settingsfile/apply/ValueChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace solvane::settingsfile {
namespace {

using bridge::DeviceDetails;
namespace setting = bridge::setting;

enum class How { Index, Raw, Bool, Step, Value };
enum class Mode { Any, Photo, Movie };

struct ValueRow {
    int number = 0;
    std::int32_t setting = -1;
    How how = How::Index;
    Mode mode = Mode::Any;
};

constexpr std::array<ValueRow, kValueCount + 1> kRows = [] {
    std::array<ValueRow, kValueCount + 1> rows {};
#define HSF_VALUE(n, s, h, m) rows[n] = {n, setting::s, How::h, Mode::m};
#include "app/settingsfile/apply/HsfValues.def"
    return rows;
}();

// The titles of the movie file types whose tone mode a file carries.
struct ToneRow {
    int number;
    std::int32_t setting;
    const char* titles[2];
};
constexpr ToneRow kToneRows[] = {
    {42, setting::MovieH265ToneMode, {"H.265 8-bit (MOV)", "H.265 10-bit (MOV)"}},
    {43, setting::MovieHRaw12bitToneMode, {"H-RAW 12-bit (HVX)", nullptr}},
    {44, setting::MovieProResToneMode, {"ProRes 422 HQ 10-bit (MOV)", nullptr}},
    {45, setting::MovieProResRawHq12bitToneMode, {"ProRes Raw HQ 12-bit (MOV)", nullptr}},
};

constexpr const char* kWhiteBalanceVary = "White Balance";
constexpr const char* kShadowBoostVary = "SHB bracketing";

class Run {
public:
    Run(const HsfFile& f, ApplyPort& p)
        : file(f)
        , port(p)
    {
    }

    HsfOutcome go();

private:
    std::int16_t v(int number) const { return file.value(number); }
    // A value the file does not hold drives nothing; a step that runs
    // without it takes `otherwise`.
    bool has(int number) const { return file.has(number); }
    std::int32_t valueOr(int number, std::int32_t otherwise) const { return has(number) ? v(number) : otherwise; }
    bool modeHolds(Mode m) { return m == Mode::Any || (m == Mode::Movie) == port.isMovieMode(); }
    void skip(int number, const std::string& why)
    {
        port.log("settings file value " + std::to_string(number) + " skipped: " + why);
    }
    // A write of `value` to `setting`, checked against the camera first.
    void write(int number, std::int32_t s, How how, double value);
    void plain(int number);
    void model(const std::function<void(DeviceDetails&)>& change) { port.editModel(change); }
    void restore(const std::function<void(settings::RestoreModal&)>& change) { port.editRestore(change); }
    // A count or flag the application keeps itself: never negative.
    bool counter(int number)
    {
        if (!has(number))
            return false;
        if (v(number) >= 0)
            return true;
        skip(number, "negative value");
        return false;
    }

    void exposureAndRelease();
    void focusSequence();
    void movieFormat();
    void imageQuality();
    void bracketing();
    void audio();
    void isoLimits();
    void portrait();
    void saveFolder();
    void end();

    const HsfFile& file;
    ApplyPort& port;
    bool lockTaken = false;
};

void Run::write(int number, std::int32_t s, How how, double value)
{
    const auto m = port.model();
    Verdict verdict;
    // The tone modes that follow are chosen by the movie file type's title:
    // the model must hold the type just written, not the one it had.
    CameraWrite w {s, WriteKind::enumIndex, value, s == setting::MovieFileType};
    switch (how) {
    case How::Index:
        verdict = checkIndex(m.get());
        break;
    case How::Raw:
        verdict = checkUnsigned(static_cast<std::int64_t>(value));
        w.kind = WriteKind::unsignedInt;
        break;
    case How::Bool:
        verdict = Verdict::ok();
        w.kind = WriteKind::boolean;
        w.value = value != 0 ? 1 : 0;
        break;
    case How::Step:
    case How::Value:
        verdict = checkRange(m.get(), s, value, how == How::Step);
        w.kind = WriteKind::range;
        break;
    }
    if (!verdict.write)
        return skip(number, verdict.why);
    port.write(w);
}

void Run::plain(int number)
{
    const ValueRow& row = kRows[static_cast<std::size_t>(number)];
    if (!has(number) || !modeHolds(row.mode))
        return;
    write(number, row.setting, row.how, v(number));
}

HsfOutcome Run::go()
{
    if (file.endsBeforeName) {
        end();
        return HsfOutcome::applied;
    }
    auto camera = port.model();
    const std::string connected = camera ? DeviceDetails::text(camera->originalName) : std::string();
    // A name that is not text cannot be compared; the file is taken as it
    // is. A refusal is told by the warning alone.
    if (file.nameReadable && file.cameraName != connected) {
        port.warnInvalidSetting();
        port.blockControls(false);
        return HsfOutcome::otherCamera;
    }
    if (has(1) && v(1) != (port.isMovieMode() ? 1 : 0)) {
        port.warnInvalidSetting();
        port.blockControls(false);
        return HsfOutcome::otherMode;
    }
    lockTaken = takePcModeLock(port);
    plain(2);
    port.pause(kExposureModePause);
    exposureAndRelease();
    if (!file.shortForm) {
        plain(31);
        plain(32);
        plain(33);
        focusSequence();
        plain(37);
        movieFormat();
        imageQuality();
        plain(57);
        plain(58);
        bracketing();
        audio();
        isoLimits();
        portrait();
        for (int n = 81; n <= 84; ++n)
            plain(n);
    }
    saveFolder();
    end();
    return HsfOutcome::applied;
}

void Run::exposureAndRelease()
{
    if (counter(4)) {
        model([s = v(4)](DeviceDetails& d) { d.exposure().bulbSecondCounter = s; });
        // The record keeps what the model holds now, 5 without a model.
        const auto m = port.model();
        restore([s = m ? m->exposure().bulbSecondCounter : 5](settings::RestoreModal& r) { r.bulbSecond = s; });
    }
    if (counter(5)) {
        model([m = v(5)](DeviceDetails& d) { d.exposure().bulbMinuteCounter = m; });
        restore([m = v(5)](settings::RestoreModal& r) { r.bulbMinute = m; });
    }
    for (int n : {7, 8, 9, 10, 11, 12, 13})
        plain(n);
    if (counter(14))
        model([x = v(14)](DeviceDetails& d) { d.release().numberOfReleaseShoots = x; });
    if (counter(15))
        model([x = v(15)](DeviceDetails& d) { d.release().numberOfSelfTimerSec = x; });
    for (int n : {16, 17, 18, 19, 20})
        plain(n);
    plain(21);
    if (has(21) && v(21) >= 0) {
        restore([x = v(21)](settings::RestoreModal& r) { r.saveDestinationSetting = x; });
        port.saveMediaChanged();
    }
    // The interval timer lives in the model and the restore record only.
    static constexpr bridge::IntMember kInterval[] = {bridge::fields::intervalShootOnOffValue,
        bridge::fields::numberOfIntervalShoots, bridge::fields::intervalHoursCounter,
        bridge::fields::intervalMinCounter, bridge::fields::intervalSecCounter,
        bridge::fields::iSIntervalAutoFoucsEnabled, bridge::fields::isIntervalShootingUntilCancel};
    for (int n = 22; n <= 28; ++n)
        if (counter(n))
            model([f = kInterval[n - 22], x = v(n)](DeviceDetails& d) { f(d) = x; });
    plain(29);
}

void Run::focusSequence()
{
    // AF-area mode and subject detection follow the focus mode's lists, so
    // they are written after the focus mode has settled; without their
    // values they are written as the camera had them before.
    const auto m = port.model();
    const std::int32_t area = valueOr(34, m ? m->focus().focusAreaModeCurrentIndex : 0);
    const std::int32_t subject = valueOr(35, m ? m->focus().aFSubjectDetectionModeCurrentIndex : 0);
    plain(36);
    port.pause(kFocusModePause);
    port.reload({setting::AFModeAtLiveView, setting::FocusAreaMode});
    write(34, setting::FocusAreaMode, How::Index, area);
    write(35, setting::AFSubjectDetection, How::Index, subject);
}

void Run::movieFormat()
{
    for (int n : {38, 39, 40, 41})
        plain(n);
    if (!port.isMovieMode())
        return;
    const auto m = port.model();
    const std::string title
        = m ? DeviceDetails::titleAt(m->movie().movieFileTypeArray, m->movie().movieFileTypeCurrentIndex) : "";
    for (const ToneRow& t : kToneRows)
        if (has(t.number) && (title == t.titles[0] || (t.titles[1] && title == t.titles[1])))
            write(t.number, t.setting, How::Index, v(t.number));
    if (!has(46))
        return;
    port.editRestore([on = v(46) != 0](settings::RestoreModal& r) { r.isVideoSettingVideoDataPCtransfer = on; });
    port.saveRestore();
    port.resendSavePaths();
}

void Run::imageQuality()
{
    for (int n : {47, 48, 49, 50})
        plain(n);
    if (has(51) && port.isPhotoMode()) {
        // The capability holds the status, the record its negation.
        const bool status = v(51) == 1;
        restore([status](settings::RestoreModal& r) { r.isPhotoSettingRAWDataPCtransfer = !status; });
        port.write({setting::RawJpegTransferStatus, WriteKind::boolean, status ? 1.0 : 0.0});
    }
    for (int n : {52, 53, 54, 55, 56})
        plain(n);
}

void Run::bracketing()
{
    const auto before = port.model();
    const std::int32_t enable = valueOr(59, before ? before->bracketing().enableBracketing : 0);
    plain(60);
    const bool photo = !port.isMovieMode();
    port.pause(std::chrono::microseconds(200));
    if (photo)
        port.write({setting::EnableBracketing, WriteKind::boolean, enable != 0 ? 1.0 : 0.0});
    port.reload({setting::BracketingVary, setting::BracketingType});
    if (!photo)
        return;
    const auto m = port.model();
    const std::string vary = m
        ? DeviceDetails::titleAt(m->bracketing().bracketingVaryArray, m->bracketing().bracketingVaryCurrentIndex)
        : "";
    // The step of the vary in use, then its type (0 without one in the file).
    const bool shadowBoost = vary == kShadowBoostVary;
    const auto [step, stepSetting] = shadowBoost ? std::pair(65, setting::SHBBracketingStep)
        : vary == kWhiteBalanceVary              ? std::pair(64, setting::WBBracketingStep)
                                                 : std::pair(63, setting::AEBracketingStep);
    if (has(step))
        write(step, stepSetting, How::Index, v(step));
    if (shadowBoost)
        write(62, setting::SHBBracketingType, How::Index, valueOr(62, 0));
    else
        write(61, setting::BracketingType, How::Index, valueOr(61, 0));
}

void Run::audio()
{
    for (int n : {66, 67, 68, 70, 71})
        plain(n);
    if (port.isMovieMode()) {
        const auto m = port.model();
        port.pause(std::chrono::microseconds(300));
        write(69, setting::MovieRecordingZone, How::Raw, valueOr(69, m ? m->movie().movieRecordingZone : 0));
    }
}

void Run::isoLimits()
{
    plain(72);
    const bool photo = !port.isMovieMode();
    const auto m = port.model();
    // The "NoneFlash" and " Auto" entries are this camera's own: after the
    // stored index, their index is written again over it.
    plain(74);
    if (photo && valueOr(73, 0) == 1 && m && m->exposure().isISOFlashUpperSensitivityNoFlashFound)
        write(74, setting::FlashISOAutoHighLimit, How::Index, m->exposure().iSOFlashUpperSensitivityNoFlashIndex);
    plain(76);
    if (photo && valueOr(75, 0) == 1 && m && m->exposure().isISOLowSpeedShutterLimitAutoFound)
        write(76, setting::ISOAutoShutterTime, How::Index, m->exposure().iSOLowSpeedShutterLimitAutoIndex);
}

void Run::portrait()
{
    plain(77);
    plain(78);
    port.reload({setting::SkinToneBalance});
    const auto m = port.model();
    if (!m)
        return;
    // The data set goes back in every case: with skin tone balance off it
    // is the one the camera last gave, and the camera judges the values.
    bridge::HVSkinToneBalanceDataSet set = m->colour().skinToneBalanceDataSet;
    set.lHue = valueOr(79, set.lHue);
    set.lBrightness = valueOr(80, set.lBrightness);
    port.writeSkinToneDataSet(set);
}

void Run::saveFolder()
{
    if (file.saveFolder.empty())
        return;
    if (const auto why = refuseSaveFolder(file.saveFolder))
        return port.log("settings file's save folder \"" + file.saveFolder + "\" not used: " + *why);
    port.setSaveFolder(file.saveFolder);
}

void Run::end()
{
    setIntervalValuesToRestoreFile(port);
    port.reloadAll();
    const auto m = port.model();
    if (m && v(3) == 1) {
        if (m->exposure().isBulbFound) {
            port.write(
                {setting::ShutterSpeed, WriteKind::enumIndex, static_cast<double>(m->exposure().shutterBulbIndex)});
            port.reload({setting::ShutterSpeed});
        }
    } else if (m && v(6) == 1 && m->exposure().isTimeFound) {
        port.write({setting::ShutterSpeed, WriteKind::enumIndex, static_cast<double>(m->exposure().shutterTimeIndex)});
        port.reload({setting::ShutterSpeed});
    }
    givePcModeLock(port, lockTaken);
    finishApply(port);
}

} // namespace

HsfOutcome applyHsf(const HsfFile& file, ApplyPort& port) { return Run(file, port).go(); }

namespace {

// The reason a path's components make it unfit: written with "..", or
// passing through a hidden folder (where other programs keep their keys and
// what they start), "." included.
std::optional<std::string> refusedComponent(std::string_view path)
{
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        const std::string_view part = path.substr(at, end - at);
        if (part == "..")
            return "it is written with \"..\"";
        if (!part.empty() && part.front() == '.')
            return "it passes through a hidden folder";
        at = end + 1;
    }
    return std::nullopt;
}

} // namespace

// A folder named in a file is taken only when saving there can work now
// and is safe (a file from outside must not send pictures where others
// write or into hidden folders); otherwise the current folder stays and the
// reason is logged.
std::optional<std::string> refuseSaveFolder(const std::string& folder)
{
    if (folder.empty() || folder.front() != '/')
        return "not an absolute path";
    if (auto why = refusedComponent(folder))
        return why;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return "it does not exist";
    if (!S_ISDIR(st.st_mode))
        return "it is not a folder";
    // A link may lead where the path itself does not.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr), &std::free);
    if (!resolved)
        return "it does not exist";
    if (auto why = refusedComponent(resolved.get()))
        return why;
    // Others could put their own files, or links, where pictures go.
    if (st.st_mode & S_IWOTH)
        return "others can write to it";
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return "another user owns it";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the user cannot write it";
    return std::nullopt;
}

} // namespace solvane::settingsfile
