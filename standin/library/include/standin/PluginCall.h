#pragma once

#include <string>

// A call that the host program makes into a plug-in module, named for the report of a crash
// in it: the module's file and the operation ("Render of filters[0] (Tarnel) on frame 12").
// Calls nest; the innermost is the one under way. Everything a crash handler reads of it is
// prepared before the call.
class PluginCall {
public:
    PluginCall(std::string module, std::string operation);
    ~PluginCall();
    PluginCall(const PluginCall&) = delete;
    PluginCall& operator=(const PluginCall&) = delete;

    const char* Module() const { return module.c_str(); }
    const char* Operation() const { return operation.c_str(); }

    // Null while the program is in no plug-in call.
    static const PluginCall* UnderWay();

private:
    const std::string module;
    const std::string operation;
    const PluginCall* const outer;
};

// What call returns, called as the plug-in call named.
template <class Call>
auto CallPlugin(const std::string& module, const std::string& operation, Call call) {
    const PluginCall named(module, operation);
    return call();
}
