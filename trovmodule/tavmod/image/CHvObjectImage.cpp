#include "CHvObjectImage.h"

#include <iterator>

#include "HvClassCreators.h"
#include "HvTrovConstants.h"

namespace {

constexpr CHvTableCapabilityManager::Registration kImageCapabilities[] = {
    {2, 0x5002}, {3, 0x5003}, {4, 0x5404}, {6, 0x5006}, {9, 0x5409}, {14, 0x540E}, {20, 0x5413}, {43, 0x5428},
    {0x81B5, 0x1512B},
};

} // namespace

IHvUnknown* createCHvObjectImage()
{
    return hvNewInstance<CHvObjectImage, IHvAsyncHandler>();
}

CHvObjectImage::CHvObjectImage()
    : CHvObjectDataBase(kImageCapabilities, std::size(kImageCapabilities),
                        {hv::errCode(0x54, 0x10), hv::errCode(0x54, 0x11), hv::errCode(0x54, 0x12)}, true)
{
}
