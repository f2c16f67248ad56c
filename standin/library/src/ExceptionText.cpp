/*
 * Puts an exception record into one line of text, such as "0xC0000005 (access violation, reading
 * 0x00000000 in X.flt+0x1168)". DescribeException joins the code, its name from ExceptionName and
 * the place from DescribeAddress, all in fixed buffers on the stack.
 */
#include "standin/ExceptionText.h"

#include <cstdint>
#include <cstdio>

#include "standin/LoadedModule.h"

namespace {

// "in X.flt+0x1168": the module that holds the address, and the offset in it.
void DescribeAddress(const void* address, char* text, std::size_t size) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    const HMODULE owner = ModuleHolding(at);
    // A UTF-16 unit takes at most three bytes in UTF-8.
    char name[MAX_PATH * 3];
    ModuleFileName(owner, name, sizeof name);
    // An empty name means that no module holds the address or that its name could not be had; the
    // bare address is given then.
    if (name[0] != '\0') {
        std::snprintf(text, size, "in %s+0x%lX", name,
                      static_cast<unsigned long>(at - reinterpret_cast<std::uintptr_t>(owner)));
    } else {
        std::snprintf(text, size, "at 0x%08lX", static_cast<unsigned long>(at));
    }
}

} // namespace

const char* ExceptionName(DWORD code) {
    switch (code) {
    case 0xC0000005:
        return "access violation";
    case 0xC000001D:
        return "illegal instruction";
    case 0xC00000FD:
        return "stack overflow";
    case 0xC0000094:
        return "integer division by zero";
    case 0xC0000095:
        return "integer overflow";
    case 0xC0000096:
        return "privileged instruction";
    case 0xC000008C:
        return "array bounds exceeded";
    case 0xC000008E:
        return "floating-point division by zero";
    case 0xC0000090:
        return "floating-point invalid operation";
    case 0xC0000091:
        return "floating-point overflow";
    case 0xC0000374:
        return "heap corruption";
    case 0xC0000409:
        return "stack buffer overrun";
    case 0x80000003:
        return "breakpoint";
    default:
        return "exception";
    }
}

void DescribeException(const EXCEPTION_RECORD& record, char* text, std::size_t size) {
    // Smaller than the name buffer in DescribeAddress: snprintf cuts a longer name and still
    // terminates it.
    char where[MAX_PATH + 32];
    DescribeAddress(record.ExceptionAddress, where, sizeof where);
    char access[48] = "";
    // For an access violation the first parameter tells the kind of access and the second the
    // address it went to. Other exceptions leave access empty; the text ends in a blank so that
    // the place can follow directly.
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record.NumberParameters >= 2) {
        const ULONG_PTR kind = record.ExceptionInformation[0];
        std::snprintf(access, sizeof access, "%s 0x%08lX ",
                      kind == 0   ? "reading"
                      : kind == 1 ? "writing"
                                  : "executing",
                      static_cast<unsigned long>(record.ExceptionInformation[1]));
    }
    std::snprintf(text, size, "0x%08lX (%s, %s%s)",
                  static_cast<unsigned long>(record.ExceptionCode),
                  ExceptionName(record.ExceptionCode), access, where);
}
