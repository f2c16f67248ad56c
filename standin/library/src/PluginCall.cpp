#include "standin/PluginCall.h"

namespace {

// The program calls its plug-ins from one thread; a crash on any thread reads this.
const PluginCall* volatile innermost = nullptr;

} // namespace

PluginCall::PluginCall(std::string module, std::string operation)
    : module(std::move(module)), operation(std::move(operation)), outer(innermost) {
    innermost = this;
}

PluginCall::~PluginCall() {
    innermost = outer;
}

const PluginCall* PluginCall::UnderWay() {
    return innermost;
}
