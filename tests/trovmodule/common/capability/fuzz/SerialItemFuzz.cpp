// Feeds arbitrary bytes to the serialised-item readers of the value types.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CHvCapBoolean.h"
#include "CHvCapEnumFloat.h"
#include "CHvCapEnumUnsignedLong.h"
#include "CHvCapRange.h"
#include "HvComPtr.h"
#include "HvSerialItem.h"

namespace {

template <class Base>
class Quiet : public Base {
public:
    Quiet() { this->AddRef(); }
    bool Initialize() override { return true; }
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    auto length = static_cast<uint32_t>(size);
    hvserial::Item item;
    hvserial::read(bytes.data(), length, 8, hvserial::kTagUnsigned, &item);
    hvserial::read(bytes.data(), length, 12, hvserial::kTagDouble, &item);
    auto boolean = HvComPtr<Quiet<CHvCapBoolean>>::adopt(new Quiet<CHvCapBoolean>);
    boolean->LoadData(bytes.data(), length);
    auto range = HvComPtr<Quiet<CHvCapRange>>::adopt(new Quiet<CHvCapRange>);
    range->LoadData(bytes.data(), length);
    auto list = HvComPtr<Quiet<CHvCapEnumUnsignedLong>>::adopt(new Quiet<CHvCapEnumUnsignedLong>);
    list->LoadData(bytes.data(), length);
    auto floats = HvComPtr<Quiet<CHvCapEnumFloat>>::adopt(new Quiet<CHvCapEnumFloat>);
    floats->LoadData(bytes.data(), length);
    return 0;
}
