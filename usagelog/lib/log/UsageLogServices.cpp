// The installed products, for the sender program.
#include "CProductInfo.h"
#include "UsageLog.h"

#include <algorithm>
#include <exception>
#include <vector>

void glog_get_productinfos(int* status, ulix_ProductInfo* records, int* number)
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
        *number = static_cast<int>(list.size());
        if (records)
            std::copy(list.begin(), list.end(), records);
    } catch (const std::exception&) {
        *status = 321;
    }
}
