// A USB camera's content catalog built from what the camera lists and
// announces. The input is a series of steps, each an operation byte and its
// arguments: a storage with its objects, an object added later, an object or
// a storage taken out. Objects carry their ObjectInfo dataset (a u16 length
// before it), so parents, storages and formats are the camera's. Whatever it
// says, the catalog stays a tree of bounded depth.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/usbcamera/UsbCameraCatalog.h"
#include "fuzz/ByteReader.h"
#include "ptp/ObjectInfo.h"

namespace {

using platform::usbcamera::ObjectRecord;
using platform::usbcamera::UsbCameraCatalog;

// An object as the camera describes it: a handle and its ObjectInfo dataset
// (a u16 length before it). The content reader drops an object whose
// dataset does not decode.
bool readRecord(solvane::fuzz::ByteReader& in, ObjectRecord& out)
{
    std::uint16_t length = 0;
    const std::uint8_t* info = nullptr;
    if (!in.u32(out.handle) || !in.u16(length) || !in.take(length, info))
        return false;
    const auto decoded = solvane::ptp::decodeObjectInfo(std::span(info, length));
    if (!decoded)
        return false;
    out.info = decoded.value;
    return true;
}

void checkTree(const UsbCameraCatalog& catalog)
{
    for (const auto& item : catalog.contents()) {
        int depth = 0;
        for (auto parent = item->parentFolder(); parent; parent = parent->parentFolder())
            if (++depth > UsbCameraCatalog::kMaxDepth + 1)
                std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UsbCameraCatalog catalog;
    solvane::fuzz::ByteReader in {data, size};
    std::uint8_t op = 0;
    for (int step = 0; step < 64 && in.u8(op); ++step) {
        std::uint32_t id = 0;
        switch (op % 4) {
        case 0: {
            std::uint8_t count = 0;
            if (!in.u32(id) || !in.u8(count))
                return 0;
            std::vector<ObjectRecord> objects;
            for (int i = 0; i < count % 32; ++i) {
                ObjectRecord record;
                if (!readRecord(in, record))
                    break;
                objects.push_back(std::move(record));
            }
            catalog.addStorage(id, objects, {});
            break;
        }
        case 1: {
            ObjectRecord record;
            if (!readRecord(in, record))
                return 0;
            catalog.addObject(record, {});
            break;
        }
        case 2:
            if (!in.u32(id))
                return 0;
            catalog.removeObject(id);
            break;
        default:
            if (!in.u32(id))
                return 0;
            catalog.removeStorage(id);
            break;
        }
        checkTree(catalog);
    }
    catalog.clear();
    return 0;
}
