#pragma once

#include "TestHeader.h"

#include "app/bridge/TrovNotifications.h"
#include "app/liveview/screen/LiveViewScreen.h"

#include "platform/runloop/RunLoop.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Hands the screen a frame of `jpeg` with the test header as `edit` leaves
// it, the way the module delivers one, and turns the main loop until the
// screen has shown it (a second at most). True when it was shown.
inline bool showFrame(const solvane::liveview::LiveViewScreen& screen, const std::vector<std::uint8_t>& jpeg,
    const std::function<void(HvLiveViewHeader&)>& edit)
{
    const int before = screen.framesShown();
    auto frame = std::make_shared<solvane::bridge::LiveViewFrame>();
    frame->image = jpeg;
    frame->record.stLiveViewHeader = testHeader();
    edit(frame->record.stLiveViewHeader);
    completeRecord(frame->record, jpeg.size());
    solvane::bridge::SendLVData(frame);
    for (int i = 0; i < 40 && screen.framesShown() == before; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(25));
    return screen.framesShown() > before;
}
