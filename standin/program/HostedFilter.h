#pragma once

#include <memory>
#include <string>

#include "standin/PluginCall.h"
#include "standin/PluginObjects.h"

// A filter that the host made from a plug-in's class, with the module's file and the name the
// host gives it ("filters[0] (Tarnel)"): every call into it, its deletion included, is a
// PluginCall that a crash report names. It must go before the catalog unloads its module.
class HostedFilter {
public:
    HostedFilter() = default;
    HostedFilter(std::unique_ptr<PluginFilter> filter, std::string module, std::string name);
    ~HostedFilter();
    HostedFilter(HostedFilter&& other) noexcept = default;
    HostedFilter& operator=(HostedFilter&& other) = delete;

    explicit operator bool() const { return filter != nullptr; }

    // What call returns, called on the filter as "OPERATION of NAME WHEN", such as "Render of
    // filters[0] (Tarnel) on frame 12".
    template <class Call>
    auto In(const std::string& operation, const std::string& when, Call call) const {
        const PluginCall named(module, operation + " of " + name + when);
        return call(*filter);
    }

private:
    std::unique_ptr<PluginFilter> filter;
    std::string module;
    std::string name;
};
