#pragma once
// Calls operations of the view components on the assigner's own object by
// name. `args` is a collecting list in both forms.

#include "logic/Args.h"

#include <string>

namespace VantelBridge {

class IAssigner {
public:
    virtual ~IAssigner() = default;
    // Every reachable operation named `nameMethod`, whatever its parameter count.
    virtual void Do(const std::string& nameMethod, const Logic::Args& args) = 0;
    // Only those whose declared parameter count equals args.size().
    virtual void DoMethod(const std::string& nameMethod, const Logic::Args& args) = 0;
};

}  // namespace VantelBridge
