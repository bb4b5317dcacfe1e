#pragma once

// Paths of the library's store and lock files, named by a product id and a
// file kind: <base>/<folder>/<crc32 of id and kind>.dat. Stores live in the
// user's data folder, locks in the user's runtime folder.
class IUniqueNaming {
public:
    virtual ~IUniqueNaming() = default;
    virtual void GetFilePath(int* status, const char* folder, unsigned productId, int kind, int* size,
        char* buffer) = 0;
};

class CUniqueNaming : public IUniqueNaming {
public:
    // Size query without a buffer; 90 for kind 5, which has no file here.
    void GetFilePath(int* status, const char* folder, unsigned productId, int kind, int* size,
        char* buffer) override;
};
