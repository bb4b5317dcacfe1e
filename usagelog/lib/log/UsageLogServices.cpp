// The installed products, for the sender program.
#include "CProductInfo.h"
#include "UsageLog.h"

#include <algorithm>
#include <exception>
#include <vector>

void glog_get_productinfos(int* status, ulix_ProductInfo** records, int* number)
{
    if (!status)
        return;
    *status = 0;
    if (!number) {
        *status = 372;
        return;
    }
    try {
        std::vector<ulix_ProductInfo> list;
        CProductInfo().GetProductInfoList(status, list);
        if (*status != 0)
            return;
        if (records && *records) {
            // With an array the number in is its capacity: the store may have
            // grown since the caller counted.
            const std::size_t room = *number > 0 ? static_cast<std::size_t>(*number) : 0;
            list.resize(std::min(room, list.size()));
            std::copy(list.begin(), list.end(), *records);
        }
        *number = static_cast<int>(list.size());
    } catch (const std::exception&) {
        *status = 321;
    }
}
