#include "CHvQK2DeviceControl.h"

#include <cstring>
#include <new>
#include <set>
#include <utility>
#include <vector>

#include "HvClassFactory.h"
#include "HvFacadeConversions.h"
#include "HvComPtr.h"
#include "HvModuleLog.h"
#include "HvTrovConstants.h"
#include "TrovModelConfig.h"

using namespace hvfacade;

namespace {

constexpr const char* kUnit = "trovmodule/tavmod/hvqk2devicecontrol";
constexpr uint32_t kFacadeUnit = 0xFF;
constexpr uint32_t kTransferBlock = 0x800000;

// What every instance shares: the device, the open parameter and the sources.
struct ProcessState {
    int16_t openParam = 0;
    std::unique_ptr<FacadeDevice> device;
    std::map<int32_t, std::string> known;
    std::map<int32_t, std::string> pending;
    std::map<int32_t, std::string> removed;
    std::set<uint32_t> itemIds;
};

// Never destroyed: at exit the driver below the device may already be gone,
// and a device still open would close its sessions through it.
ProcessState& shared()
{
    static ProcessState* state = new ProcessState;
    return *state;
}

FacadeDeviceMaker g_deviceMaker = nullptr;
bool (*g_pendingCommands)() = nullptr;

// Iterates the ids of a live container (the known sources, the item ids);
// it must not outlive a change of the container.
template <class Container>
class IdIterator : public HvRefCounted<IHvIDIterator> {
public:
    explicit IdIterator(const Container& ids) : m_ids(ids), m_pos(ids.begin()) { AddRef(); }
    int32_t QueryInterface(uint32_t iid, void** out) override
    {
        if (iid == hv::kIID_Self || iid == hv::kIID_IDIterator) {
            return hvAnswer(static_cast<IHvIDIterator*>(this), this, out);
        }
        return hvRefuse(out);
    }
    void First() override { m_pos = m_ids.begin(); }
    void Next() override
    {
        if (!m_ids.empty() && m_pos != m_ids.end()) {
            ++m_pos;
        }
    }
    bool IsDone() override { return m_pos == m_ids.end(); }
    uint32_t GetID() override { return key(*m_pos); }
    uint32_t GetCount() override { return static_cast<uint32_t>(m_ids.size()); }

private:
    static uint32_t key(const std::pair<const int32_t, std::string>& entry) { return static_cast<uint32_t>(entry.first); }
    static uint32_t key(uint32_t id) { return id; }

    const Container& m_ids;
    typename Container::const_iterator m_pos;
};

using SourceIterator = IdIterator<std::map<int32_t, std::string>>;
using ItemIterator = IdIterator<std::set<uint32_t>>;

uint32_t enumCallback(uint32_t sourceId, const char* modelName, void* context);

} // namespace

namespace hvfacade {

void setFacadeDeviceMaker(FacadeDeviceMaker maker) { g_deviceMaker = maker; }
FacadeDeviceMaker facadeDeviceMaker() { return g_deviceMaker; }
void setPendingCommandsQuery(bool (*query)()) { g_pendingCommands = query; }

} // namespace hvfacade

IHvUnknown* createCHvQK2DeviceControl()
{
    auto* facade = new (std::nothrow) CHvQK2DeviceControl();
    return facade != nullptr ? static_cast<IHvQK2DeviceControl*>(facade) : nullptr;
}

CHvQK2DeviceControl::CHvQK2DeviceControl()
    : m_error(static_cast<IHvQK2DeviceControl*>(this)), m_parent(static_cast<IHvQK2DeviceControl*>(this))
{
}

CHvQK2DeviceControl::~CHvQK2DeviceControl() = default;

void CHvQK2DeviceControl::resetProcessState()
{
    ProcessState& state = shared();
    state.device.reset();
    state.known.clear();
    state.pending.clear();
    state.removed.clear();
    state.itemIds.clear();
    state.openParam = 0;
}

int32_t CHvQK2DeviceControl::QueryInterface(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_Self:
    case hv::kIID_DeviceControl:
        return hvAnswer(static_cast<IHvQK2DeviceControl*>(this), this, out);
    case hv::kIID_Initialize:
        return hvAnswer(static_cast<IHvInitialize*>(this), this, out);
    case hv::kIID_Error:
        return hvAnswer(static_cast<IHvError*>(&m_error), this, out);
    case hv::kIID_Parent:
        return hvAnswer(static_cast<IHvParent*>(&m_parent), this, out);
    default:
        return hvRefuse(out);
    }
}

// --- errors and lookups ------------------------------------------------------

FacadeDevice* CHvQK2DeviceControl::sharedDevice()
{
    return shared().device.get();
}

bool CHvQK2DeviceControl::fail(int32_t kind, uint32_t site)
{
    m_error.SetError(kind, hv::errCode(kFacadeUnit, site), 0);
    return false;
}

bool CHvQK2DeviceControl::copyErrorOf(IHvUnknown* object)
{
    m_error.CopyError(object);
    return false;
}

bool CHvQK2DeviceControl::copyDeviceError()
{
    int32_t kind = hv::kErrUnexpected;
    uint32_t code = 0;
    int32_t subCode = 0;
    if (shared().device) {
        shared().device->lastError(&kind, &code, &subCode);
    }
    m_error.SetError(kind, code, subCode);
    return false;
}

bool CHvQK2DeviceControl::sourceKnown(int32_t sourceId) const
{
    return shared().known.count(sourceId) != 0;
}

