#include "UlixFrame.h"

#include "UlixExitGate.h"
#include "UlixPCInfo.h"

#include "CCrypt.h"
#include "CDate.h"
#include "CEnvironment.h"
#include "CFileIO.h"
#include "CHash.h"
#include "CKeyValue.h"
#include "CLogger.h"
#include "CNetwork.h"
#include "CPNG.h"
#include "CProcess.h"
#include "CQException.h"
#include "CRecordInfo.h"
#include "CRegistry.h"
#include "CThread.h"
#include "CUniqueNaming.h"
#include "CXML.h"
#include "Ulix.h"
#include "UlixStrings.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace {

constexpr int kLibraryNumber = 1;
constexpr int kModuleNumber = 1;
constexpr int kFailureMark = 255;
constexpr int kExitStep = 99;

bool initialised = false;

// The thread-slot object of ulix_InitializeThread; outlives obj_close. A
// slot's function (the sender's timeout) sleeps through it on its own thread
// while the main thread may release it: each call holds its own reference.
struct ThreadObject {
    std::mutex mutex;
    std::shared_ptr<CThread> thread;
};

ThreadObject& threadObject()
{
    static ThreadObject object;
    return object;
}

std::shared_ptr<CThread> currentThreadObject()
{
    std::lock_guard lock(threadObject().mutex);
    return threadObject().thread;
}

void setCurrentThreadObject(std::shared_ptr<CThread> thread)
{
    std::lock_guard lock(threadObject().mutex);
    threadObject().thread.swap(thread);
}

} // namespace

UlixObjects& ulixObjects()
{
    // At exit, lock calls of other threads end before the objects go.
    struct Held {
        UlixObjects objects;
        ~Held() { UlixExitGate::close(std::chrono::milliseconds(2000)); }
    };
    static Held held;
    return held.objects;
}

void obj_init(int* error)
{
    if (!error)
        return;
    *error = 0;
    if (initialised)
        return;
    initialised = true;
    UlixObjects& o = ulixObjects();
    try {
        o.logger = std::make_unique<CLogger>();
        o.exceptions = std::make_unique<CQException>();
        o.pcInfo = std::make_unique<CPCInfo>();
        o.recordInfo = std::make_unique<CRecordInfo>();
        o.pcInfoStore = std::make_unique<CKeyValue>();
        o.recordStore = std::make_unique<CKeyValue>();
        o.environment = std::make_unique<CEnvironment>();
        o.date = std::make_unique<CDate>();
        o.naming = std::make_unique<CUniqueNaming>();
        o.fileIO = std::make_unique<CFileIO>();
        o.registry = std::make_unique<CRegistry>();
        o.network = std::make_unique<CNetwork>();
        o.xml = std::make_unique<CXML>();
        o.png = std::make_unique<CPNG>();
        o.crc32 = std::make_unique<CHashCRC32>();
        o.md5 = std::make_unique<CHashMD5>();
        o.sha1 = std::make_unique<CHashSHA1>();
        o.sha256 = std::make_unique<CHashSHA256>();
        o.aes = std::make_unique<CCryptAES>();
        o.wake = std::make_unique<CCryptWAKEOFB>();
        o.copiedValues.clear();
    } catch (...) {
        *error = kUlixStep1;
    }
}

void obj_close(int* error)
{
    if (!error)
        return;
    *error = 0;
    initialised = false;
    ulixObjects() = UlixObjects{};
}

// Out of memory, an entry of the trace or the error stack is dropped: they
// only explain a call, and the call's own result stands.
void ulixTrace(int library, int module, int function, int step, int level)
{
    if (CLogger* logger = ulixObjects().logger.get())
        ulixOutOfMemoryAs(0, [&] { logger->Append(library, module, function, step, level); });
}

void ulixRecordFailure(int function, int position, int code)
{
    if (CQException* stack = ulixObjects().exceptions.get())
        ulixOutOfMemoryAs(0, [&] { stack->Push(kLibraryNumber, kModuleNumber, function, position, code); });
    ulixTrace(kFailureMark, kFailureMark, kFailureMark, position, code);
}

