#pragma once
// Installs the fakes behind the factory's test seam: the device-control
// facade (class 0x8302), the source object (0x1200), the module's rate and
// name capabilities (0x5101, 0x5109) and the fake source's vendor
// capabilities configured in the world. Test code only.
#include "FakeCameraWorld.h"
#include "HvInterfaces.h"

namespace fakemodule {

// Answers classes the product does not build in tests; resets the world.
void install();
void uninstall();

// Keeps the fakes installed for one test scope.
class ScopedFakeModule {
public:
    ScopedFakeModule() { install(); }
    ~ScopedFakeModule() { uninstall(); }
    ScopedFakeModule(const ScopedFakeModule&) = delete;
    ScopedFakeModule& operator=(const ScopedFakeModule&) = delete;
};

// Lets a test add a class of its own behind the seam.
using FakeCreate = IHvUnknown* (*)();
void registerClass(int32_t classId, FakeCreate create);

} // namespace fakemodule
