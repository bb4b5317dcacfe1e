// Opening and closing a product: its files, loading both stores under the
// store lock, writing them back, and the record calls.
#include "CFileIO.h"
#include "CLock.h"
#include "CKeyValue.h"
#include "CRecordInfo.h"
#include "CRegistry.h"
#include "Ulix.h"
#include "UlixFrame.h"
#include "UlixLocks.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kDigestSize = 32;
constexpr int kRandomTableBytes = 4096;

using Bytes = std::vector<unsigned char>;

unsigned productOf(const ulix_ProductInfo* product)
{
    return product->productId;
}

// The whole file of (product, kind); none when it cannot be read.
std::optional<Bytes> readWhole(unsigned productId, int kind)
{
    int size = 0;
    if (do_create_lock_read_write(3, kind, productId, &size, nullptr, nullptr) != 0 || size < 0)
        return std::nullopt;
    Bytes bytes(static_cast<std::size_t>(size));
    if (size > 0 && do_create_lock_read_write(3, kind, productId, &size, reinterpret_cast<char*>(bytes.data()), nullptr) != 0)
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(size));
    return bytes;
}

// The SHA-256 digest of the bytes: the library's code, and its size in `size`.
int digestOf(const unsigned char* data, int length, unsigned char* out, int& size)
{
    int error = 0;
    size = 0;
    ulix_Encrypt(&error, 5, 0, 0, length, data, &size, out);
    return error;
}

bool sha256(const unsigned char* data, int length, unsigned char* out)
{
    int size = 0;
    return digestOf(data, length, out, size) == 0 && size == kDigestSize;
}

// A sealed store: the digest of the sealed part, then the part. Gives the
// deciphered serialized form when the digest matches; a digest that cannot
// be computed leaves its code in `digestError`.
std::optional<Bytes> openSealed(const Bytes& file, int& digestError)
{
    if (file.size() <= kDigestSize || (file.size() - kDigestSize) % 16 != 0)
        return std::nullopt;
    const int sealedLength = static_cast<int>(file.size()) - kDigestSize;
    unsigned char digest[kDigestSize];
    int digestSize = 0;
    digestError = digestOf(file.data() + kDigestSize, sealedLength, digest, digestSize);
    if (digestError != 0 || digestSize != kDigestSize || std::memcmp(digest, file.data(), kDigestSize) != 0)
        return std::nullopt;
    int error = 0, plainLength = 0;
    Bytes plain(static_cast<std::size_t>(sealedLength));
    ulix_Decrypt(&error, 6, kUlixKeyOffset, kUlixIvOffset, sealedLength, file.data() + kDigestSize, &plainLength,
        plain.data());
    if (error != 0 || plainLength != sealedLength)
        return std::nullopt;
    return plain;
}

// The record store also needs its digest copy (kind 3) and that copy's digest (kind 4).
bool recordDigestsAgree(unsigned productId, const Bytes& file)
{
    const auto copy = readWhole(productId, kKindRecordDigest);
    const auto copyDigest = readWhole(productId, kKindDigestOfDigest);
    if (!copy || !copyDigest || copy->size() != kDigestSize || copyDigest->size() != kDigestSize)
        return false;
    if (std::memcmp(copy->data(), file.data(), kDigestSize) != 0)
        return false;
    unsigned char digest[kDigestSize];
    return sha256(copy->data(), kDigestSize, digest) && std::memcmp(digest, copyDigest->data(), kDigestSize) == 0;
}

// What a load makes before it replaces anything: a fresh store and a copy of
// its accessor for each store read from its file, and the copied values.
// Memory running out while they are filled leaves the shared objects as
// they were.
struct Loaded {
    std::unique_ptr<CPCInfo> pcInfo;
    std::unique_ptr<CKeyValue> pcInfoStore;
    std::unique_ptr<CRecordInfo> recordInfo;
    std::unique_ptr<CKeyValue> recordStore;
    std::unique_ptr<char[]> copiedValues;
};

std::vector<int> keysOf(const CKeyValue& store)
{
    int count = 0;
    store.GetSize(&count);
    std::vector<int> keys(static_cast<std::size_t>(count));
    store.GetAllKey(keys.data());
    return keys;
}

