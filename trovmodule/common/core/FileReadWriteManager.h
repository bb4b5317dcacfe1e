#pragma once
// A thin wrapper around one file descriptor with numeric result codes.
// Base of the control service's configuration and log files and of the
// model-layer configuration reader.
#include <cstdint>

class FileReadWriteManager {
public:
    static constexpr uint16_t kOk = 0;
    static constexpr uint16_t kNotFound = 104;
    static constexpr uint16_t kAccessDenied = 106;
    static constexpr uint16_t kPathTooShort = 108;
    static constexpr uint16_t kPathTooLong = 110;
    static constexpr uint16_t kInvalidRequest = 115;
    static constexpr uint16_t kWriteFailed = 116;
    static constexpr uint16_t kReadFailed = 117;
    static constexpr uint16_t kNothingRead = 118;
    static constexpr uint16_t kSystemFailure = 119;

    enum AccessMode : uint32_t { kReadWriteCreate = 0, kReadOnly = 1, kWriteOnly = 2 };

    FileReadWriteManager() = default;
    FileReadWriteManager(const FileReadWriteManager&) = delete;
    FileReadWriteManager& operator=(const FileReadWriteManager&) = delete;
    ~FileReadWriteManager() { Close(); }

    uint16_t Open(const char* path, uint32_t accessMode);
    // origin: SEEK_SET, SEEK_CUR or SEEK_END.
    uint16_t ReadAt(void* buffer, uint32_t size, int32_t offset, int origin);
    uint32_t GetSize();
    uint16_t Append(const void* data, uint32_t length);
    void Close();
    static uint16_t Remove(const char* path);

    bool isOpen() const { return m_fd >= 0; }

private:
    static uint16_t checkPath(const char* path);

    int32_t m_fd = -1;
};
