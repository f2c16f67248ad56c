#include "validate/ContractSteps.h"

#include <algorithm>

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

// Calls at the same site, to the same function, in the same step, are reported once.
struct CountedCall {
    ContractCall call;
    int count;
};

bool SameCall(const ContractCall& a, const ContractCall& b) {
    return a.step == b.step && a.function == b.function && a.fetched == b.fetched &&
           a.returnAddress == b.returnAddress;
}

std::string Times(int count) {
    return count == 1 ? "" : ", " + std::to_string(count) + " times";
}

} // namespace

void ContractSteps::Report(int ended, long allocations) {
    const bool render = made[ended].render;
    std::vector<CountedCall> distinct;
    std::vector<ContractCall> allocated;
    for (const ContractCall& call : TakeContractCalls()) {
        if (CONTRACT_FUNCTIONS[call.function].kind == ContractKind::Allocation) {
            if (call.step == ended && render) {
                allocated.push_back(call);
            }
            continue;
        }
        const auto same =
            std::find_if(distinct.begin(), distinct.end(),
                         [&](const CountedCall& seen) { return SameCall(seen.call, call); });
        if (same == distinct.end()) {
            distinct.push_back({call, 1});
        } else {
            ++same->count;
        }
    }
    for (const CountedCall& seen : distinct) {
        if (findings++ < MOST_FINDINGS) {
            context.report.Fail(made[seen.call.step].name, Called(seen.call) + Times(seen.count),
                                Expected(CONTRACT_FUNCTIONS[seen.call.function].kind));
        }
    }
    if (render) {
        ++renderCount;
        if (allocations > 0) {
            ++allocatingRenders;
            WarnOfAllocations(made[ended].name, allocations, allocated);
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
