#pragma once

#include "app/model/DeviceDetailsTypes.h"

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

// The camera's answers to one visit of the capability sync. While recording
// (on the sync's background pass) every call asks the controller and keeps
// its answer by call and number; once replaying (on the main thread) the same
// calls answer from what was kept and nothing reaches the camera. A call asked
// more often than it was recorded gets its last answer again; one never
// recorded is logged and answers "cannot be read" (-1 for an index or a
// value, false or empty otherwise).
namespace solvane::bridge {

class AppController;

class CameraAnswers {
public:
    explicit CameraAnswers(AppController& camera) : camera_(&camera) {}

    void replay() { camera_ = nullptr; }
    // The last index or value recorded for a setting number by an enumeration,
    // unsigned, bool or integer read.
    std::optional<std::int32_t> lastIndex(std::int32_t number) const;
    // Whether the skin tone data of `mode` was recorded.
    bool keptSkinTone(std::uint32_t mode) const { return recorded_.contains({Call::skinTone, mode, 0}); }

    bool getDeviceFullSupport();
    bool checkCameraMode();
    bool getLiveStatus();
    bool CheckCapability(std::int64_t capability, std::uint32_t operation);
    std::int32_t getEnumCapability(std::int32_t number, TitleList* titles);
    std::int32_t getArrayCapability(std::int32_t number, TitleList* titles);
    std::int32_t getUnsignedIntCapability(std::int32_t number);
    std::int32_t getBoolCapability(std::int32_t number);
    std::int32_t getIntegerCapability(std::int32_t number);
    HvTROVRange getRangeCapability(std::int32_t number);
    HvTROVStringStep getStringStepCapability(std::int32_t number);
    HVSkinToneBalanceDataSet getSkinToneBalanceDataSet(std::uint32_t mode);
    HvTROVSpecialShootingInfo getSpecialShootingSettingInfo(std::int32_t mode);

private:
    enum class Call { fullSupport, cameraMode, liveStatus, check, enumeration, array, unsignedValue, boolValue, integer, range,
        stringStep, skinTone, special };
    using Key = std::tuple<Call, std::int64_t, std::int64_t>;
    struct Answer {
        std::any value;
        TitleList titles;
    };
    // Records `read`'s answer (and its titles) or replays the next one kept.
    template <class T, class Read> T ask(Key key, TitleList* titles, Read read);
    // A read of one argument with no titles.
    template <class T, class Arg> T answerOf(Call call, Arg arg, T (AppController::*read)(Arg));
    // A value read that also stands as the setting's last index.
    std::int32_t indexOf(Call call, std::int32_t number, std::int32_t (AppController::*read)(std::int32_t));

    AppController* camera_;
    std::map<Key, std::vector<Answer>> recorded_;
    std::map<Key, std::size_t> replayed_;
    std::map<std::int32_t, std::int32_t> lastIndex_;
};

// A reader of the setting table (readSettingFields, CapabilityReads::visitReads)
// that only asks, so a pass records what the model's reader will want.
struct AnswerRecorder {
    CameraAnswers& a;
    void enumeration(std::int32_t n, IntMember, TitleListMember) { a.getEnumCapability(n, nullptr); }
    void unsignedValue(std::int32_t n, IntMember) { a.getUnsignedIntCapability(n); }
    void boolValue(std::int32_t n, IntMember) { a.getBoolCapability(n); }
    void integerValue(std::int32_t n, IntMember) { a.getIntegerCapability(n); }
    void range(std::int32_t n, RangeMember) { a.getRangeCapability(n); }
    void numberRead(std::int32_t) {}
};

} // namespace solvane::bridge
