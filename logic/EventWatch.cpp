/*
 * Compares the served count before and after a delivery and reports the event's name when it has
 * not moved.
 */
#include "logic/EventWatch.h"

#include <algorithm>
#include <iterator>

#include "logic/EventNames.h"

namespace Logic {

namespace {

// Built on first use, so a report can be set even during static initialisation.
EventWatch::Report& TheReport() {
    static EventWatch::Report report;
    return report;
}

#ifdef NDEBUG
bool checking = false;
#else
bool checking = true;
#endif

}  // namespace

void EventWatch::SetReport(Report report) { TheReport() = std::move(report); }
void EventWatch::SetChecking(bool on) { checking = on; }
bool EventWatch::Checking() { return checking; }

void EventWatch::Check(const std::string& eventName, std::uint64_t before) {
    // With before at 5, a single serve makes it 6 and ends the check.
    if (!checking || !TheReport() || served != before) return;
    const auto known = std::find_if(std::begin(Events::NoViewServes), std::end(Events::NoViewServes),
                                    [&](const char* name) { return eventName == name; });
    if (known != std::end(Events::NoViewServes)) return;
    TheReport()(eventName);
}

}  // namespace Logic
