#include "app/settingsfile/codec/HsfCodec.h"

#include "platform/plist/PlistValue.h"

#include <algorithm>
#include <cstring>

namespace solvane::settingsfile {
namespace {

constexpr std::size_t kNameStart = 18;
constexpr std::size_t kValuesBytes = 2 * kValueCount;
constexpr std::size_t kShortValuesBytes = 2 * (kVersionValue - 1);

std::int16_t int16At(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)));
}

std::string_view textOf(std::span<const std::uint8_t> b, std::size_t at, std::size_t n)
{
    return {reinterpret_cast<const char*>(b.data() + at), n};
}

HsfRead refuse(std::string why) { return {std::nullopt, std::move(why)}; }

} // namespace

// All 16 bytes of the signature, not 8, tell our file from others; bytes that
// are not text can only be the older state file, whose reader checks the rest.
FileKind classifySettingsFile(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return FileKind::empty;
    if (bytes.size() < kHsfSignature.size())
        return FileKind::tooShort;
    const std::string_view head = textOf(bytes, 0, kHsfSignature.size());
    if (head == kHsfSignature)
        return FileKind::hsf;
    return platform::plist::isUtf8Text(head) ? FileKind::foreign : FileKind::olderState;
}

HsfRead readHsf(std::span<const std::uint8_t> b)
{
    const std::size_t size = b.size();
    if (size < kHsfSignature.size() || textOf(b, 0, kHsfSignature.size()) != kHsfSignature)
        return refuse("the file does not begin with the signature \"APPLICATION_DATA\"");
    HsfFile file;
    // Too short for a name's length: nothing to compare and nothing to apply.
    if (size < kNameStart) {
        file.endsBeforeName = true;
        file.shortForm = true;
        file.nameReadable = false;
        file.valueCount = 0;
        return {std::move(file), {}};
    }
    const std::int16_t nameLength = int16At(b, 16);
    if (nameLength < 0)
        return refuse("the camera name's length is negative");
    const std::size_t valuesAt = kNameStart + static_cast<std::size_t>(nameLength);

    // A name is compared only when all of it is there and is plain ASCII.
    if (size < valuesAt)
        file.nameReadable = false;
    else {
        const std::string_view name = textOf(b, kNameStart, static_cast<std::size_t>(nameLength));
        file.nameReadable = std::none_of(name.begin(), name.end(), [](char c) { return static_cast<std::uint8_t>(c) >= 0x80; });
        if (file.nameReadable)
            std::remove_copy(name.begin(), name.end(), std::back_inserter(file.cameraName), '\0');
    }

    // Each value is there when both its bytes are; the version, when it is
    // there and is this application's, says whether values 30 to 84 follow.
    const std::size_t held = size > valuesAt ? (size - valuesAt) / 2 : 0;
    const std::size_t versionAt = valuesAt + kShortValuesBytes;
    file.shortForm = held < kVersionValue || int16At(b, versionAt) != kFormatVersion;
    const std::size_t count = std::min<std::size_t>(held, file.shortForm ? kVersionValue - 1 : kValueCount);
    file.valueCount = static_cast<int>(count);
    for (std::size_t k = 0; k < count; ++k)
        file.values[k] = int16At(b, valuesAt + 2 * k);

    // The folder is every byte after its length, whatever the length says;
    // the length of the short form sits where the version would be.
    const std::size_t folderAt = (file.shortForm ? versionAt : valuesAt + kValuesBytes) + 2;
    if (size > folderAt) {
        const std::string_view folder = textOf(b, folderAt, size - folderAt);
        if (platform::plist::isUtf8Text(folder))
            std::remove_copy(folder.begin(), folder.end(), std::back_inserter(file.saveFolder), '\0');
    }
    return {std::move(file), {}};
}

HsfWrite writeHsf(const HsfFile& file)
{
    constexpr std::size_t kMaxText = 32767;
    if (file.cameraName.size() > kMaxText)
        return {{}, "the camera name is longer than 32767 bytes"};
    if (file.saveFolder.size() > kMaxText)
        return {{}, "the save folder is longer than 32767 bytes"};
    if (!platform::plist::isUtf8Text(file.cameraName) || !platform::plist::isUtf8Text(file.saveFolder))
        return {{}, "the camera name or the save folder is not UTF-8 text"};
    HsfWrite out;
    out.bytes.resize(kNameStart + file.cameraName.size() + kValuesBytes + 2 + file.saveFolder.size());
    std::size_t at = 0;
    auto put = [&](std::string_view text) {
        std::memcpy(out.bytes.data() + at, text.data(), text.size());
        at += text.size();
    };
    auto put16 = [&](std::int16_t v) {
        const auto u = static_cast<std::uint16_t>(v);
        out.bytes[at++] = static_cast<std::uint8_t>(u & 0xff);
        out.bytes[at++] = static_cast<std::uint8_t>(u >> 8);
    };
    put(kHsfSignature);
    put16(static_cast<std::int16_t>(file.cameraName.size()));
    put(file.cameraName);
    for (std::int16_t v : file.values)
        put16(v);
    put16(static_cast<std::int16_t>(file.saveFolder.size()));
    put(file.saveFolder);
    return out;
}

} // namespace solvane::settingsfile
