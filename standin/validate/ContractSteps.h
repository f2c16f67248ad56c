#pragma once

#include <string>
#include <vector>

#include "validate/CheckContext.h"
#include "validate/ContractStubs.h"

// Each call into the module is a step of its own; after it, what the module called in it is
// reported against the step.
class ContractSteps {
public:
    explicit ContractSteps(CheckContext& context) : context(context) {}

    template <class Call>
    auto Run(const std::string& step, Call call, bool render = false, DWORD limit = CALL_LIMIT_MS) {
        context.report.Step(step);
        made.push_back({step, render});
        const int number = static_cast<int>(made.size()) - 1;
        SetContractStep(number);
        // Reports once the call has returned, after the watchdog is disarmed.
        const StepEnd end(*this, number);
        const WatchedCall watched(context.watchdog, step, limit);
        return call();
    }

    int Calls() const { return static_cast<int>(made.size()) - 1; }
    int Renders() const { return renderCount; }
    int AllocatingRenders() const { return allocatingRenders; }

private:
    static constexpr int BETWEEN_CALLS = 0;

    struct Step {
        std::string name;
        bool render;
    };

    class StepEnd {
    public:
        StepEnd(ContractSteps& steps, int number) : steps(steps), number(number) {}
        ~StepEnd() { steps.Report(number, SetContractStep(BETWEEN_CALLS)); }
        StepEnd(const StepEnd&) = delete;
        StepEnd& operator=(const StepEnd&) = delete;

    private:
        ContractSteps& steps;
        int number;
    };

    // Reports what the module called in the step that ended, and any calls between steps.
    void Report(int ended, long allocations);
    void WarnOfAllocations(const std::string& step, long count,
                           const std::vector<ContractCall>& listed);

    CheckContext& context;
    std::vector<Step> made = {{"between calls into the module", false}};
    int findings = 0;
    int renderCount = 0;
    int allocatingRenders = 0;
};
