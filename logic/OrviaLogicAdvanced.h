#pragma once
// A block whose input is routed by the first element's prefix: the text form
// of args[0] up to its first underscore picks the handler ("button" -> Button,
// "end" -> End, "response" -> Response, anything else -> Mod). Input reaching
// an inactive block is ignored. The handlers do nothing here.

#include "logic/OrviaLogicBase.h"

namespace Logic {

class LogicControllerAdvancedBase;

class OrviaLogicAdvanced : public OrviaLogicBase {
public:
    // Parent as the advanced controller; InvalidCastError for any other kind.
    LogicControllerAdvancedBase& ParentAdvanced() const;

    // Requires at least one element (std::out_of_range otherwise).
    void Do(const Args& args) override;

    virtual void Button(const Args& args) {}
    virtual void End(const Args& args) {}
    virtual void Mod(const Args& args) {}
    virtual void Response(const Args& args) {}

protected:
    void DoParsing(const Args& args);
};

}  // namespace Logic
