#pragma once

// The library's error stack: every failing call pushes where it failed
// (library, module, function, position) and its result code.
#include <deque>

class CExecutionPosition {
public:
    CExecutionPosition() = default;
    CExecutionPosition(int library, int module, int function, int position);
    void GetExecutionPosition(int* library, int* module, int* function, int* position) const;
    void SetExecutionPosition(int library, int module, int function, int position);

private:
    int library_ = 0;
    int module_ = 0;
    int function_ = 0;
    int position_ = 0;
};

class CExceptionItem {
public:
    CExceptionItem() = default;
    CExceptionItem(int library, int module, int function, int position, int code);
    void GetExceptionItem(int* library, int* module, int* function, int* position, int* code) const;
    void SetExceptionItem(int library, int module, int function, int position, int code);

private:
    CExecutionPosition position_;
    int code_ = 0;
};

class CQException {
public:
    void Push(int library, int module, int function, int position, int code);
    // Nothing when a pointer is null; five zeros when the stack is empty.
    void Pop(int* library, int* module, int* function, int* position, int* code);
    void Clear();
    bool Empty() const;

private:
    std::deque<CExceptionItem> items_;
};
