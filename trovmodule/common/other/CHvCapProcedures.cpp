#include "CHvCapProcedures.h"

#include <atomic>

#include "HvClassCreators.h"
#include "HvClassFactory.h"
#include "HvComPtr.h"

namespace {

// Set while the client handles a child-added event of a module object.
std::atomic<bool> g_moduleChildEventActive{false};

constexpr hvstd::Identity kProgressIdentity{2, hv::kCapTypeCallback, 0x06, 1002};
constexpr hvstd::Identity kEventIdentity{3, hv::kCapTypeCallback, 0x06, 1003};
constexpr hvstd::Identity kDataIdentity{4, hv::kCapTypeCallback, 0x06, 1004};
constexpr hvstd::Identity kUIRequestIdentity{5, hv::kCapTypeCallback, 0x06, 1005};

// Raises a counter through the owner's 0x101E answer while the client's
// event procedure runs (the source's nesting count).
class NestingGuard {
public:
    explicit NestingGuard(CHvParent& parent)
    {
        int32_t* counter = nullptr;
        if (parent.QueryParent(hv::kIID_EventCallbackNesting, reinterpret_cast<void**>(&counter)) == hv::kHvOk) {
            parent.ReleaseParent();
            m_counter = counter;
            if (m_counter != nullptr) {
                ++*m_counter;
            }
        }
    }
    ~NestingGuard()
    {
        if (m_counter != nullptr) {
            --*m_counter;
        }
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int32_t* m_counter = nullptr;
};

} // namespace

IHvUnknown* createCHvCapProgressProc()
{
    return hvNewInstance<CHvCapProgressProc, IHvCapability>();
}

IHvUnknown* createCHvCapEventProc()
{
    return hvNewInstance<CHvCapEventProc, IHvCapability>();
}

IHvUnknown* createCHvCapUIRequestProc()
{
    return hvNewInstance<CHvCapUIRequestProc, IHvCapability>();
}

// --- progress ---------------------------------------------------------------

int32_t CHvCapProgressProc::QueryInterface(uint32_t iid, void** out)
{
    if (iid == hv::kIID_ProgressProc) {
        return hvAnswer(static_cast<IHvProgressProc*>(this), this, out);
    }
    return hvAnswerCapability(this, iid, out, &m_error, nullptr, nullptr);
}

bool CHvCapProgressProc::GetInfo(tagHvTROVCapInfo* info)
{
    return hvstd::fillInfo(info, kProgressIdentity, m_error, 0x100091);
}

int32_t CHvCapProgressProc::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    return hvstd::procedureOperation(command, dataType, data, m_pfnProc, m_pReference, m_error,
                                     {0x1000A9, 0x1000B8, 0x1000BF});
}

int32_t CHvCapProgressProc::CallProgress(uint32_t command, uint32_t parameter, uint32_t value1, uint32_t value2)
{
    if (m_pfnProc == nullptr) {
        return 0;
    }
    return reinterpret_cast<HvTROVProgressProc>(m_pfnProc)(command, parameter, m_pReference, value1, value2);
}

// --- event ------------------------------------------------------------------

int32_t CHvCapEventProc::QueryInterface(uint32_t iid, void** out)
{
    if (iid == hv::kIID_EventProc) {
        return hvAnswer(static_cast<IHvEventProc*>(this), this, out);
    }
    return hvAnswerCapability(this, iid, out, &m_error, &m_parent, this);
}

bool CHvCapEventProc::GetInfo(tagHvTROVCapInfo* info)
{
    return hvstd::fillInfo(info, kEventIdentity, m_error, 0x100106);
}

int32_t CHvCapEventProc::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    return hvstd::procedureOperation(command, dataType, data, m_pfnProc, m_pReference, m_error,
                                     {0x10012C, 0x10013C, 0x100144});
}

bool CHvCapEventProc::Initialize()
{
    if (!hvQueryParent<IHvCapabilityManager>(m_parent, hv::kIID_CapabilityManager)) {
        m_error.SetError(hv::kErrUnexpected, 0x100119, 0);
        return false;
    }
    return true;
}

bool CHvCapEventProc::IsModuleChildEventActive()
{
    return g_moduleChildEventActive.load();
}

void CHvCapEventProc::FireEvent(uint32_t event, uint64_t datum)
{
    if (m_lEnabled == 0 || m_pfnProc == nullptr) {
        return;
    }
    auto ids = hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl);
    if (!ids) {
        hvstd::logFailure("Call", 0x185, "Error : Unexpected Error");
        m_error.SetError(hv::kErrUnexpected, 0x100185, 0);
        return;
    }
    NestingGuard nesting(m_parent);
    bool childEvent = ids->GetObjectType() == hv::kObjModule && event == 0;
    if (childEvent) {
        g_moduleChildEventActive.store(true);
    }
    reinterpret_cast<HvTROVEventProc>(m_pfnProc)(m_pReference, event, datum);
    if (childEvent) {
        g_moduleChildEventActive.store(false);
    }
}

// --- data -------------------------------------------------------------------

int32_t CHvCapDataProc::QueryInterface(uint32_t iid, void** out)
{
    if (iid == hv::kIID_DataProc) {
        return hvAnswer(static_cast<IHvDataProc*>(this), this, out);
    }
    return hvAnswerCapability(this, iid, out, &m_error, &m_parent, nullptr);
}

bool CHvCapDataProc::GetInfo(tagHvTROVCapInfo* info)
{
    return hvstd::fillInfo(info, kDataIdentity, m_error, 0x10020C, "Error : Unexpected Error");
}

