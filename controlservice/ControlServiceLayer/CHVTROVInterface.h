#pragma once
// The gateway to the module's object tree: the objects the control service
// has open (module, at most one source, items under it), how many users hold
// each, and the locks under which every module call runs.
#include <atomic>
#include <condition_variable>
#include <list>
#include <vector>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "HvTROVSdk.h"
#include "IHVRefrenceObj.h"

// One open object. The first field is the object record pointer, so a pointer
// to a node is also the parent handle of the module's open request.
struct TrovObjectNode {
    tagHvTROVObject* pRecord = nullptr;
    uint32_t ulId = 0;
    TrovObjectNode* pParent = nullptr;
    std::atomic<int32_t> usage{0};
    // Set while the source is being freed or the module closed: every new
    // fetch fails.
    std::atomic<bool> closing{false};

    // A node with a zeroed object record of the given kind and identifier;
    // null when memory runs out.
    static std::unique_ptr<TrovObjectNode> make(uint32_t kind, uint32_t id, TrovObjectNode* parent);
    ~TrovObjectNode();
};

// Gateway result codes (the gateway's own, not SDK result codes).
enum GatewayResult : int32_t {
    kGwOk = 0,
    kGwInvalidNode = 1,
    kGwHasChildren = 2,
    kGwNoModule = 3,
    kGwNoSource = 4,
    kGwNoItem = 5,
    kGwItemExists = 6,
    kGwInUse = 8,
    kGwUsageZero = 9,
    kGwSourceClosing = 10,
    kGwModuleClosing = 11,
};

class CHVTROVInterface : public IHVRefrenceObj {
public:
    ~CHVTROVInterface() override;

    // The process-wide entry lock around every module call.
    static std::recursive_mutex& entryMutex();
    bool LockObject() override;
    bool UnlockObject() override;
    // The command lock: taken without waiting around enumerations and event checks.
    bool tryLockCommand();
    void lockCommand();
    void unlockCommand();

    int32_t getModuleObject(tagHvTROVObject** record);
    TrovObjectNode* getModuleNode();
    int32_t setModuleObject(std::unique_ptr<TrovObjectNode>& node);
    int32_t getSourceObject(tagHvTROVObject** record, bool quiet);
    TrovObjectNode* sourceNodeUnlocked();
    int32_t setSourceObject(std::unique_ptr<TrovObjectNode>& node);
    int32_t getItemObject(tagHvTROVObject** record, uint32_t itemId);
    // As getItemObject, but only for an item nobody uses (8 otherwise), so
    // that it can be closed.
    int32_t getUnusedItemObject(tagHvTROVObject** record, uint32_t itemId);
    int32_t setItemObject(std::unique_ptr<TrovObjectNode>& node);
    // Closes the module to new users and waits, in bounded steps, for those
    // it has to give it back, running `meanwhile` between the steps; kGwOk
    // once nobody else holds it. Otherwise it is open to users again.
    int32_t closeModuleToUsers(const std::function<void()>& meanwhile);
    void reopenModuleToUsers();
    // The module while it is closed to users (null otherwise); not counted.
    TrovObjectNode* closingModuleNode();
    int32_t destroyModuleObject();
    int32_t freeSourceObject();
    // True once a free gave up waiting for the source's users: the source is
    // closed already and only its freeing is left.
    bool sourceBeingFreed();
    int32_t freeItemObject(uint32_t itemId);
    int32_t releaseModuleObject();
    int32_t releaseSourceObject();
    int32_t releaseItemObject(uint32_t itemId);
    // Gives back the use of whatever object a record stands for.
    void releaseByRecord(const tagHvTROVObject* record);
    // The identifiers of the open items (newest first).
    std::vector<uint32_t> itemIds();
    // Whether some open item has a user.
    bool anyItemInUse();
    bool hasSource();

private:
    TrovObjectNode* findItem(uint32_t itemId);

    std::mutex m_treeMutex;
    std::condition_variable m_released;
    std::mutex m_commandMutex;
    std::unique_ptr<TrovObjectNode> m_module;
    std::unique_ptr<TrovObjectNode> m_source;
    std::list<std::unique_ptr<TrovObjectNode>> m_items; // newest first
    int32_t m_lastFetchFailure = 0;
};
