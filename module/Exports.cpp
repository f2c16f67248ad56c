#include "ClassDescriptor.h"
#include "PluginExports.h"
#include "module/ModuleInfo.h"

// The module's four entry points, exported by name and ordinal through TRNL.def.
extern "C" {

const char* LibDescription() {
    return ModuleInfo.libraryDescription;
}

int LibNumberClasses() {
    return ModuleInfo.classCount;
}

ClassDescriptor* LibClassDesc(int i) {
    if (ModuleInfo.classTable == nullptr) {
        return nullptr;
    }
    if (i < 0 || i >= ModuleInfo.classCount) {
        return nullptr;
    }
    return ModuleInfo.classTable[i].getDescriptor();
}

std::uint32_t LibVersion() {
    return ModuleInfo.hostVersion;
}
}
