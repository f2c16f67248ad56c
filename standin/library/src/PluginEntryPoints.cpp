/*
 * Looks up the four functions a plug-in module has to export and tells which one is lacking.
 * LoadModule calls Of and then Missing before it uses any of the pointers.
 */
#include "standin/PluginEntryPoints.h"

PluginEntryPoints PluginEntryPoints::Of(HMODULE module) {
    PluginEntryPoints exports;
    if (module != nullptr) {
        exports.description = ExportOf<LibDescriptionFunction>(module, "LibDescription");
        exports.numberClasses = ExportOf<LibNumberClassesFunction>(module, "LibNumberClasses");
        exports.classDesc = ExportOf<LibClassDescFunction>(module, "LibClassDesc");
        exports.version = ExportOf<LibVersionFunction>(module, "LibVersion");
    }
    return exports;
}

// Names only the first gap in this order: without LibClassDesc and LibVersion the answer is
// "LibClassDesc". A null result means that all four are there.
const char* PluginEntryPoints::Missing() const {
    return description == nullptr     ? "LibDescription"
           : numberClasses == nullptr ? "LibNumberClasses"
           : classDesc == nullptr     ? "LibClassDesc"
           : version == nullptr       ? "LibVersion"
                                      : nullptr;
}
