/*
 * Keeps a three-level tree of open objects, one module, at most one source below it and a list of
 * items, and counts the users of each node. A fetch raises a node's count and hands out its
 * record, and the matching release lowers the count and signals a condition variable that the
 * closing and freeing calls wait on. Nodes go in from the top down and come out from the bottom
 * up, since children hold bare pointers to their parents. One non-recursive mutex guards the tree.
 * The entry and command locks are separate from it, and callers take them themselves.
 */
#include "CHVTROVInterface.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <thread>

#include "CSLSettings.h"
#include "CSLog.h"

namespace {

// The severity is fixed at error; callers vary the category alone. Callers hold the tree mutex
// here, so logging must not call back into this class.
void logTree(int category, const char* function, int line, const char* message)
{
    cslog::text(csl::kLogLevelError, category, cslog::kFileInterface, function, line, message);
}

// An identifier of 0 is refused, so no node in the tree has it. The kind check keeps a node out of
// the wrong level, for example an item passed to setSourceObject.
bool validNode(const TrovObjectNode* node, uint32_t kind)
{
    return node != nullptr && node->ulId != 0 && node->pRecord != nullptr && node->pRecord->ulKind == kind;
}

} // namespace

// Allocation does not throw, so running out of memory shows up as a null result. In the record,
// ulKind is the one field filled in here; the identifier goes to the node. The parent pointer is
// not owned.
std::unique_ptr<TrovObjectNode> TrovObjectNode::make(uint32_t kind, uint32_t id, TrovObjectNode* parent)
{
    std::unique_ptr<TrovObjectNode> node(new (std::nothrow) TrovObjectNode);
    if (!node) {
        return nullptr;
    }
    node->pRecord = new (std::nothrow) tagHvTROVObject{};
    // The node frees itself on this return; its destructor then deletes a null record, which is
    // harmless.
    if (node->pRecord == nullptr) {
        return nullptr;
    }
    node->pRecord->ulKind = kind;
    node->ulId = id;
    node->pParent = parent;
    return node;
}

TrovObjectNode::~TrovObjectNode()
{
    delete pRecord;
}

// Members are destroyed in reverse order of declaration, so the items go first, then the source,
// then the module, children before parents.
CHVTROVInterface::~CHVTROVInterface() = default;

// Shared by every instance, and recursive so that a thread already inside a module call can enter
// again. Each lock needs its own unlock on the same thread.
std::recursive_mutex& CHVTROVInterface::entryMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

bool CHVTROVInterface::LockObject()
{
    entryMutex().lock();
    return true;
}

bool CHVTROVInterface::UnlockObject()
{
    entryMutex().unlock();
    return true;
}

// The command mutex is not recursive: a thread that holds it must not try it or lock it again.
bool CHVTROVInterface::tryLockCommand()
{
    return m_commandMutex.try_lock();
}

void CHVTROVInterface::lockCommand()
{
    m_commandMutex.lock();
}

void CHVTROVInterface::unlockCommand()
{
    m_commandMutex.unlock();
}

// Success adds a user, which the caller gives back through releaseModuleObject. On failure the
// output pointer is left untouched.
int32_t CHVTROVInterface::getModuleObject(tagHvTROVObject** record)
{
    std::lock_guard lock(m_treeMutex);
    if (!m_module) {
        cslog::text(csl::kLogLevelInfo, csl::kLogCategoryInfo, cslog::kFileInterface, __func__, __LINE__,
                    "No Module Found");
        return kGwNoModule;
    }
    if (m_module->closing.load()) {
        return kGwModuleClosing;
    }
    ++m_module->usage;
    *record = m_module->pRecord;
    return kGwOk;
}

// Counts a user just as getModuleObject does, but returns the node, which serves as a parent
// handle. Null covers both no module and a closing one, and then there is nothing to release.
TrovObjectNode* CHVTROVInterface::getModuleNode()
{
    std::lock_guard lock(m_treeMutex);
    if (!m_module || m_module->closing.load()) {
        return nullptr;
    }
    ++m_module->usage;
    return m_module.get();
}

