/*
 * Turns the simulator's camera model, stored objects and pending events into PTP data phases, and
 * reads property values sent by the host back into the model's variant. Each builder copies its
 * input into a type of the ptp module and leaves the byte layout to that module's encoder.
 * Property values pass through codecValue on the way out and parseValue on the way in. The
 * functions share no state, so they can be called in any order.
 */
#include <algorithm>
#include "simulator/core/Datasets.h"

#include "ptp/DeviceInfo.h"
#include "ptp/DevicePropDesc.h"
#include "ptp/ObjectInfo.h"
#include "ptp/PtpLists.h"
#include "ptp/StorageInfo.h"
#include "simulator/core/PtpCodes.h"

namespace sim::dataset {

namespace {

namespace ptp = solvane::ptp;

// The type code picks which variant alternative is read, so value and type must agree: std::get
// throws std::bad_variant_access when, say, a string type comes with an integer. Every type that
// is neither string nor array is taken as an integer.
ptp::PropValue codecValue(const PropValue& v, std::uint16_t type)
{
    if (type == datatype::kString)
        return ptp::PropValue::fromString(std::get<std::string>(v));
    if (datatype::isArray(type))
        return ptp::PropValue::fromArray(type, std::get<std::vector<std::int64_t>>(v));
    return ptp::PropValue::fromInt(type, std::get<std::int64_t>(v));
}

} // namespace

std::vector<std::uint8_t> deviceInfo(const CameraModel& model, const std::vector<std::uint16_t>& properties)
{
    const DeviceIdentity& id = model.identity;
    ptp::DeviceInfo info;
    info.standardVersion = id.standardVersion;
    info.vendorExtensionID = id.vendorExtensionId;
    info.vendorExtensionVersion = id.vendorExtensionVersion;
    info.vendorExtensionDesc = id.vendorExtensionDesc;
    info.functionalMode = id.functionalMode;
    info.operationsSupported = model.operations;
    info.eventsSupported = model.events;
    // The property list comes from the caller rather than from model.properties, so the caller
    // decides which codes the host is told about.
    info.devicePropertiesSupported = properties;
    info.captureFormats = id.captureFormats;
    info.imageFormats = id.imageFormats;
    info.manufacturer = id.manufacturer;
    info.model = id.model;
    info.deviceVersion = id.deviceVersion;
    info.serialNumber = id.serialNumber;
    return ptp::encodeDeviceInfo(info);
}

std::vector<std::uint8_t> propDesc(const PropertyModel& p, bool extended)
{
    ptp::DevicePropDesc desc;
    desc.devicePropertyCode = p.code;
    desc.dataType = p.dataType;
    desc.getSet = p.settable ? 1 : 0;
    desc.factoryDefaultValue = codecValue(p.factoryDefault, p.dataType);
    desc.currentValue = codecValue(p.current, p.dataType);
    if (p.form == PropForm::range) {
        desc.formFlag = ptp::kFormRange;
        // The limits are int64 fields, so the range form works with integer types only; with a
        // string or array type codecValue would throw.
        desc.minimumValue = codecValue(p.minimum, p.dataType);
        desc.maximumValue = codecValue(p.maximum, p.dataType);
        desc.stepSize = codecValue(p.step, p.dataType);
    } else if (p.form == PropForm::enumeration) {
        desc.formFlag = ptp::kFormEnumeration;
        for (const PropValue& v : p.values)
            desc.enumerationValues.push_back(codecValue(v, p.dataType));
    }
    return ptp::encodeDevicePropDesc(desc, extended ? ptp::PropCodeWidth::Extended : ptp::PropCodeWidth::Standard)
        .value;
}

std::vector<std::uint8_t> propValue(const PropertyModel& p)
{
    return ptp::encodeDevicePropValue(codecValue(p.current, p.dataType)).value;
}

std::optional<PropValue> parseValue(std::uint16_t type, std::span<const std::uint8_t> bytes)
{
    // width() is 0 for strings and arrays as well as for unknown types, so those two are ruled out
    // first; whatever else has width 0 is refused before its bytes are decoded.
    if (type != datatype::kString && !datatype::isArray(type) && datatype::width(type) == 0)
        return std::nullopt;
    const ptp::PtpResult<ptp::PropValue> value = ptp::decodeDevicePropValue(bytes, type);
    if (!value.ok())
        return std::nullopt;
    if (type == datatype::kString)
        return value->toUtf8();
    if (datatype::isArray(type)) {
        std::vector<std::int64_t> elements;
        // Only the low part of each element is kept, since the model stores array elements as
        // int64.
        for (const ptp::WideInt& e : value->elements)
            elements.push_back(static_cast<std::int64_t>(e.low));
        return elements;
    }
    return value->toInt64();
}

std::vector<std::uint8_t> objectInfo(const CameraObject& obj)
{
    ptp::ObjectInfo info;
    info.storageID = obj.storageId;
    info.objectFormat = obj.format;
    // 4 GiB and more does not fit the field: it says so with its largest value.
    info.objectCompressedSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(obj.size(), 0xFFFFFFFF));
    // The pixel size reported is fixed at 160 by 120, not read from the thumbnail; without a
    // thumbnail these four fields keep their defaults.
    if (!obj.thumbnail.empty()) {
        info.thumbFormat = code::kFormatJpeg;
        info.thumbCompressedSize = static_cast<std::uint32_t>(obj.thumbnail.size());
        info.thumbPixWidth = 160;
        info.thumbPixHeight = 120;
    }
    info.imagePixWidth = obj.width;
    info.imagePixHeight = obj.height;
    info.imageBitDepth = obj.width ? 24 : 0;
    info.sequenceNumber = obj.sequence;
    info.filename = obj.filename;
    info.captureDate = obj.captureDate;
    info.modificationDate = obj.captureDate;
    return ptp::encodeObjectInfo(info);
}

std::vector<std::uint8_t> storageInfo(const StorageModel& s, std::uint64_t used, std::uint32_t freeImages)
{
    ptp::StorageInfo info;
    info.storageType = s.type;
    info.filesystemType = s.filesystem;
    info.accessCapability = s.access;
    info.maxCapacity = s.capacity;
    // The subtraction is unsigned, so it is made only when it cannot wrap: capacity 100 with 120
    // used reports 0 free, with 30 used it reports 70.
    info.freeSpaceInBytes = s.capacity > used ? s.capacity - used : 0;
    info.freeSpaceInImages = freeImages;
    info.storageDescription = s.description;
    info.volumeLabel = s.volume;
    return ptp::encodeStorageInfo(info);
}

std::vector<std::uint8_t> u32List(const std::vector<std::uint32_t>& values)
{
    return ptp::encodeUint32List(values);
}

std::vector<std::uint8_t> eventList(const std::vector<PendingEvent>& events)
{
    std::vector<ptp::VendorEvent> list;
    for (const PendingEvent& e : events)
        list.push_back({e.code, e.parameters});
    return ptp::encodeVendorEventList(list).value;
}

std::vector<std::uint8_t> u32Value(std::uint32_t value)
{
    return ptp::encodeDevicePropValue(ptp::PropValue::fromUnsigned(datatype::kUint32, value)).value;
}

std::vector<std::uint8_t> u64Value(std::uint64_t value)
{
    return ptp::encodeDevicePropValue(ptp::PropValue::fromUnsigned(datatype::kUint64, value)).value;
}

} // namespace sim::dataset
