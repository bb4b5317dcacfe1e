#include "CLogger.h"

#include "CDate.h"

#include <cstring>

CLoggerItem::CLoggerItem(const char* date, int library, int module, int function, int step, int level)
    : library_(library), module_(module), function_(function), step_(step), level_(level)
{
    std::memcpy(date_.data(), date, date_.size());
}

void CLoggerItem::GetLoggerItem(char* date, int* library, int* module, int* function, int* step, int* level) const
{
    if (date)
        std::memcpy(date, date_.data(), date_.size());
    if (library)
        *library = library_;
    if (module)
        *module = module_;
    if (function)
        *function = function_;
    if (step)
        *step = step_;
    if (level)
        *level = level_;
}

void CLogger::Append(int library, int module, int function, int step, int level)
{
    // The moment is read straight from the clock: the date key of the
    // PC information would trace into this queue again.
    char date[7];
    CDate::CurrentUlixDate(date);
    items_.emplace_back(date, library, module, function, step, level);
}

void CLogger::Pop(int* status, char* date, int* library, int* module, int* function, int* step, int* level)
{
    if (items_.empty()) {
        if (status)
            *status = 1;
        return;
    }
    items_.front().GetLoggerItem(date, library, module, function, step, level);
    items_.pop_front();
    if (status)
        *status = 0;
}

int CLogger::GetSize() const
{
    return static_cast<int>(items_.size());
}