bool CHvQK2DeviceControl::checkSource(int32_t sourceId, uint32_t site)
{
    if (!sourceKnown(sourceId)) {
        return fail(hv::kErrRange, site);
    }
    // A known source always has a device: the device goes only with CloseController.
    if (!shared().device) {
        return fail(hv::kErrOutOfMemory, site);
    }
    return true;
}

// --- life cycle and sources --------------------------------------------------

bool CHvQK2DeviceControl::Initialize()
{
    // Binding the mediator leaves its failure in the error record but never decides the result.
    if (hvQueryParent<IHvUnknown>(m_parent, hv::kIID_Self) && m_pMediator == nullptr) {
        IHvMainObjectMediator* main = nullptr;
        if (HvCoCreateInstance(0x82FF, hv::kIID_MainObjectMediator, reinterpret_cast<void**>(&main)) != hv::kHvOk) {
            fail(hv::kErrUnexpected, __LINE__);
        } else {
            HvComPtr<IHvObjectMediator> objects;
            if (auto ids = hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl)) {
                IHvUnknown* registered = main->GetErrorFacade(static_cast<int32_t>(ids->GetModuleKey()));
                objects = hvQuery<IHvObjectMediator>(registered, hv::kIID_ObjectMediator);
            }
            if (!objects) {
                fail(hv::kErrUnexpected, __LINE__);
            }
            // Held without a count: the module keeps its mediator while sources live.
            m_pMediator = objects.get();
            main->Release();
        }
    }
    ProcessState& state = shared();
    if (!state.device) {
        m_bControllerOpen = false;
        if (g_deviceMaker != nullptr) {
            state.device = g_deviceMaker();
        }
        if (!state.device) {
            return fail(hv::kErrOutOfMemory, __LINE__);
        }
    }
    if (!state.device->clearError()) {
        return copyDeviceError();
    }
    m_itemList.clear();
    return true;
}

bool CHvQK2DeviceControl::OpenController()
{
    ProcessState& state = shared();
    if (!state.device) {
        return fail(hv::kErrOutOfMemory, __LINE__);
    }
    if (!state.device->openController(state.openParam)) {
        return copyDeviceError();
    }
    m_bControllerOpen = true;
    return true;
}

void CHvQK2DeviceControl::CloseController()
{
    if (!m_bControllerOpen) {
        return;
    }
    ProcessState& state = shared();
    if (state.device) {
        state.device->closeController();
        state.device.reset();
    }
    state.pending.clear();
    state.removed.clear();
    m_bControllerOpen = false;
}

void CHvQK2DeviceControl::SetOpenParam(uint16_t value)
{
    shared().openParam = static_cast<int16_t>(value);
}

namespace {
uint32_t enumCallback(uint32_t sourceId, const char* modelName, void* context)
{
    auto* facade = static_cast<IHvQK2DeviceControl*>(context);
    auto [it, inserted] = shared().pending.emplace(static_cast<int32_t>(sourceId), modelName != nullptr ? modelName : "");
    (void)it;
    if (!inserted) {
        auto error = hvQuery<IHvError>(facade, hv::kIID_Error);
        error->SetError(hv::kErrOutOfMemory, hv::errCode(kFacadeUnit, __LINE__), 0);
        return static_cast<uint32_t>(hv::kErrOutOfMemory);
    }
    return 0;
}
} // namespace

bool CHvQK2DeviceControl::EnumSources()
{
    ProcessState& state = shared();
    state.pending.clear();
    state.removed.clear();
    if (!state.device) {
        return fail(hv::kErrOutOfMemory, __LINE__);
    }
    if (!state.device->enumSources(&enumCallback, static_cast<IHvQK2DeviceControl*>(this))) {
        return copyDeviceError();
    }
    state.known = std::move(state.pending);
    state.pending.clear();
    return true;
}

IHvIDIterator* CHvQK2DeviceControl::GetSourceIterator()
{
    return new (std::nothrow) SourceIterator(shared().known);
}

bool CHvQK2DeviceControl::GetSourceInfo(TrovSourceInfo* info)
{
    if (!shared().device) {
        return fail(hv::kErrOutOfMemory, __LINE__);
    }
    return deviceResult(shared().device->getSourceInfo(info));
}

bool CHvQK2DeviceControl::OpenSource(int32_t sourceId, uint32_t* openRecord)
{
    if (!checkSource(sourceId, __LINE__)) {
        return false;
    }
    FacadeDevice& device = *shared().device;
    uint32_t modelType = 0;
    if (!device.sourceOpen(sourceId, &modelType)) {
        return copyDeviceError();
    }
    if (openRecord != nullptr) {
        *openRecord = modelType;
    }
    m_lModelType = static_cast<int32_t>(modelType);
    std::string model;
    std::string firmware;
    if (!device.enumInfo(sourceId, &model, &firmware)) {
        hvlog::write("%d %d %s %s %d %s", hvlog::kLevelError, hvlog::kCategoryFailure, kUnit, "OpenSource", __LINE__,
                     " DeviceEnumInfo failed ");
        return copyDeviceError();
    }
    // The model configuration knows models by their own names.
    const std::string modelName(cameraModelOf(model));
    NotifyConnectedCamera(static_cast<uint32_t>(sourceId), modelName.c_str(), firmware.c_str());
    return true;
}

bool CHvQK2DeviceControl::CloseSource(int32_t sourceId)
{
    const bool known = sourceKnown(sourceId);
    if (!known) {
        fail(hv::kErrRange, __LINE__);
    }
    if (shared().device && !shared().device->sourceClose(sourceId)) {
        copyDeviceError();
    }
    if (!known) {
        return false;
    }
    m_items.clear();
    return true;
}

bool CHvQK2DeviceControl::IsSourceOpen(int32_t sourceId)
{
    if (!checkSource(sourceId, __LINE__)) {
        return false;
    }
    return deviceResult(shared().device->isSessionOpen(sourceId));
}

