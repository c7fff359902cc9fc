/*
 * Routes input to one of four handlers by its first argument, and finds the typed parent
 * controller for derived blocks.
 */
#include "logic/OrviaLogicAdvanced.h"

#include "logic/LogicControllerAdvancedBase.h"

namespace Logic {

LogicControllerAdvancedBase& OrviaLogicAdvanced::ParentAdvanced() const {
    auto* controller = dynamic_cast<LogicControllerAdvancedBase*>(Parent());
    if (controller == nullptr) {
        throw InvalidCastError(Parent() == nullptr ? "Logic block has no parent controller"
                                                   : "Logic block's parent is not a LogicControllerAdvancedBase");
    }
    return *controller;
}

void OrviaLogicAdvanced::Do(const Args& args) {
    // Tested before parsing, so an inactive block ignores even an empty list, which would
    // otherwise throw.
    if (!Active()) return;
    DoParsing(args);
}

void OrviaLogicAdvanced::DoParsing(const Args& args) {
    const std::string text = ArgAt(args, 0, "input name").ToText();
    // With no underscore, find gives npos and substr keeps the whole text, so "button" and
    // "button_3" both reach Button.
    const std::string head = text.substr(0, text.find('_'));
    if (head == "button") {
        Button(args);
    } else if (head == "end") {
        End(args);
    } else if (head == "response") {
        Response(args);
    } else {
        Mod(args);
    }
}

}  // namespace Logic
