#pragma once

#include "MenuCamera.h"

#include "AppController.h"

// The menu's camera calls answered by the bridge's facade.
namespace solvane::menu {

class AppControllerCamera final : public MenuCamera {
public:
    explicit AppControllerCamera(bridge::AppController& c)
        : c_(c)
    {
    }
    bool setBoolCapability(std::int32_t n, bool v) override { return c_.setBoolCapability(n, v); }
    bool setUnsignedIntCapability(std::int32_t n, std::uint32_t v) override { return c_.setUnsignedIntCapability(n, v); }
    bool setEnumCapability(std::int32_t n, std::int32_t i) override { return c_.setEnumCapability(n, i); }
    std::int32_t getBoolCapability(std::int32_t n) override { return c_.getBoolCapability(n); }
    std::int32_t getUnsignedIntCapability(std::int32_t n) override { return c_.getUnsignedIntCapability(n); }
    std::int32_t getEnumCapability(std::int32_t n, std::vector<std::string>* texts) override
    {
        return c_.getEnumCapability(n, texts);
    }
    bool setRangeCapability(std::int32_t n, double v) override { return c_.setRangeCapability(n, v); }
    bridge::HvTROVRange getRangeCapability(std::int32_t n) override { return c_.getRangeCapability(n); }
    bool setSkinToneBalanceDataSet(const bridge::HVSkinToneBalanceDataSet& d) override
    {
        return c_.setSkinToneBalanceDataSet(d);
    }
    bridge::HVSkinToneBalanceDataSet getSkinToneBalanceDataSet(std::uint32_t mode) override
    {
        return c_.getSkinToneBalanceDataSet(mode);
    }
    bool setStringStepCapability(std::int32_t n, double steps, std::uint32_t direction) override
    {
        return c_.setStringStepCapability(n, steps, direction);
    }
    bridge::HvTROVStringStep getStringStepCapability(std::int32_t n) override { return c_.getStringStepCapability(n); }
    bool SetSavePath(const std::string& image, const std::string& movie, bool used) override
    {
        return c_.SetSavePath(image, movie, used);
    }

private:
    bridge::AppController& c_;
};

} // namespace solvane::menu