bool CHvQK2DeviceControl::IsSourceKnown(uint32_t sourceId, bool* gone)
{
    *gone = false;
    const auto id = static_cast<int32_t>(sourceId);
    if (sourceKnown(id)) {
        return true;
    }
    if (shared().removed.count(id) != 0) {
        *gone = true;
        return true;
    }
    return fail(hv::kErrRange, __LINE__);
}

bool CHvQK2DeviceControl::IsSourceUnknown(int32_t sourceId)
{
    return !sourceKnown(sourceId);
}

bool CHvQK2DeviceControl::OnSourceRemoved(uint32_t sourceIdArg)
{
    const auto sourceId = static_cast<int32_t>(sourceIdArg);
    IHvUnknown* source = findOpenSource(sourceId, __LINE__);
    if (source == nullptr) {
        return false;
    }
    CloseSource(sourceId);
    ProcessState& state = shared();
    if (state.removed.count(sourceId) != 0) {
        return fail(hv::kErrOutOfMemory, __LINE__);
    }
    if (auto known = state.known.find(sourceId); known != state.known.end()) {
        if (!state.removed.emplace(sourceId, known->second).second) {
            return fail(hv::kErrOutOfMemory, __LINE__);
        }
        state.known.erase(known);
    }
    auto control = hvQuery<IHvTROVObjectControl>(source, hv::kIID_TROVObjectControl);
    if (!control) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    if (!control->ReportRemoval(static_cast<uint32_t>(sourceId))) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    return true;
}

bool CHvQK2DeviceControl::SetInstance(uint32_t value)
{
    ProcessState& state = shared();
    if (state.device) {
        state.device->setInstance(value);
        return true;
    }
    if (g_deviceMaker != nullptr) {
        if (auto device = g_deviceMaker()) {
            device->setInstance(value);
        }
    }
    return true;
}

bool CHvQK2DeviceControl::SetCallbacks(HvTROVLogProc flush, HvTROVLogProc writer)
{
    ProcessState& state = shared();
    if (state.device) {
        state.device->setCallbacks(flush, writer);
        return true;
    }
    if (g_deviceMaker != nullptr) {
        if (auto device = g_deviceMaker()) {
            device->setCallbacks(flush, writer);
        }
    }
    return true;
}

// --- items, thumbnails and data reads ---------------------------------------

CHvQK2DeviceControl::ItemData* CHvQK2DeviceControl::findItem(int32_t itemId)
{
    auto it = m_items.find(itemId);
    return it != m_items.end() ? &it->second : nullptr;
}

bool CHvQK2DeviceControl::hasPendingItems() const
{
    for (const auto& [id, data] : m_items) {
        if (!data.released) {
            return true;
        }
    }
    return false;
}

CHvItemEntry* CHvQK2DeviceControl::findEntry(int32_t itemId)
{
    for (CHvItemEntry& entry : m_itemList) {
        if (entry.GetItemID() == static_cast<uint32_t>(itemId)) {
            return &entry;
        }
    }
    return nullptr;
}

bool CHvQK2DeviceControl::itemLookup(int32_t sourceId, int32_t itemId, uint32_t site, ItemData** data,
                                     ItemFileInfo* info)
{
    if (!checkSource(sourceId, site)) {
        return false;
    }
    *data = findItem(itemId);
    ItemFileInfo cached{};
    if (*data == nullptr || !(*data)->cache.GetFileInfo(info != nullptr ? info : &cached)) {
        return fail(hv::kErrRange, site + 1);
    }
    return true;
}

bool CHvQK2DeviceControl::readItemFileInfo(int32_t sourceId, int32_t itemId)
{
    if (!checkSource(sourceId, __LINE__)) {
        return false;
    }
    if (findItem(itemId) != nullptr) {
        return fail(hv::kErrRange, __LINE__);
    }
    auto info = std::unique_ptr<ItemFileInfo>(new (std::nothrow) ItemFileInfo{});
    if (!info) {
        return fail(hv::kErrOutOfMemory, __LINE__);
    }
    FacadeDevice& device = *shared().device;
    if (!device.fileInfo(sourceId, static_cast<uint32_t>(itemId), info.get())) {
        return copyDeviceError();
    }
    // The camera's name is text of its own: keep it terminated inside its field.
    info->fileName[sizeof info->fileName - 1] = '\0';
    if (info->kind == 5 || info->kind == 6 || info->kind == 8) {
        if (!device.recordingInfo(sourceId, static_cast<uint32_t>(itemId), info.get())) {
            return copyDeviceError();
        }
    }
    if (!m_items[itemId].cache.SetFileInfo(*info)) {
        m_items.erase(itemId);
        return fail(hv::kErrOutOfMemory, __LINE__);
    }
    return true;
}

IHvIDIterator* CHvQK2DeviceControl::GetItemIterator(int32_t sourceId)
{
    if (!checkSource(sourceId, __LINE__)) {
        return nullptr;
    }
    std::set<uint32_t>& ids = shared().itemIds;
    ids.clear();
    for (const auto& [id, data] : m_items) {
        ids.insert(static_cast<uint32_t>(id));
    }
    return new (std::nothrow) ItemIterator(ids);
}

void CHvQK2DeviceControl::ReleaseItem(uint32_t, uint32_t itemIdArg)
{
    const auto itemId = static_cast<int32_t>(itemIdArg);
    auto it = m_items.find(itemId);
    if (it == m_items.end()) {
        fail(hv::kErrRange, __LINE__);
        return;
    }
    if (it->second.cache.flag != 0) {
        m_items.erase(it);
    } else {
        it->second.released = true;
    }
    for (auto entry = m_itemList.begin(); entry != m_itemList.end(); ++entry) {
        if (entry->GetItemID() == itemIdArg) {
            m_itemList.erase(entry);
            return;
        }
    }
    fail(hv::kErrRange, __LINE__);
}

