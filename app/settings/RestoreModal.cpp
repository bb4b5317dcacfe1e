/*
 * Converts the saved window, shooting and live view state to a JSON object and back, and builds a
 * fresh record from the running application's context. Reading passes one ObjectReader through all
 * members; its failure state sticks, so a single bad member makes the whole read return nothing.
 * Writing adds members in call order, and the ordered Json keeps that order, so moving a call in
 * write() moves the member in the file. The two visit templates hold the key and field lists that
 * both directions share, while RequiredReader and RequiredWriter choose the conversion by field
 * type.
 */
#include "app/settings/RestoreModal.h"

#include <type_traits>

namespace solvane::settings {
namespace {

// Position first, then size: Rect{5, 80, 1518, 1080} becomes [[5, 80], [1518, 1080]].
Json writeRect(const Rect& r)
{
    Json out = Json::array();
    out.push_back(Json::array({r.x, r.y}));
    out.push_back(Json::array({r.width, r.height}));
    return out;
}

// Elements beyond the first two are ignored at both levels, but a missing or non-numeric one
// rejects the whole rectangle.
std::optional<Rect> readRect(const Json& value)
{
    auto pair = [](const Json& v, double& a, double& b) {
        // The size test must come before the indexing, because operator[] on a const array does no
        // bounds check of its own.
        if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number())
            return false;
        a = v[0].get<double>();
        b = v[1].get<double>();
        return true;
    };
    Rect r;
    if (!value.is_array() || value.size() < 2 || !pair(value[0], r.x, r.y) || !pair(value[1], r.width, r.height))
        return std::nullopt;
    return r;
}

// The always-present fields after the four optional ones, in declaration
// order; one list serves the reader and the writer.
template <typename Record, typename Visitor>
void visitRequired(Record& r, Visitor&& v)
{
    // Record deduces to a const type when write() calls this and to a mutable one when read()
    // does, so one body serves both.
    v("isBottomArrow", r.isBottomArrow);
    v("isFullySupportedSize", r.isFullySupportedSize);
    v("isConnectionPane", r.isConnectionPane);
    v("isShootingSetting", r.isShootingSetting);
    v("isMute", r.isMute);
    v("isPhotoSettingRAWDataPCtransfer", r.isPhotoSettingRAWDataPCtransfer);
    v("isVideoSettingVideoDataPCtransfer", r.isVideoSettingVideoDataPCtransfer);
    v("isFrontScreen", r.isFrontScreen);
    v("frameKey", r.frameKey);
    v("oldFrmae", r.oldFrmae);
    v("intervalNoOfShoot", r.intervalNoOfShoot);
    v("intervalHours", r.intervalHours);
    v("intervalMinute", r.intervalMinute);
    v("intervalSecond", r.intervalSecond);
    v("bulbSecond", r.bulbSecond);
    v("bulbMinute", r.bulbMinute);
    v("isIntervalUntilCancel", r.isIntervalUntilCancel);
    v("isIntervalPerformFocus", r.isIntervalPerformFocus);
    v("isIntervalOnOFF", r.isIntervalOnOFF);
    v("releaseNoOfShoot", r.releaseNoOfShoot);
    v("releaseSelfTimerSecs", r.releaseSelfTimerSecs);
}

// Kept apart from the list above because save_readHSFFolderPath is written between the two groups.
template <typename Record, typename Visitor>
void visitLiveView(Record& r, Visitor&& v)
{
    v("lvFocusAreaDisplay", r.lvFocusAreaDisplay);
    v("lvLevelBarDisplay", r.lvLevelBarDisplay);
    v("lvGridDisplay", r.lvGridDisplay);
    v("lvHighLightDispaly", r.lvHighLightDispaly);
    v("lvHistogramDispaly", r.lvHistogramDispaly);
    v("lvZoomNavigationDisplay", r.lvZoomNavigationDisplay);
    v("lvAutoRotateChecked", r.lvAutoRotateChecked);
    v("lvinfoBarHeightConstraint", r.lvinfoBarHeightConstraint);
    v("lVFrameKey", r.lVFrameKey);
    v("lvFullScreen", r.lvFullScreen);
}

// The parameters are non-const references, so a field of an unlisted type, such as std::int32_t,
// fails to compile instead of being converted.
struct RequiredReader {
    ObjectReader& in;
    void operator()(const char* key, bool& f) { in.requiredBool(key, f); }
    void operator()(const char* key, std::int64_t& f) { in.requiredInt(key, f); }
    void operator()(const char* key, double& f) { in.requiredNumber(key, f); }
    void operator()(const char* key, Rect& f) { in.requiredRecord(key, f, readRect); }
};

struct RequiredWriter {
    Json& out;
    // The non-template overload wins for a Rect; other field types fall to the template below and
    // use the library's own conversion.
    void operator()(const char* key, const Rect& f) { out[key] = writeRect(f); }
    template <typename T>
    void operator()(const char* key, const T& f) { out[key] = f; }
};

} // namespace

