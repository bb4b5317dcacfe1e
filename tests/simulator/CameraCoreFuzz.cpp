// Feeds the camera core operations and data phases as a host could send them:
// u16 operation, u8 parameter count, that many u32 parameters, then the data phase.

#include <cstddef>
#include <cstdint>
#include <atomic>
#include <memory>

#include <sanitizer/allocator_interface.h>

#include "simulator/core/CameraCore.h"

namespace {

std::uint32_t take32(const std::uint8_t*& p, std::size_t& left)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4 && left > 0; ++i, ++p, --left)
        v |= static_cast<std::uint32_t>(*p) << (8 * i);
    return v;
}

// The model as the shipped file has it, with the least picture data: every
// camera encodes a JPEG, a RAW and a movie for its card when it is made, and
// at the model's sizes that took nearly all of a run. The operations and
// their data phases read the same either way.
sim::CameraModel smallPictureModel()
{
    sim::CameraModel model = sim::CameraModel::load(SOLVANE_SIM_MODEL);
    model.pictures.imageWidth = 16;
    model.pictures.imageHeight = 16;
    model.pictures.rawWidth = 16;
    model.pictures.rawHeight = 16;
    model.pictures.movieFrames = 0;
    model.liveView.width = 64;
    model.liveView.height = 48;
    return model;
}

// Allocations less frees while an input runs.
std::atomic<long> gAllocations {0};
void countMalloc(const volatile void*, std::size_t) { ++gAllocations; }
void countFree(const volatile void*) { --gAllocations; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const sim::CameraModel model = smallPictureModel();
    // A camera serves input after input, each in a session of its own:
    // making one (its card's pictures encoded) costs more than most
    // operations. An input that kept an allocation (an object captured, a
    // data set written, an event held) has the camera replaced before it
    // ends, so the run frees what it allocated (the fuzzer looks for leaks in
    // any run that does not) and the objects stay few. What a camera keeps
    // without allocating (an integer property set in place) carries over: a
    // finding that needs it reproduces with the inputs run before it.
    static std::unique_ptr<sim::CameraCore> core = std::make_unique<sim::CameraCore>(model);
    static const bool counting = __sanitizer_install_malloc_and_free_hooks(countMalloc, countFree) != 0;
    if (size < 3)
        return 0;
    gAllocations = 0;
    {
        core->handle(sim::Command{0x1002, 0, {1}}, nullptr);
        sim::Command command;
        command.code = static_cast<std::uint16_t>(data[0] | data[1] << 8);
        const std::size_t count = data[2] % 6;
        const std::uint8_t* p = data + 3;
        std::size_t left = size - 3;
        for (std::size_t i = 0; i < count; ++i)
            command.parameters.push_back(take32(p, left));
        const std::vector<std::uint8_t> dataOut(p, p + left);
        // The session stays open for the operation; every operation is reached.
        if (command.code != 0x1003)
            core->handle(command, left > 0 ? &dataOut : nullptr);
        while (core->nextEvent()) {
        }
        core->endSession();
    }
    if (!counting || gAllocations != 0) {
        core.reset();
        core = std::make_unique<sim::CameraCore>(model);
    }
    return 0;
}