// Moves the loaded items into lasting memory: the accessors' fields, or the
// copied-values block. Returns 0 or the code of the first failure.
int takeOver(CKeyValue& pcStore, CKeyValue& recordStore, Loaded& into)
{
    std::vector<std::pair<CKeyValue*, int>> toCopy;
    for (int key : keysOf(pcStore)) {
        int length = 0;
        const char* value = pcStore.GetKeyValue(key, &length, nullptr);
        if (!value)
            return kUlixStep1;
        int status = 0, size = 0;
        into.pcInfo->GetPCInfo(&status, into.pcInfoStore.get(), key, &size, nullptr);
        if (status != 0) {
            toCopy.emplace_back(&pcStore, key);
            continue;
        }
        into.pcInfo->SetPCInfo(&status, into.pcInfoStore.get(), key, length, value);
        if (status != 0)
            return 352;
    }
    for (int key : keysOf(recordStore)) {
        int length = 0;
        const char* value = recordStore.GetKeyValue(key, &length, nullptr);
        if (!value)
            return 353;
        if (CRecordInfo::isFreeKey(key)) {
            toCopy.emplace_back(&recordStore, key);
            continue;
        }
        int status = 0;
        // Keys the record store does not take are dropped: nothing would own their bytes.
        if (CRecordInfo::fixedWidth(key) == 0)
            continue;
        into.recordInfo->SetRecordInfo(&status, into.recordStore.get(), key, length, value);
        if (status != 0)
            return 354;
    }
    std::size_t total = 0;
    for (auto [store, key] : toCopy) {
        int length = 0;
        store->GetKeyValue(key, &length, nullptr);
        total += static_cast<std::size_t>(length);
    }
    if (toCopy.empty())
        return 0;
    into.copiedValues = std::make_unique_for_overwrite<char[]>(total);
    char* at = into.copiedValues.get();
    for (auto [store, key] : toCopy) {
        int length = 0;
        const char* value = store->GetKeyValue(key, &length, nullptr);
        if (!value)
            return kUlixStep1;
        std::memcpy(at, value, static_cast<std::size_t>(length));
        CKeyValue* target = store == &pcStore ? into.pcInfoStore.get() : into.recordStore.get();
        target->SetKeyValue(key, length, at);
        at += length;
    }
    return 0;
}

// A store read from its file: deserialized, with a fresh store and a copy of
// its accessor to take its items.
template <typename Accessor>
void prepare(std::optional<Bytes>& plain, CKeyValue& loaded, int& status, const Accessor& current,
    std::unique_ptr<Accessor>& accessor, std::unique_ptr<CKeyValue>& store)
{
    if (!plain)
        return;
    loaded.Deserialize(&status, static_cast<int>(plain->size()), reinterpret_cast<char*>(plain->data()), nullptr);
    accessor = std::make_unique<Accessor>(current);
    store = std::make_unique<CKeyValue>();
    store->setWriteCounter(loaded.writeCounter());
}

// Puts what was loaded in place; room for the copied values is reserved.
// A store read from its file replaces what memory held, so a second open in
// one lifetime loads as the first did; a store not read keeps its items, and
// the earlier copied values stay while it may point into them.
void commit(Loaded& loaded) noexcept
{
    UlixObjects& o = ulixObjects();
    if (loaded.pcInfo && loaded.recordInfo)
        o.copiedValues.clear();
    if (loaded.pcInfo) {
        o.pcInfo = std::move(loaded.pcInfo);
        o.pcInfoStore = std::move(loaded.pcInfoStore);
    }
    if (loaded.recordInfo) {
        o.recordInfo = std::move(loaded.recordInfo);
        o.recordStore = std::move(loaded.recordStore);
    }
    if (loaded.copiedValues)
        o.copiedValues.push_back(std::move(loaded.copiedValues));
}

enum class Sealing { Done, Failed, DigestSize };

