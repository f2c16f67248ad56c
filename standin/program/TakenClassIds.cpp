/*
 * Writes each line of the catalog's list to the error output, prefixed with the command's name.
 */
#include "program/TakenClassIds.h"

#include "standin/ProgramOutput.h"

void SayTakenClassIds(const char* command, const PluginCatalog& catalog) {
    for (const std::string& line : catalog.TakenClassIds()) {
        Say(Channel::Err, "%s: skipped %s\n", command, line.c_str());
    }
}
