#include "StackWords.h"

namespace {

// Pushes the words, calls with the object in ECX, and writes EAX and the bytes popped. The
// caller's stack pointer is kept in EDI, which the callee must preserve, so the stack comes
// back to it whatever the callee popped.
__attribute__((naked)) void __cdecl CallCountingPops(void* /*function*/, void* /*object*/,
                                                     const std::uint32_t* /*words*/,
                                                     std::uint32_t /*count*/,
                                                     SlotCall* /*outcome*/) {
    asm(R"(
        pushl %ebp
        movl %esp, %ebp
        pushl %ebx
        pushl %esi
        pushl %edi
        movl %esp, %edi
        movl 16(%ebp), %esi
        movl 20(%ebp), %ecx
    1:
        testl %ecx, %ecx
        jz 2f
        decl %ecx
        pushl (%esi,%ecx,4)
        jmp 1b
    2:
        movl %esp, %ebx
        movl 12(%ebp), %ecx
        call *8(%ebp)
        movl %esp, %edx
        subl %ebx, %edx
        movl %edi, %esp
        movl 24(%ebp), %ecx
        movl %eax, (%ecx)
        movl %edx, 4(%ecx)
        popl %edi
        popl %esi
        popl %ebx
        popl %ebp
        ret
    )");
}

} // namespace

SlotCall CallSlotCountingPops(void* object, std::size_t slot,
                              const std::vector<std::uint32_t>& words) {
    void** vtable = *static_cast<void***>(object);
    SlotCall outcome{};
    CallCountingPops(vtable[slot], object, words.data(), static_cast<std::uint32_t>(words.size()),
                     &outcome);
    return outcome;
}
