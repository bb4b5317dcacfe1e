#pragma once
// The simulated camera on one road: PTP-IP through the static DNS-SD list,
// or the in-process USB bus.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CHvQK2DeviceControl.h"
#include "SimUsbCamera.h"
#include "TransportTestSupport.h"
#include "simulator/core/CameraCore.h"
#include "simulator/ptpip/PtpIpResponder.h"

enum class Road { PtpIp, Usb };

inline std::string roadName(const ::testing::TestParamInfo<Road>& road)
{
    return road.param == Road::PtpIp ? "PtpIp" : "Usb";
}

class SimulatedCamera {
public:
    explicit SimulatedCamera(Road road) : m_road(road) {}
    ~SimulatedCamera()
    {
        if (m_responder) {
            m_responder->stop();
        }
        if (m_usb) {
            platform::usbcamera::detachInProcessCamera(m_usb);
        }
    }
    // False with the reason when the camera cannot be offered.
    bool start(std::string& error)
    {
        const std::string model = transporttest::sourceDir() + "/simulator/models/Y20.json";
        if (m_road == Road::PtpIp) {
            m_core = std::make_shared<sim::CameraCore>(sim::CameraModel::load(model));
            sim::ResponderOptions options;
            options.ioTimeoutMs = 3000;
            m_responder = std::make_unique<sim::PtpIpResponder>(*m_core, options);
            if (!m_responder->start(error)) {
                return false;
            }
            transporttest::announceCamera("5AF0A1B2");
            transporttest::pairCamera({"5AF0A1B2"});
            return true;
        }
        ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
        ::setenv("SOLVANE_DNSSD_STATIC", "[]", 1);
        m_core = std::make_shared<sim::CameraCore>(sim::CameraModel::load(model));
        m_usb = transporttest::makeSimUsbCamera(m_core, {});
        platform::usbcamera::attachInProcessCamera(m_usb);
        return true;
    }

private:
    Road m_road;
    std::shared_ptr<sim::CameraCore> m_core;
    std::unique_ptr<sim::PtpIpResponder> m_responder;
    std::shared_ptr<transporttest::SimUsbCamera> m_usb;
};

// The first camera the facade's source list holds once `enumerate` has run,
// waiting up to 20 s for it; -1 when none appears.
template <class Enumerate>
int32_t firstListedSource(IHvQK2DeviceControl* facade, Enumerate enumerate)
{
    using namespace std::chrono_literals;
    int32_t id = -1;
    transporttest::pumpUntil(
        [&] {
            if (!enumerate()) {
                return false;
            }
            auto* iterator = facade->GetSourceIterator();
            if (iterator != nullptr && iterator->GetCount() > 0) {
                iterator->First();
                id = static_cast<int32_t>(iterator->GetID());
            }
            if (iterator != nullptr) {
                iterator->Release();
            }
            return id >= 0;
        },
        20s);
    return id;
}
