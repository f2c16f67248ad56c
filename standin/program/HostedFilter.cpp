/*
 * Ties a filter to the module and name that its calls are reported under.
 */
#include "program/HostedFilter.h"

HostedFilter::HostedFilter(std::unique_ptr<PluginFilter> filter, std::string module,
                           std::string name)
    : filter(std::move(filter)), module(std::move(module)), name(std::move(name)) {}

HostedFilter::~HostedFilter() {
    // Null after a move, so only the last holder deletes.
    if (filter != nullptr) {
        // The filter's virtual destructor is the plug-in's code.
        const PluginCall named(module, "deleting " + name);
        filter.reset();
    }
}
