#pragma once

#include <cstdint>
#include <iterator>
#include <map>

#include "Geometry.h"
#include "Time.h"

inline float Interpolate(float a, float b, double amount) {
    return static_cast<float>(a + (static_cast<double>(b) - a) * amount);
}

inline Point3 Interpolate(const Point3& a, const Point3& b, double amount) {
    return {Interpolate(a.x, b.x, amount), Interpolate(a.y, b.y, amount),
            Interpolate(a.z, b.z, amount)};
}

// Row by row: exact for the translation, which is what a node's position is read from.
inline Matrix3 Interpolate(const Matrix3& a, const Matrix3& b, double amount) {
    Matrix3 result;
    for (int row = 0; row < 4; ++row) {
        result.SetRow(row, Interpolate(a.GetRow(row), b.GetRow(row), amount));
    }
    return result;
}

// Values keyed in time: linear between keys, held before the first key and after the last.
// Kept in a tree, so that each key costs O(log n) whatever order the keys come in.
template <class Value> class KeyTrack {
public:
    static constexpr TimeValue TIME_NEVER_BEFORE = INT32_MIN;
    static constexpr TimeValue TIME_NEVER_AFTER = INT32_MAX;

    // A key at a time that already has one replaces it.
    void SetKey(TimeValue time, const Value& value) { keys.insert_or_assign(time, value); }

    bool Empty() const { return keys.empty(); }
    std::size_t KeyCount() const { return keys.size(); }

    // A track without keys holds the given value at every time. valid, when given, receives
    // the times over which the result stays the same.
    Value At(TimeValue time, const Value& unkeyed, Interval* valid = nullptr) const {
        if (keys.empty()) {
            SetValid(valid, TIME_NEVER_BEFORE, TIME_NEVER_AFTER);
            return unkeyed;
        }
        const auto first = keys.begin();
        const auto last = std::prev(keys.end());
        if (time <= first->first) {
            SetValid(valid, TIME_NEVER_BEFORE, first->first);
            return first->second;
        }
        if (time >= last->first) {
            SetValid(valid, last->first, TIME_NEVER_AFTER);
            return last->second;
        }
        SetValid(valid, time, time);
        const auto after = keys.lower_bound(time);
        if (after->first == time) {
            return after->second;
        }
        const auto before = std::prev(after);
        // In 64 bits: two keys may lie further apart than a 32-bit difference reaches.
        const double amount = static_cast<double>(std::int64_t{time} - before->first) /
                              static_cast<double>(std::int64_t{after->first} - before->first);
        return Interpolate(before->second, after->second, amount);
    }

private:
    static void SetValid(Interval* valid, TimeValue first, TimeValue last) {
        if (valid != nullptr) {
            *valid = Interval(first, last);
        }
    }

    std::map<TimeValue, Value> keys;
};
