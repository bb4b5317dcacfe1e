/*
 * Supplies fake objects to the class factory and holds the single world they read. install()
 * resets the world and sets hook() as the factory's override; hook() then builds an object through
 * createFake() and queries it for the wanted interface. Classes added with registerClass() last
 * until uninstall().
 */
#include "FakeModule.h"

#include <map>
#include <new>

#include "FakeCapabilities.h"
#include "FakeDeviceControl.h"
#include "FakeSource.h"
#include "HvFactoryTestSeam.h"
#include "HvTrovConstants.h"

namespace fakemodule {
namespace {

// Built on first use, so registering a class does not depend on the order in which static objects
// are initialized.
std::map<int32_t, FakeCreate>& extraClasses()
{
    static std::map<int32_t, FakeCreate> classes;
    return classes;
}

// The first match wins: built-in classes, then registered ones, then those configured in the
// world. Registering 0x8302 therefore has no effect. Null means nothing was made.
IHvUnknown* createFake(int32_t classId)
{
    switch (classId) {
    case 0x8302:
        return static_cast<IHvQK2DeviceControl*>(new (std::nothrow) FakeDeviceControl());
    case 0x1200:
        return static_cast<IHvAsyncHandler*>(new (std::nothrow) FakeSource());
    case 0x5101:
        return static_cast<IHvCapability*>(new (std::nothrow) FakeModuleAsyncRate());
    case 0x5109:
        return static_cast<IHvCapability*>(new (std::nothrow) FakeModuleName());
    default:
        break;
    }
    // Capabilities of the data objects whose classes belong to other
    // subsystems: the acquire command and the movie capabilities.
    if (classId == 0x5413) {
        return static_cast<IHvCapability*>(
            new (std::nothrow) FakeImageAcquire({0x14, FakeValueKind::start, hv::kOpStart, {}, 0, 0, 0, -1}));
    }
    if (classId == 0x5404) {
        return createImageDataProc();
    }
    const std::map<int32_t, FakeCapabilityConfig> dataObjectCapabilities = {
        {0x15399, {0x8503, FakeValueKind::videoImage, hv::kOpGet | hv::kOpGetArray, {}, 0, 0, 0, -1}},
        {0x15438, {0x8500, FakeValueKind::unsignedValue, hv::kOpGet, {}, 0, 0, 0, -1}},
    };
    if (auto it = dataObjectCapabilities.find(classId); it != dataObjectCapabilities.end()) {
        return createConfiguredCapability(it->second);
    }
    auto extra = extraClasses().find(classId);
    if (extra != extraClasses().end()) {
        return extra->second();
    }
    auto configured = world().sourceCapabilities.find(classId);
    if (configured != world().sourceCapabilities.end()) {
        return createConfiguredCapability(configured->second);
    }
    return nullptr;
}

// False means no object was made. A refused interface still counts as answered: the object is
// deleted, *out is null and *result holds the refusal.
bool hook(int32_t classId, uint32_t iid, void** out, int32_t* result)
{
    IHvUnknown* object = createFake(classId);
    if (object == nullptr) {
        return false;
    }
    *result = object->QueryInterface(iid, out);
    if (*result != hv::kHvOk) {
        delete object;
        *out = nullptr;
    }
    return true;
}

} // namespace

bool FakeCameraWorld::takeFailure(const std::string& operation, FakeFailure* failure)
{
    auto it = failNext.find(operation);
    if (it == failNext.end()) {
        return false;
    }
    *failure = it->second;
    // Erased once taken, so a planned failure strikes one call and the next succeeds.
    failNext.erase(it);
    return true;
}

FakeCameraWorld& world()
{
    static FakeCameraWorld instance;
    return instance;
}

void resetWorld()
{
    // Assigns in place: references to the world stay valid, but iterators into its maps do not.
    world() = FakeCameraWorld{};
}

void install()
{
    resetWorld();
    hvSetFactoryOverrideForTesting(&hook);
}

void uninstall()
{
    // The world keeps its contents until the next install().
    hvSetFactoryOverrideForTesting(nullptr);
    extraClasses().clear();
}

void registerClass(int32_t classId, FakeCreate create)
{
    extraClasses()[classId] = create;
}

} // namespace fakemodule
