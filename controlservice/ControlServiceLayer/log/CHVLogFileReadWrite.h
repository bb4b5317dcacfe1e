#pragma once
// The module's diagnostic log: one file per calendar day ("Log_<y>_<m>_<d>.log")
// in the product's preferences folder, readable by its owner only (it names
// the camera and the machine), opened once, with a short report of the
// machine written each time it opens. Component 16 of the control
// service; WriteLogMessage (WriteLogMessage.h) formats every line it takes.
#include "IHVRefrenceObj.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class CHVLogFileReadWrite : public IHVRefrenceObj {
public:
    // Levels: 1 warnings and errors, 2 also information (each call the
    // driver makes among it), 3 also the module's own trace; 0 writes nothing.
    static constexpr int32_t kDefaultLevel = 2;
    static constexpr int32_t kHighestLevel = 3;
    // The level a new log starts with: SOLVANE_CSL_LOG_LEVEL (0 to 3), else
    // the default.
    static int32_t StartLevel();
    // Texts shorter than this are held back and written with the next one.
    static constexpr size_t kPendingCapacity = 9;

    CHVLogFileReadWrite();
    ~CHVLogFileReadWrite() override;
    CHVLogFileReadWrite(const CHVLogFileReadWrite&) = delete;
    CHVLogFileReadWrite& operator=(const CHVLogFileReadWrite&) = delete;

    // The process's one instance, created on first use (by the component
    // registry or by the first log line). Whoever destroys it (the registry
    // with delete, or destroyInstance) also empties the slot.
    static CHVLogFileReadWrite* instance();
    static void destroyInstance();
    // Runs `use` with the instance, or does nothing when there is none; the
    // instance cannot be destroyed meanwhile.
    template <typename Fn>
    static void withInstance(Fn&& use, bool create);

    // Finds the log folder, opens today's file and writes the machine report.
    // Always 0: without the folder, or when the file cannot be opened (a
    // link at its path is never followed), logging stays off; the second
    // case is said on standard error.
    int32_t InitializeAllReferences();
    int32_t Initialize() override { return InitializeAllReferences(); }

    void AppendLogText(std::string_view text);
    void SetLogLevel(int32_t level);
    int32_t GetLogLevel() const { return m_level.load(std::memory_order_relaxed); }

    bool isEnabled() const { return m_enabled; }
    const std::filesystem::path& logFilePath() const { return m_filePath; }

    // "Log_%d_%d_%d.log" without leading zeros.
    static std::string LogFileName(int year, int month, int day);
    // The folder the log lives in: the product's preferences folder.
    static std::filesystem::path LogFolder();

private:
    void writeSystemReport();
    void writeToFile(std::string_view text);

    bool m_enabled = false;
    std::atomic<int32_t> m_level{StartLevel()};
    std::filesystem::path m_folder;
    std::filesystem::path m_filePath;
    int m_fd = -1;
    std::string m_pending;
    std::mutex m_writeMutex;
    std::mutex m_levelMutex;
};

namespace csl::logdetail {
std::mutex& instanceMutex();
CHVLogFileReadWrite*& instanceSlot();
} // namespace csl::logdetail

template <typename Fn>
void CHVLogFileReadWrite::withInstance(Fn&& use, bool create)
{
    std::lock_guard lock(csl::logdetail::instanceMutex());
    CHVLogFileReadWrite*& slot = csl::logdetail::instanceSlot();
    if (slot == nullptr && create)
        slot = new CHVLogFileReadWrite();  // a component: the registry deletes it
    if (slot != nullptr)
        use(*slot);
}
