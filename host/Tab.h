#pragma once

#include "HostAssert.h"

// Where the host's table header reports a bad index: its own name and line, whatever folder
// the caller was built in.
constexpr int TAB_INDEX_CHECK_LINE = 114;
constexpr const char* TAB_HEADER_NAME = "Tab.h";

// The host's growable table. Entries are bounds-checked against the count.
template <class T> class Tab {
public:
    Tab() = default;
    Tab(const Tab&) = delete;
    Tab& operator=(const Tab&) = delete;
    ~Tab() { delete[] items; }

    int Count() const { return count; }

    // A bad index, once reported, gives no entry: an empty value of its own, emptied again for
    // each caller, so that nothing the caller writes lands in the table.
    T& operator[](int i) const {
        if (i < 0 || i >= count) {
            assert1(TAB_INDEX_CHECK_LINE, TAB_HEADER_NAME);
            static T none;
            none = T();
            return none;
        }
        return items[i];
    }

    void Append(T item) {
        T* grown = new T[count + 1];
        for (int i = 0; i < count; ++i) {
            grown[i] = items[i];
        }
        grown[count] = item;
        delete[] items;
        items = grown;
        ++count;
    }

private:
    T* items = nullptr;
    int count = 0;
};
