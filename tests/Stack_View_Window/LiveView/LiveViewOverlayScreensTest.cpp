// The live-view screen with every overlay (focus frames, AF frame, zoom area,
// grid, virtual horizon, highlight, histogram, navigator) at each rotation
// and with the spot white-balance frame, drawn offscreen at 100 % and 150 %
// into build/screens/.
#include "LiveViewScreen.h"
#include "DeviceDetails.h"
#include "focus/LiveViewFocus.h"
#include "TestScreenHost.h"
#include "LiveViewWindowController.h"
#include "QM5String.h"
#include "TrovNotifications.h"
#include "overlays/LiveViewOverlays.h"

#include "platform/runloop/RunLoop.h"

#include "../../platform/ui/QtTestApp.h"
#include "../../platform/ui/Screens.h"

#include "TestHeader.h"
#include "TestJpeg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <utility>

using namespace solvane;
using namespace solvane::liveview;

namespace {

// A sky with a blown-out sun and a dim ground: the sun's disc is what the
// highlight display marks.
std::vector<std::uint8_t> blownOutCard(int w = 1024, int h = 682)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * h * 3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = &rgb[static_cast<std::size_t>((y * w + x) * 3)];
            const bool sun = std::hypot(x - w * 0.3, y - h * 0.3) < h * 0.1;
            const auto v = static_cast<std::uint8_t>(y > h * 2 / 3 ? 50 + x % 40 : 120 + y / 6);
            p[0] = sun ? 255 : static_cast<std::uint8_t>(v / 2);
            p[1] = sun ? 255 : v;
            p[2] = sun ? 255 : static_cast<std::uint8_t>(y > h * 2 / 3 ? 40 : 230);
        }
    return encodeJpeg(rgb, w, h, TJSAMP_420, 90);
}

class LiveViewOverlayScreens : public QtAppSuite {
protected:
    void SetUp() override { QM5LoadStrings("EN", "SolvaneLang.nlf"); }

    // A zoomed frame: half of each side around the middle, three recognised
    // subjects (the middle one focused), the AF frame, a tilt of the camera.
    static std::shared_ptr<bridge::LiveViewFrame> frame(const std::vector<std::uint8_t>& jpeg, bool zoomed = true)
    {
        auto f = std::make_shared<bridge::LiveViewFrame>();
        f->image = jpeg;
        HvLiveViewHeader& h = f->record.stLiveViewHeader;
        h = testHeader();
        if (zoomed)
            std::tie(h.m_DispAreaW, h.m_DispAreaH) = std::pair {3000, 2000};
        std::tie(h.m_AFCenterW, h.m_AFCenterH) = std::pair {2400, 1700};
        std::tie(h.m_cFaceRecognition, h.m_cFocused, h.m_cFaceRecogNum, h.m_cFaceRecogIdx) = std::tuple {2, 2, 3, -1};
        const std::uint16_t xs[] = {2000, 3000, 3800};
        for (int i = 0; i < 3; ++i) {
            h.m_FaceRecogAF_FrameW[i] = h.m_FaceRecogAF_FrameH[i] = 360;
            std::tie(h.m_FaceRecogAF_CenterX[i], h.m_FaceRecogAF_CenterY[i]) = std::pair {xs[i], 2200};
        }
        // Rolled 3 degrees, pitched 1.5 down.
        std::tie(h.m_AngleRollInteger, h.m_AnglePichInteger, h.m_AnglePichDecimal) = std::tuple {3, 358, 5000};
        completeRecord(f->record, jpeg.size());
        return f;
    }
};

} // namespace

TEST_F(LiveViewOverlayScreens, EveryOverlayAtEachRotationAndTheSpotFrame)
{
    const auto jpeg = blownOutCard();
    for (bool big : {false, true}) {
        bridge::AppController controller;
        auto camera = std::make_shared<bridge::DeviceDetails>();
        camera->iSLiveViewStatusON = true;
        camera->batteryLevelValue = 70;
        LiveViewWindowController window(big);
        window.resize(int(1024 * window.scale()), int(760 * window.scale()));
        window.show();
        TestScreenHost host;
        LiveViewScreen screen(window, host, [&] { return &controller; }, [&] { return camera; });
        auto& s = window.state;
        s.isFocusAreaDisplayOnLV = s.isGridDisplayOnLV = s.isLevelBarDisplayOnLV = true;
        s.isHighLightDispalyOnLV = s.isHistogramDispalyOnLV = s.isZoomNavigationDisplayOnLV = true;
        screen.component<LiveViewFocus>()->setBatteryLevelImage();
        auto* overlays = screen.component<LiveViewOverlays>();
        ASSERT_TRUE(overlays);
        bridge::reopenLiveViewHandoff();
        const auto show = [&](bool zoomed = true) {
            const int before = screen.framesShown();
            bridge::SendLVData(frame(jpeg, zoomed));
            for (int i = 0; i < 40 && screen.framesShown() == before; ++i)
                platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
            screen.updateUI();
            for (int i = 0; i < 5; ++i)
                platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
        };
        const std::string size = big ? "150" : "100";
        show(false); // the navigator keeps the whole picture of the last frame before the zoom
        camera->liveViewZoomCurrentIndex = 1;
        for (auto side : {roateDirectionSide::defaultSide, roateDirectionSide::leftSide, roateDirectionSide::upandDownSide,
                 roateDirectionSide::rightSide}) {
            SCOPED_TRACE(size + " turn " + std::to_string(storedAngle(side)));
            screen.rotationAction(side);
            show();
            // Faces, the AF frame, the highlight marks, both indicators and the navigator's zoom area.
            EXPECT_EQ(overlays->mainContent().frames.size(), 4u);
            EXPECT_TRUE(overlays->mainContent().highlight.mask);
            EXPECT_TRUE(overlays->mainContent().verticalLevel && overlays->mainContent().horizontalLevel);
            EXPECT_TRUE(overlays->navigatorContent().zoomArea);
            EXPECT_TRUE(screens::save(window, "liveview-overlays-" + size + "-turn" + std::to_string(storedAngle(side))));
        }
        // Spot white balance: the surface over the picture and the frame at its spot.
        screen.rotationAction(roateDirectionSide::defaultSide);
        s.isSpotWBDispalyOnLV = true;
        screen.context().spotWbPoint = HvPoint {2400, 1700};
        show();
        EXPECT_TRUE(overlays->spotWbViewShown());
        ASSERT_TRUE(overlays->mainContent().spotWbFrame);
        EXPECT_NEAR(overlays->mainContent().spotWbFrame->width(), 100, 1e-9);
        EXPECT_TRUE(screens::save(window, "liveview-overlays-" + size + "-spotwb"));
        s.isSpotWBResultSuceess = false;
        screen.rotationAction(roateDirectionSide::leftSide);
        show();
        EXPECT_TRUE(screens::save(window, "liveview-overlays-" + size + "-spotwb-failed-turn90"));
    }
}
