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
    if (size == 0)
        return refuse("the file is empty");
    if (size < kHsfSignature.size() || textOf(b, 0, kHsfSignature.size()) != kHsfSignature)
        return refuse("the file does not begin with the signature \"APPLICATION_DATA\"");
    if (size < kNameStart)
        return refuse("the file ends inside the camera name's length");
    const std::int16_t nameLength = int16At(b, 16);
    if (nameLength < 0)
        return refuse("the camera name's length is negative");
    const std::size_t valuesAt = kNameStart + static_cast<std::size_t>(nameLength);
    if (size < valuesAt)
        return refuse("the file ends inside the camera name");

    HsfFile file;
    const std::string_view name = textOf(b, kNameStart, static_cast<std::size_t>(nameLength));
    file.nameReadable = platform::plist::isUtf8Text(name);
    if (file.nameReadable)
        std::remove_copy(name.begin(), name.end(), std::back_inserter(file.cameraName), '\0');

    // Values 1 to 29 and the word after them are in both forms.
    const std::size_t versionAt = valuesAt + kShortValuesBytes;
    if (size < versionAt + 2)
        return refuse("the file ends inside its setting values");
    const std::int16_t version = int16At(b, versionAt);

    std::size_t folderLengthAt = 0;
    if (version == kFormatVersion) {
        folderLengthAt = valuesAt + kValuesBytes;
        if (size < folderLengthAt + 2)
            return refuse("the file ends inside its setting values");
    } else {
        // The short form has no version: its folder length sits where the
        // version would be, and is taken only when it accounts for every
        // byte left; anything else is a version this application cannot read.
        folderLengthAt = versionAt;
        const std::int16_t m = int16At(b, folderLengthAt);
        if (m < 0 || static_cast<std::size_t>(m) != size - folderLengthAt - 2)
            return refuse("the file's format version " + std::to_string(version) + " is not supported");
        file.shortForm = true;
    }
    const std::int16_t folderLength = int16At(b, folderLengthAt);
    if (folderLength < 0)
        return refuse("the save folder's length is negative");
    const std::size_t folderAt = folderLengthAt + 2;
    if (size < folderAt + static_cast<std::size_t>(folderLength))
        return refuse("the file ends inside the save folder");
    if (size != folderAt + static_cast<std::size_t>(folderLength))
        return refuse("the file has bytes after the save folder");

    const std::size_t count = file.shortForm ? kVersionValue - 1 : kValueCount;
    for (std::size_t k = 0; k < count; ++k)
        file.values[k] = int16At(b, valuesAt + 2 * k);

    std::string_view folder = textOf(b, folderAt, static_cast<std::size_t>(folderLength));
    while (!folder.empty() && folder.back() == '\0')
        folder.remove_suffix(1);
    if (!platform::plist::isUtf8Text(folder))
        return refuse("the save folder is not UTF-8 text");
    if (folder.find('\0') != std::string_view::npos)
        return refuse("the save folder holds a NUL byte");
    file.saveFolder = folder;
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
