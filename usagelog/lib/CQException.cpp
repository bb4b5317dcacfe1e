#include "CQException.h"

CExecutionPosition::CExecutionPosition(int library, int module, int function, int position)
    : library_(library), module_(module), function_(function), position_(position)
{
}

void CExecutionPosition::GetExecutionPosition(int* library, int* module, int* function, int* position) const
{
    if (library)
        *library = library_;
    if (module)
        *module = module_;
    if (function)
        *function = function_;
    if (position)
        *position = position_;
}

void CExecutionPosition::SetExecutionPosition(int library, int module, int function, int position)
{
    library_ = library;
    module_ = module;
    function_ = function;
    position_ = position;
}

CExceptionItem::CExceptionItem(int library, int module, int function, int position, int code)
    : position_(library, module, function, position), code_(code)
{
}

void CExceptionItem::GetExceptionItem(int* library, int* module, int* function, int* position, int* code) const
{
    position_.GetExecutionPosition(library, module, function, position);
    if (code)
        *code = code_;
}

void CExceptionItem::SetExceptionItem(int library, int module, int function, int position, int code)
{
    position_.SetExecutionPosition(library, module, function, position);
    code_ = code;
}

void CQException::Push(int library, int module, int function, int position, int code)
{
    items_.emplace_back(library, module, function, position, code);
}

void CQException::Pop(int* library, int* module, int* function, int* position, int* code)
{
    if (!library || !module || !function || !position || !code)
        return;
    if (items_.empty()) {
        *library = *module = *function = *position = *code = 0;
        return;
    }
    items_.front().GetExceptionItem(library, module, function, position, code);
    items_.pop_front();
}

void CQException::Clear()
{
    items_.clear();
}

bool CQException::Empty() const
{
    return items_.empty();
}
