#pragma once

// Product records from the registration-record library: one product by its
// group and item names, or every installed product with a usable id.
#include "UlixTypes.h"

#include "PRQRecLib.h"

#include <vector>

class CProductInfo {
public:
    virtual ~CProductInfo() = default;
    // Fills the delivery, region, language, version and id fields of `record`
    // from the installed record named by its group and item. 0, 104 none
    // installed, 353 an id above 65535, 321 an exception, 372 no record.
    virtual void GetProductInfo(int* result, ulix_ProductInfo* record);
    // Appends one record per installed product with an id from 1 to 65535.
    // 0, 90 no installed records, 321.
    virtual void GetProductInfoList(int* result, std::vector<ulix_ProductInfo>& list);

    int GetPRQRec3List(std::vector<PRQRec3Product>& list);
    // The number formed by the decimal digits of the first 16 characters;
    // 0 when there are none or it passes 65535.
    static unsigned ConvertProductId(const char* text);
};
