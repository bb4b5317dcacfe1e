/*
 * Keeps camera objects in a map keyed by handle, so listings come out in ascending handle order.
 * An object's content is its stored bytes followed by zeros that exist only as a count; size()
 * adds the two and range() builds a requested slice. A pointer from find() stays valid until that
 * object is removed.
 */
#include "simulator/core/ObjectStore.h"

#include <algorithm>

namespace sim {

void ObjectStore::add(CameraObject object)
{
    const std::uint32_t h = object.handle;
    // An object already stored under this handle is replaced.
    objects_[h] = std::move(object);
}

CameraObject* ObjectStore::find(std::uint32_t handle)
{
    const auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : &it->second;
}

bool ObjectStore::remove(std::uint32_t handle) { return objects_.erase(handle) > 0; }

std::vector<std::uint32_t> ObjectStore::handles(std::uint32_t storageId, std::uint16_t format) const
{
    std::vector<std::uint32_t> out;
    for (const auto& [h, o] : objects_) {
        if (o.storageId == 0)
            continue;
        if (storageId != 0xFFFFFFFF && o.storageId != storageId)
            continue;
        if (format != 0 && o.format != format)
            continue;
        out.push_back(h);
    }
    return out;
}

std::vector<std::uint8_t> CameraObject::range(std::uint64_t offset, std::uint64_t length) const
{
    const std::uint64_t total = size();
    // Clamping the offset first keeps total - offset from wrapping below zero. With 10 stored
    // bytes and 90 zeros, offset 8 and length 5 give two stored bytes and three zeros.
    offset = std::min(offset, total);
    length = std::min(length, total - offset);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(length), 0);
    if (offset < bytes->size()) {
        const std::uint64_t stored = std::min<std::uint64_t>(length, bytes->size() - offset);
        std::copy_n(bytes->begin() + static_cast<std::ptrdiff_t>(offset), stored, out.begin());
    }
    return out;
}

std::uint64_t ObjectStore::bytesOn(std::uint32_t storageId) const
{
    std::uint64_t total = 0;
    for (const auto& [h, o] : objects_)
        if (o.storageId == storageId)
            total += o.size();
    return total;
}

} // namespace sim
