#pragma once

#include "DeviceDetailsTypes.h"

#include <cstdint>
#include <memory>
#include <string>

// The application's model of one camera: identity, allowed values and current
// value of every setting, and the state of the activities the application
// runs on it. Data only; every property starts at zero, false or absent.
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

// Lists and strings are shared, not copied, by whoever sets them, as the
// panes expect: a list changed through another holder changes here too.
struct DeviceDetails {
#define DEVICE_DETAILS_INT(name) OwnedField<std::int32_t> name;
#define DEVICE_DETAILS_BOOL(name) OwnedField<bool> name;
#define DEVICE_DETAILS_STRING(name) OwnedField<std::shared_ptr<std::string>> name;
#define DEVICE_DETAILS_TITLE_LIST(name) OwnedField<std::shared_ptr<TitleList>> name;
#define DEVICE_DETAILS_KEYED_LIST(name) OwnedField<std::shared_ptr<KeyedList>> name;
#define DEVICE_DETAILS_RANGE(name) OwnedField<HvTROVRange> name;
#define DEVICE_DETAILS_STRING_STEP(name) OwnedField<HvTROVStringStep> name;
#define DEVICE_DETAILS_SPECIAL_SHOOTING(name) OwnedField<HvTROVSpecialShootingInfo> name;
#define DEVICE_DETAILS_SKIN_TONE(name) OwnedField<HVSkinToneBalanceDataSet> name;
#include "DeviceDetails.def"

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

    // The way to every write: `d->edit().field = value`.
    DeviceDetails& edit()
    {
        detail::checkWriter();
        return *this;
    }

    // Turns the owner check on: a write off the main thread calls `caught`.
    // nullptr, the default, checks nothing; the tests turn it on.
    using ForeignWrite = detail::ForeignWrite;
    static void checkOwner(ForeignWrite caught) { detail::foreignWrite().store(caught); }
};

} // namespace solvane::bridge
