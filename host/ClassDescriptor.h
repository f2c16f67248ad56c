#pragma once

#include <cstdint>
#include <windows.h>

class Interface;

using SuperClassId = std::uint32_t;

constexpr SuperClassId IMAGE_FILTER_SUPER_CLASS = 0xE00;

class ClassId {
public:
    constexpr ClassId(std::uint32_t first, std::uint32_t second) : a(first), b(second) {}

    constexpr std::uint32_t PartA() const { return a; }
    constexpr std::uint32_t PartB() const { return b; }

private:
    std::uint32_t a;
    std::uint32_t b;
};

// How the host learns about a plug-in class and makes its objects. The host never deletes a
// descriptor, so there is no virtual destructor.
class ClassDescriptor {
public:
    virtual int IsPublic() = 0;
    virtual void* Create(BOOL loading) = 0;
    virtual int BeginCreate(Interface*) { return 0; }
    virtual int EndCreate(Interface*) { return 0; }
    virtual const char* ClassName() = 0;
    virtual SuperClassId SuperClass() = 0;
    virtual ClassId ClassID() = 0;
    virtual const char* Category() = 0;
    virtual BOOL OkToCreate(Interface*) { return TRUE; }
    virtual BOOL HasClassParams() { return FALSE; }
    virtual void EditClassParams(HWND) {}
    virtual void ResetClassParams(BOOL) {}
    virtual int NumActionTables() { return 0; }
    virtual void* GetActionTable(int) { return nullptr; }
    virtual int Execute(int) { return 0; }
};
