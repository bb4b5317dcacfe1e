#pragma once

#include "platform/runloop/RunLoop.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The value types of the camera model (DeviceDetails.h) and the model's name,
// without its fields: a header or a file that passes the model on or names
// its records includes this one, so that a new field of the model rebuilds
// only the files that read or write its area.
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

struct DeviceDetails;

// A field of the model named by value, for tables that name a field whatever
// its area: made from the field's reach, `fields::name` (declared with the
// field's area, model/<Area>Details.h), and used as `field(model)`. Empty
// when made from nullptr.
template <class T> class ModelField {
public:
    using Reach = OwnedField<T>& (*)(DeviceDetails&);
    constexpr ModelField() = default;
    constexpr ModelField(std::nullptr_t) { }
    constexpr ModelField(Reach reach)
        : reach_(reach)
    {
    }
    OwnedField<T>& operator()(DeviceDetails& model) const { return reach_(model); }
    // A reach finds the field and writes nothing, so it serves a read.
    const OwnedField<T>& operator()(const DeviceDetails& model) const
    {
        return reach_(const_cast<DeviceDetails&>(model));
    }
    constexpr explicit operator bool() const { return reach_ != nullptr; }
    constexpr bool operator==(const ModelField&) const = default;

private:
    Reach reach_ = nullptr;
};

// The fields of the model by their kind.
using IntMember = ModelField<std::int32_t>;
using TitleListMember = ModelField<std::shared_ptr<TitleList>>;
using RangeMember = ModelField<HvTROVRange>;

} // namespace solvane::bridge