IHvUnknown* CHvQK2DeviceControl::findOpenSource(int32_t sourceId, uint32_t site)
{
    IHvUnknown* source = m_pMediator != nullptr ? m_pMediator->FindSource(static_cast<uint32_t>(sourceId)) : nullptr;
    if (source == nullptr) {
        fail(hv::kErrUnexpected, site);
    }
    return source;
}

IHvUnknown* CHvQK2DeviceControl::findItemObject(int32_t sourceId, int32_t itemId, uint32_t site)
{
    IHvUnknown* source = findOpenSource(sourceId, site);
    if (source == nullptr) {
        return nullptr;
    }
    auto children = hvQuery<IHvChildManager>(source, hv::kIID_ChildManager);
    if (!children) {
        fail(hv::kErrNoEventProc, site);
        return nullptr;
    }
    return children->FindOpenChild(static_cast<uint32_t>(itemId));
}

bool CHvQK2DeviceControl::markObjectRemoved(IHvUnknown* item, uint32_t site)
{
    if (item == nullptr) {
        return true;
    }
    auto control = hvQuery<IHvTROVObjectControl>(item, hv::kIID_TROVObjectControl);
    if (!control) {
        return fail(hv::kErrUnexpected, site);
    }
    control->MarkRemoved();
    return true;
}

bool CHvQK2DeviceControl::RemoveDRAMObject(ItemInfoRequest* request)
{
    const auto sourceId = static_cast<int32_t>(request->sourceId);
    const auto itemId = static_cast<int32_t>(request->itemId);
    if (!checkSource(sourceId, __LINE__)) {
        return false;
    }
    auto entry = m_itemList.begin();
    while (entry != m_itemList.end() && entry->GetItemID() != static_cast<uint32_t>(itemId)) {
        ++entry;
    }
    if (entry == m_itemList.end()) {
        return fail(hv::kErrRange, __LINE__);
    }
    if (entry->fileInfoReady == 0) {
        m_itemList.erase(entry);
        return true;
    }
    return markItemRemoved(sourceId, itemId, __LINE__);
}

bool CHvQK2DeviceControl::MarkItemObjectRemoved(ItemInfoRequest* request)
{
    const auto sourceId = static_cast<int32_t>(request->sourceId);
    return checkSource(sourceId, __LINE__) && markItemRemoved(sourceId, static_cast<int32_t>(request->itemId), __LINE__);
}

bool CHvQK2DeviceControl::markItemRemoved(int32_t sourceId, int32_t itemId, uint32_t site)
{
    ItemData* data = findItem(itemId);
    if (data == nullptr) {
        return fail(hv::kErrRange, site);
    }
    data->cache.flag = 1;
    // An item object that is not open is no failure here.
    IHvUnknown* item = m_pMediator != nullptr ? findItemObject(sourceId, itemId, site + 1) : nullptr;
    return markObjectRemoved(item, site + 2);
}

bool CHvQK2DeviceControl::ReadThumbnail(HvReadRequest* request)
{
    ItemData* data = nullptr;
    if (!itemLookup(request->lSourceID, request->lItemID, __LINE__, &data)) {
        return false;
    }
    auto* buffer = static_cast<uint8_t*>(request->pBuffer);
    const auto kind = static_cast<uint32_t>(request->lDataType);
    if (data->cache.GetThumbnail(kind) != nullptr) {
        data->cache.CopyThumbnail(buffer, kind);
        return true;
    }
    if (!shared().device->readData(request)) {
        return copyDeviceError();
    }
    // Only the standard thumbnail is kept; other kinds are read each time.
    if (!data->cache.SetThumbnail(buffer, kind)) {
        return fail(hv::kErrRange, __LINE__);
    }
    return true;
}

bool CHvQK2DeviceControl::StoreThumbnail(int32_t sourceId, int32_t itemId, const uint8_t* thumbnail)
{
    ItemData* data = nullptr;
    if (!itemLookup(sourceId, itemId, __LINE__, &data)) {
        return false;
    }
    if (data->cache.GetThumbnail(0) != nullptr) {
        return true;
    }
    if (!data->cache.SetThumbnail(thumbnail, 0)) {
        return fail(hv::kErrRange, __LINE__);
    }
    return true;
}

bool CHvQK2DeviceControl::HasThumbnail(int32_t sourceId, int32_t itemId)
{
    ItemData* data = nullptr;
    if (!itemLookup(sourceId, itemId, __LINE__, &data)) {
        return false;
    }
    return data->cache.GetThumbnail(0) != nullptr;
}

bool CHvQK2DeviceControl::ReadDeviceData(HvReadRequest* request)
{
    if (!checkSource(request->lSourceID, __LINE__)) {
        return false;
    }
    HvReadRequest copy = *request;
    const bool ok = shared().device->readData(&copy);
    if (copy.lByteCount != 0 && copy.lByteCount != request->lByteCount) {
        request->lByteCount = copy.lByteCount;
    }
    return ok ? true : copyDeviceError();
}

bool CHvQK2DeviceControl::CheckItemID(ItemInfoRequest* request)
{
    if (!checkSource(static_cast<int32_t>(request->sourceId), __LINE__)) {
        return false;
    }
    const CHvItemEntry* entry = findEntry(static_cast<int32_t>(request->itemId));
    if (entry == nullptr) {
        return fail(hv::kErrRange, __LINE__);
    }
    if (entry->mark != 0) {
        return fail(55, __LINE__);
    }
    return true;
}

