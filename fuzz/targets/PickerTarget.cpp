// The picker target: the object picker's selection procedure over a node table of any count,
// negative ones too, whose nodes have names of any bytes, with the host's assert1 ending the
// process or coming back. The filter's block must afterwards hold exactly what the rules say.
//
// Input, front to back (missing bytes read as zeros):
//   1    choices: bit 0 the picker has no filter, bit 1 assert1 comes back (else it ends)
//   4    the table's count, any 32-bit value
//   then the table's entries, at most 64 of them: each a byte (0: no node there, 2: a node
//   that gives no name, beyond the host's contract) and the node's name up to a zero byte
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Scene.h"
#include "dialogs/ObjectPicker.h"
#include "filter/MarkerFilter.h"
#include "hostlibs/AssertionEnding.h"
#include "rules/MarkerRules.h"
#include "support/Finding.h"
#include "support/InputBytes.h"

namespace {

// Whether the host's assert1 comes back to its caller; the contract leaves it open.
enum class AssertionEnding { EndsProcess, Returns };

constexpr int MOST_ENTRIES = 64;
constexpr int NAME_AT = 4;
constexpr int NAME_BYTES = 260;

class NamedNode final : public INode {
public:
    NamedNode(std::string name, bool nameless) : name(std::move(name)), nameless(nameless) {}

    Matrix3 GetObjectTM(TimeValue, Interval*) override {
        Finding("the picker asked a node for its transform");
    }
    const char* GetName() override {
        ++namesAsked;
        return nameless ? nullptr : name.c_str();
    }

    std::string name;
    bool nameless;
    int namesAsked = 0;
};

// The node table as the host lays it out: the entries' address, then their count.
struct HostNodeTable {
    INode** entries;
    int count;
};
static_assert(sizeof(HostNodeTable) == sizeof(INodeTab) && std::is_standard_layout_v<INodeTab>,
              "the host's node table is its entries' address and their count");

// A block the picker writes into: a name, then bytes that must stay as they are.
Block StartingBlock() {
    Block block{};
    const std::uint32_t tag = 0x1D995372;
    std::memcpy(block.data(), &tag, sizeof tag);
    for (int i = 0; i < NAME_BYTES; ++i) {
        block[NAME_AT + i] = static_cast<unsigned char>(0xA0 + i % 16);
    }
    std::memcpy(block.data() + NAME_AT, "Teapot01", 9);
    block[NAME_AT + NAME_BYTES - 1] = 0;
    return block;
}

// By the rules: only a filter's picker, a table of one node or more and a node in entry 0
// write a name, its first 259 bytes with a zero after them; nothing else of the block changes.
// A node without a name leaves the block as it was (the plug-in's choice).
Block ExpectedBlock(const Block& before, bool hasFilter, int count, const NamedNode* first) {
    Block block = before;
    if (!hasFilter || count < 1 || first == nullptr || first->nameless) {
        return block;
    }
    const std::size_t length =
        first->name.size() < NAME_BYTES - 1 ? first->name.size() : NAME_BYTES - 1;
    std::memcpy(block.data() + NAME_AT, first->name.data(), length);
    block[NAME_AT + length] = 0;
    return block;
}

void ExpectAnswers(ObjectPicker& picker, INode* node) {
    Expect(std::strcmp(picker.DialogTitle(), "Select Object") == 0, "the dialog title");
    Expect(std::strcmp(picker.ButtonText(), "Ok") == 0, "the button text");
    Expect(picker.SingleSelect() == TRUE, "single selection");
    Expect(picker.UseFilter() == FALSE, "the node filter not used");
    Expect(picker.Filter(node) == TRUE, "the base's node filter");
    Expect(picker.UseProc() == TRUE, "the selection procedure used");
    Expect(picker.DoCustomHilite() == FALSE, "no custom highlighting");
    Expect(picker.DoHilite(node) == FALSE, "no highlighted node");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputBytes input(data, size);
    const std::uint8_t choices = input.Take<std::uint8_t>();
    const bool hasFilter = (choices & 0x01) == 0;
    const AssertionEnding ending =
        (choices & 0x02) != 0 ? AssertionEnding::Returns : AssertionEnding::EndsProcess;
    const int count = input.Take<std::int32_t>();

    std::vector<std::unique_ptr<NamedNode>> nodes;
    std::vector<INode*> entries;
    const int allotted = count < 1 ? 0 : count < MOST_ENTRIES ? count : MOST_ENTRIES;
    for (int i = 0; i < allotted; ++i) {
        const std::uint8_t kind = input.Take<std::uint8_t>();
        std::string name = input.TakeText();
        nodes.push_back(kind != 0 ? std::make_unique<NamedNode>(std::move(name), kind == 2)
                                  : nullptr);
        entries.push_back(nodes.back().get());
    }

    SetAssertionReturns(ending == AssertionEnding::Returns ? TRUE : FALSE);
    MarkerFilter filter;
    const Block before = StartingBlock();
    Block handed = before;
    Expect(filter.LoadConfigure(handed.data()) == TRUE, "the starting block loads");
    ObjectPicker picker(hasFilter ? &filter : nullptr);
    ExpectAnswers(picker, entries.empty() ? nullptr : entries[0]);

    // A table of fewer entries than its count holds only what the picker may read; ASan
    // stops a read beyond them.
    HostNodeTable table = {entries.empty() ? nullptr : entries.data(), count};
    const int reports = AssertionReports();
    picker.Proc(*reinterpret_cast<INodeTab*>(&table));
    Expect(AssertionReports() == reports, "the picker made the node table report a bad index");

    const NamedNode* first = nodes.empty() ? nullptr : nodes[0].get();
    Block after;
    Expect(filter.SaveConfigure(after.data()) == TRUE, "SaveConfigure");
    Expect(after == ExpectedBlock(before, hasFilter, count, first),
           "the block after the selection procedure, count " + std::to_string(count) +
               (first != nullptr
                    ? ", first name of " + std::to_string(first->name.size()) + " bytes"
                    : ", no first node"));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int expected = i == 0 && hasFilter ? 1 : 0;
        Expect(nodes[i] == nullptr || nodes[i]->namesAsked == expected,
               "entry " + std::to_string(i) + " was asked for its name " +
                   std::to_string(nodes[i] ? nodes[i]->namesAsked : 0) + " times");
    }
    SetAssertionReturns(FALSE);
    return 0;
}
