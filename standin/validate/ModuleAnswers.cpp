/*
 * Turns a module's replies into a list of named texts, so that two askings can be compared as
 * plain strings. AskModule puts its questions in a fixed order and calls AskDescriptor for each
 * class that has a descriptor; FirstDifference relies on that order when it walks two lists in
 * step. Pointers from the module are worded by Text, Address and Made, which turn a bad one into
 * an answer.
 */
#include "validate/ModuleAnswers.h"

#include "standin/PluginObjects.h"
#include "validate/CheckReporter.h"
#include "validate/MemoryProbe.h"
#include "validate/ModuleUnderTest.h"

namespace {

// A bad pointer gives an answer such as "null" or "unreadable", which is then compared like any
// other.
std::string Text(const char* address) {
    std::string read;
    const TextState state = ReadText(address, LISTED_TEXT_BOUND, read);
    return DescribeText(state, read, LISTED_TEXT_BOUND);
}

std::string Address(const void* address) {
    return Hex(reinterpret_cast<unsigned long>(address));
}

// Made and deleted as the host does; a filter whose destructor's slot holds no code is left
// alone, as the descriptors check leaves it.
std::string Made(const PluginDescriptor& descriptor) {
    std::unique_ptr<PluginFilter> filter = descriptor.Create(FALSE);
    if (!filter) {
        return "null";
    }
    void* const* vtable = nullptr;
    void* destructor = nullptr;
    // Follows the object to its vtable and the vtable to its first slot. The order matters: each
    // pointer is used only after the read that fetched it succeeded.
    if (!GuardedRead(filter->Handle(), &vtable, sizeof vtable) ||
        !GuardedRead(vtable, &destructor, sizeof destructor) || !Executable(destructor)) {
        // Gives up ownership so that the unique_ptr does not call a destructor through the bad
        // slot; the object stays allocated.
        static_cast<void>(filter.release());
        return "a filter without a vtable";
    }
    // The vtable's address was copied above, so it can still be printed once the filter is gone.
    filter.reset();
    return "a filter of vtable " + Address(vtable);
}

// The prefix keeps the classes apart: with "class 0", the first call is named "class 0 IsPublic".
void AskDescriptor(const PluginDescriptor& descriptor, const std::string& what,
                   std::vector<Answer>& answers) {
    answers.push_back({what + " IsPublic", std::to_string(descriptor.IsPublic())});
    answers.push_back({what + " ClassName", Text(descriptor.ClassName())});
    answers.push_back({what + " SuperClass", Hex(descriptor.SuperClass())});
    // Asked once, so that both parts come from the same reply.
    const ClassId id = descriptor.ClassID();
    answers.push_back({what + " ClassID", Hex(id.PartA()) + " " + Hex(id.PartB())});
    answers.push_back({what + " Category", Text(descriptor.Category())});
    answers.push_back({what + " HasClassParams", std::to_string(descriptor.HasClassParams())});
    answers.push_back({what + " NumActionTables", std::to_string(descriptor.NumActionTables())});
    answers.push_back({what + " Create(FALSE)", Made(descriptor)});
}

} // namespace

std::vector<Answer> AskModule(const PluginEntryPoints& module) {
    std::vector<Answer> answers;
    answers.push_back({"LibVersion", std::to_string(module.version())});
    answers.push_back({"LibDescription", Text(module.description())});
    const int count = module.numberClasses();
    answers.push_back({"LibNumberClasses", std::to_string(count)});
    // A count above MOST_CLASSES is still recorded as given, but only the first 64 indexes are
    // asked.
    for (int i = 0; i < count && i < MOST_CLASSES; ++i) {
        const PluginDescriptor descriptor(BridgeDescriptorOf(module.classDesc(i)));
        // Recorded before the test below, so a null descriptor leaves an answer too, though none
        // of its operations are asked.
        answers.push_back(
            {"LibClassDesc(" + std::to_string(i) + ")", Address(descriptor.Handle())});
        if (descriptor) {
            AskDescriptor(descriptor, "class " + std::to_string(i), answers);
        }
    }
    return answers;
}

AnswerDifference FirstDifference(const std::vector<Answer>& seen,
                                 const std::vector<Answer>& expected) {
    for (std::size_t i = 0; i < seen.size() && i < expected.size(); ++i) {
        // The entries answer different questions here, so the expected side names its call as well
        // as its text.
        if (seen[i].call != expected[i].call) {
            return {seen[i].call, seen[i].text, expected[i].call + " " + expected[i].text};
        }
        if (seen[i].text != expected[i].text) {
            return {seen[i].call, seen[i].text, expected[i].text};
        }
    }
    // Reached only when the shared entries are alike: 12 answers against 20 give "12 of them" and
    // "20".
    if (seen.size() != expected.size()) {
        return {"the answers", std::to_string(seen.size()) + " of them",
                std::to_string(expected.size())};
    }
    return {};
}
