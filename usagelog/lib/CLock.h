#pragma once

// A named lock between processes: flock on a file, taken without waiting.
// Waiting and retrying belong to the caller.
class ILock {
public:
    virtual ~ILock() = default;
    virtual void Lock(int* status, const char* path) = 0;
    virtual void UnLock(int* status) = 0;
    virtual void Wait(int* status, int milliseconds) = 0;
};

class CLock : public ILock {
public:
    CLock() = default;
    ~CLock() override;
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

    // 0 taken; 101 held (by another party, or already by this object).
    void Lock(int* status, const char* path) override;
    // 0, or 351 when this object holds no lock.
    void UnLock(int* status) override;
    void Wait(int* status, int milliseconds) override;

    bool held() const { return fd_ >= 0; }

    int productId = 0;
    int kind = 0;

private:
    int fd_ = -1;
};
