#include "validate/CheckSelection.h"

#include <algorithm>
#include <cstring>

namespace {

const CheckDefinition* Named(const std::string& item) {
    for (const CheckDefinition& check : CheckList()) {
        // The number must be written as to_string writes it, so "7" matches but "07" and " 7" do
        // not.
        if (item == check.name || item == std::to_string(check.number)) {
            return &check;
        }
    }
    return nullptr;
}

bool Among(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

std::string AllNames() {
    std::string names;
    for (const CheckDefinition& check : CheckList()) {
        names += (names.empty() ? "" : ", ") + std::to_string(check.number) + " " + check.name;
    }
    return names;
}

} // namespace

bool ReadCheckNames(const std::string& option, const std::string& list, std::vector<int>& numbers,
                    std::string& problem) {
    // The result replaces what the caller had. On failure it holds the items read before the bad
    // one, so use it only after true.
    numbers.clear();
    std::size_t at = 0;
    for (;;) {
        // Without a further comma the item runs to the end of the list. For "5," the second item
        // starts at 2, the list's size, and is empty, so a trailing comma is refused, as is an
        // empty list.
        const std::size_t comma = std::min(list.find(',', at), list.size());
        const std::string item = list.substr(at, comma - at);
        const CheckDefinition* check = Named(item);
        if (item.empty()) {
            problem = option + " has an empty name in \"" + list + "\"";
            return false;
        }
        if (check == nullptr) {
            problem = option + ": no check \"" + item + "\" (the checks are " + AllNames() + ")";
            return false;
        }
        // "5,render" names one check twice and yields 5 once.
        if (!Among(numbers, check->number)) {
            numbers.push_back(check->number);
        }
        if (comma == list.size()) {
            return true;
        }
        at = comma + 1;
    }
}

std::string LeftOutBecause(const CheckDefinition& check, const CheckSelection& selection) {
    if (Among(selection.skip, check.number)) {
        return "left out by --skip";
    }
    if (!selection.only.empty() && !Among(selection.only, check.number)) {
        return "left out: --only names other checks";
    }
    if (selection.oneCase && std::strcmp(check.name, RENDER_CHECK_NAME) != 0) {
        return "left out by --case";
    }
    if (check.firstLevel > selection.level) {
        return "from level " + std::to_string(check.firstLevel);
    }
    return "";
}

std::vector<std::string> CheckNames(const std::vector<int>& numbers) {
    std::vector<std::string> names;
    for (const int number : numbers) {
        // Follows the order of the numbers, not the table's; a number that no check has adds
        // nothing.
        for (const CheckDefinition& check : CheckList()) {
            if (check.number == number) {
                names.push_back(check.name);
            }
        }
    }
    return names;
}
