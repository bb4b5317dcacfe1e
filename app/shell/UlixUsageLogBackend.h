#pragma once

#include "app/shell/HvtUlixUtility.h"

// The usage-log wrapper's calls bound to the usage-log library linked into
// the application; the sender program is the helper "ULGLS001".
namespace solvane::shell {

class UlixUsageLogBackend : public UsageLogBackend {
public:
    int lock(int productId, int kind) override;
    int unlock(int productId, int kind) override;
    void wait(int milliseconds) override;
    int init(int productId) override;
    int close(int productId) override;
    int save(int productId) override;
    int setMode(int mode) override;
    int getInt(int productId, int key, const std::string& name, int& value) override;
    int setInt(int productId, int key, const std::string& name, int value) override;
    bool startSender() override;
};

} // namespace solvane::shell