bool CHvQK2DeviceControl::readWith(int32_t dataType, HvReadRequest* request, uint32_t site)
{
    if (!checkSource(request->lSourceID, site)) {
        return false;
    }
    if (dataType >= 0) {
        request->lDataType = dataType;
    }
    return deviceResult(shared().device->readData(request));
}

bool CHvQK2DeviceControl::ReadLiveViewImage(HvReadRequest* request) { return readWith(-1, request, __LINE__); }
bool CHvQK2DeviceControl::GetVideoImage(HvReadRequest* request) { return readWith(-1, request, __LINE__); }
bool CHvQK2DeviceControl::ReadDataType5(HvReadRequest* request) { return readWith(5, request, __LINE__); }
bool CHvQK2DeviceControl::ReadDataType6(HvReadRequest* request) { return readWith(6, request, __LINE__); }

bool CHvQK2DeviceControl::GetItemFileName(ItemInfoRequest* request, char* name264)
{
    ItemData* data = nullptr;
    ItemFileInfo info{};
    if (!itemLookup(static_cast<int32_t>(request->sourceId), static_cast<int32_t>(request->itemId), __LINE__, &data,
                    &info)) {
        return false;
    }
    std::memcpy(name264, info.fileName, sizeof info.fileName);
    return true;
}

bool CHvQK2DeviceControl::GetItemFileInfo(ItemInfoRequest* request)
{
    ItemData* data = nullptr;
    ItemFileInfo info{};
    if (!itemLookup(static_cast<int32_t>(request->sourceId), static_cast<int32_t>(request->itemId), __LINE__, &data,
                    &info)) {
        return false;
    }
    static constexpr uint32_t kMasks[] = {1, 2, 4, 257, 259, 260, 6, 261};
    request->formatCode = info.kind >= 1 && info.kind <= 8 ? kMasks[info.kind - 1] : 0;
    request->movieSizeCode = static_cast<uint32_t>(info.imageSizeIndex);
    request->dataSize = static_cast<uint32_t>(info.dataSize);
    request->reserved2[1] = kTransferBlock;
    request->thumbnailSize = static_cast<uint32_t>(info.thumbnailSize);
    std::memset(request->reserved3, 0, 4);
    request->reserved3[4] = info.rawJpegStatus;
    return true;
}

bool CHvQK2DeviceControl::GetItemRecordingInfo(ItemInfoRequest* request)
{
    ItemData* data = nullptr;
    ItemFileInfo info{};
    if (!itemLookup(static_cast<int32_t>(request->sourceId), static_cast<int32_t>(request->itemId), __LINE__, &data,
                    &info)) {
        return false;
    }
    auto* values = reinterpret_cast<uint8_t*>(request) + offsetof(ItemInfoRequest, formatCode);
    std::memcpy(values, &info.recording1, 4);
    std::memcpy(values + 4, &info.recording2, 4);
    std::memcpy(values + 8, &info.recording3, 8);
    return true;
}

bool CHvQK2DeviceControl::GetItemDateTime(ItemInfoRequest* request, TrovItemDateTime* dateTime)
{
    ItemData* data = nullptr;
    if (!itemLookup(static_cast<int32_t>(request->sourceId), static_cast<int32_t>(request->itemId), __LINE__, &data)) {
        return false;
    }
    data->cache.GetFileDateTime(dateTime->fields);
    return true;
}

bool CHvQK2DeviceControl::MarkItemTransferred(int32_t sourceId, int32_t itemId)
{
    if (!checkSource(sourceId, __LINE__)) {
        return false;
    }
    CHvItemEntry* entry = findEntry(itemId);
    if (entry == nullptr) {
        return fail(hv::kErrRange, __LINE__);
    }
    entry->transferred = 1;
    return true;
}

// --- events ------------------------------------------------------------------

HvComPtr<IHvCapabilityManager> CHvQK2DeviceControl::sourceManager(int32_t sourceId, int32_t missingKind, uint32_t site)
{
    IHvUnknown* source = findOpenSource(sourceId, site);
    if (source == nullptr) {
        return {};
    }
    auto manager = hvQuery<IHvCapabilityManager>(source, hv::kIID_CapabilityManager);
    if (!manager) {
        fail(missingKind, site + 1);
    }
    return manager;
}

bool CHvQK2DeviceControl::addSourceChild(int32_t sourceId, int32_t itemId, uint32_t site)
{
    IHvUnknown* source = findOpenSource(sourceId, site);
    if (source == nullptr) {
        return false;
    }
    auto children = hvQuery<IHvChildManager>(source, hv::kIID_ChildManager);
    if (!children) {
        return fail(hv::kErrNoEventProc, site + 1);
    }
    if (!children->AddChildID(static_cast<uint32_t>(itemId))) {
        return fail(hv::kErrRange, site + 2);
    }
    return true;
}

bool CHvQK2DeviceControl::hasEventProcedure(int32_t sourceId)
{
    auto manager = sourceManager(sourceId, hv::kErrNoEventProc, __LINE__);
    if (!manager) {
        return false;
    }
    auto events = hvQuery<IHvEventProc>(manager->FindCapability(3), hv::kIID_EventProc);
    if (!events) {
        return fail(hv::kErrNoEventProc, __LINE__);
    }
    return events->IsEventProcSet();
}

