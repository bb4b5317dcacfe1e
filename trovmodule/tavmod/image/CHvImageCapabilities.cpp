/*
 * Answers requests about an image or thumbnail held by the camera: start its transfer, tell its
 * pixel size and stored byte count, take the client's data procedure, and name the module. A
 * transfer starts in Operation, which builds a command object, gives it identifiers, procedures
 * and a parent link, and runs its first step. While GetTaskProgress returns 0 the caller holds the
 * task and calls again, until the transfer ends or AbortTask stops it. The camera facade and the
 * item's identifiers are looked up through m_parent when needed instead of being stored, so a
 * parent must be set before Initialize. Failures are left in m_error for the caller to read.
 */
#include "CHvImageCapabilities.h"

#include <iterator>

#include "CHvAcquireCommands.h"
#include "CHvCapItemValues.h"
#include "HvClassCreators.h"
#include "HvClassFactory.h"
#include "HvStandardCapability.h"
#include "HvTrovConstants.h"

namespace {

// Combined with a line number to form the error codes raised here, so codes built from __LINE__
// change when lines are added or removed above them.
constexpr uint32_t kUnit = 0x54;

// Returns the facade as a borrowed pointer, or null if the parent cannot supply one. ReleaseParent
// has already run by then, so callers must not release the pointer, and should ask again instead
// of keeping it.
IHvQK2DeviceControl* facadeOf(CHvParent& parent)
{
    IHvQK2DeviceControl* facade = nullptr;
    if (parent.QueryParent(hv::kIID_DeviceControl, reinterpret_cast<void**>(&facade)) != hv::kHvOk) {
        return nullptr;
    }
    parent.ReleaseParent();
    return facade;
}

} // namespace

IHvUnknown* createCHvCapImageAcquire() { return hvNewInstance<CHvCapImageAcquire, IHvCapability>(); }
IHvUnknown* createCHvCapImagePixels() { return hvNewInstance<CHvCapImagePixels, IHvCapability>(); }
IHvUnknown* createCHvCapImageStoredBytes() { return hvNewInstance<CHvCapImageStoredBytes, IHvCapability>(); }
IHvUnknown* createCHvCapImageDataProc() { return hvNewInstance<CHvCapImageDataProc, IHvCapability>(); }
IHvUnknown* createCHvCapModuleName() { return hvNewInstance<CHvCapModuleName, IHvCapability>(); }
IHvUnknown* createCHvCapModuleAsyncRate() { return hvNewInstance<CHvCapModuleAsyncRate, IHvCapability>(); }

void hvImagePixels(int32_t index, uint32_t* width, uint32_t* height)
{
    struct Size {
        uint32_t width;
        uint32_t height;
    };
    // The position in this table is the camera's size code, so entries must not be reordered. Code
    // 3 gives 5408 by 3600, and the last one, 16, gives 1920 by 1080.
    static constexpr Size kSizes[] = {
        {8256, 5504}, {6192, 4128}, {4128, 2752}, {5408, 3600}, {4048, 2696}, {2704, 1800},
        {6880, 5504}, {5152, 4120}, {3440, 2752}, {5504, 5504}, {4128, 4128}, {2752, 2752},
        {8256, 4640}, {6192, 3480}, {4128, 2320}, {3840, 2160}, {1920, 1080},
    };
    // A code outside the table, such as -1 or 17, gives 0 by 0 instead of reading past the array.
    const bool known = index >= 0 && index < static_cast<int32_t>(std::size(kSizes));
    *width = known ? kSizes[index].width : 0;
    *height = known ? kSizes[index].height : 0;
}

// --- acquire --------------------------------------------------------------------

int32_t CHvCapImageAcquire::QueryInterface(uint32_t iid, void** out)
{
    return hvAnswerCapability(this, iid, out, &m_error, &m_parent, static_cast<IHvInitialize*>(this));
}

bool CHvCapImageAcquire::GetInfo(tagHvTROVCapInfo* info)
{
    return hvstd::fillInfo(info, {20, 0, hv::kOpStart, 1019}, m_error, hv::errCode(kUnit, __LINE__));
}

// Takes the line as an argument because __LINE__ used in here would be the same for every caller.
// Returning kOpFailed lets Operation record the error and leave in one statement.
int32_t CHvCapImageAcquire::fail(int32_t kind, uint32_t line)
{
    m_error.SetError(kind, hv::errCode(kUnit, line), 0);
    return hv::kOpFailed;
}

bool CHvCapImageAcquire::Initialize()
{
    auto manager = hvQueryParent<IHvCapabilityManager>(m_parent, hv::kIID_CapabilityManager);
    if (facadeOf(m_parent) == nullptr || !hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl) || !manager) {
        fail(hv::kErrUnexpected, __LINE__);
        return false;
    }
    // The progress, data and event procedures belong to sibling capabilities 2, 4 and 3. The
    // manager must be able to supply all three at this point, or Initialize fails.
    m_progress = hvQuery<IHvProgressProc>(manager->FindCapability(2), hv::kIID_ProgressProc);
    m_data = hvQuery<IHvDataProc>(manager->FindCapability(4), hv::kIID_DataProc);
    m_events = hvQuery<IHvEventProc>(manager->FindCapability(3), hv::kIID_EventProc);
    if (!m_progress || !m_data || !m_events) {
        fail(hv::kErrUnexpected, __LINE__);
        return false;
    }
    return true;
}

