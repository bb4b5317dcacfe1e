#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <utility>
#include <vector>

namespace sim {

// A property value: integers of every PTP width as int64, strings as text,
// arrays (AUINT8 and the like) as their elements.
using PropValue = std::variant<std::int64_t, std::string, std::vector<std::int64_t>>;

enum class PropForm { none, range, enumeration };

struct PropertyModel {
    std::string name;
    int selector = -1;          // the device controller's selector (0 to 319), -1 when it names none
    std::uint32_t code = 0;     // above 0xFFFF: reached only through the extended operations
    std::uint16_t dataType = 0; // PTP data type code
    bool settable = false;
    PropForm form = PropForm::none;
    PropValue factoryDefault;
    PropValue current;
    std::int64_t minimum = 0, maximum = 0, step = 0;
    std::vector<PropValue> values;
    // A value the camera works out from one of its settings (the ISO it
    // shoots at from the ISO set): when property `follows` takes a value of
    // `followMap`, this one takes the value paired with it.
    std::uint32_t follows = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> followMap;
};

struct DeviceIdentity {
    std::uint16_t standardVersion = 100;
    std::uint32_t vendorExtensionId = 0;
    std::uint16_t vendorExtensionVersion = 100;
    std::string vendorExtensionDesc;
    std::uint16_t functionalMode = 0;
    std::string manufacturer, model, deviceVersion, serialNumber;
    std::vector<std::uint16_t> captureFormats, imageFormats;
};

struct StorageModel {
    std::uint32_t id = 0x00010001;
    std::uint16_t type = 4, filesystem = 2, access = 0;
    std::uint64_t capacity = 0;
    std::string description, volume;
};

struct PictureSizes {
    int imageWidth = 1536, imageHeight = 1024;
    int rawWidth = 768, rawHeight = 512;
    int movieFrames = 12;
};

struct LiveViewModel {
    int width = 640, height = 424;
    std::uint32_t headerSize = 512;
    int readyPolls = 2;
    int framesPerSecond = 60; // how often the camera makes a new frame
};

// A block of camera data that vendor operations read and write whole (look
// profiles, preset white balance, flash units, skin tone balance, lens data),
// kept per value of the operation's first `keyParameters` parameters.
struct DataSetModel {
    std::string name;
    std::uint16_t getOperation = 0, setOperation = 0; // 0: the camera has no such operation
    int keyParameters = 0;
    std::size_t size = 0; // bytes of a read; the most a write may carry
};

// One camera model as data (simulator/models/*.json).
struct CameraModel {
    DeviceIdentity identity;
    std::vector<std::uint16_t> operations;
    std::vector<std::uint16_t> events;
    std::map<std::uint32_t, std::vector<std::uint32_t>> vendorCodes; // by the parameter of the request
    std::vector<PropertyModel> properties;
    StorageModel storage;               // the first card slot
    std::vector<StorageModel> storages; // every card slot, the first included
    std::vector<DataSetModel> dataSets;
    PictureSizes pictures;
    LiveViewModel liveView;
    int busyPollsAfterCapture = 2;
    int busyPollsAfterFocus = 1;
    std::uint32_t focusShiftShots = 3; // the camera's focus-shift setting: shots of one series

    // Throws std::runtime_error with the reason when the file is missing or malformed.
    static CameraModel load(const std::filesystem::path& file);
    static CameraModel parse(const std::string& json);
    // The model file for a name ("Y20") or a path ending in ".json".
    static std::filesystem::path locate(const std::string& nameOrPath);
};

namespace datatype {
inline constexpr std::uint16_t kInt8 = 1, kUint8 = 2, kInt16 = 3, kUint16 = 4, kInt32 = 5, kUint32 = 6,
                               kInt64 = 7, kUint64 = 8, kArrayUint8 = 0x4002, kString = 0xFFFF;
// Width in bytes of an integer type, 0 for the string type, arrays or an unknown one.
int width(std::uint16_t type);
bool isArray(std::uint16_t type);
bool isSigned(std::uint16_t type);
std::uint16_t fromName(const std::string& name); // "UINT8" ... "AUINT8", "STR"; 0 when unknown
} // namespace datatype

} // namespace sim
