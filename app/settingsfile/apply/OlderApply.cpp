/*
 * Replays settings imported from an older program on the connected camera, one table row at a
 * time. Two tables drive it: one gives the order, source value, shape and check of each step, the
 * other turns codes into titles. A single-use Pass confirms the camera's name, takes the PC-mode
 * lock, runs each row and then refreshes the model and gives the lock back. For each row the
 * present mode picks the source value, the shape picks the conversion, and small write helpers
 * check the result against a fresh model before it reaches the port. A step that cannot be written
 * is logged and the pass goes on. Pauses and list reloads follow a step even when it wrote
 * nothing.
 */
#include "app/settingsfile/apply/OlderApply.h"

#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/settingsfile/apply/ApplyCommon.h"
#include "app/settingsfile/apply/ValueChecks.h"
#include "app/settingsfile/codes/OlderCodes.h"

#include "app/model/AppSettings.h"
#include "app/shared/ValueLabels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>
#include <string_view>

namespace solvane::settingsfile {
namespace {

using bridge::DeviceDetails;
namespace setting = bridge::setting;

// How a step turns its code into a write; apply has one case for each. The order matters beyond
// this enum, because olderStepShapes uses the numeric value to look up a name.
enum class Shape { Title, Position, MapIndex, Class, Middle, Zero, Value, Step, Flag, Raw, MapRaw, Shots, LiveView, Focus, Area, Look };
enum class Mode { Any, Photo, Movie };
// Entry needs the setting's list to hold something before the step starts. Below needs the final
// position to lie inside the list. EntryBelow asks for both and None for neither.
enum class Check { None, Entry, Below, EntryBelow };

// One step of the pass, filled from the step table by the macro below.
struct StepRow {
    int step;
    // The names under which the importer stored the value, for each mode. An empty string means
    // that the step has no value in that mode; step dereferences the name, so it must not be null.
    const char* photo;
    const char* movie;
    std::int32_t setting;
    Shape shape;
    Mode mode;
    // The title table's name as text, compared as a string with the table column of kTitles.
    const char* titles;
    // Waited after the step, whether or not it wrote.
    int pauseMs;
    Check check;
};

// The rows run from top to bottom, so their order is the order in which the camera gets its
// values. A row moved ahead of one that changes its list would be checked against the old list.
constexpr StepRow kSteps[] = {
#define OLDER_STEP(step, photo, movie, s, shape, mode, titles, pause, check)                                             \
    {step, photo, movie, setting::s, Shape::shape, Mode::mode, #titles, pause, Check::check},
#include "app/settingsfile/apply/OlderSteps.def"
};

// One code of one title table. For the mapped shapes the title is a number written as text, which
// digits turns back into a value.
struct TitleRow {
    const char* table;
    Mode mode;
    std::int64_t code;
    const char* title;
};

// Searched from the top, and the first match wins; a row for either mode placed above a photo or
// movie row with the same table and code hides it.
constexpr TitleRow kTitles[] = {
#define OLDER_TITLE(table, mode, code, title) {#table, Mode::mode, code, title},
#include "app/settingsfile/apply/OlderTitles.def"
};

// Accepts only a text that is a number from end to end. "12" gives 12, while "12a", an empty text
// or a number beyond 64 bits gives nothing, which callers treat as a code without a mapping.
std::optional<std::int64_t> digits(const std::string& text)
{
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

// The state of one run. It keeps references, so the settings and the port must outlive it.
class Pass {
public:
    Pass(const bridge::ImportedSettings& s, ApplyPort& p)
        : settings(s)
        , port(p)
    {
    }

    // The name is compared before the lock is taken, so a refusal leaves the camera untouched and
    // has no lock to give back.
    OlderOutcome go()
    {
        if (!nameMatches())
            return OlderOutcome::otherCamera;
        // Whether this pass took the lock is remembered up to the end, so that givePcModeLock can
        // tell its own lock from one that was already there.
        const bool lockTaken = takePcModeLock(port);
        for (const StepRow& row : kSteps)
            step(row);
        setIntervalValuesToRestoreFile(port);
        // Comes after the last row, so the refresh sees the result of all the steps.
        port.reloadAll();
        givePcModeLock(port, lockTaken);
        finishApply(port);
        return OlderOutcome::applied;
    }

private:
    // Without a camera the connected name is empty, so a file that carries a name is refused then
    // as well.
    bool nameMatches()
    {
        const std::string& stored = settings.SHD2DeviceName;
        // A state without a name is taken as it is; a model the importer
        // does not know names a camera that is never connected.
        if (stored.empty())
            return true;
        const auto m = port.model();
        const std::string connected = m ? DeviceDetails::text(m->originalName) : std::string();
        if (stored == connected)
            return true;
        port.warnInvalidSetting();
        // This path never reaches finishApply, so the controls the caller blocked are freed here.
        port.blockControls(false);
        return false;
    }

    // Looks the name up among the numbers first and the flags second; a name present in both
    // yields its number. A flag comes back as 1 or 0, so the shapes handle one type only.
    std::optional<std::int64_t> fileValue(const char* name) const
    {
        if (!name || !*name)
            return std::nullopt;
        if (const auto it = settings.values.find(name); it != settings.values.end())
            return it->second;
        if (const auto it = settings.flags.find(name); it != settings.flags.end())
            return it->second ? 1 : 0;
        return std::nullopt;
    }

    void skip(const StepRow& row, const std::string& why)
    {
        port.log("older settings step " + std::to_string(row.step) + " skipped: " + why);
    }

    // The number of titles in the step's list as the model holds it now; 0
    // without a camera or a list.
    std::int64_t listLength(const StepRow& row)
    {
        const auto m = port.model();
        const bridge::SettingRow* s = bridge::findSetting(row.setting);
        const auto list = m && s && s->list ? s->list(*m) : nullptr;
        return list ? static_cast<std::int64_t>(list->size()) : 0;
    }

    // The last gate for positions. The upper bound is tested only for rows that ask for it: with a
    // list of five entries, 4 is written and 5 is skipped.
    void writeIndex(const StepRow& row, std::int64_t index)
    {
        const auto m = port.model();
        const Verdict v = checkIndex(m.get());
        if (!v.write)
            return skip(row, v.why);
        if ((row.check == Check::Below || row.check == Check::EntryBelow) && index >= listLength(row))
            return skip(row, "position " + std::to_string(index) + " is past the camera's list");
        port.write({row.setting, WriteKind::enumIndex, static_cast<double>(index)});
    }

    // The position is looked up in the list the camera offers now, so one title can give different
    // positions on different cameras.
    void writeTitle(const StepRow& row, const std::string& title)
    {
        const auto m = port.model();
        const bridge::SettingRow* s = bridge::findSetting(row.setting);
        const auto pos = m && s && s->list ? positionOf(s->list(*m), title) : std::nullopt;
        if (pos)
            return writeIndex(row, *pos);
        // Exposure mode and the white-balance lists fall back to what the
        // camera has; the other lists leave a title they lack unwritten.
        if (row.setting == setting::ExposureMode || row.setting == setting::WBMode
            || row.setting == setting::WBFluorescentType)
            return writeCurrent(row);
        skip(row, "the camera offers no \"" + title + "\"");
    }

    // The camera's present index, or value, given back: a code that selects
    // nothing still writes, as any other code does, and is checked the same way.
    void writeCurrent(const StepRow& row)
    {
        const auto m = port.model();
        const bridge::SettingRow* s = bridge::findSetting(row.setting);
        if (!m || !s || !s->value)
            return skip(row, "the camera holds no value for it");
        const std::int64_t now = s->value(*m);
        // A list setting goes back as a position, any other kind as an unsigned number.
        if (s->kind == bridge::SettingKind::Enum)
            return writeIndex(row, now);
        writeRaw(row, now);
    }

    void writeRange(const StepRow& row, double value, bool stepIndex)
    {
        const auto m = port.model();
        const Verdict v = checkRange(m.get(), row.setting, value, stepIndex);
        if (!v.write)
            return skip(row, v.why);
        port.write({row.setting, WriteKind::range, value});
    }

    void writeRaw(const StepRow& row, std::int64_t value)
    {
        const Verdict v = checkUnsigned(value);
        if (!v.write)
            return skip(row, v.why);
        port.write({row.setting, WriteKind::unsignedInt, static_cast<double>(value)});
    }

    // A reflex-series file keeps codes of its own for focus with live view
    // off, and a second AF-area code for live view on.
    bool reflexWithLiveView(bool on)
    {
        // Without a camera or a stored name the answer is false for on and for off alike, so one
        // call is not the opposite of the other.
        const auto m = port.model();
        return !settings.SHD2DeviceName.empty() && settings.SHD2DeviceName.front() == 'W' && m
            && m->liveView().iSLiveViewStatusON == on;
    }

    // Runs one row: mode, list check, source value, conversion, then the follow-up. Each early
    // exit still goes through after, so a photo row met in movie mode keeps its pause and reloads.
    void step(const StepRow& row)
    {
        const bool movie = port.isMovieMode();
        if ((row.mode == Mode::Photo && movie) || (row.mode == Mode::Movie && !movie))
            return after(row);
        if ((row.check == Check::Entry || row.check == Check::EntryBelow) && listLength(row) < 1) {
            skip(row, "the camera offers no list for it");
            return after(row);
        }
        const char* getter = movie ? row.movie : row.photo;
        std::string_view table = row.titles;
        // Both the source value and the title table change here, because these codes are numbered
        // differently. The area case below changes the source alone and keeps the row's table.
        if (row.shape == Shape::Focus && !movie && reflexWithLiveView(false)) {
            getter = "SHD2AFModeValue";
            table = "focusReflex";
        }
        if (row.shape == Shape::Area && !movie && reflexWithLiveView(true))
            getter = "SHD2StillFocusAreaModeValue";
        std::optional<std::int64_t> code = fileValue(getter);
        // An absent code does not equal 0, so the silent-mode value is consulted only when the
        // file really says 0.
        if (row.shape == Shape::LiveView && code == 0)
            code = fileValue("SHD2SilentModeValue");
        // Handled apart because this setting is processed even when the file holds no code for it.
        if (row.setting == setting::SaveMedia) {
            saveMedia(row, code);
        } else if (!code) {
            // An empty name is an intended gap in the table and is passed over without a log line.
            if (*getter)
                skip(row, std::string(getter) + " is not in the file");
        } else {
            apply(row, table, movie, *code);
        }
        after(row);
    }

    // Converts a code by the row's shape and hands it to a checked writer. The table comes as an
    // argument because step may have replaced the row's own.
    void apply(const StepRow& row, std::string_view table, bool movie, std::int64_t code)
    {
        switch (row.shape) {
        case Shape::Title:
        case Shape::Focus:
        case Shape::Area: {
            const std::string title = olderTitle(table, movie, code);
            // No title means the code is unknown, and the camera's value is given back. A known
            // title that the camera lacks is decided in writeTitle instead.
            if (title.empty())
                return writeCurrent(row);
            return writeTitle(row, title);
        }
        case Shape::Look: {
            // Codes 201 to 209 stand for custom looks 1 to 9, so 203 looks for slot 3. The other
            // codes go through the title table.
            if (code >= 201 && code <= 209)
                return writeCustomLook(row, static_cast<int>(code - 200));
            const std::string title = olderTitle("lookProfile", movie, code);
            if (title.empty())
                return writeCurrent(row);
            return writeTitle(row, title);
        }
        case Shape::Position:
            return writeIndex(row, code);
        case Shape::MapIndex:
        case Shape::MapRaw:
        case Shape::LiveView: {
            const auto mapped = digits(olderTitle(table, movie, code));
            if (!mapped)
                return writeCurrent(row);
            // The same mapped number is a list position for MapIndex and a plain value for MapRaw
            // and LiveView.
            return row.shape == Shape::MapIndex ? writeIndex(row, *mapped) : writeRaw(row, *mapped);
        }
        case Shape::Class: {
            const char* set = row.setting == setting::RawImageSize ? "eSrcRawImageSize" : "eSrcImageSize";
            // The code is first resolved to a named member, and the size class is taken from that
            // name; a code without a member or class leaves the camera's size.
            const auto member = codes::memberOf(set, code);
            const char cls = member ? codes::sizeClassOf(member->name) : 0;
            if (!cls)
                return writeCurrent(row);
            return writeIndex(row, classPosition(row, cls));
        }
        case Shape::Middle:
        case Shape::Zero:
            // The code is a signed count of steps from the origin. With 31 steps the middle is 15,
            // so code -3 gives step 12.
            return writeRange(row, static_cast<double>(originStep(row) + code), true);
        case Shape::Value:
            return writeRange(row, static_cast<double>(code), false);
        case Shape::Step:
            return writeRange(row, static_cast<double>(code), true);
        case Shape::Flag:
            return port.write({row.setting, WriteKind::boolean, code != 0 ? 1.0 : 0.0});
        case Shape::Raw:
            return writeRaw(row, code);
        case Shape::Shots:
            // One shot or fewer leaves the count as it is; more than 100 is 100.
            if (code <= 1)
                return skip(row, "not a number of shots");
            // Changes the count in the model only; this step sends no write to the camera. The
            // limit is applied before narrowing to 32 bits, so 250 becomes 100 and a huge code
            // cannot wrap.
            return port.editModel([n = static_cast<std::int32_t>(std::min<std::int64_t>(code, 100))](
                                      DeviceDetails& d) { d.release().numberOfReleaseShoots = n; });
        }
    }

    // The position of a size class: the large, medium and small entries in
    // that order, except for slot 2 with two entries or fewer, whose medium
    // and small sizes come first.
    std::int64_t classPosition(const StepRow& row, char cls)
    {
        std::int64_t l = 0, m = 1, s = 2;
        if (row.setting == setting::Slot2JpegImageSize) {
            const auto model = port.model();
            const std::size_t n = model && model->image().slot2JpegImageSizeModeArray
                ? model->image().slot2JpegImageSizeModeArray->size()
                : 0;
            // With two entries M is 0 and S is 1, while L becomes 2, a position that a list of two
            // does not have. A missing list counts as empty and is treated the same.
            if (n <= 2)
                std::tie(l, m, s) = std::tuple {2, 0, 1};
        }
        return cls == 'L' ? l : cls == 'M' ? m : s;
    }

    // The step a compensation code counts from: the range's middle, or for
    // the Zero shape the step of 0 where the range holds it.
    std::int64_t originStep(const StepRow& row)
    {
        const auto m = port.model();
        const bridge::SettingRow* s = bridge::findSetting(row.setting);
        if (!m || !s || !s->range)
            return 0;
        const bridge::HvTROVRange& r = s->range(*m);
        const std::int64_t steps = r.ulSteps;
        // Fewer than two steps leave nothing to count from, and the division below needs at least
        // one interval.
        if (steps <= 1)
            return 0;
        // Finds the step of 0 by proportion: from -3 to 6 in 10 steps it is 3 * 9 / 9 = 3, where
        // the middle would be 4. The strict comparison of the limits prevents a division by zero,
        // and a range without 0 falls through to the middle.
        if (row.shape == Shape::Zero && r.rangeLower <= 0 && r.rangeUpper >= 0 && r.rangeUpper > r.rangeLower)
            return std::llround(-r.rangeLower * static_cast<double>(steps - 1) / (r.rangeUpper - r.rangeLower));
        return (steps - 1) / 2;
    }

    // The save media: the code's value, or the camera's own for any other
    // code; the remembered save destination follows it, written or not.
    void saveMedia(const StepRow& row, std::optional<std::int64_t> code)
    {
        const auto mapped = code ? digits(olderTitle(row.titles, false, *code)) : std::nullopt;
        const auto m = port.model();
        // Three sources in turn: the mapped code, the camera's current choice, and 1 when no
        // camera is connected.
        const std::int64_t value = mapped ? *mapped : m ? m->image().saveMediaCurrentIndex : 1;
        writeRaw(row, value);
        port.editRestore([v = static_cast<std::int32_t>(value)](settings::RestoreModal& r) {
            r.saveDestinationSetting = v;
        });
    }

    void writeCustomLook(const StepRow& row, int slot)
    {
        const auto m = port.model();
        // The whole list is searched for "2C-" before "3C-" is tried, so for slot 3 an entry
        // starting with "2C-3" wins even when one starting with "3C-3" stands earlier. With
        // neither, the present look is given back.
        if (m && m->colour().lookProfileArray)
            for (const char* prefix : {"2C-", "3C-"}) {
                const std::string start = prefix + std::to_string(slot);
                for (std::size_t i = 0; i < m->colour().lookProfileArray->size(); ++i)
                    if ((*m->colour().lookProfileArray)[i].rfind(start, 0) == 0)
                        return writeIndex(row, static_cast<std::int64_t>(i));
            }
        writeCurrent(row);
    }

    // The order is deliberate: the pause comes before the reloads, so the dependent lists are read
    // only once the camera has had its time.
    void after(const StepRow& row)
    {
        if (row.setting == setting::SaveMedia)
            port.saveMediaChanged();
        if (row.pauseMs > 0)
            port.pause(std::chrono::milliseconds(row.pauseMs));
        // The lists that depend on what was just written.
        if (row.shape == Shape::LiveView || row.shape == Shape::Focus)
            port.reload({setting::AFModeAtLiveView, setting::FocusAreaMode});
        if (row.setting == setting::RawImageSize)
            port.reload({setting::RawImageSize, setting::CompressRAWBitMode, setting::CompressRAWEx});
    }

    const bridge::ImportedSettings& settings;
    ApplyPort& port;
};

} // namespace

// A row marked Any fits both modes; otherwise movie rows need movie to be true and photo rows need
// it to be false.
std::string olderTitle(std::string_view table, bool movie, std::int64_t code)
{
    for (const TitleRow& t : kTitles)
        if (t.table == table && t.code == code
            && (t.mode == Mode::Any || (t.mode == Mode::Movie) == movie))
            return t.title;
    return {};
}

std::vector<OlderStepShape> olderStepShapes()
{
    // Indexed by the enum's numeric value, so the names must stand in the order of Shape: Class is
    // 3 and finds the fourth name. A new shape needs its name at the same place. The views point
    // to literals and stay valid after the call.
    static constexpr std::string_view kShapes[] = {"Title", "Position", "MapIndex", "Class", "Middle", "Zero", "Value",
        "Step", "Flag", "Raw", "MapRaw", "Shots", "LiveView", "Focus", "Area", "Look"};
    std::vector<OlderStepShape> out;
    for (const StepRow& row : kSteps)
        out.push_back({row.step, row.setting, kShapes[static_cast<int>(row.shape)]});
    return out;
}

// The Pass lives for this call only, and the pauses and waits of the whole run happen on the
// calling thread.
OlderOutcome applyOlderState(const bridge::ImportedSettings& settings, ApplyPort& port)
{
    return Pass(settings, port).go();
}

} // namespace solvane::settingsfile
