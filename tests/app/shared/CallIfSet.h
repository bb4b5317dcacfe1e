#pragma once

#include <utility>

// A double's call that goes to the test's function when the test set one.
template <typename Function, typename... Args> void callIfSet(const Function& f, Args&&... args)
{
    if (f)
        f(std::forward<Args>(args)...);
}
