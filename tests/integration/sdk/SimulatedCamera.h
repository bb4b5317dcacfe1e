#pragma once
// The simulated camera on one road: PTP-IP through the static DNS-SD list,
// or the in-process USB bus; any model of simulator/models.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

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
    explicit SimulatedCamera(Road road, std::string model = "Y20") : m_road(road), m_modelName(std::move(model)) {}
    ~SimulatedCamera()
    {
        if (m_responder) {
            m_responder->stop();
        }
        if (m_usb) {
            platform::usbcamera::detachInProcessCamera(m_usb);
        }
    }
    // The camera core, for a test that pulls the camera or looks inside it.
    sim::CameraCore* core() { return m_core.get(); }
    void stopResponder()
    {
        if (m_responder) {
            m_responder->stop();
        }
    }
    // The camera goes away on its road: the network peer stops, the USB camera is unplugged.
    void pull()
    {
        stopResponder();
        if (m_usb) {
            platform::usbcamera::detachInProcessCamera(m_usb);
            m_usb.reset();
        }
    }
    // False with the reason when the camera cannot be offered.
    bool start(std::string& error)
    {
        const std::string model = transporttest::sourceDir() + "/simulator/models/" + m_modelName + ".json";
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
    std::string m_modelName;
    std::shared_ptr<sim::CameraCore> m_core;
    std::unique_ptr<sim::PtpIpResponder> m_responder;
    std::shared_ptr<transporttest::SimUsbCamera> m_usb;
};