int32_t CHvCapDataProc::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    if (command == hv::kCmdSet) {
        auto ids = hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl);
        if (!ids) {
            hvstd::logFailure("Operation", 0x233, "Error : UnexpectedDataType");
            m_error.SetError(hv::kErrUnexpected, 0x100233, 0);
            return hv::kOpFailed;
        }
        uint32_t type = ids->GetObjectType();
        if (type == hv::kObjImage) {
            m_ulDataKind = kHvTROVDataKind_Image;
        } else if (type == hv::kObjThumbnail || type == 7) {
            m_ulDataKind = kHvTROVDataKind_Thumbnail;
        } else {
            m_error.SetError(hv::kErrUnexpected, 0x100243, 0);
            return hv::kOpFailed;
        }
        // Another data type fails with kind 2 and no line.
        if (!(dataType == hv::kDataCallback && data != nullptr) && dataType != hv::kDataNone) {
            m_error.SetError(hv::kErrDataType, 0x10024B, 0);
            return hv::kOpFailed;
        }
    }
    return hvstd::procedureOperation(command, dataType, data, m_pfnProc, m_pReference, m_error,
                                     {0x10024B, 0x100223, 0x100256});
}

int32_t CHvCapDataProc::CallData(void* dataInfo, void* data, uint32_t, uint32_t value1, uint32_t value2)
{
    if (m_pfnProc == nullptr) {
        return 0;
    }
    if (dataInfo != nullptr) {
        *static_cast<uint32_t*>(dataInfo) = m_ulDataKind;
    }
    return reinterpret_cast<HvTROVDataProc>(m_pfnProc)(m_pReference, dataInfo, data, m_ulDataKind, value1, value2);
}

// --- UI request ---------------------------------------------------------------

CHvCapUIRequestProc::~CHvCapUIRequestProc()
{
    releaseHeld();
}

void CHvCapUIRequestProc::releaseHeld()
{
    if (m_pMediator != nullptr) {
        std::exchange(m_pMediator, nullptr)->Release();
    }
    if (m_pIDControl != nullptr) {
        std::exchange(m_pIDControl, nullptr)->Release();
    }
}

int32_t CHvCapUIRequestProc::QueryInterface(uint32_t iid, void** out)
{
    if (iid == hv::kIID_UIRequestProc) {
        return hvAnswer(static_cast<IHvUIRequestProc*>(this), this, out);
    }
    return hvAnswerCapability(this, iid, out, &m_error, &m_parent, this);
}

bool CHvCapUIRequestProc::GetInfo(tagHvTROVCapInfo* info)
{
    return hvstd::fillInfo(info, kUIRequestIdentity, m_error, 0x1002ED, "Error : Out of Memory",
                           "Error : Error in loading resource string.");
}

int32_t CHvCapUIRequestProc::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    return hvstd::procedureOperation(command, dataType, data, m_pfnProc, m_pReference, m_error,
                                     {0x100308, 0x100318, 0x100320});
}

bool CHvCapUIRequestProc::Initialize()
{
    if (m_parent.QueryParent(hv::kIID_IDControl, reinterpret_cast<void**>(&m_pIDControl)) != hv::kHvOk) {
        m_pIDControl = nullptr;
        m_error.SetError(hv::kErrUnexpected, 0x1002BA, 0);
        return false;
    }
    HvComPtr<IHvMainObjectMediator> main;
    if (HvCoCreateInstance(0x82FF, hv::kIID_MainObjectMediator, main.out()) != hv::kHvOk) {
        hvstd::logFailure("Initialize", 0x2C4, "Error : Out of Memory");
        m_error.SetError(hv::kErrOutOfMemory, 0x1002C4, 0);
        return false;
    }
    IHvUnknown* facade = main->GetErrorFacade(static_cast<int32_t>(m_pIDControl->GetModuleKey()));
    if (facade == nullptr ||
        facade->QueryInterface(hv::kIID_UIRequestMediator, reinterpret_cast<void**>(&m_pMediator)) != hv::kHvOk) {
        m_pMediator = nullptr;
        hvstd::logFailure("Initialize", 0x2D0, "Error : Out of Memory");
        m_error.SetError(hv::kErrOutOfMemory, 0x1002D0, 0);
        return false;
    }
    IHvUIRequestMediator* mediator = m_pMediator;
    if (mediator->IsUIRequestProcSet()) {
        m_error.SetError(hv::kErrUnexpected, 0x1002D7, 0);
        std::exchange(m_pMediator, nullptr)->Release();
        return false;
    }
    mediator->SetUIRequestProc(this);
    return true;
}

void CHvCapUIRequestProc::Uninitialize()
{
    if (m_pMediator != nullptr) {
        m_pMediator->ResetUIRequestProc();
    }
    // The identifier control counts on the module: let go here, not only at
    // destruction, so the module can end.
    releaseHeld();
}

uint32_t CHvCapUIRequestProc::CallUIRequest(const char* prompt, const char* detail, uint32_t request,
                                            uint32_t defaultAnswer, uint8_t flag)
{
    if (m_pfnProc == nullptr) {
        return 0;
    }
    tagHvTROVUIRequestInfo info{};
    info.ulRequestKind = request;
    info.ulDefaultAnswer = defaultAnswer;
    info.bFlag = flag;
    info.pszPrompt = prompt != nullptr ? prompt : "";
    info.pszDetail = detail != nullptr ? detail : "";
    return reinterpret_cast<HvTROVUIRequestProc>(m_pfnProc)(m_pReference, &info);
}
