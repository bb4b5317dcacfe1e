/*
 * Puts each camera question through one template, ask, which looks at camera_ to choose between
 * asking the controller and answering from recorded_. The public reads differ in the key they
 * build and in whether they want titles. Call, number and a second argument make up that key, so a
 * replaying caller has to ask with the same arguments as the recording one. Enumeration, unsigned,
 * bool and integer reads also note their result in lastIndex_, which lastIndex looks up without
 * moving the replay on.
 */
#include "app/bridge/CameraAnswers.h"

#include "app/bridge/AppController.h"
#include "app/shared/AppLog.h"

#include <type_traits>

namespace solvane::bridge {

template <class T, class Read> T CameraAnswers::ask(Key key, TitleList* titles, Read read)
{
    if (camera_) {
        Answer answer;
        T value = read(*camera_, titles ? &answer.titles : nullptr);
        answer.value = value;
        if (titles)
            *titles = answer.titles;
        // Answers to one key queue up in the order they were asked, so a value that changed during
        // the pass also changes during the replay.
        recorded_[key].push_back(std::move(answer));
        return value;
    }
    const auto found = recorded_.find(key);
    if (found == recorded_.end() || found->second.empty()) {
        applog::warning("capability sync: no answer kept for call " + std::to_string(static_cast<int>(std::get<0>(key)))
            + " of " + std::to_string(std::get<1>(key)));
        // An index or value the pass never read is one that cannot be read,
        // as the model says it (-1), not a plausible first entry.
        if constexpr (std::is_same_v<T, std::int32_t>)
            return -1;
        else
            return T {};
    }
    std::size_t& next = replayed_[key];
    // The position starts at 0 for a new key and is capped at the last entry: with 3 and 5
    // recorded, successive asks answer 3, 5, 5.
    const Answer& answer = found->second[std::min(next, found->second.size() - 1)];
    ++next;
    if (titles)
        *titles = answer.titles;
    // The cast needs exactly the type that was stored, or it throws. Each Call is therefore tied
    // to one answer type; a new read with another type needs its own Call.
    return std::any_cast<T>(answer.value);
}

template <class T, class Arg> T CameraAnswers::answerOf(Call call, Arg arg, T (AppController::*read)(Arg))
{
    return ask<T>({call, arg, 0}, nullptr, [&](AppController& c, TitleList*) { return (c.*read)(arg); });
}

std::optional<std::int32_t> CameraAnswers::lastIndex(std::int32_t number) const
{
    const auto found = lastIndex_.find(number);
    return found == lastIndex_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> CameraAnswers::lastTitle(std::int32_t number) const
{
    // Titles are there to look up because getEnumCapability hands ask a list even when its caller
    // passes null.
    const auto found = recorded_.find({Call::enumeration, number, 0});
    if (found == recorded_.end() || found->second.empty())
        return std::nullopt;
    const Answer& last = found->second.back();
    const auto index = std::any_cast<std::int32_t>(last.value);
    // An unreadable setting (-1) or an index past the titles has no name: with three titles, index
    // 3 gives nullopt.
    if (index < 0 || static_cast<std::size_t>(index) >= last.titles.size())
        return std::nullopt;
    return last.titles[static_cast<std::size_t>(index)];
}

bool CameraAnswers::getDeviceFullSupport()
{
    return ask<bool>({Call::fullSupport, 0, 0}, nullptr, [](AppController& c, TitleList*) { return c.getDeviceFullSupport(); });
}

bool CameraAnswers::checkCameraMode()
{
    return ask<bool>({Call::cameraMode, 0, 0}, nullptr, [](AppController& c, TitleList*) { return c.checkCameraMode(); });
}

bool CameraAnswers::getLiveStatus()
{
    return ask<bool>({Call::liveStatus, 0, 0}, nullptr, [](AppController& c, TitleList*) { return c.getLiveStatus(); });
}

bool CameraAnswers::CheckCapability(std::int64_t capability, std::uint32_t operation)
{
    // The operation is part of the key, so one capability checked for two operations keeps two
    // separate answers.
    return ask<bool>({Call::check, capability, operation}, nullptr,
        [&](AppController& c, TitleList*) { return c.CheckCapability(capability, operation); });
}

std::int32_t CameraAnswers::getEnumCapability(std::int32_t number, TitleList* titles)
{
    // The titles are always kept: a later ask may want them.
    TitleList kept;
    const std::int32_t index = ask<std::int32_t>({Call::enumeration, number, 0}, &kept,
        [&](AppController& c, TitleList* out) { return c.getEnumCapability(number, out); });
    // Skipped in replay, so the -1 of an unrecorded question cannot replace an index the pass did
    // read.
    if (camera_)
        lastIndex_[number] = index;
    if (titles)
        *titles = std::move(kept);
    return index;
}

std::int32_t CameraAnswers::getArrayCapability(std::int32_t number, TitleList* titles)
{
    TitleList kept;
    const std::int32_t count = ask<std::int32_t>({Call::array, number, 0}, &kept,
        [&](AppController& c, TitleList* out) { return c.getArrayCapability(number, out); });
    // With no answer kept, `kept` is still empty, so the caller's list is emptied, not left with
    // old titles.
    if (titles)
        *titles = std::move(kept);
    return count;
}

std::int32_t CameraAnswers::indexOf(Call call, std::int32_t number, std::int32_t (AppController::*read)(std::int32_t))
{
    const std::int32_t value = ask<std::int32_t>({call, number, 0}, nullptr,
        [&](AppController& c, TitleList*) { return (c.*read)(number); });
    // The four kinds of read share lastIndex_ by number alone; the latest read of a number wins.
    if (camera_)
        lastIndex_[number] = value;
    return value;
}

std::int32_t CameraAnswers::getUnsignedIntCapability(std::int32_t number)
{
    return indexOf(Call::unsignedValue, number, &AppController::getUnsignedIntCapability);
}

std::int32_t CameraAnswers::getBoolCapability(std::int32_t number)
{
    return indexOf(Call::boolValue, number, &AppController::getBoolCapability);
}

std::int32_t CameraAnswers::getIntegerCapability(std::int32_t number)
{
    return indexOf(Call::integer, number, &AppController::getIntegerCapability);
}

HvTROVRange CameraAnswers::getRangeCapability(std::int32_t number)
{
    return answerOf(Call::range, number, &AppController::getRangeCapability);
}

HvTROVStringStep CameraAnswers::getStringStepCapability(std::int32_t number)
{
    return answerOf(Call::stringStep, number, &AppController::getStringStepCapability);
}

HVSkinToneBalanceDataSet CameraAnswers::getSkinToneBalanceDataSet(std::uint32_t mode)
{
    return answerOf(Call::skinTone, mode, &AppController::getSkinToneBalanceDataSet);
}

HvTROVSpecialShootingInfo CameraAnswers::getSpecialShootingSettingInfo(std::int32_t mode)
{
    return answerOf(Call::special, mode, &AppController::getSpecialShootingSettingInfo);
}

} // namespace solvane::bridge
