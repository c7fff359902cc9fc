/*
 * Describes, checks and stores the view operations that can be called by name. Invoke checks the
 * argument count, then lets the stored invoker read the arguments and make the call, while
 * Register keeps one entry per signature.
 */
#include "bridge/OperationTable.h"

namespace VantelBridge {

Operation::Operation(std::string declaringClass, std::string operationName, std::vector<std::string> types,
                     bool isCollecting, std::vector<std::type_index> parameterSignature, Invoker call)
    : className(std::move(declaringClass)),
      name(std::move(operationName)),
      parameterTypes(std::move(types)),
      collecting(isCollecting),
      signature(std::move(parameterSignature)),
      invoker(std::move(call)) {}

std::string Operation::Describe() const {
    std::string out = className + "." + name + "(";
    for (std::size_t i = 0; i < parameterTypes.size(); ++i) {
        if (i > 0) out += ", ";
        // Only the last parameter can collect, so GameComponent's Show reads
        // "GameComponent.Show(collecting list)".
        if (collecting && i + 1 == parameterTypes.size()) out += "collecting ";
        out += parameterTypes[i];
    }
    return out + ")";
}

void Operation::Invoke(IGameComponent& target, const Logic::Args& call) const {
    // The invoker indexes the list by parameter position without a length check of its own, so the
    // count must match before it runs.
    if (call.size() != parameterTypes.size()) {
        throw std::invalid_argument(Describe() + " takes " + std::to_string(parameterTypes.size()) +
                                    " argument(s), was given " + std::to_string(call.size()));
    }
    try {
        invoker(target, call);
    } catch (const OperationDetail::ArgumentMismatch& e) {
        // Name the operation so that the raiser of the wrong list can be found.
        throw Logic::InvalidCastError(Describe() + ": " + e.what());
    }
}

void OperationTable::Register(Operation op) {
    for (auto& existing : operations) {
        if (existing.SameSignature(op)) {
            // An override takes the inherited entry's place, keeping the table's order; the same
            // name with other parameter types is appended as an overload.
            existing = std::move(op);
            return;
        }
    }
    operations.push_back(std::move(op));
}

}  // namespace VantelBridge
