#pragma once
// A file written under a temporary name in its folder and given its final
// name only when complete. The final name is never an existing file's: the
// first free name of a numbered series is taken atomically, so two writers
// in one folder never pick the same name. Without commit() the temporary
// file is removed, so a failed transfer never leaves a file that looks done.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace csl {

class NewFileInFolder {
public:
    // Candidate names by number (1, 2, ...); a name is a base name.
    using NameForNumber = std::function<std::string(uint32_t number)>;
    static constexpr uint32_t kMaxNumber = 99999;

    NewFileInFolder() = default;
    ~NewFileInFolder();
    NewFileInFolder(NewFileInFolder&& other) noexcept;
    NewFileInFolder& operator=(NewFileInFolder&& other) noexcept;
    NewFileInFolder(const NewFileInFolder&) = delete;
    NewFileInFolder& operator=(const NewFileInFolder&) = delete;

    // Creates the temporary file (O_EXCL, 0644) in `folder`, which must be
    // an absolute path of an existing folder. Nullopt with errno in `error`.
    static std::optional<NewFileInFolder> create(const std::filesystem::path& folder, int* error = nullptr);

    // Writes all of `data`; false on a short or failed write.
    bool write(const void* data, size_t length);
    uint64_t bytesWritten() const { return m_written; }

    // Flushes, closes and gives the file the first free name; the name
    // taken, or nullopt when none could be (the temporary file is removed).
    std::optional<std::string> commit(const NameForNumber& names);
    // Removes the temporary file now.
    void discard();

    const std::filesystem::path& temporaryPath() const { return m_tempPath; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_tempPath;
    int m_fd = -1;
    uint64_t m_written = 0;
};

} // namespace csl
