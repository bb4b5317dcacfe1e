#pragma once

// The library's file layer. Files and folders it makes are the user's own
// (0600 / 0700). Whole-file writes go to a temporary file that is renamed
// over the old one, so a failed write leaves the old content.
#include <string>

class IFileIO {
public:
    virtual ~IFileIO() = default;
    virtual void Create(int* status, const char* path) = 0;
    virtual void ReadAll(int* status, const char* path, int* size, char* buffer) = 0;
    virtual void WriteAll(int* status, const char* path, int length, const char* data) = 0;
    virtual void Append(int* status, const char* path, int length, const char* data) = 0;
    virtual void GetTempDir(int* status, int* size, char* buffer) = 0;
    virtual void GetFileExist(int* status, const char* path) = 0;
};

class CFileIO : public IFileIO {
public:
    static constexpr unsigned kFileMode = 0600;
    static constexpr unsigned kFolderMode = 0700;

    // 90 nothing there, 102 a regular file, 103 a folder; 322 anything else
    // (a device, a pipe) or a path that cannot be examined.
    void GetFileExist(int* status, const char* path) override;
    // Without a buffer the file's length; with one, up to `*size` bytes
    // (`*size` becomes the number read).
    void ReadAll(int* status, const char* path, int* size, char* buffer) override;
    // Both need an existing regular file: writing never creates one.
    void WriteAll(int* status, const char* path, int length, const char* data) override;
    void Append(int* status, const char* path, int length, const char* data) override;
    void WriteAllOrAppend(int* status, const char* path, int length, const char* data, const char* mode);
    // Makes the parent folder and the file; a file already there keeps its content.
    void Create(int* status, const char* path) override;
    // The log folder (the user's state folder) with a trailing separator.
    void GetTempDir(int* status, int* size, char* buffer) override;

    static int PathParentFolderValidateAndNormalize(const char* path);
    // Moves whatever is at the path to path_00 .. path_99, the first free one.
    static bool RenameFile(const char* path);
    // Size query (`buffer` null: length + 1) or copy cut to `*size` with a NUL.
    static int UpdateSizeOrValueFromNSString(int* size, char* buffer, const std::string* text);
    // The same, with the smallest size that counts (0: nothing is written).
    static int copySizedText(int* size, char* buffer, const std::string* text, int smallestSize);
};
