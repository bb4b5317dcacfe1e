#pragma once

#include "platform/runloop/RunLoop.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The application's model of one camera: identity, allowed values and current
// value of every setting, and the state of the activities the application
// runs on it. Data only; every property starts at zero, false or absent.
//
// Owner: the main thread. Only the main thread writes a DeviceDetails, and
// every write goes through edit(). Background work (camera tasks, the release
// task, movie recording, the camera write road, the capability sync's passes,
// a camera listing) reads the model it was handed and returns what it learnt
// in a task posted to the main thread, which applies it; so no thread waits on
// a camera to reach the model, and the panes read it on the main thread
// without locks. Making a model is not writing one: a listing off the main
// thread makes new models from what it listed (DeviceDetails(ListedCamera)).
// Tests turn the owner check on (DeviceDetails::checkOwner): a write from
// another thread then fails them, whether it goes through edit() or straight
// to a field, since every field is an OwnedField whose assignments ask the
// check.
namespace solvane::bridge {

namespace detail {
using ForeignWrite = void (*)();
inline std::atomic<ForeignWrite>& foreignWrite()
{
    static std::atomic<ForeignWrite> caught {nullptr};
    return caught;
}
// Costs one relaxed load while the check is off.
inline void checkWriter()
{
    if (auto caught = foreignWrite().load(std::memory_order_relaxed); caught && !platform::RunLoop::isMainThread())
        caught();
}
} // namespace detail

// One field of the model: read as the value it holds, written only by
// assignment, which passes the owner check. Numbers and flags convert to
// their value; records and shared lists are their value (reads of their
// members and of the list behind them work as before, and a write of a
// record's member is not seen). No conversion from the value back, so
// `c ? d.field : 0` stays unambiguous. Where a template would take the
// field's own type (std::any, std::max, a reference to the plain value),
// name the value: `d.field.value()`.
template <class T, bool = std::is_class_v<T>>
class OwnedField {
public:
    OwnedField() = default;
    OwnedField(const OwnedField&) = default;
    // Making a model is not writing one: no check.
    explicit OwnedField(T value) : value_(value) {}
    OwnedField& operator=(const OwnedField& other)
    {
        detail::checkWriter();
        value_ = other.value_;
        return *this;
    }
    OwnedField& operator=(T value)
    {
        detail::checkWriter();
        value_ = value;
        return *this;
    }
    operator const T&() const { return value_; }
    // static_cast<Enum>(d.field), as on the plain number.
    template <class E>
        requires std::is_enum_v<E>
    explicit operator E() const
    {
        return static_cast<E>(value_);
    }
    const T& value() const { return value_; }

