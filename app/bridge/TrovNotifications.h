#pragma once

#include "HvTROVSdk.h"
#include "app/model/liveview/context/LiveViewHeaderSnapshot.h"
#include "app/model/liveview/frames/LiveViewImage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The module's reports turned into notifications of the default centre. The
// module calls its procedures on its own threads; every notification here is
// posted on the main run loop, so observers run on the main thread and may
// touch the interface directly.
//
// userInfo under "data":
//   module events                         std::uint64_t, the event datum
//   "kHvTROVEvent_CapChange",
//   "kHvTROVEvent_CapChangeOperationOnly" std::shared_ptr<const tagHvTROVCapInfo>, a copy
//   "kHvTROVEvent_ImageSaved" with a path std::string, the saved file's path
//   "ASYNSHOOTINGFAILED"                  std::int32_t, the module's result code
//   "updateSingleCapbilites"              std::uint32_t, the capability identifier
namespace solvane::bridge {

inline constexpr const char* kDataKey = "data";

void PostTrovNotification(const std::string& name, std::uint64_t datum);
void PostTrovCapabilityNotification(const std::string& name, std::shared_ptr<const tagHvTROVCapInfo> info);
void PostTrovImageNotification(const std::string& name, const std::string& path);
void PostTrovImageCardNotification(const std::string& name);
void PostTrovSkinToneBalanceAdjustChangedNotification(const std::string& name);
void PostShootindFailedTrovNotification(std::int32_t result);

// One live-view frame: the module's record with the JPEG bytes copied out, so
// a reader keeps its frame alive for as long as it holds it.
struct LiveViewFrame {
    tagHvTROVLiveViewData record{}; // pImageData cleared: the bytes are in `image`
    std::vector<std::uint8_t> image;
    // Decoded with its histogram on the delivery thread, so the main thread
    // only draws it; `shown` is absent when the bytes did not decode.
    bool prepared = false;
    std::optional<liveview::ShownFrame> shown;
    // The record's header, read once with the decoding; absent when the
    // record was refused. Views read this, never `record`.
    std::optional<liveview::LiveViewHeaderSnapshot> header;
};
// Hands the frame to the main thread and returns once it has been shown
// there ("LiveViewData" posted), so the camera's frame rate follows the
// display's. Waits at most two seconds; false when the frame was not shown.
bool SendLVData(std::shared_ptr<const LiveViewFrame> frame);
// While closed, frames are refused and a waiting one is let go: live view is
// stopping. Opened again when live view starts.
void closeLiveViewHandoff();
void reopenLiveViewHandoff();

// Marks a call into the module. While it waits for the camera the module turns
// the calling thread's run loop; on the main thread that would deliver the
// reports above, and an observer reading the camera from there would start a
// second transaction under the one still waiting for its answer. Reports that
// come while the main thread is inside a call are held and delivered, in
// order, once its outermost call has returned.
class ModuleCallScope {
public:
    ModuleCallScope();
    ~ModuleCallScope();
    // Bound to the call it marks: neither copied nor moved.
    ModuleCallScope(ModuleCallScope&&) = delete;
};

template <typename Entry, typename... Args>
auto moduleCall(Entry entry, Args&&... args)
{
    ModuleCallScope scope;
    return entry(std::forward<Args>(args)...);
}

} // namespace solvane::bridge