bool CHvQK2DeviceControl::raiseEvent(IHvUnknown* object, uint32_t event, uint64_t datum)
{
    auto manager = hvQuery<IHvCapabilityManager>(object, hv::kIID_CapabilityManager);
    if (!manager) {
        return fail(hv::kErrNoEventProc, __LINE__);
    }
    auto events = hvQuery<IHvEventProc>(manager->FindCapability(3), hv::kIID_EventProc);
    if (!events) {
        return fail(hv::kErrNoEventProc, __LINE__);
    }
    events->FireEvent(event, datum);
    return true;
}

bool CHvQK2DeviceControl::raiseOnSource(int32_t sourceId, uint32_t event, uint64_t datum, uint32_t site)
{
    m_error.SetError(0, 0, 0);
    IHvUnknown* source = findOpenSource(sourceId, site);
    return source != nullptr && raiseEvent(source, event, datum);
}

bool CHvQK2DeviceControl::raiseRecord(int32_t sourceId, uint32_t event, uint32_t count, uint32_t first,
                                      uint32_t second, uint32_t site)
{
    // Lives for the call only: the client copies what it needs.
    struct {
        uint32_t event;
        uint32_t count;
        int32_t first;
        int32_t second;
    } record{event, count, static_cast<int32_t>(first), static_cast<int32_t>(second)};
    static_assert(sizeof record == 16);
    return raiseOnSource(sourceId, event, reinterpret_cast<uintptr_t>(&record), site);
}

bool CHvQK2DeviceControl::CheckEvent(uint32_t sourceIdArg)
{
    const auto sourceId = static_cast<int32_t>(sourceIdArg);
    if (!sourceKnown(sourceId) || !shared().device) {
        return fail(hv::kErrDeviceLost, __LINE__);
    }
    if (shared().device->dcDeviceId(sourceId) == 0) {
        hvlog::write("%d %d %s %s %d Session disconnected", hvlog::kLevelError, hvlog::kCategoryFailure, kUnit,
                     "CheckEvent", __LINE__);
        return fail(hv::kErrDeviceLost, __LINE__);
    }
    if (hasPendingItems() || !hasEventProcedure(sourceId)) {
        return true;
    }
    for (uint16_t counter = 0;; ++counter) {
        DeviceEvent event{};
        if (shared().device->nextEvent(sourceId, &event)) {
            break;
        }
        copyDeviceError();
        const bool ok = dispatch(sourceId, event, true);
        if (!ok || hasPendingItems()) {
            return ok;
        }
        if (counter > 2 && g_pendingCommands != nullptr && g_pendingCommands()) {
            break;
        }
    }
    return true;
}

bool CHvQK2DeviceControl::GetEvent(int32_t sourceId)
{
    if (!sourceKnown(sourceId) || !shared().device || hasPendingItems() || !hasEventProcedure(sourceId)) {
        return true;
    }
    if (shared().device->pollEvents(sourceId)) {
        return true;
    }
    DeviceEvent event{};
    shared().device->popEvent(&event);
    m_error.SetError(static_cast<int32_t>(event.kind), event.param1, static_cast<int32_t>(event.param2));
    if (!dispatch(sourceId, event, false)) {
        return false;
    }
    m_error.SetError(0, hv::errCode(kFacadeUnit, __LINE__), 0);
    return true;
}

bool CHvQK2DeviceControl::dispatch(int32_t sourceId, const DeviceEvent& e, bool newer)
{
    const auto first = static_cast<int32_t>(e.param1);
    switch (e.kind) {
    case 0:
        if (!newer) {
            return false;
        }
        m_error.SetError(0, hv::errCode(kFacadeUnit, __LINE__), 0);
        return true;
    case 96: return itemAdded(sourceId, first);
    case 98:
    case 110:
        if (newer && e.param1 == 0) {
            return true;
        }
        return refreshCapability(sourceId, e.kind, e.param1, e.param2);
    case 99:
        if (!newer) {
            return false;
        }
        return fail(99, __LINE__);
    case 128: return raiseOnSource(sourceId, kHvTROVEvent_CaptureComplete, e.param1, __LINE__);
    case 129: return cardItemAdded(sourceId, first);
    case 130: return raiseRecord(sourceId, kHvTROVEvent_RecordingInterrupted, 2, e.param1, e.param2, __LINE__);
    case 134: return newer && raiseOnSource(sourceId, kHvTROVEvent_1stCaptureComplete, 0, __LINE__);
    case 135: return newer && raiseOnSource(sourceId, 269, e.param1, __LINE__);
    case 138: return raiseRecord(sourceId, 270, 1, e.param1, 0, __LINE__);
    case 139: return raiseRecord(sourceId, 271, 1, e.param1, 0, __LINE__);
    case 140: return raiseRecord(sourceId, 272, 2, e.param1, e.param2, __LINE__);
    case 141: return raiseRecord(sourceId, 273, 2, e.param1, e.param2, __LINE__);
    case 146: return newer && refreshStorage(sourceId, 276, e.param1);
    case 148: return raiseOnSource(sourceId, kHvTROVEvent_MovieRecordComplete, e.param1, __LINE__);
    case 153: return raiseOnSource(sourceId, kHvTROVEvent_StartMovieRecord, e.param1, __LINE__);
    case 154: return raiseRecord(sourceId, 281, 2, e.param1, e.param2, __LINE__);
    case 156: return raiseOnSource(sourceId, 282, e.param1, __LINE__);
    case 157: return setRecordingInCard(sourceId, 1);
    case 158:
    case 159: return setRecordingInCard(sourceId, 0);
    case 168: return raiseRecord(sourceId, kHvTROVEvent_AddImageInCard, 1, e.param1, e.param2, __LINE__);
    case 240: return newer && refreshStorage(sourceId, 284, e.param1);
    case 241: return raiseRecord(sourceId, kHvTROVEvent_OpenCaptureComplete, 2, e.param1, e.param2, __LINE__);
    case 242: return raiseRecord(sourceId, kHvTROVEvent_SkinToneBalanceAdjustChanged, 2, e.param1, e.param2, __LINE__);
    case 243: return raiseRecord(sourceId, 286, 1, e.param1, e.param2, __LINE__);
    case 244: return raiseRecord(sourceId, kHvTROVEvent_LiveViewStateChanged, 1, e.param1, e.param2, __LINE__);
    case 245: return raiseRecord(sourceId, 283, 1, e.param1, e.param2, __LINE__);
    case 246: return raiseRecord(sourceId, 288, 1, e.param1, e.param2, __LINE__);
    case 247: return raiseRecord(sourceId, 290, 1, e.param1, e.param2, __LINE__);
    default: return false;
    }
}