    OwnedField& operator+=(T step) { return *this = static_cast<T>(value_ + step); }
    OwnedField& operator-=(T step) { return *this = static_cast<T>(value_ - step); }
    OwnedField& operator++() { return *this += 1; }
    OwnedField& operator--() { return *this -= 1; }
    T operator++(int) { const T old = value_; ++*this; return old; }
    T operator--(int) { const T old = value_; --*this; return old; }

private:
    T value_ {};
};

template <class T>
class OwnedField<T, true> : public T {
public:
    OwnedField() = default;
    OwnedField(const OwnedField&) = default;
    explicit OwnedField(const T& value) : T(value) {}
    // Lets `c ? d.list : nullptr` name one type.
    OwnedField(std::nullptr_t)
        requires std::is_constructible_v<T, std::nullptr_t>
        : T(nullptr)
    {
    }
    OwnedField& operator=(const OwnedField& other)
    {
        detail::checkWriter();
        T::operator=(other);
        return *this;
    }
    OwnedField& operator=(const T& value)
    {
        detail::checkWriter();
        T::operator=(value);
        return *this;
    }
    template <class U>
        requires std::is_assignable_v<T&, U&&>
    OwnedField& operator=(U&& value)
    {
        detail::checkWriter();
        T::operator=(std::forward<U>(value));
        return *this;
    }
    const T& value() const { return *this; }
};

using TitleList = std::vector<std::string>;
using KeyedEntry = std::map<std::string, std::string>;
using KeyedList = std::vector<KeyedEntry>;

struct HvTROVRange {
    double currValue = 0;
    double rangeLower = 0;
    double rangeUpper = 0;
    std::int32_t ulSteps = 0;
    std::int32_t ulValueIndex = 0;
    std::int32_t ulDefaultIndex = 0;
    bool operator==(const HvTROVRange&) const = default;
};

struct HvTROVStringStep {
    char strCurrentValue[256] = {};
    char strDefaultValue[256] = {};
    std::uint32_t ulMaxAllowedSteps = 0;
    std::uint32_t ulChangedSteps = 0;
    std::uint32_t ulDirection = 0;
};

struct HvTROVSpecialShootingInfo {
    std::uint32_t usVersion = 0;
    std::uint32_t usShootingType = 0;
    std::uint32_t ulNumShorts = 0;
    std::uint32_t ulShootingTime = 0;
    bool operator==(const HvTROVSpecialShootingInfo&) const = default;
};

struct HVSkinToneBalanceDataSet {
    std::uint32_t ulLiveViewMode = 0;
    std::uint32_t ulMode = 0;
    std::int32_t lBrightness = 0;
    std::int32_t lHue = 0;
    std::uint32_t ulDefaultFlag = 0;
    bool operator==(const HVSkinToneBalanceDataSet&) const = default;
};

// One camera as the module's last listing gave it.
struct ListedCamera {
    std::int32_t id = 0;
    std::string listedName;
    // The name shown: a second camera of one name gets " (1)", and so on.
    std::string name;
    bool available = false;
    std::int32_t processId = 0;
};

// Lists and strings are shared, not copied, by whoever sets them, as the
// panes expect: a list changed through another holder changes here too.
struct DeviceDetails {
#define DEVICE_DETAILS_INT(name) OwnedField<std::int32_t> name;
#define DEVICE_DETAILS_BOOL(name) OwnedField<bool> name;
#define DEVICE_DETAILS_STRING(name) OwnedField<std::shared_ptr<std::string>> name;
#define DEVICE_DETAILS_TITLE_LIST(name) OwnedField<std::shared_ptr<TitleList>> name;
#define DEVICE_DETAILS_KEYED_LIST(name) OwnedField<std::shared_ptr<KeyedList>> name;
#define DEVICE_DETAILS_RANGE(name) OwnedField<HvTROVRange> name;
#define DEVICE_DETAILS_STRING_STEP(name) OwnedField<HvTROVStringStep> name;
#define DEVICE_DETAILS_SPECIAL_SHOOTING(name) OwnedField<HvTROVSpecialShootingInfo> name;
#define DEVICE_DETAILS_SKIN_TONE(name) OwnedField<HVSkinToneBalanceDataSet> name;
#include "DeviceDetails.def"

    // The title at `index` of a list, or empty when the list or index is out of reach.
    static std::string titleAt(const std::shared_ptr<TitleList>& list, std::int32_t index)
    {
        if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size())
            return {};
        return (*list)[static_cast<std::size_t>(index)];
    }
    static std::string text(const std::shared_ptr<std::string>& s) { return s ? *s : std::string(); }

    DeviceDetails() = default;
    // A listed camera's model, made on whichever thread lists it.
    explicit DeviceDetails(const ListedCamera& camera)
        : ID(camera.id)
        , Name(std::make_shared<std::string>(camera.name))
        , originalName(std::make_shared<std::string>(camera.listedName))
        , Availability(camera.available)
        , ulConnectedPID(camera.processId)
    {
    }
    // A later listing of the same camera; on the main thread, as every write.
    void takeListing(const ListedCamera& camera)
    {
        if (text(Name) != camera.name)
            Name = std::make_shared<std::string>(camera.name);
        Availability = camera.available;
        ulConnectedPID = camera.processId;
    }

    // The way to every write: `d->edit().field = value`.
    DeviceDetails& edit()
    {
        detail::checkWriter();
        return *this;
    }

    // Turns the owner check on: a write off the main thread calls `caught`.
    // nullptr, the default, checks nothing; the tests turn it on.
    using ForeignWrite = detail::ForeignWrite;
    static void checkOwner(ForeignWrite caught) { detail::foreignWrite().store(caught); }
};

// Members of the model by their kind, for tables that name a field.
using IntMember = OwnedField<std::int32_t> DeviceDetails::*;
using TitleListMember = OwnedField<std::shared_ptr<TitleList>> DeviceDetails::*;
using RangeMember = OwnedField<HvTROVRange> DeviceDetails::*;

} // namespace solvane::bridge
