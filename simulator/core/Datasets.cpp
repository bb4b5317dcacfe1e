#include "simulator/core/Datasets.h"

#include "ptp/ByteReader.h"
#include "ptp/ByteWriter.h"
#include "ptp/PropValue.h"
#include "simulator/core/PtpCodes.h"

namespace sim::dataset {

namespace {

namespace ptp = solvane::ptp;

// The codec's writer with the few shapes these datasets repeat.
class Out {
public:
    void u8(std::uint64_t v) { w_.write(static_cast<std::uint8_t>(v)); }
    void u16(std::uint64_t v) { w_.write(static_cast<std::uint16_t>(v)); }
    void u32(std::uint64_t v) { w_.write(static_cast<std::uint32_t>(v)); }
    void u64(std::uint64_t v) { w_.write(v); }
    void string(const std::string& s) { w_.writeString(std::string_view(s)); }
    void codes(const std::vector<std::uint16_t>& list) { w_.writeArray(list); }
    void value(const PropValue& v, std::uint16_t type)
    {
        if (type == datatype::kString)
            w_.writeValue(ptp::PropValue::fromString(std::get<std::string>(v)));
        else
            w_.writeValue(ptp::PropValue::fromInt(type, std::get<std::int64_t>(v)));
    }
    std::vector<std::uint8_t> take() { return w_.take(); }

private:
    ptp::ByteWriter w_;
};

} // namespace

std::vector<std::uint8_t> deviceInfo(const CameraModel& model, const std::vector<std::uint16_t>& properties)
{
    const DeviceIdentity& id = model.identity;
    Out o;
    o.u16(id.standardVersion);
    o.u32(id.vendorExtensionId);
    o.u16(id.vendorExtensionVersion);
    o.string(id.vendorExtensionDesc);
    o.u16(id.functionalMode);
    o.codes(model.operations);
    o.codes(model.events);
    o.codes(properties);
    o.codes(id.captureFormats);
    o.codes(id.imageFormats);
    o.string(id.manufacturer);
    o.string(id.model);
    o.string(id.deviceVersion);
    o.string(id.serialNumber);
    return o.take();
}

std::vector<std::uint8_t> propDesc(const PropertyModel& p, bool extended)
{
    Out o;
    if (extended)
        o.u32(p.code);
    else
        o.u16(p.code);
    o.u16(p.dataType);
    o.u8(p.settable ? 1 : 0);
    o.value(p.factoryDefault, p.dataType);
    o.value(p.current, p.dataType);
    switch (p.form) {
    case PropForm::none:
        o.u8(0);
        break;
    case PropForm::range:
        o.u8(1);
        o.value(p.minimum, p.dataType);
        o.value(p.maximum, p.dataType);
        o.value(p.step, p.dataType);
        break;
    case PropForm::enumeration:
        o.u8(2);
        o.u16(p.values.size());
        for (const PropValue& v : p.values)
            o.value(v, p.dataType);
        break;
    }
    return o.take();
}

std::vector<std::uint8_t> propValue(const PropertyModel& p)
{
    Out o;
    o.value(p.current, p.dataType);
    return o.take();
}

std::optional<PropValue> parseValue(std::uint16_t type, std::span<const std::uint8_t> bytes)
{
    if (type != datatype::kString && datatype::width(type) == 0)
        return std::nullopt;
    ptp::ByteReader reader(bytes);
    ptp::PropValue value;
    if (!reader.readValue(type, value))
        return std::nullopt;
    if (type == datatype::kString)
        return value.toUtf8();
    return value.toInt64();
}

std::vector<std::uint8_t> objectInfo(const CameraObject& obj)
{
    Out o;
    o.u32(obj.storageId);
    o.u16(obj.format);
    o.u16(0); // protection status
    o.u32(obj.data.size());
    o.u16(obj.thumbnail.empty() ? 0 : code::kFormatJpeg);
    o.u32(obj.thumbnail.size());
    o.u32(obj.thumbnail.empty() ? 0 : 160);
    o.u32(obj.thumbnail.empty() ? 0 : 120);
    o.u32(obj.width);
    o.u32(obj.height);
    o.u32(obj.width ? 24 : 0);
    o.u32(0); // parent: the root
    o.u16(0); // association type
    o.u32(0); // association description
    o.u32(obj.sequence);
    o.string(obj.filename);
    o.string(obj.captureDate);
    o.string(obj.captureDate);
    o.string("");
    return o.take();
}

std::vector<std::uint8_t> storageInfo(const StorageModel& s, std::uint64_t used, std::uint32_t freeImages)
{
    Out o;
    o.u16(s.type);
    o.u16(s.filesystem);
    o.u16(s.access);
    o.u64(s.capacity);
    o.u64(s.capacity > used ? s.capacity - used : 0);
    o.u32(freeImages);
    o.string(s.description);
    o.string(s.volume);
    return o.take();
}

std::vector<std::uint8_t> u32List(const std::vector<std::uint32_t>& values)
{
    Out o;
    o.u32(values.size());
    for (std::uint32_t v : values)
        o.u32(v);
    return o.take();
}

std::vector<std::uint8_t> eventList(const std::vector<PendingEvent>& events)
{
    Out o;
    o.u16(events.size());
    for (const PendingEvent& e : events) {
        o.u16(e.code);
        o.u16(e.parameters.size());
        for (std::uint32_t p : e.parameters)
            o.u32(p);
    }
    return o.take();
}

std::vector<std::uint8_t> u32Value(std::uint32_t value)
{
    Out o;
    o.u32(value);
    return o.take();
}

std::vector<std::uint8_t> u64Value(std::uint64_t value)
{
    Out o;
    o.u64(value);
    return o.take();
}

} // namespace sim::dataset