// Starts the transfer and returns the outcome of its first step: 0 with *task set when more steps
// remain, otherwise a null *task. Until the command has been initialized, each early return lets
// started drop it, so nothing is handed to the caller.
int32_t CHvCapImageAcquire::Operation(uint32_t command, uint32_t, void*, IHvUnknown** task)
{
    IHvQK2DeviceControl* facade = facadeOf(m_parent);
    auto ids = hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl);
    if (facade == nullptr || !ids) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    if (facade->IsSourceUnknown(static_cast<int32_t>(ids->GetSourceID()))) {
        return fail(167, __LINE__);
    }
    if (command != hv::kCmdStart) {
        return fail(hv::kErrNotSupported, __LINE__);
    }
    const uint32_t kind = ids->GetObjectType();
    if (kind != hv::kObjImage && kind != hv::kObjThumbnail) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    HvComPtr<IHvTaskControl> started;
    if (HvCoCreateInstance(kind == hv::kObjImage ? 0x4005 : 0x4006, hv::kIID_TaskControl, started.out()) !=
        hv::kHvOk) {
        return fail(hv::kErrOutOfMemory, __LINE__);
    }
    auto commandIds = hvQuery<IHvIDControl>(started.get(), hv::kIID_IDControl);
    auto dataObject = hvQueryParent<IHvInitialize>(m_parent, hv::kIID_Initialize);
    if (!commandIds || !dataObject) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    // The command gets the data object's identifiers, so that it addresses the same camera item as
    // this capability.
    if (!commandIds->CopyFrom(dataObject.get())) {
        m_error.CopyError(commandIds.get());
        return hv::kOpFailed;
    }
    auto progressUser = hvQuery<IHvProgressProcUser>(started.get(), hv::kIID_ProgressProcUser);
    auto dataUser = hvQuery<IHvDataProcUser>(started.get(), hv::kIID_DataProcUser);
    if (!progressUser || !dataUser) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    progressUser->SetProgressProc(hv::kCmdStart, 20, m_progress.get());
    dataUser->SetDataProc(m_data.get());
    // Only the image command takes an event procedure; the thumbnail command has no such
    // interface, so its absence is not an error.
    if (auto eventUser = hvQuery<IHvEventProcUser>(started.get(), hv::kIID_EventProcUser)) {
        eventUser->SetEventProc(m_events.get());
    }
    auto link = hvQuery<IHvParent>(started.get(), hv::kIID_Parent);
    auto init = hvQuery<IHvInitialize>(started.get(), hv::kIID_Initialize);
    if (!link || !init) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    // The link must be in place before Initialize, because the command finds the camera facade
    // through the capability that started it.
    link->SetParent(static_cast<IHvCapability*>(this));
    if (!init->Initialize()) {
        m_error.CopyError(init.get());
        return hv::kOpFailed;
    }
    IHvTaskControl* handed = started.get();
    // This reference belongs to the caller, since the one in started ends with this function. If
    // the first step already completes the transfer, finishCommand gives it up again.
    handed->AddRef();
    *task = handed;
    const auto step = static_cast<int32_t>(GetTaskProgress(handed));
    if (step != 0) {
        *task = nullptr; // finished or failed in its first step: never queued
    }
    return step;
}

// Ends the command and gives up the caller's reference to it, even when Uninitialize could not be
// called. The pointer in init keeps the object alive until this function returns; afterwards the
// caller must not use task.
bool CHvCapImageAcquire::finishCommand(IHvUnknown* task)
{
    auto init = hvQuery<IHvInitialize>(task, hv::kIID_Initialize);
    if (init) {
        init->Uninitialize();
    }
    task->Release();
    return static_cast<bool>(init);
}

// Runs one step of the command: 0 means call again, 1 means complete, 2 means failed. After
// completion or a failed step the task's reference has been released, so it must not be stepped or
// aborted again.
uint32_t CHvCapImageAcquire::GetTaskProgress(IHvUnknown* task)
{
    auto control = hvQuery<IHvTaskControl>(task, hv::kIID_TaskControl);
    if (!control) {
        fail(hv::kErrUnexpected, __LINE__);
        return 2;
    }
    if (control->DoTask()) {
        if (!control->IsTaskDone()) {
            return 0;
        }
        control.reset();
        if (!finishCommand(task)) {
            fail(hv::kErrUnexpected, __LINE__);
            return 2;
        }
        return 1;
    }
    // The error has to be copied while the command still exists; finishCommand may destroy it.
    m_error.CopyError(control.get());
    control.reset();
    finishCommand(task);
    // A transfer the camera cut short leaves its copy where it is: the
    // picture did not arrive whole, so the original must stay.
    if (m_error.GetErrorKind() == kErrTransferCut) {
        return 2;
    }
    // Let the camera drop the image from its temporary memory.
    IHvQK2DeviceControl* facade = facadeOf(m_parent);
    auto ids = hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl);
    if (facade != nullptr && ids) {
        DevCommand drop{};
        drop.lSourceID = static_cast<int32_t>(ids->GetSourceID());
        drop.dwParam1 = ids->GetItemID();
        drop.dwParam2 = 6;
        ItemInfoRequest release{};
        release.sourceId = ids->GetSourceID();
        release.itemId = ids->GetItemID();
        if (!facade->DeleteDramImage(&drop) || !facade->RemoveDRAMObject(&release)) {
            m_error.CopyError(facade);
        }
    }
    return 2;
}