windowSizeModal windowSizeModal::defaults()
{
    // The order is height, then width: 1084 high and 400 wide.
    return windowSizeModal{kMainWindowMinHeight, kMainWindowDefaultWidth};
}

// Either member may be missing, so {} reads as a record with both fields absent; a non-object or a
// non-numeric member gives nothing.
std::optional<windowSizeModal> windowSizeModal::read(const Json& value)
{
    windowSizeModal r;
    ObjectReader in(value);
    in.optionalNumber("win_height", r.win_height);
    in.optionalNumber("win_width", r.win_width);
    return in.ok() ? std::optional(r) : std::nullopt;
}

Json windowSizeModal::write() const
{
    Json out = Json::object();
    putOptional(out, "win_height", win_height);
    putOptional(out, "win_width", win_width);
    return out;
}

windowPostionModal windowPostionModal::defaults()
{
    return windowPostionModal{873, 873};
}

std::optional<windowPostionModal> windowPostionModal::read(const Json& value)
{
    windowPostionModal r;
    ObjectReader in(value);
    in.optionalNumber("win_x", r.win_x);
    in.optionalNumber("win_y", r.win_y);
    return in.ok() ? std::optional(r) : std::nullopt;
}

Json windowPostionModal::write() const
{
    Json out = Json::object();
    putOptional(out, "win_x", win_x);
    putOptional(out, "win_y", win_y);
    return out;
}

RestoreModal RestoreModal::fresh(const RestoreContext& context)
{
    // Fields not set below keep the initialisers from the struct, such as an interval of 1 second
    // and 2 shots.
    RestoreModal r;
    r.windowSize = windowSizeModal::defaults();
    r.windowPostion = windowPostionModal::defaults();
    r.saveFolderPath = context.picturesFolder;
    r.save_readHSFFolderPath = context.documentsFolder;
    r.saveDestinationSetting = 2;
    r.Options = context.options;
    // Here width comes before height, the reverse of windowSizeModal, and the position repeats the
    // default window position.
    const Rect mainFallback{873, 873, kMainWindowDefaultWidth, kMainWindowMinHeight};
    r.frameKey = context.mainWindowFrame.value_or(mainFallback);
    // Without a live view frame, y is the visible height of the main screen: 900 gives {5, 900,
    // 1518, 1080}, and no screen gives y = 80.
    r.lVFrameKey = context.liveViewWindowFrame.value_or(Rect{5, context.mainScreenVisibleHeight.value_or(80), 1518, 1080});
    // Must follow the assignment of frameKey, so that both frames start out equal.
    r.oldFrmae = r.frameKey;
    r.lvinfoBarHeightConstraint = context.isView150 ? 120 : 80;
    return r;
}

// The struct's initialisers are no fallback here: a missing required member fails the read rather
// than keeping its initial value.
std::optional<RestoreModal> RestoreModal::read(const Json& value)
{
    RestoreModal r;
    ObjectReader in(value);
    in.requiredRecord("windowSize", r.windowSize, windowSizeModal::read);
    in.requiredRecord("windowPostion", r.windowPostion, windowPostionModal::read);
    in.optionalRecord("Options", r.Options, OptionsModal::read);
    in.optionalText("saveFolderPath", r.saveFolderPath);
    in.optionalInt32("saveDestinationSetting", r.saveDestinationSetting);
    // The visitor holds a reference to the reader, so failures in either list reach the same ok()
    // check at the end.
    visitRequired(r, RequiredReader{in});
    in.optionalText("save_readHSFFolderPath", r.save_readHSFFolderPath);
    visitLiveView(r, RequiredReader{in});
    return in.ok() ? std::optional(r) : std::nullopt;
}

// An absent optional field leaves no member, and read() takes a missing one as absent, so absence
// survives a round trip.
Json RestoreModal::write() const
{
    Json out = Json::object();
    out["windowSize"] = windowSize.write();
    out["windowPostion"] = windowPostion.write();
    putRecord(out, "Options", Options);
    putOptional(out, "saveFolderPath", saveFolderPath);
    putOptional(out, "saveDestinationSetting", saveDestinationSetting);
    visitRequired(*this, RequiredWriter{out});
    putOptional(out, "save_readHSFFolderPath", save_readHSFFolderPath);
    visitLiveView(*this, RequiredWriter{out});
    return out;
}

} // namespace solvane::settings
