#pragma once

#include <string>
#include <vector>

#include "validate/CheckResult.h"
#include "validate/GuardedFrame.h"
#include "validate/RenderCases.h"

// What a render case leaves behind for --artefacts, in a folder of its own named by class and
// case: its settings block as binary and hex, the frame as the filter left it with its guard
// pixels, a scene file that standin-host render renders as the case was rendered (or why none
// can), and a note naming them with the commands that replay the case.
struct CaseArtefacts {
    std::string folder; // --artefacts, in full
    std::string module; // in full
    int level = 3;
    std::uint64_t seed = 0;
    int repeat = 1;            // --repeat: above 1, each round of a case has a folder of its own
    bool moduleCopied = false; // once a scene was written: its plugins folder holds the module
};

struct RenderedCase {
    int classIndex = 0;
    std::string className;
    bool classNameShared = false;
    const RenderCase* render = nullptr;
    CaseMark mark;
    std::size_t fixedIndex = 0; // for a fixed case, its place in the list
    const GuardedFrame* frame = nullptr;
    std::vector<std::string> namesAsked;
    bool namesCut = false;    // whether the filter asked for more names than namesAsked holds
    bool namesUnread = false; // whether a name it asked for did not read as a text
    const std::vector<unsigned char>* defaults = nullptr; // what the filter saves by default
    bool blockTaken = true; // whether LoadConfigure took the case's block
    std::string finding;    // empty when the case passed
};

// False, with the problem, when a file could not be written.
bool WriteCaseArtefacts(CaseArtefacts& where, const RenderedCase& rendered, std::string& problem);

// The folder of one case inside --artefacts: class-0-case-17, or class-0-fixed-3 for the
// fourth fixed case; with a round above 0, class-0-case-17-round-2.
std::string CaseFolderName(int classIndex, long long seededCase, std::size_t fixedIndex, int round);

// "standin-host validate "MODULE" --case 17 --seed 1 --level 3", quoted for the program's
// command line.
std::string ReplayCommand(const std::string& module, long long seededCase, std::uint64_t seed,
                          int level, int repeat);