// Serializes and seals a store: the digest, then the sealed form.
Sealing sealStore(CKeyValue& store, const std::vector<unsigned>& random, Bytes& file)
{
    int size = 0;
    store.Serialize(&size, nullptr, static_cast<int>(random.size()), random.data(), 0);
    if (size < 9)
        return Sealing::Failed;
    Bytes plain(static_cast<std::size_t>(size));
    store.Serialize(&size, reinterpret_cast<char*>(plain.data()), static_cast<int>(random.size()), random.data(), 0);
    int error = 0, sealedLength = 0;
    ulix_Encrypt(&error, 6, kUlixKeyOffset, kUlixIvOffset, size, plain.data(), &sealedLength, nullptr);
    if (error != 0)
        return Sealing::Failed;
    file.assign(kDigestSize + static_cast<std::size_t>(sealedLength), 0);
    ulix_Encrypt(&error, 6, kUlixKeyOffset, kUlixIvOffset, size, plain.data(), &sealedLength, file.data() + kDigestSize);
    if (error != 0)
        return Sealing::Failed;
    int digestSize = 0;
    if (digestOf(file.data() + kDigestSize, sealedLength, file.data(), digestSize) != 0)
        return Sealing::Failed;
    return digestSize == kDigestSize ? Sealing::Done : Sealing::DigestSize;
}

// Creates the file when missing (a product whose files were never made
// would otherwise lose every write) and replaces its content.
int writeWhole(unsigned productId, int kind, const Bytes& bytes)
{
    const int created = do_create_lock_read_write(1, kind, productId, nullptr, nullptr, nullptr);
    if (created != 0)
        return created;
    int size = static_cast<int>(bytes.size());
    return do_create_lock_read_write(4, kind, productId, &size,
        const_cast<char*>(reinterpret_cast<const char*>(bytes.data())), nullptr);
}

// The writer's work under the store lock: 0 or the code of its table.
int writeStores(unsigned productId, CKeyValue& pcStore, CKeyValue& recordStore)
{
    int code = 0;
    std::vector<unsigned> random(kRandomTableBytes / 4);
    int error = 0, randomSize = kRandomTableBytes;
    ulix_GetPCInfo(&error, 1810, &randomSize, random.data());
    Bytes pcFile, recordFile;
    // A store that cannot be sealed is not written at all: its file keeps
    // the last good content.
    const Sealing pcSealed = error != 0 ? Sealing::Failed : sealStore(pcStore, random, pcFile);
    const Sealing recordSealed = error != 0 ? Sealing::Failed : sealStore(recordStore, random, recordFile);
    if (pcSealed != Sealing::Done || recordSealed != Sealing::Done) {
        // Tested in the order 351, 352, 353, 354: the last that applies counts.
        const Sealing sealed[] = {pcSealed, recordSealed};
        for (int i = 0; i < 2; ++i)
            if (sealed[i] == Sealing::Failed)
                code = kUlixStep1 + i;
        for (int i = 0; i < 2; ++i)
            if (sealed[i] == Sealing::DigestSize)
                code = 353 + i;
        return code;
    }

    const int pcWritten = writeWhole(0, kKindPCInfoStore, pcFile);
    const int recordWritten = writeWhole(productId, kKindRecordStore, recordFile);
    if (recordWritten != 0) {
        code = 357;
    } else {
        const Bytes copy(recordFile.begin(), recordFile.begin() + kDigestSize);
        if (writeWhole(productId, kKindRecordDigest, copy) != 0) {
            code = 358;
        } else {
            Bytes digest(kDigestSize);
            int digestSize = 0;
            if (digestOf(copy.data(), kDigestSize, digest.data(), digestSize) != 0)
                code = 359;
            else if (digestSize != kDigestSize)
                code = 356;
            else if (writeWhole(productId, kKindDigestOfDigest, digest) != 0)
                code = 360;
        }
    }
    if (pcWritten != 0)
        code = 361;
    for (const Bytes* file : {&pcFile, &recordFile}) {
        int size = static_cast<int>(file->size());
        const int registry = do_registry_read_write(4, productId, &size,
            const_cast<char*>(reinterpret_cast<const char*>(file->data())));
        if (registry != 0 && registry != kUlixNothing)
            code = 362;
    }
    return code;
}