bool CHvQK2DeviceControl::itemAdded(int32_t sourceId, int32_t itemId)
{
    m_error.SetError(0, 0, 0);
    if (findOpenSource(sourceId, __LINE__) == nullptr) {
        return false;
    }
    m_itemList.emplace_back(static_cast<uint32_t>(itemId));
    if (!addSourceChild(sourceId, itemId, __LINE__)) {
        return false;
    }
    const bool firstPending = !hasPendingItems();
    if (!readItemFileInfo(sourceId, itemId)) {
        return false;
    }
    if (CHvItemEntry* entry = findEntry(itemId)) {
        entry->fileInfoReady = 1;
    }
    return firstPending ? raiseOnSource(sourceId, 0, static_cast<uint32_t>(itemId), __LINE__) : true;
}

bool CHvQK2DeviceControl::cardItemAdded(int32_t sourceId, int32_t itemId)
{
    m_error.SetError(0, 0, 0);
    if (!addSourceChild(sourceId, itemId, __LINE__)) {
        return false;
    }
    if (!readItemFileInfo(sourceId, itemId)) {
        return false;
    }
    return raiseOnSource(sourceId, kHvTROVEvent_AddChildInCard, static_cast<uint32_t>(itemId), __LINE__);
}

namespace {

// Capabilities whose camera-side change raises no module event.
constexpr uint32_t kSilentCapabilities[] = {
    kHvTROVCapability_FlashMode, kHvTROVCapability_ExposureStatus, kHvTROVCapability_CompressionLevel,
    kHvTROVCapability_ExposureMode, kHvTROVCapability_ShutterSpeed, kHvTROVCapability_Aperture,
    kHvTROVCapability_FlexibleProgram, kHvTROVCapability_FocusAreaMode, kHvTROVCapability_ImageSize,
    kHvTROVCapability_FmmManual, kHvTROVCapability_F0Manual, kHvTROVCapability_FlashSyncTime,
    kHvTROVCapability_EnableBracketing, kHvTROVCapability_LiveViewStatus, kHvTROVCapability_ManualSetLensNo,
    kHvTROVCapability_ApertureLockSetting, kHvTROVCapability_MovieRecMicrophone, kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2, kHvTROVCapability_AFModeAtLiveView, kHvTROVCapability_MovieShutterSpeed,
    kHvTROVCapability_MovieAperture, kHvTROVCapability_MovieWindNoiseReduction, kHvTROVCapability_RawImageSize,
    kHvTROVCapability_MovieWBMode, kHvTROVCapability_XFWirelessMode, kHvTROVCapability_XFWirelessMultipleFlashMode,
    kHvTROVCapability_OpticalMultipleFlashChannel, kHvTROVCapability_XFSettingMemberLock,
    kHvTROVCapability_XFIntegrationFlashReady, kHvTROVCapability_ExternalRecordingControl,
    kHvTROVCapability_MovieAfAreaMode, kHvTROVCapability_MovieFocusMode, kHvTROVCapability_UserMode3,
    kHvTROVCapability_LiveViewZoomArea, kHvTROVCapability_ElectronicFrontCurtainShutterEx,
};

bool silent(uint32_t capabilityId, uint32_t kind)
{
    for (uint32_t id : kSilentCapabilities) {
        if (id == capabilityId) {
            return true;
        }
    }
    return kind == 98
        && (capabilityId == kHvTROVCapability_LiveViewSelector || capabilityId == kHvTROVCapability_SHBBracketingStep);
}

} // namespace

bool CHvQK2DeviceControl::convertEventValue(uint32_t capabilityId, uint32_t kind, int32_t* value)
{
    const int32_t model = m_lModelType;
    if (model == kModelFromConfig) {
        return true;
    }
    int32_t& v = *value;
    switch (capabilityId) {
    case kHvTROVCapability_FlashMode: return convertFlashMode(v, Direction::ToModule, model);
    case kHvTROVCapability_ExposureMode: return checkExposureMode(v, Direction::ToModule, model);
    case kHvTROVCapability_Sensitivity:
        if (kind == 98) {
            convertSensitivity(v, Direction::ToModule, model);
        }
        return true;
    case kHvTROVCapability_FocusMode: v = checkFocusMode(v, model); return true;
    case kHvTROVCapability_ShootingMode: return checkShootingMode(v, model);
    case kHvTROVCapability_FmmManual: v = convertFocalLength(v, Direction::ToModule); return true;
    case kHvTROVCapability_F0Manual: v = convertFNumber(v, Direction::ToModule); return true;
    case kHvTROVCapability_ExternalNewTypeFlashMode: v = clampToEight(v, model); return true;
    case kHvTROVCapability_NoiseReductionHighISO: v = convertNoiseReduction(v, Direction::ToModule); return true;
    case kHvTROVCapability_VignetteControl: return convertVignette(v, Direction::ToModule);
    case kHvTROVCapability_WBAutoType: return convertWBAutoType(v, Direction::ToModule, model);
    case kHvTROVCapability_EffectMode: return convertEffectMode(v, Direction::ToModule);
    case kHvTROVCapability_MovieSensitivity: convertMovieSensitivity(v, Direction::ToModule, model); return true;
    case kHvTROVCapability_ExposureDelayEx: return convertRotatedFour(v, Direction::ToModule);
    case kHvTROVCapability_MovieISOAutoHiLimit: return convertMovieISOAutoHiLimit(v, Direction::ToModule, model);
    case kHvTROVCapability_MovieWBAutoType: v = convertMovieWBAutoType(v, Direction::ToModule); return true;
    case kHvTROVCapability_MovieNoiseReductionHighISO: return convertMovieNoiseReduction(v, Direction::ToModule, model);
    default: return true;
    }
}

