#pragma once

#include "HostAssert.h"

// The host's growable table. Entries are bounds-checked against the count.
template <class T> class Tab {
public:
    Tab() = default;
    Tab(const Tab&) = delete;
    Tab& operator=(const Tab&) = delete;
    ~Tab() { delete[] items; }

    int Count() const { return count; }

    T& operator[](int i) const {
        if (i < 0 || i >= count) {
            assert1(__LINE__, __FILE__);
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