void log_flash()
{
    UlixObjects& o = ulixObjects();
    if (!o.logger)
        return;
    // The path comes from the PC information, whose two look-ups are traced
    // before the entries are counted, so the block holds them too.
    // Memory running out only drops the entries: the trace is emptied below.
    ulixOutOfMemoryAs(0, [&o] {
        int error = 0;
        int size = 0;
        ulix_GetPCInfo(&error, 1180, &size, nullptr);
        if (error != 0 || size <= 0)
            return;
        std::string path(static_cast<std::size_t>(size), '\0');
        ulix_GetPCInfo(&error, 1180, &size, path.data());
        path.resize(std::min(path.size(), path.find('\0')));
        int exists = 0;
        if (error == 0 && !path.empty() && o.fileIO)
            o.fileIO->GetFileExist(&exists, path.c_str());
        if (exists != kUlixIsFile)
            return;
        const int n = o.logger->GetSize();
        std::vector<char> block(12 * static_cast<std::size_t>(n) + 12, 0);
        block[11] = 1;
        for (int i = 0; i < n; ++i) {
            char date[7] = {};
            int status = 0, library = 0, module = 0, function = 0, step = 0, level = 0;
            o.logger->Pop(&status, date, &library, &module, &function, &step, &level);
            char* record = block.data() + 12 + 12 * static_cast<std::size_t>(i);
            const int year = static_cast<std::uint8_t>(date[0]) << 8 | static_cast<std::uint8_t>(date[1]);
            record[0] = static_cast<char>(year % 100);
            std::memcpy(record + 1, date + 2, 5);
            record[6] = static_cast<char>(library);
            record[7] = static_cast<char>(module);
            record[8] = static_cast<char>(function);
            record[9] = static_cast<char>(step);
            record[10] = static_cast<char>(level >> 8);
            record[11] = static_cast<char>(level);
        }
        int status = 0;
        o.fileIO->Append(&status, path.c_str(), static_cast<int>(block.size()), block.data());
    });
    int status = 0;
    while (status == 0)
        o.logger->Pop(&status, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

UlixCall::UlixCall(int* error, int function, bool makeObjects) : error_(error), function_(function)
{
    if (!error_)
        return;
    *error_ = 0;
    if (makeObjects)
        obj_init(error_);
}

UlixCall::~UlixCall()
{
    if (error_)
        ulixTrace(kLibraryNumber, kModuleNumber, function_, kExitStep, 1);
}

void UlixCall::argument(int value)
{
    if (ok())
        ulixTrace(kLibraryNumber, kModuleNumber, function_, 0, value);
}

void UlixCall::begin()
{
    if (ok())
        ulixTrace(kLibraryNumber, kModuleNumber, function_, 1, 1);
}

void UlixCall::step(int number, int level)
{
    if (ok())
        ulixTrace(kLibraryNumber, kModuleNumber, function_, number, level);
}

void UlixCall::fail(int position, int code)
{
    if (!error_ || code == 0)
        return;
    if (*error_ == 0)
        *error_ = code;
    ulixRecordFailure(function_, position, code);
}

void UlixCall::override(int position, int code)
{
    if (!error_ || code == 0)
        return;
    *error_ = code;
    ulixRecordFailure(function_, position, code);
}

void ulix_GetVersionInfo(int* error, ulix_VersionInfo* info)
{
    UlixCall call(error, kFnGetVersionInfo);
    if (!call.ok())
        return;
    call.begin();
    if (!info) {
        call.fail(1, kUlixNoRecord);
        return;
    }
    int status = 0;
    int length = 0;
    const unsigned char* encoded = ulixEncodedBytes(UlixString::LibraryName);
    const int encodedLength = ulixEncodedLength(UlixString::LibraryName);
    ulix_HashDecrypt(&status, encodedLength, encoded, &length, nullptr, 0);
    if (status != 0 || length < 0 || length > 32) {
        call.fail(2, kUlixStep1);
        return;
    }
    unsigned char name[32] = {};
    ulix_HashDecrypt(&status, encodedLength, encoded, &length, name, 0);
    if (status != 0) {
        call.fail(4, 352);
        return;
    }
    std::memset(info, 0, sizeof *info);
    std::memcpy(info->name, name, static_cast<std::size_t>(length));
    std::strcpy(info->version, "01.03.00.1001");
    std::strcpy(info->shortVersion, "01.03.00");
}

void ulix_InitializeThread(int* error)
{
    if (!error)
        return;
    *error = 0;
    setCurrentThreadObject(std::make_shared<CThread>());
}

void ulix_ReleaseThread(int* error)
{
    if (!error)
        return;
    *error = 0;
    setCurrentThreadObject(nullptr);
}

void ulix_CreateThread(int* error, int slot, ulix_ThreadProc procedure, void* argument, int value)
{
    if (!error)
        return;
    *error = 0;
    if (const std::shared_ptr<CThread> thread = currentThreadObject())
        thread->CreateThread(slot, procedure, argument, value);
}

void ulix_TerminateThread(int* error, int slot)
{
    if (!error)
        return;
    *error = 0;
    if (const std::shared_ptr<CThread> thread = currentThreadObject())
        thread->TerminateThread(slot);
}

void ulix_SleepThread(int* error, int milliseconds)
{
    if (!error)
        return;
    *error = 0;
    if (const std::shared_ptr<CThread> thread = currentThreadObject())
        thread->SleepThread(milliseconds);
}

void ulix_CreateProcess(int* error, int slot, int count, char** arguments)
{
    if (!error)
        return;
    *error = 0;
    CProcess::shared().StartProcess(slot, count, arguments);
}

void ulix_TerminateProcess(int* error, int slot)
{
    if (!error)
        return;
    *error = 0;
    CProcess::shared().KillProcess(slot);
}