bool CHvQK2DeviceControl::refreshCapability(int32_t sourceId, uint32_t kind, uint32_t capabilityId, uint32_t raw)
{
    auto manager = sourceManager(sourceId, hv::kErrUnexpected, __LINE__);
    if (!manager) {
        return false;
    }
    IHvUnknown* capability = manager->FindCapability(capabilityId);
    if (capability == nullptr) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    auto value = static_cast<int32_t>(raw);
    if (!convertEventValue(capabilityId, kind, &value)) {
        return fail(hv::kErrRange, __LINE__);
    }
    bool lastInterface = false;
    if (auto b = hvQuery<IHvTransBoolean>(capability, hv::kIID_TransBoolean)) {
        if (!b->SetValue(static_cast<uint32_t>(value))) {
            return copyErrorOf(b.get());
        }
    } else if (auto bx = hvQuery<IHvTransBooleanEx>(capability, hv::kIID_TransBooleanEx)) {
        if (!bx->SetValue(static_cast<uint32_t>(value))) {
            return copyErrorOf(bx.get());
        }
    } else if (auto i = hvQuery<IHvTransInteger>(capability, hv::kIID_TransInteger)) {
        if (!i->SetValue(static_cast<uint32_t>(value))) {
            return copyErrorOf(i.get());
        }
    } else if (auto f = hvQuery<IHvTransFloat>(capability, hv::kIID_TransFloat)) {
        if (capabilityId == kHvTROVCapability_F0Manual) {
            // Ten times an f-number, set as a float; the change raises no event.
            return f->SetValue(static_cast<double>(value)) ? true : copyErrorOf(f.get());
        }
        if (!f->SetDeviceValue(raw)) {
            return copyErrorOf(f.get());
        }
    } else if (kind == 98) {
        // A value change refreshes through the extended generic interface
        // (129), a property change through the generic one (128); either
        // refresh is the capability's own news, so no event follows.
        if (auto g = hvQuery<IHvTransGenericEx>(capability, hv::kIID_TransGenericEx)) {
            lastInterface = true;
            if (!g->RefreshValue()) {
                return copyErrorOf(g.get());
            }
        }
    } else if (auto g = hvQuery<IHvTransGeneric>(capability, hv::kIID_TransGeneric)) {
        lastInterface = true;
        if (!refreshGeneric(capability, g.get())) {
            return false;
        }
    }
    if (lastInterface || silent(capabilityId, kind)) {
        return true;
    }
    return raiseOnSource(sourceId, kind == 98 ? kHvTROVEvent_CapChangeValueOnly : kHvTROVEvent_CapChange, capabilityId,
                         __LINE__);
}

bool CHvQK2DeviceControl::refreshGeneric(IHvUnknown* capability, IHvTransGeneric* generic)
{
    // The generic interface has no refresh of its own: a get through the
    // capability reads the camera into the record it keeps.
    uint32_t size = 0;
    if (!generic->GetValue(nullptr, &size)) {
        return copyErrorOf(generic);
    }
    if (size == 0) {
        return true; // it keeps nothing: every read goes to the camera
    }
    std::vector<uint8_t> record(size);
    if (!generic->GetValue(record.data(), &size)) {
        return copyErrorOf(generic);
    }
    auto operation = hvQuery<IHvCapability>(capability, hv::kIID_Capability);
    if (!operation) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    if (operation->Operation(hv::kCmdGet, hv::kDataGeneric, record.data(), nullptr) != hv::kOpDone) {
        return copyErrorOf(operation.get());
    }
    return true;
}

bool CHvQK2DeviceControl::setRecordingInCard(int32_t sourceId, uint32_t value)
{
    auto manager = sourceManager(sourceId, hv::kErrUnexpected, __LINE__);
    if (!manager) {
        return false;
    }
    IHvUnknown* capability = manager->FindCapability(kHvTROVCapability_MovRecInCardStatus);
    if (capability == nullptr) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    if (auto integer = hvQuery<IHvTransInteger>(capability, hv::kIID_TransInteger)) {
        if (!integer->SetValue(value)) {
            return copyErrorOf(integer.get());
        }
    }
    return true;
}

bool CHvQK2DeviceControl::refreshStorage(int32_t sourceId, uint32_t event, uint32_t datum)
{
    auto manager = sourceManager(sourceId, hv::kErrUnexpected, __LINE__);
    if (!manager) {
        return false;
    }
    if (auto storage
        = hvQuery<IHvTransGenericEx>(manager->FindCapability(kHvTROVCapability_GetStorageIDS), hv::kIID_TransGenericEx)) {
        storage->RefreshValue();
    }
    return raiseOnSource(sourceId, event, datum, __LINE__);
}
