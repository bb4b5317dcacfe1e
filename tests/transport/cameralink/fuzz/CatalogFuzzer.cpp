// A network camera's content catalog built from what it lists: the input is
// a series of objects, each a handle and an ObjectInfo dataset (a u16 length
// before it). They become items as the
// camera's listing makes them, the catalog is assembled into its tree, and
// storages and objects are then taken out again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "BGLCameraDevice.h"
#include "BGLCameraItem.h"
#include "fuzz/ByteReader.h"

namespace {

constexpr std::uint32_t kStorages[] = {0x00010001, 0x00020001};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto device = std::make_shared<bellgate::BGLCameraDevice>();
    bellgate::BGLItems list;
    for (std::uint32_t storage : kStorages) {
        auto root = std::make_shared<bellgate::BGLCameraFolder>();
        root->device = device;
        root->UTI = "public.folder";
        root->storageID = storage;
        list.push_back(root);
    }
    solvane::fuzz::ByteReader in {data, size};
    std::vector<std::uint32_t> handles;
    std::uint32_t handle = 0;
    std::uint16_t length = 0;
    const std::uint8_t* info = nullptr;
    while (list.size() < 512 && in.u32(handle) && in.u16(length) && in.take(length, info)) {
        if (auto item = bellgate::BGLCameraItem::initWithData(bellgate::Bytes(info, info + length), handle, list)) {
            item->device = device;
            list.push_back(item);
            handles.push_back(handle);
        }
    }
    device->didBecomeReadyWithCompleteContentCatalog(list);
    for (std::uint32_t h : handles) {
        bellgate::BGLCameraDevice::lookupContent(device->contents(), h);
        if (auto item = bellgate::BGLCameraDevice::getContent(device->contents(), h))
            device->isExistParent(*item);
    }
    // Half of the objects go, then everything else.
    bellgate::BGLItems gone;
    for (std::size_t i = 0; i < handles.size(); i += 2)
        if (auto item = bellgate::BGLCameraDevice::getContent(device->contents(), handles[i]))
            gone.push_back(item);
    device->removeContentsOfChild(gone);
    bellgate::BGLItems rest;
    for (const auto& top : device->contents())
        rest = bellgate::BGLCameraDevice::getChildContents(std::move(rest), *top);
    device->removeContentsOfChild(rest);
    return 0;
}