// On success the closing flag stays set, so fetches keep failing until the module is destroyed or
// reopenModuleToUsers is called.
int32_t CHVTROVInterface::closeModuleToUsers(const std::function<void()>& meanwhile)
{
    std::unique_lock lock(m_treeMutex);
    if (!m_module) {
        return kGwNoModule;
    }
    // The exchange tests and sets the flag in one step, so a second closer is turned away and does
    // not clear the first one's flag.
    if (m_module->closing.exchange(true)) {
        return kGwModuleClosing; // another close is under way
    }
    for (int step = 0; step < 10; ++step) {
        if (m_released.wait_for(lock, std::chrono::milliseconds(csl::settings().sourceFreeWaitMs),
                                [this] { return m_module->usage.load() <= 0; })) {
            return kGwOk;
        }
        // The callback runs without the tree mutex so that it can call this gateway itself and
        // users can release their references; with the mutex held, either would block.
        lock.unlock();
        meanwhile();
        lock.lock();
    }
    m_module->closing = false;
    return kGwInUse;
}

void CHVTROVInterface::reopenModuleToUsers()
{
    std::lock_guard lock(m_treeMutex);
    if (m_module) {
        m_module->closing = false;
    }
}

TrovObjectNode* CHVTROVInterface::closingModuleNode()
{
    std::lock_guard lock(m_treeMutex);
    return m_module && m_module->closing.load() ? m_module.get() : nullptr;
}

// Takes ownership on success alone; on any failure the caller's pointer still holds the node. An
// unused module without a source is replaced.
int32_t CHVTROVInterface::setModuleObject(std::unique_ptr<TrovObjectNode>& node)
{
    std::lock_guard lock(m_treeMutex);
    if (!validNode(node.get(), kHvTROVObjectKind_Module)) {
        logTree(csl::kLogCategoryError, __func__, __LINE__, "Invalid object");
        return kGwInvalidNode;
    }
    if (m_module) {
        // The source's parent pointer refers to the current module node and would dangle if that
        // were replaced.
        if (m_source) {
            return kGwHasChildren;
        }
        if (m_module->usage.load() != 0) {
            logTree(csl::kLogCategoryError, __func__, __LINE__, "Object already in use");
            return kGwInUse;
        }
    }
    node->usage = 0;
    node->pParent = nullptr;
    m_module = std::move(node);
    return kGwOk;
}

// The module's closing flag is not looked at here, so a source can still be fetched while its
// module is closing to users.
int32_t CHVTROVInterface::getSourceObject(tagHvTROVObject** record, bool quiet)
{
    std::lock_guard lock(m_treeMutex);
    int32_t result = kGwOk;
    const char* message = nullptr;
    if (!m_module) {
        result = kGwNoModule;
        message = "Initialize not yet called";
    } else if (!m_source) {
        result = kGwNoSource;
        message = "Session not open with device";
    } else if (m_source->closing.load()) {
        result = kGwSourceClosing;
        message = "Maximum refrence child";
    }
    if (result == kGwOk) {
        // Forgetting the last failure makes the next one get logged again, even for a quiet
        // caller. For example, quiet fetches returning 4, 4, 10, success, 4 log the first, third
        // and fifth.
        m_lastFetchFailure = 0;
        ++m_source->usage;
        *record = m_source->pRecord;
        return kGwOk;
    }
    // A quiet fetch does not repeat the failure the last fetch, quiet or not, logged.
    if (!quiet || result != m_lastFetchFailure) {
        logTree(csl::kLogCategoryWarning, __func__, __LINE__, message);
    }
    m_lastFetchFailure = result;
    return result;
}

// The pointer is not counted as a use, so it does not keep the source from being freed.
TrovObjectNode* CHVTROVInterface::sourceNodeUnlocked()
{
    std::lock_guard lock(m_treeMutex);
    return m_source.get();
}

bool CHVTROVInterface::hasSource()
{
    std::lock_guard lock(m_treeMutex);
    return m_source != nullptr;
}

int32_t CHVTROVInterface::setSourceObject(std::unique_ptr<TrovObjectNode>& node)
{
    std::lock_guard lock(m_treeMutex);
    if (!validNode(node.get(), kHvTROVObjectKind_Source)) {
        logTree(csl::kLogCategoryError, __func__, __LINE__, "Invalid object");
        return kGwInvalidNode;
    }
    if (!m_module) {
        logTree(csl::kLogCategoryError, __func__, __LINE__, "No module found");
        return kGwNoModule;
    }
    if (m_source) {
        if (!m_items.empty()) {
            return kGwHasChildren;
        }
        if (m_source->usage.load() != 0) {
            return kGwInUse;
        }
    }
    node->usage = 0;
    node->pParent = m_module.get();
    m_source = std::move(node);
    return kGwOk;
}

