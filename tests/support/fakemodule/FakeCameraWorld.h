#pragma once
// The state behind the fake device-control facade and fake source: the
// cameras the "device layer" knows, their item caches, their property
// values, pending camera events and injected failures. One per process;
// tests reset it.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "IHvQK2DeviceControl.h"

namespace fakemodule {

struct FakeCamera {
    uint32_t sourceId = 0;
    std::string name;
    std::string version;
    uint32_t availability = 1;
    uint32_t processId = 0;
};

struct FakeItem {
    std::string fileName;
    uint32_t formatCode = 1;
    uint32_t movieSizeCode = 0;
    uint32_t dataSize = 0;
    uint32_t thumbnailSize = 0;
    TrovItemDateTime dateTime{};
    bool markedForRemoval = false;
};

// A camera event about a capability: the fake source hands the value to the
// capability through its value interface, as the facade's event check does.
struct FakeEvent {
    uint32_t capabilityId = 0;
    uint32_t value = 0;
};

// An operation of the facade that the next call should fail, and how.
struct FakeFailure {
    int32_t kind = 5;
    int32_t subCode = 0;
    int succeedFirst = 0; // reads that still succeed before the failure
    int times = 1;        // writes that fail in a row
};

// One vendor capability of the fake source: which class id, which
// capability id, its value kind and values.
enum class FakeValueKind {
    unsignedValue,
    boolean,
    enumeration,
    range,
    start,
    packedStrings,
    array,
    genericBuffer, // a record of the caller's with a length and a buffer (data type 19)
    videoImage,    // the video object's chunked movie transfer
};
struct FakeCapabilityConfig {
    uint32_t capabilityId = 0;
    FakeValueKind kind = FakeValueKind::unsignedValue;
    uint32_t operations = 0x06;
    std::vector<uint32_t> values;  // enumeration entries
    double lower = 0, upper = 0;   // range
    uint32_t steps = 0;            // range
    int32_t exclusionMask = -1;
};

// A movie file on the camera, read through its item's video object.
struct FakeMovie {
    std::vector<uint8_t> bytes;
    size_t chunkBytes = 4096; // the most the camera hands over at once
    int failAtChunk = -1;     // this chunk read fails (0 the first)
    int chunksRead = 0;
};

// An image on the camera, handed to the image object's data procedure in
// bands of rows when its acquisition starts.
struct FakeImage {
    std::vector<uint8_t> bytes;
    uint32_t bytesPerRow = 8;
    uint32_t rowsPerChunk = 2;
};

// A module event the fake source hands to its event procedure at the next
// event check (new items, capture milestones, movie events).
struct FakeModuleEvent {
    uint32_t event = 0;
    uint64_t datum = 0;
};

struct FakeCameraWorld {
    std::vector<FakeCamera> cameras;
    std::set<uint32_t> removedCameras;
    std::map<std::pair<uint32_t, uint32_t>, FakeItem> items; // (source, item)
    std::map<uint32_t, uint32_t> properties;                  // camera value per capability id
    std::map<uint32_t, std::vector<FakeEvent>> pendingEvents; // per source
    std::map<std::string, FakeFailure> failNext;              // facade operation name -> failure
    std::map<uint32_t, FakeFailure> failNextWrite;            // capability id -> failure
    std::map<uint32_t, FakeFailure> failNextRead;             // capability id -> failure
    // capability id -> run once as the camera is next asked for its value
    // (something that happens meanwhile, such as a disconnection)
    std::map<uint32_t, std::function<void()>> onNextRead;
    std::map<int32_t, FakeCapabilityConfig> sourceCapabilities; // class id -> config
    int32_t modelMask = 0;
    bool controllerOpen = false;
    uint32_t instanceValue = 0;
    uint16_t openParam = 0;
    int facadesAlive = 0;
    int writes = 0;
    int reads = 0;
    int fileNameRequests = 0;
    std::vector<uint32_t> closedData;
    std::vector<std::pair<uint32_t, uint32_t>> releasedItems;
    std::vector<uint32_t> starts;                                    // start commands, in order
    std::map<uint32_t, std::vector<int32_t>> startArguments;         // first int32 of each start's data
    std::map<uint32_t, std::vector<uint8_t>> arrays;                 // array capability data
    std::map<uint32_t, std::vector<std::string>> labels;             // packed strings; the property is the index
    std::map<uint32_t, int> arrayGrowths; // arrays that gain a byte right after their header was read
    std::map<uint32_t, std::vector<FakeModuleEvent>> moduleEvents;   // per source
    std::map<uint32_t, FakeMovie> movies;                            // per item
    std::map<uint32_t, FakeImage> images;                            // per item

    // Takes one injected failure of an operation, if any.
    bool takeFailure(const std::string& operation, FakeFailure* failure);
};

FakeCameraWorld& world();
void resetWorld();

} // namespace fakemodule
