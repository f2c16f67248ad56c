#include "validate/ContractSteps.h"

#include <map>
#include <tuple>

#include "validate/ContractCalls.h"
#include "validate/CrashFrames.h"

namespace {

// Beyond this many findings a broken module only repeats itself.
constexpr int MOST_FINDINGS = 20;

const char* Expected(ContractKind kind) {
    switch (kind) {
    case ContractKind::Thread:
        return "no thread started: the host calls its filters on its own threads";
    case ContractKind::Timer:
        return "no timer set: the host calls its filters on its own threads";
    case ContractKind::Lock:
        return "no lock taken or waited on: the host calls its filters on its own threads";
    case ContractKind::Allocation:
        break;
    }
    return "no allocation in Render";
}

std::string CallSite(std::uintptr_t returnAddress) {
    StackFrame frame;
    LocateReturnAddress(returnAddress, frame);
    return FrameText(frame);
}

std::string Called(const ContractCall& call) {
    return std::string(CONTRACT_FUNCTIONS[call.function].name) +
           (call.fetched ? " (fetched through GetProcAddress)" : "") + " called from " +
           CallSite(call.returnAddress);
}

std::string Times(int count) {
    return count == 1 ? "" : ", " + std::to_string(count) + " times";
}

} // namespace

void ContractSteps::Report(int ended, long allocations) {
    using Key = std::tuple<int, int, bool, std::uintptr_t>; // step, function, fetched, site
    std::map<Key, int> seen;
    std::vector<Key> order;
    std::vector<ContractCall> allocated;
    for (const ContractCall& call : TakeContractCalls()) {
        if (CONTRACT_FUNCTIONS[call.function].kind == ContractKind::Allocation) {
            if (call.step == ended && renders[ended]) {
                allocated.push_back(call);
            }
            continue;
        }
        const Key key = {call.step, call.function, call.fetched, call.returnAddress};
        if (seen[key]++ == 0) {
            order.push_back(key);
        }
    }
    for (const Key& key : order) {
        const ContractCall call = {std::get<1>(key), std::get<2>(key), std::get<3>(key),
                                   std::get<0>(key)};
        if (findings++ < MOST_FINDINGS) {
            context.report.Fail(names[call.step], Called(call) + Times(seen[key]),
                                Expected(CONTRACT_FUNCTIONS[call.function].kind));
        }
    }
    if (renders[ended]) {
        ++renderCount;
        if (allocations > 0) {
            ++allocatingRenders;
            WarnOfAllocations(names[ended], allocations, allocated);
        }
    }
}

void ContractSteps::WarnOfAllocations(const std::string& step, long count,
                                      const std::vector<ContractCall>& listed) {
    std::string seen = std::to_string(count) + (count == 1 ? " allocation" : " allocations");
    for (std::size_t i = 0; i < listed.size(); ++i) {
        seen += (i == 0 ? ": " : "; ") + Called(listed[i]);
    }
    if (count > static_cast<long>(listed.size())) {
        seen +=
            "; " + std::to_string(count - static_cast<long>(listed.size())) + " more not listed";
    }
    context.report.Warn(step, seen, Expected(ContractKind::Allocation));
}