int do_write_pc_info_record_info(unsigned productId, CKeyValue& pcStore, CKeyValue& recordStore, int wait,
    int extraWait)
{
    const int locked = ulixTakeStoreLock(productId, wait);
    if (extraWait > 0)
        CLock().Wait(nullptr, extraWait);
    if (locked != 0)
        return locked;
    const int code = ulixOutOfMemoryAs(kUlixNoMemory, [&] { return writeStores(productId, pcStore, recordStore); });
    ulixReleasePair(static_cast<int>(productId), kKindStoreLock);
    return code;
}

} // namespace

void ulix_InitProduct(int* error, ulix_ProductInfo* product)
{
    UlixCall call(error, kFnInitProduct);
    if (!call.ok())
        return;
    call.begin();
    if (!product)
        return call.fail(1, kUlixNoRecord);
    for (int kind : {1, 2, 3, 4, 5, 10, 11}) {
        const unsigned id = kind == kKindPCInfoStore ? 0 : productOf(product);
        const int created = do_create_lock_read_write(1, kind, id, nullptr, nullptr, nullptr);
        if (created != 0)
            call.override(2, created);
    }
    const int shared = do_create_lock_read_write(1, kKindUsageStore, 0, nullptr, nullptr, nullptr);
    if (shared != 0)
        call.override(3, shared);
}

void ulix_InitProductIndependent(int* error)
{
    UlixCall call(error, kFnInitProductIndependent);
    if (!call.ok())
        return;
    call.begin();
    const int created = do_create_lock_read_write(1, kKindUsageStore, 0, nullptr, nullptr, nullptr);
    if (created != 0)
        return call.fail(2, created);
    const ulix_ProductInfo none{};
    int status = 0;
    ulix_SetPCInfo(&status, 2010, sizeof none, &none);
    char path[256] = {};
    int size = sizeof path;
    ulix_GetPCInfo(&status, 2510, &size, path);
    int exists = 0;
    ulixObjects().fileIO->GetFileExist(&exists, path);
    if (status != 0 || exists != kUlixIsFile)
        call.override(4, kUlixStoreMissing);
}

void ulix_Init(int* error, ulix_ProductInfo* product, int skipProductLock, int waitMilliseconds)
{
    UlixCall call(error, kFnInit);
    if (!call.ok())
        return;
    call.begin();
    if (!product)
        return call.fail(1, kUlixNoRecord);
    const unsigned id = productOf(product);
    if (skipProductLock == 0) {
        ulix_Lock(error, static_cast<int>(id), kKindProductLock);
        if (*error != 0)
            return;
    }
    call.step(2);
    const int locked = ulixTakeStoreLock(id, waitMilliseconds);
    // The product lock stays held: the caller lets go of it with ulix_Rollback or ulix_Close.
    if (locked != 0)
        return call.override(3, locked);
    call.step(3);

    int digestError = 0, pcStatus = 0, recordStatus = 0, takeOverStatus = 0;
    auto load = [&](std::optional<Bytes> file, bool record) -> std::optional<Bytes> {
        if (!file) {
            int size = 0;
            do_registry_read_write(3, id, &size, nullptr);
            return std::nullopt;
        }
        if (file->empty())
            return std::nullopt;
        int digestStatus = 0;
        auto plain = openSealed(*file, digestStatus);
        if (!record)
            digestError = digestStatus;
        if (plain && record && !recordDigestsAgree(id, *file))
            plain.reset();
        return plain;
    };
    const int memory = ulixOutOfMemoryAs(kUlixNoMemory, [&] {
        auto pcPlain = load(readWhole(0, kKindPCInfoStore), false);
        auto recordPlain = load(readWhole(id, kKindRecordStore), true);
        UlixObjects& o = ulixObjects();
        CKeyValue pcLoaded, recordLoaded;
        Loaded loaded;
        prepare(pcPlain, pcLoaded, pcStatus, *o.pcInfo, loaded.pcInfo, loaded.pcInfoStore);
        prepare(recordPlain, recordLoaded, recordStatus, *o.recordInfo, loaded.recordInfo, loaded.recordStore);
        takeOverStatus = takeOver(pcLoaded, recordLoaded, loaded);
        o.copiedValues.reserve(o.copiedValues.size() + 1);
        commit(loaded);
    });
    ulixReleasePair(static_cast<int>(id), kKindStoreLock);

    const int result = memory != 0 ? memory
        : pcStatus != 0             ? pcStatus
        : recordStatus != 0         ? recordStatus
        : takeOverStatus != 0       ? takeOverStatus
                                    : digestError;
    if (result != 0)
        call.fail(3, result);
}

