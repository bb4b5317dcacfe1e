#include "app/bridge/CHvCameraControl.h"
#include "app/shared/AppLog.h"

#include <cstring>

namespace solvane::bridge {
namespace {

constexpr std::uint8_t kSignature[16] = {0xe0, 0xd9, 0xb0, 0x89, 0x60, 0xd1, 0xd2, 0x11, 0xa9, 0x0a, 0x00, 0xaa,
    0x00, 0xb1, 0xc1, 0xb7};

// Little-endian, sign-extended when the width is given negative.
std::int64_t readNumber(const std::uint8_t* p, int width)
{
    const int bytes = width < 0 ? -width : width;
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    if (width == -2)
        return static_cast<std::int16_t>(v);
    return static_cast<std::int64_t>(v);
}

} // namespace

std::uint64_t CHvCameraControl::SetState(const std::uint8_t* buffer, std::size_t length)
{
    if (!buffer || length < sizeof kSignature || std::memcmp(buffer, kSignature, sizeof kSignature) != 0) {
        applog::print("CHvUSM::SetState: GUID does not match.");
        return 0;
    }
    std::uint64_t position = sizeof kSignature;
    // Every field counts in the position; it is read only when it fits whole.
    auto field = [&](int version, int count, int width, const char* name) {
        if (std::strcmp(name, "version") != 0 && version_ < version)
            return;
        const int bytes = width < 0 ? -width : width;
        for (int i = 0; i < count; ++i) {
            const std::uint64_t start = position;
            position += static_cast<std::uint64_t>(bytes);
            if (position > length)
                continue;
            const std::int64_t v = readNumber(buffer + start, width);
            if (std::strcmp(name, "version") == 0)
                version_ = static_cast<std::uint16_t>(v);
            else if (name[0] != '\0' && name[0] != '-')
                values_[name] = v;
        }
    };
    auto field6 = [&] {
        if (version_ < 4)
            return;
        // The older application compares with the length's low 16 bits; the
        // position is the real offset, so the peek never passes the buffer's end.
        std::uint32_t peek = 0;
        if ((length & 0xFFFF) >= position + 4)
            peek = static_cast<std::uint32_t>(readNumber(buffer + position, 4));
        field(4, 3, peek > 255 ? 1 : 4, "-");
    };
    auto cameraTypeRule = [&] {
        if (version_ > 8)
            return;
        const std::int64_t model = values_.count("cameraModel") ? values_["cameraModel"] : 0;
        if (model == 0x104)
            values_["cameraType"] = 1;
        else if (model == 0x406)
            values_["cameraType"] = 0x10;
    };
#define STATE_FIELD(version, count, width, name) field(version, count, width, name);
#define STATE_FIELD_6() field6();
#define STATE_CAMERA_TYPE_RULE() cameraTypeRule();
#include "app/bridge/SettingsStateFields.def"
    // The size as the older application counts it, which leaves out the
    // version's two bytes; the fit checks above use the real offsets, so no
    // field is ever read past the end of the buffer.
    return position - 2;
}

void CHvCameraControl::ConvertFromCommon(const void* source, void* destination, std::size_t width)
{
    ConvertToCommon(source, destination, width);
}

void CHvCameraControl::ConvertToCommon(const void* source, void* destination, std::size_t width)
{
    if (width == 1 || width == 2 || width == 4 || width == 8)
        std::memcpy(destination, source, width);
}

std::int32_t CHvCameraControl::GetCameraModel() const
{
    return static_cast<std::int32_t>(value("cameraModel").value_or(0));
}

std::int32_t CHvCameraControl::GetCameraType() const
{
    return static_cast<std::int32_t>(value("cameraType").value_or(0));
}

std::optional<std::int64_t> CHvCameraControl::value(const std::string& name) const
{
    auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

} // namespace solvane::bridge
