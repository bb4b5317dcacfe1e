#include "CHvObjectModule.h"

#include <iterator>
#include <utility>

#include "HvClassCreators.h"
#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvTrovConstants.h"

namespace {

constexpr uint32_t kUnit = 0x20;

constexpr CHvTableCapabilityManager::Registration kModuleCapabilities[] = {
    {1, 0x5101}, {3, 0x5003}, {5, 0x5005}, {6, 0x5006}, {7, 0x5007}, {9, 0x5109}, {0x35, 0x5135},
};

} // namespace

IHvUnknown* createCHvObjectModule()
{
    return hvNewInstance<CHvObjectModule, IHvAsyncHandler>();
}

CHvObjectModule::CHvObjectModule() : CHvObjectBase(false)
{
    setManagers(&m_capabilities, &m_children);
}

CHvObjectModule::~CHvObjectModule()
{
    if (m_pFacade != nullptr) {
        m_pFacade->Release();
    }
}

CHvObjectModule::XHvCapabilityManager::XHvCapabilityManager(IHvUnknown* outer, IHvError* errorSink)
    : CHvTableCapabilityManager(outer, errorSink, kModuleCapabilities, std::size(kModuleCapabilities))
{
}

bool CHvObjectModule::Initialize()
{
    if (!m_capabilities.Initialize()) {
        return false;
    }
    HvComPtr<IHvQK2DeviceControl> facade;
    if (HvCoCreateInstance(0x8302, hv::kIID_DeviceControl, facade.out()) != hv::kHvOk) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kUnit, 0x81), 0);
        return false;
    }
    if (facade->Initialize() && facade->OpenController()) {
        m_pFacade = facade.detach();
        return true;
    }
    m_error.CopyError(facade.get());
    return false;
}

void CHvObjectModule::Uninitialize()
{
    if (m_pFacade != nullptr) {
        m_pFacade->CloseController();
        std::exchange(m_pFacade, nullptr)->Release();
    }
    m_capabilities.Uninitialize();
    m_children.ReleaseAllChildren();
}

bool CHvObjectModule::XHvChildManager::PopulateChildIDs()
{
    HvComPtr<IHvQK2DeviceControl> facade;
    if (HvCoCreateInstance(0x8302, hv::kIID_DeviceControl, facade.out()) != hv::kHvOk) {
        m_pErrorSink->SetError(hv::kErrOutOfMemory, hv::errCode(kUnit, 0xDB), 0);
        return false;
    }
    auto init = hvQuery<IHvInitialize>(facade.get(), hv::kIID_Initialize);
    if (!init) {
        m_pErrorSink->SetError(hv::kErrUnexpected, hv::errCode(kUnit, 0xE1), 0);
        return false;
    }
    if (!init->Initialize()) {
        m_pErrorSink->CopyError(init.get());
        return false;
    }
    if (!facade->EnumSources()) {
        m_pErrorSink->CopyError(facade.get());
        return false;
    }
    auto iterator = HvComPtr<IHvIDIterator>::adopt(facade->GetSourceIterator());
    if (!iterator) {
        m_pErrorSink->SetError(hv::kErrOutOfMemory, hv::errCode(kUnit, 0xF3), 0);
        return false;
    }
    ClearChildIDs();
    if (iterator->GetCount() == 0) {
        setPopulated(false);
        return true;
    }
    for (iterator->First(); !iterator->IsDone(); iterator->Next()) {
        if (!AddChildID(iterator->GetID())) {
            return false;
        }
    }
    setPopulated(true);
    return true;
}

bool CHvObjectModule::XHvChildManager::CreateChild(uint32_t id, uint32_t iid, void** out)
{
    *out = nullptr;
    HvComPtr<IHvIDControl> ids;
    if (HvCoCreateInstance(0x1200, hv::kIID_IDControl, ids.out()) != hv::kHvOk) {
        m_pErrorSink->SetError(hv::kErrOutOfMemory, hv::errCode(kUnit, 0x110), 0);
        return false;
    }
    if (!ids->CopyFrom(static_cast<IHvChildManager*>(this))) {
        m_pErrorSink->CopyError(ids.get());
        return false;
    }
    ids->SetSourceID(id);
    ids->SetObjectType(hv::kObjSource);
    if (ids->QueryInterface(iid, out) != hv::kHvOk) {
        *out = nullptr;
        m_pErrorSink->SetError(hv::kErrUnexpected, hv::errCode(kUnit, 0x11F), 0);
        return false;
    }
    return true;
}
