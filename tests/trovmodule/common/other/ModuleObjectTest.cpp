// The module object, its children and the error facade's reaction to a
// lost camera.
#include <gtest/gtest.h>

#include <vector>

#include "CHvError.h"
#include "FakeModule.h"
#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvTROVSdk.h"
#include "HvTrovConstants.h"

namespace {

using fakemodule::world;

std::vector<std::pair<uint32_t, uint64_t>> g_events;
void recordEvent(void*, uint32_t event, uint64_t datum)
{
    g_events.emplace_back(event, datum);
}

} // namespace

TEST(ModuleObject, InterfacesBeforeInitialise)
{
    fakemodule::ScopedFakeModule fakes;
    HvComPtr<IHvInitialize> module;
    ASSERT_EQ(HvCoCreateInstance(0x1100, 3, module.out()), 0);
    void* parent = reinterpret_cast<void*>(1);
    EXPECT_EQ(module->QueryInterface(2, &parent), static_cast<int32_t>(0x80000004u));
    EXPECT_EQ(parent, nullptr);
    void* facade = reinterpret_cast<void*>(1);
    ASSERT_EQ(module->QueryInterface(0x1700, &facade), 0); // succeeds, null before Initialize
    EXPECT_EQ(facade, nullptr);
    module->Release(); // the count that answer took
    auto children = hvQuery<IHvChildManager>(module.get(), 0x1502);
    ASSERT_TRUE(children);
    // No camera: the set is emptied and not marked populated.
    ASSERT_TRUE(children->PopulateChildIDs());
    EXPECT_FALSE(children->IsPopulated());
    world().cameras = {{0x10, "A", "1", 1, 0}, {0x11, "B", "1", 1, 0}};
    ASSERT_TRUE(children->PopulateChildIDs());
    ASSERT_TRUE(children->PopulateChildIDs()); // rebuilt, not doubled
    auto ids = HvComPtr<IHvIDIterator>::adopt(children->NewIDListIterator());
    EXPECT_EQ(ids->GetCount(), 2u);
    world().failNext["EnumSources"] = {9, 0};
    EXPECT_FALSE(children->PopulateChildIDs());
    auto error = hvQuery<IHvError>(module.get(), 1);
    EXPECT_EQ(error->GetErrorKind(), 9);
}

TEST(ModuleObject, FailedControllerOpenCopiesTheFacadesError)
{
    fakemodule::ScopedFakeModule fakes;
    world().failNext["OpenController"] = {7, 0};
    tagHvTROVObject record{};
    EXPECT_EQ(TROVEntryPointE(nullptr, 1, 0, 17, &record, nullptr, 0), -118); // kind 7 from the facade
    EXPECT_EQ(record.pObject, nullptr);
    EXPECT_EQ(world().facadesAlive, 0); // the module and its context were released again
    world().failNext["OpenController"] = {0, 0}; // a failure that left no error
    EXPECT_EQ(TROVEntryPointE(nullptr, 1, 0, 17, &record, nullptr, 0), -117);
    EXPECT_EQ(record.pObject, nullptr);
}

TEST(ModuleObject, LostCameraIsRemovedAndReported)
{
    fakemodule::ScopedFakeModule fakes;
    world().cameras = {{0x10, "A", "1", 1, 0}};
    tagHvTROVObject module{};
    ASSERT_EQ(TROVEntryPointE(nullptr, 1, 0, 17, &module, nullptr, 0), 0);
    tagHvTROVCallback callback{reinterpret_cast<HvTROVGenericProc>(&recordEvent), nullptr};
    ASSERT_EQ(TROVEntryPointE(&module, 6, 3, 13, &callback, nullptr, 0), 0);
    tagHvTROVObject source{};
    ASSERT_EQ(TROVEntryPointE(&module, 1, 0x10, 17, &source, nullptr, 0), 0);

    // The camera's session is gone: the event check fails with kind 9.
    g_events.clear();
    world().failNext["CheckEvent"] = {9, 0};
    uint32_t value = 0;
    EXPECT_EQ(TROVEntryPointE(&source, 7, 6, 4, &value, nullptr, 0), 134);
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].first, 1u); // child removed
    EXPECT_EQ(g_events[0].second, 0x10u);
    EXPECT_EQ(world().removedCameras.count(0x10), 1u);
    EXPECT_EQ(TROVEntryPointE(&source, 7, 6, 4, &value, nullptr, 0), 134);
    EXPECT_EQ(g_events.size(), 1u); // reported once

    EXPECT_EQ(TROVEntryPointE(&source, 2, 0, 0, nullptr, nullptr, 0), 0);
    EXPECT_EQ(TROVEntryPointE(&module, 2, 0, 0, nullptr, nullptr, 0), 0);
}

TEST(ModuleObject, ErrorFacadeHandsOutItsServices)
{
    fakemodule::ScopedFakeModule fakes;
    HvComPtr<IHvErrorFacade> facade;
    ASSERT_EQ(HvCoCreateInstance(0x8201, 0x1602, facade.out()), 0);
    ASSERT_TRUE(facade->Initialize());
    auto resources = hvQuery<IHvResourceManager>(facade.get(), 4);
    ASSERT_TRUE(resources);
    char text[256] = {};
    facade->LoadResources(1);
    EXPECT_TRUE(resources->LoadResourceString(1009, text, sizeof text));
    EXPECT_STREQ(text, "Name");
    // An error that does not say the camera is lost changes nothing.
    CHvError error;
    error.SetError(5, 0x123, 0);
    facade->HandleSourceError(static_cast<IHvError*>(&error), 0x10, 0, 0, 0);
    EXPECT_EQ(error.GetErrorKind(), 5);
    EXPECT_EQ(error.code(), 0x123u);
    // Kind 8 with no such source: kind 5, code 0x197.
    error.SetError(8, 0, 0);
    facade->HandleSourceError(static_cast<IHvError*>(&error), 0x10, 0, 0, 0);
    EXPECT_EQ(error.GetErrorKind(), 5);
    EXPECT_EQ(error.code(), 0x197u);
    EXPECT_FALSE(facade->HasDeferredReports());
}
