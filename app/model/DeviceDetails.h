#pragma once

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <memory>
#include <string>

// The application's model of one camera: identity, allowed values and current
// value of every setting, and the state of the activities the application
// runs on it. Data only; every property starts at zero, false or absent.
//
// The model holds its identity and one object per area of settings
// (model/<Area>Details.h, each from its own table model/<Area>Details.def):
// a file includes the areas it reads, so that a new field rebuilds only the
// readers of its area. `d->exposure().isoSettingCurrentIndex`,
// `d->edit().exposure().isoSettingCurrentIndex = v`. A table that names
// fields of any area names each by its reach, `fields::name` (ModelField).
//
// Owner: the main thread. Only the main thread writes a DeviceDetails, and
// every write goes through edit(). Background work (camera tasks, the release
// task, movie recording, the camera write road, the capability sync's passes,
// a camera listing) reads the model it was handed and returns what it learnt
// in a task posted to the main thread, which applies it; so no thread waits on
// a camera to reach the model, and the panes read it on the main thread
// without locks. Making a model is not writing one: a listing off the main
// thread makes new models from what it listed (DeviceDetails(ListedCamera)).
// Tests turn the owner check on (DeviceDetails::checkOwner): a write from
// another thread then fails them, whether it goes through edit() or straight
// to a field, since every field is an OwnedField whose assignments ask the
// check.
namespace solvane::bridge {

#define DEVICE_DETAILS_AREA(type, accessor) struct type;
#include "app/model/areas/Areas.def"

// One area of a model, held by pointer so that this header does not see the
// area's fields; made, copied and freed in DeviceDetails.cpp, which sees them
// all. A copied model has areas of its own; their lists and strings stay
// shared, as every holder of them shares them.
template <class Area> class AreaOf {
public:
    AreaOf();
    AreaOf(const AreaOf& other);
    AreaOf& operator=(const AreaOf& other);
    ~AreaOf();
    Area& operator*() { return *area_; }
    const Area& operator*() const { return *area_; }

private:
    std::unique_ptr<Area> area_;
};

// Lists and strings are shared, not copied, by whoever sets them, as the
// panes expect: a list changed through another holder changes here too.
struct DeviceDetails {
    OwnedField<std::int32_t> ID;
    OwnedField<std::shared_ptr<std::string>> Name;
    OwnedField<std::shared_ptr<std::string>> originalName;
    OwnedField<bool> Availability;
    OwnedField<bool> isDeviceFullSupported;
    OwnedField<std::int32_t> ulConnectedPID;

    // The title at `index` of a list, or empty when the list or index is out of reach.
    static std::string titleAt(const std::shared_ptr<TitleList>& list, std::int32_t index)
    {
        if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size())
            return {};
        return (*list)[static_cast<std::size_t>(index)];
    }
    static std::string text(const std::shared_ptr<std::string>& s) { return s ? *s : std::string(); }

    DeviceDetails() = default;
    // A listed camera's model, made on whichever thread lists it.
    explicit DeviceDetails(const ListedCamera& camera)
        : ID(camera.id)
        , Name(std::make_shared<std::string>(camera.name))
        , originalName(std::make_shared<std::string>(camera.listedName))
        , Availability(camera.available)
        , ulConnectedPID(camera.processId)
    {
    }
    // A later listing of the same camera; on the main thread, as every write.
    void takeListing(const ListedCamera& camera)
    {
        if (text(Name) != camera.name)
            Name = std::make_shared<std::string>(camera.name);
        Availability = camera.available;
        ulConnectedPID = camera.processId;
    }

    // The way to every write: `d->edit().area().field = value`.
    DeviceDetails& edit()
    {
        detail::checkWriter();
        return *this;
    }

    // The areas, one accessor each (model/Areas.def): exposure(), colour(),
    // focus(), image(), release(), interval(), bracketing(), specialShooting(),
    // pixelShift(), movie(), liveView().
#define DEVICE_DETAILS_AREA(type, accessor)                                                                            \
    type& accessor()                                                                                                   \
    {                                                                                                                  \
        return *accessor##_;                                                                                           \
    }                                                                                                                  \
    const type& accessor() const                                                                                       \
    {                                                                                                                  \
        return *accessor##_;                                                                                           \
    }
#include "app/model/areas/Areas.def"

    // Turns the owner check on: a write off the main thread calls `caught`.
    // nullptr, the default, checks nothing; the tests turn it on.
    using ForeignWrite = detail::ForeignWrite;
    static void checkOwner(ForeignWrite caught) { detail::foreignWrite().store(caught); }

private:
#define DEVICE_DETAILS_AREA(type, accessor) AreaOf<type> accessor##_;
#include "app/model/areas/Areas.def"
};

} // namespace solvane::bridge