// The caller must hold the tree mutex; locking it here would deadlock.
TrovObjectNode* CHVTROVInterface::findItem(uint32_t itemId)
{
    auto it = std::find_if(m_items.begin(), m_items.end(), [itemId](const auto& n) { return n->ulId == itemId; });
    return it != m_items.end() ? it->get() : nullptr;
}

int32_t CHVTROVInterface::getItemObject(tagHvTROVObject** record, uint32_t itemId)
{
    std::lock_guard lock(m_treeMutex);
    if (!m_module) {
        logTree(csl::kLogCategoryWarning, __func__, __LINE__, "Module object not found");
        return kGwNoModule;
    }
    if (!m_source) {
        logTree(csl::kLogCategoryWarning, __func__, __LINE__, "Source object not found");
        return kGwNoSource;
    }
    TrovObjectNode* item = findItem(itemId);
    if (item == nullptr) {
        logTree(csl::kLogCategoryWarning, __func__, __LINE__, "Item not found");
        return kGwNoItem;
    }
    ++item->usage;
    *record = item->pRecord;
    return kGwOk;
}

// The check and the count happen under one lock, so two threads cannot both get the item. The
// count is then 1, and freeItemObject refuses until the caller has released it.
int32_t CHVTROVInterface::getUnusedItemObject(tagHvTROVObject** record, uint32_t itemId)
{
    std::lock_guard lock(m_treeMutex);
    if (!m_module) {
        return kGwNoModule;
    }
    if (!m_source) {
        return kGwNoSource;
    }
    TrovObjectNode* item = findItem(itemId);
    if (item == nullptr) {
        return kGwNoItem;
    }
    if (item->usage.load() > 0) {
        return kGwInUse;
    }
    ++item->usage;
    *record = item->pRecord;
    return kGwOk;
}

int32_t CHVTROVInterface::setItemObject(std::unique_ptr<TrovObjectNode>& node)
{
    std::lock_guard lock(m_treeMutex);
    if (!validNode(node.get(), kHvTROVObjectKind_Item)) {
        logTree(csl::kLogCategoryError, __func__, __LINE__, "Invalid object");
        return kGwInvalidNode;
    }
    if (!m_module) {
        return kGwNoModule;
    }
    if (!m_source) {
        return kGwNoSource;
    }
    if (findItem(node->ulId) != nullptr) {
        return kGwItemExists;
    }
    node->pParent = m_source.get();
    m_items.push_front(std::move(node));
    return kGwOk;
}

int32_t CHVTROVInterface::destroyModuleObject()
{
    std::unique_lock lock(m_treeMutex);
    if (!m_module) {
        return kGwNoModule;
    }
    if (m_source) {
        return kGwHasChildren;
    }
    // A call dropped by the disconnection, or one finishing on another
    // thread, gives its reference back a moment later: wait for it, as long
    // as a source's users are waited for.
    const auto unused = [this] { return !m_module || m_module->usage.load() <= 0; };
    if (!m_released.wait_for(lock, std::chrono::milliseconds(10 * csl::settings().sourceFreeWaitMs), unused)) {
        return kGwInUse;
    }
    // The wait gives up the mutex, so another thread may have removed the module meanwhile; the
    // predicate accepts that case too.
    if (!m_module) {
        return kGwNoModule;
    }
    m_module.reset();
    return kGwOk;
}

// Unlike a failed module close, giving up leaves the closing flag set: fetches keep failing,
// sourceBeingFreed reports true, and the call can be repeated.
int32_t CHVTROVInterface::freeSourceObject()
{
    std::unique_lock lock(m_treeMutex);
    if (!m_module) {
        return kGwNoModule;
    }
    if (!m_source) {
        return kGwNoSource;
    }
    m_source->closing = true;
    // Users give their reference back; wait for them on the release signal,
    // ten bounded waits as before.
    int32_t condition = kGwOk;
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Everything is checked again on each wake-up because the tree can change while the wait
        // has the mutex released. The last reason found becomes the result. With a wait of 100 ms,
        // failure comes after about 10 x 100 ms plus the final 100 ms pause.
        auto ready = [this, &condition] {
            if (!m_module) {
                condition = kGwNoModule;
            } else if (!m_source) {
                condition = kGwNoSource;
            } else if (!m_items.empty()) {
                condition = kGwHasChildren;
            } else if (m_source->usage.load() != 0) {
                condition = kGwInUse;
            } else {
                condition = kGwOk;
            }
            return condition == kGwOk;
        };
        if (m_released.wait_for(lock, std::chrono::milliseconds(csl::settings().sourceFreeWaitMs), ready)) {
            m_source.reset();
            return kGwOk;
        }
    }
    // One more pause after the last failed check, the tree left open meanwhile.
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(csl::settings().sourceFreeWaitMs));
    return condition;
}

