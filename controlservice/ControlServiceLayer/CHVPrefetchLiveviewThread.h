#pragma once
// Fetches live-view frames while live view runs and hands each to the
// client's live-view procedure as a decoded record; keeps the layer's
// live-view status current.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "CHVCommandControl.h"
#include "HvTROVSdk.h"
#include "IHVRefrenceObj.h"
#include "IHVThread.h"

// Decodes the camera's header (384, 512 or 1024 bytes, big-endian) and copies
// the JPEG that follows into memory from the client's allocator. False for a
// missing input, a header size the data does not exceed, an unknown layout,
// or when the image copy cannot be allocated.
bool ParseLiveViewData(const uint8_t* data, size_t size, tagHvTROVLiveViewData* record, uint32_t headerSize);

class CHVPrefetchLiveviewThread : public CHVCommandControl, public IHVThread, public IHVRefrenceObj {
public:
    ~CHVPrefetchLiveviewThread() override;
    int32_t Initialize() override;

protected:
    void Run() override;
    void Wake() override;
    uint32_t stopBoundMs() const override;
    const char* threadName() const override { return "CHVPrefetchLiveviewThread"; }

private:
    // Sleeps one pass unless asked to stop.
    void pause();
    // One pass; false ends the loop. `source` is null when the pass ended
    // without this thread's use of the source.
    bool pass(tagHvTROVObject*& source, HvTROVLiveViewDataProc proc, uint32_t headerSize);

    std::mutex m_wakeMutex;
    std::condition_variable m_wakeSignal;
};