// Stops a running task and releases the caller's reference, so it replaces further GetTaskProgress
// calls and must not follow one that ended the task.
bool CHvCapImageAcquire::AbortTask(IHvUnknown* task)
{
    auto control = hvQuery<IHvTaskControl>(task, hv::kIID_TaskControl);
    if (control) {
        control->AbortTask();
    }
    control.reset();
    if (!finishCommand(task)) {
        fail(hv::kErrUnexpected, __LINE__);
        return false;
    }
    return true;
}

// --- pixels ---------------------------------------------------------------------

int32_t CHvCapImagePixels::QueryInterface(uint32_t iid, void** out)
{
    return hvAnswerCapability(this, iid, out, &m_error, &m_parent, static_cast<IHvInitialize*>(this));
}

bool CHvCapImagePixels::GetInfo(tagHvTROVCapInfo* info)
{
    return hvstd::fillInfo(info, {43, 6, hv::kOpGet, 1040}, m_error, hv::errCode(kUnit, __LINE__));
}

bool CHvCapImagePixels::Initialize()
{
    if (facadeOf(m_parent) == nullptr || !hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl)) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kUnit, __LINE__), 0);
        return false;
    }
    m_ulWidth = 0;
    m_ulHeight = 0;
    return true;
}

int32_t CHvCapImagePixels::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    if (command != hv::kCmdGet) {
        m_error.SetError(hv::kErrNotSupported, hv::errCode(kUnit, __LINE__), 0);
        return hv::kOpFailed;
    }
    // Type 9 is the one accepted here, and data must have room for two 32-bit values, width first
    // and then height.
    if (dataType != 9 || data == nullptr) {
        m_error.SetError(hv::kErrDataType, hv::errCode(kUnit, __LINE__), 0);
        return hv::kOpFailed;
    }
    ItemInfoRequest request{};
    if (!hvReadItemInfo(m_parent, facadeOf(m_parent), m_error, hv::kErrUnexpected, hv::errCode(kUnit, __LINE__), true,
                        &request)) {
        return hv::kOpFailed;
    }
    // The cast turns a code of 0x80000000 or more into a negative index, which the table lookup
    // treats as unknown.
    hvImagePixels(static_cast<int32_t>(request.movieSizeCode), &m_ulWidth, &m_ulHeight);
    auto* size = static_cast<uint32_t*>(data);
    size[0] = m_ulWidth;
    size[1] = m_ulHeight;
    return hv::kOpDone;
}

// --- stored bytes -----------------------------------------------------------------

bool CHvCapImageStoredBytes::Initialize()
{
    if (facadeOf(m_parent) == nullptr) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kUnit, __LINE__), 0);
        return false;
    }
    m_value = 0;
    setIdentity(14, 1, hv::kOpGet, 1014);
    return true;
}

bool CHvCapImageStoredBytes::ReadValue(IHvUnknown**)
{
    // Zero means not read yet, so the camera is asked once and later calls reuse the size. An item
    // whose size really is 0 is asked for again on each call.
    if (m_value != 0) {
        return true;
    }
    ItemInfoRequest request{};
    if (!hvReadItemInfo(m_parent, facadeOf(m_parent), m_error, hv::kErrOutOfMemory, hv::errCode(kUnit, __LINE__), true,
                        &request)) {
        return false;
    }
    m_value = request.dataSize;
    return true;
}

// --- data procedure -----------------------------------------------------------------

int32_t CHvCapImageDataProc::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    // Setting a procedure also marks the data kinds it is offered, image and file; other commands
    // leave the mark alone.
    if (command == hv::kCmdSet) {
        m_ulDataKind = kHvTROVDataKind_Image | kHvTROVDataKind_File;
    }
    // The shared helper gets three fixed numbers in place of __LINE__, which keeps its error codes
    // distinct from one another and unaffected by edits here.
    return hvstd::procedureOperation(command, dataType, data, m_pfnProc, m_pReference, m_error,
                                     {hv::errCode(kUnit, 0x401), hv::errCode(kUnit, 0x402), hv::errCode(kUnit, 0x403)});
}

// --- module name ------------------------------------------------------------------

bool CHvCapModuleName::Initialize()
{
    // The name is fixed text, so unlike the image capabilities this one needs neither a parent nor
    // the camera, and cannot fail here.
    setIdentity(9, 1, hv::kOpGet, 1009);
    m_szText = "Tavmod Module";
    return true;
}