bool CHVTROVInterface::sourceBeingFreed()
{
    std::lock_guard lock(m_treeMutex);
    return m_source && m_source->closing.load();
}

// Never waits: an item with users is refused at once.
int32_t CHVTROVInterface::freeItemObject(uint32_t itemId)
{
    std::lock_guard lock(m_treeMutex);
    if (!m_module) {
        return kGwNoModule;
    }
    if (!m_source) {
        return kGwNoSource;
    }
    auto it = std::find_if(m_items.begin(), m_items.end(), [itemId](const auto& n) { return n->ulId == itemId; });
    if (it == m_items.end()) {
        return kGwNoItem;
    }
    if ((*it)->usage.load() > 0) {
        return kGwInUse;
    }
    m_items.erase(it);
    // freeSourceObject also waits for the item list to become empty, so removing an item has to
    // wake it.
    m_released.notify_all();
    return kGwOk;
}

// Works while the module is closing, as it must: closeModuleToUsers waits for exactly these
// releases.
int32_t CHVTROVInterface::releaseModuleObject()
{
    std::lock_guard lock(m_treeMutex);
    if (!m_module) {
        return kGwNoModule;
    }
    if (m_module->usage.load() <= 0) {
        return kGwUsageZero;
    }
    --m_module->usage;
    // Waiters for the module and for the source share this one condition variable, so all are
    // woken and each tests its own condition; waking a single one could pick the wrong waiter.
    m_released.notify_all();
    return kGwOk;
}

int32_t CHVTROVInterface::releaseSourceObject()
{
    std::lock_guard lock(m_treeMutex);
    if (!m_module) {
        logTree(csl::kLogCategoryError, __func__, __LINE__, "Module object not found.");
        return kGwNoModule;
    }
    if (!m_source) {
        logTree(csl::kLogCategoryError, __func__, __LINE__, "Source object not found.");
        return kGwNoSource;
    }
    if (m_source->usage.load() <= 0) {
        logTree(csl::kLogCategoryError, __func__, __LINE__, "Refrence count already 0.");
        return kGwUsageZero;
    }
    --m_source->usage;
    m_released.notify_all();
    return kGwOk;
}

int32_t CHVTROVInterface::releaseItemObject(uint32_t itemId)
{
    std::lock_guard lock(m_treeMutex);
    if (!m_module) {
        logTree(csl::kLogCategoryError, __func__, __LINE__, "No module object found");
        return kGwNoModule;
    }
    if (!m_source) {
        logTree(csl::kLogCategoryError, __func__, __LINE__, "No Source found");
        return kGwNoSource;
    }
    TrovObjectNode* item = findItem(itemId);
    if (item == nullptr) {
        return kGwNoItem;
    }
    if (item->usage.load() <= 0) {
        return kGwUsageZero;
    }
    --item->usage;
    m_released.notify_all();
    return kGwOk;
}

// Takes no lock itself, because the release calls lock the non-recursive tree mutex. Their results
// are dropped, and a null record or unknown kind is ignored.
void CHVTROVInterface::releaseByRecord(const tagHvTROVObject* record)
{
    if (record == nullptr) {
        return;
    }
    switch (record->ulKind) {
    case kHvTROVObjectKind_Module:
        releaseModuleObject();
        break;
    case kHvTROVObjectKind_Source:
        releaseSourceObject();
        break;
    case kHvTROVObjectKind_Item:
        releaseItemObject(record->ulID);
        break;
    default:
        break;
    }
}

bool CHVTROVInterface::anyItemInUse()
{
    std::lock_guard lock(m_treeMutex);
    return std::any_of(m_items.begin(), m_items.end(), [](const auto& item) { return item->usage.load() > 0; });
}

// Returns a copy, so the caller can free items while walking it. An identifier may already be gone
// by the time it is used.
std::vector<uint32_t> CHVTROVInterface::itemIds()
{
    std::lock_guard lock(m_treeMutex);
    std::vector<uint32_t> ids;
    for (const auto& item : m_items) {
        ids.push_back(item->ulId);
    }
    return ids;
}
