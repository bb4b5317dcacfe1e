/*
 * Holds the property table and guards every change to a current value. set() finds the property,
 * then checks permission, type and form in that order and writes only when all pass, so a refused
 * write leaves the old value in place. Lookups search the vector linearly, and no method adds or
 * removes entries.
 */
#include "simulator/core/PropertyStore.h"

#include <algorithm>

#include "simulator/core/PtpCodes.h"

namespace sim {

namespace {

// Strings and arrays are matched by the kind of value alone; an integer must also fit the width of
// the property's type.
bool fitsType(const PropValue& v, std::uint16_t type)
{
    if (type == datatype::kString)
        return std::holds_alternative<std::string>(v);
    if (datatype::isArray(type))
        return std::holds_alternative<std::vector<std::int64_t>>(v);
    if (!std::holds_alternative<std::int64_t>(v))
        return false;
    const std::int64_t n = std::get<std::int64_t>(v);
    const int bits = datatype::width(type) * 8;
    // Leaving here also keeps the unsigned test below from shifting by 64 bits, which is
    // undefined.
    if (bits == 64)
        return true;
    // For 8 bits the signed range is -128 to 127 and the unsigned one 0 to 255.
    if (datatype::isSigned(type))
        return n >= -(std::int64_t{1} << (bits - 1)) && n < (std::int64_t{1} << (bits - 1));
    return n >= 0 && n < (std::int64_t{1} << bits);
}

} // namespace

// One template serves both find functions: auto* becomes a pointer to const when the list is
// const.
template <class List>
auto* PropertyStore::lookup(List& properties, std::uint32_t code)
{
    const auto it = std::find_if(properties.begin(), properties.end(),
                                 [code](const PropertyModel& p) { return p.code == code; });
    return it == properties.end() ? nullptr : &*it;
}

const PropertyModel* PropertyStore::find(std::uint32_t code) const { return lookup(properties_, code); }

PropertyModel* PropertyStore::findMutable(std::uint32_t code) { return lookup(properties_, code); }

std::vector<std::uint16_t> PropertyStore::standardCodes() const
{
    std::vector<std::uint16_t> out;
    for (const PropertyModel& p : properties_)
        if (p.code <= 0xFFFF)
            out.push_back(static_cast<std::uint16_t>(p.code));
    return out;
}

std::uint16_t PropertyStore::set(std::uint32_t code, const PropValue& value, bool fromHost)
{
    PropertyModel* p = findMutable(code);
    if (!p)
        return code::kDevicePropNotSupported;
    if (fromHost && !p->settable)
        return code::kAccessDenied;
    if (!fitsType(value, p->dataType))
        return code::kInvalidDevicePropFormat;
    if (p->form == PropForm::range) {
        // std::get throws on a string or array, so a range form belongs on integer properties
        // only. Steps count from the minimum: with minimum 10 and step 5, 20 passes and 22 is
        // refused. A step of 0 leaves just the bounds.
        const std::int64_t n = std::get<std::int64_t>(value);
        if (n < p->minimum || n > p->maximum || (p->step > 0 && (n - p->minimum) % p->step != 0))
            return code::kInvalidDevicePropValue;
    } else if (p->form == PropForm::enumeration) {
        if (std::find(p->values.begin(), p->values.end(), value) == p->values.end())
            return code::kInvalidDevicePropValue;
    }
    p->current = value;
    return code::kOk;
}

void PropertyStore::setSettable(std::uint32_t code, bool settable)
{
    if (PropertyModel* p = findMutable(code))
        p->settable = settable;
}

std::int64_t PropertyStore::integer(std::uint32_t code) const
{
    const PropertyModel* p = find(code);
    // An unknown code or a non-integer value reads as 0, which a caller cannot tell from a stored
    // 0.
    if (!p || !std::holds_alternative<std::int64_t>(p->current))
        return 0;
    return std::get<std::int64_t>(p->current);
}

} // namespace sim
