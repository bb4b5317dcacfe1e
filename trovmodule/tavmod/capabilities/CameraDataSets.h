#pragma once
// Records of the client's that the camera acts on or answers: the tracking
// AF point, the manual lenses' data and the movie time-code origin.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CHvVendorDataSet.h"

// Where subject tracking starts; status 1 starts it, 0 ends it.
struct HvTrackingPoint {
    int32_t lTrackingStatus;
    int32_t point_x;
    int32_t point_y;
};
static_assert(sizeof(HvTrackingPoint) == 12);

// Starts or ends subject tracking; holds no value. Driven by the model
// layer on every model.
class CHvCapTrackingAFArea : public CHvVendorDataSet<HvTrackingPoint> {
public:
    CHvCapTrackingAFArea();
    bool initialize() override;
    bool SetValue(const void*) override { return true; }
    bool GetValue(void*, uint32_t*) override { return true; }
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

protected:
    uint32_t interfaceAnswers() const override { return hvdataset::kAnswersDeviceValue | hvdataset::kAnswersObserver; }
    bool ReadValue() override { return true; }
};

// A lens-data request: size 0 asks the camera for the block of one lens
// number and reports its size; a buffer of that size then receives it.
struct HvLensDataRequest {
    int32_t lLensNumber; // 0 to 19, or -1 for the whole block
    uint32_t ulSize;
    void* pBuffer;
};
static_assert(sizeof(HvLensDataRequest) == 16);
static_assert(offsetof(HvLensDataRequest, pBuffer) == 8);

class CHvCapGetManualSettingLensData : public CHvVendorDataSet<HvLensDataRequest> {
public:
    CHvCapGetManualSettingLensData();
    bool initialize() override;
    void Uninitialize() override;
    bool GetValue(void*, uint32_t*) override { return true; }

protected:
    bool ReadValue() override;
    bool updateObserver(uint32_t, int32_t) override { return true; }

private:
    bool sizeQuery();

    // The block of the last size query; it may be gone (after Uninitialize)
    // while the lens number and size stay.
    std::vector<uint8_t> m_block;
    int32_t m_lCachedLens = 0;
    uint32_t m_ulCachedSize = 0;
};

// The time code a movie's time code starts from.
struct HvTimeCodeOriginValue {
    uint8_t ucOriginMode; // 1: the origin is the time code that follows
    uint8_t ucHours;
    uint8_t ucMinutes;
    uint8_t ucSeconds;
    uint32_t ulFrames;
};
static_assert(sizeof(HvTimeCodeOriginValue) == 8);

class CHvCapTimeCodeOrigin : public CHvVendorDataSet<HvTimeCodeOriginValue, IHvTransGenericEx> {
public:
    CHvCapTimeCodeOrigin();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool RefreshValue() override;
    // The set bit from the camera's flag and the three siblings; true when it changed.
    bool UpdateSetPermission();

protected:
    bool ReadValue() override;
    bool WriteValue() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool m_bSettable = false;
};
