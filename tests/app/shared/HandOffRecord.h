#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The files that the hosts' test doubles' hand-off launches handed on. The
// launches run on a background queue and keep the record alive, so they may
// outlast the double.
class HandOffRecord {
public:
    std::function<void()> launch(const std::string& path)
    {
        return [kept = kept_, path] {
            const std::lock_guard lock(kept->lock);
            kept->paths.push_back(path);
        };
    }
    std::vector<std::string> paths() const
    {
        const std::lock_guard lock(kept_->lock);
        return kept_->paths;
    }

private:
    struct Kept {
        std::mutex lock;
        std::vector<std::string> paths;
    };
    std::shared_ptr<Kept> kept_ = std::make_shared<Kept>();
};