void ulix_Save(int* error, ulix_ProductInfo* product, int waitMilliseconds, int extraWaitMilliseconds)
{
    {
        UlixCall call(error, kFnSave);
        if (!call.ok())
            return;
        call.begin();
        if (!product) {
            call.fail(1, kUlixNoRecord);
        } else {
            UlixObjects& o = ulixObjects();
            *error = do_write_pc_info_record_info(productOf(product), *o.pcInfoStore, *o.recordStore,
                waitMilliseconds, extraWaitMilliseconds);
        }
    }
    log_flash();
    if (*error == 0) {
        int closed = 0;
        obj_close(&closed);
    }
}

void ulix_Close(int* error, ulix_ProductInfo* product, int waitMilliseconds, int extraWaitMilliseconds)
{
    if (!error)
        return;
    {
        UlixCall call(error, kFnClose);
        if (call.ok()) {
            call.begin();
            if (!product) {
                call.fail(1, kUlixNoRecord);
            } else {
                UlixObjects& o = ulixObjects();
                const unsigned id = productOf(product);
                const int written = do_write_pc_info_record_info(id, *o.pcInfoStore, *o.recordStore,
                    waitMilliseconds, extraWaitMilliseconds);
                const int released = ulixReleasePair(static_cast<int>(id), kKindProductLock);
                if (written != 0)
                    call.fail(3, kUlixWriteFailed);
                else if (released != 0)
                    call.fail(4, released);
            }
        }
    }
    const int result = *error;
    log_flash();
    obj_close(error);
    *error = result;
}

void ulix_Rollback(int* error, ulix_ProductInfo* product)
{
    if (!error)
        return;
    *error = 0;
    if (!product) {
        *error = kUlixNoRecord;
    } else {
        obj_init(error);
        if (*error == 0)
            *error = ulixReleasePair(static_cast<int>(productOf(product)), kKindProductLock);
    }
    const int result = *error;
    log_flash();
    obj_close(error);
    *error = result;
}

void ulix_GetRecordInfo(int* error, int key, int* size, void* destination)
{
    UlixCall call(error, kFnGetRecordInfo);
    if (!call.ok())
        return;
    call.argument(key);
    call.begin();
    UlixObjects& o = ulixObjects();
    int status = 0;
    o.recordInfo->GetRecordInfo(&status, o.recordStore.get(), key, size, nullptr);
    if (status != 0)
        return call.fail(1, status);
    if (!destination)
        return;
    int copied = *size;
    o.recordInfo->GetRecordInfo(&status, o.recordStore.get(), key, &copied, destination);
    if (status != 0)
        call.fail(1, status);
}

void ulix_SetRecordInfo(int* error, int key, int size, const void* value)
{
    UlixCall call(error, kFnSetRecordInfo);
    if (!call.ok())
        return;
    call.argument(key);
    call.argument(size);
    call.begin();
    if (!value)
        return call.fail(1, kUlixNoValue);
    UlixObjects& o = ulixObjects();
    int status = 0;
    o.recordInfo->SetRecordInfo(&status, o.recordStore.get(), key, size, static_cast<const char*>(value));
    if (status != 0)
        call.fail(2, status);
}

namespace {

void allKeys(int* error, int function, int* count, int* keys, bool pcStore)
{
    UlixCall call(error, function);
    if (!call.ok())
        return;
    call.begin();
    if (!count)
        return call.fail(1, kUlixNoRecord);
    CKeyValue* store = pcStore ? ulixObjects().pcInfoStore.get() : ulixObjects().recordStore.get();
    store->GetSize(count);
    if (keys)
        store->GetAllKey(keys);
}

} // namespace

void ulix_GetRecordInfoAllKey(int* error, int* count, int* keys)
{
    allKeys(error, kFnGetRecordInfoAllKey, count, keys, false);
}

void ulix_GetPCInfoAllKey(int* error, int* count, int* keys)
{
    allKeys(error, kFnGetPCInfoAllKey, count, keys, true);
}
