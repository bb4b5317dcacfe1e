#pragma once

// The registry copy of a store. There is no registry here: every operation
// reports 90 and does nothing.
class IRegistry {
public:
    virtual ~IRegistry() = default;
    virtual void CreateRegistry(int* status) = 0;
    virtual void GetRegistry(int* status, const char* path, int* size, char* data) = 0;
    virtual void SetRegistry(int* status, const char* path, int size, char* data) = 0;
};

class CRegistry : public IRegistry {
public:
    void CreateRegistry(int* status) override;
    void GetRegistry(int* status, const char* path, int* size, char* data) override;
    void SetRegistry(int* status, const char* path, int size, char* data) override;
};

// Operation 3 reads, 4 writes the registry copy of a product's store; 90 here.
int do_registry_read_write(int operation, unsigned productId, int* size, char* data);
