#pragma once

#include <cstdint>
#include <vector>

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
template <class Value> class KeyTrack {
public:
    struct Key {
        TimeValue time;
        Value value;
    };

    static constexpr TimeValue TIME_NEVER_BEFORE = INT32_MIN;
    static constexpr TimeValue TIME_NEVER_AFTER = INT32_MAX;

    // A key at a time that already has one replaces it.
    void SetKey(TimeValue time, const Value& value) {
        auto at = keys.begin();
        while (at != keys.end() && at->time < time) {
            ++at;
        }
        if (at != keys.end() && at->time == time) {
            at->value = value;
        } else {
            keys.insert(at, Key{time, value});
        }
    }

    bool Empty() const { return keys.empty(); }
    const std::vector<Key>& Keys() const { return keys; }

    // A track without keys holds the given value at every time. valid, when given, receives
    // the times over which the result stays the same.
    Value At(TimeValue time, const Value& unkeyed, Interval* valid = nullptr) const {
        if (keys.empty()) {
            SetValid(valid, TIME_NEVER_BEFORE, TIME_NEVER_AFTER);
            return unkeyed;
        }
        if (time <= keys.front().time) {
            SetValid(valid, TIME_NEVER_BEFORE, keys.front().time);
            return keys.front().value;
        }
        if (time >= keys.back().time) {
            SetValid(valid, keys.back().time, TIME_NEVER_AFTER);
            return keys.back().value;
        }
        SetValid(valid, time, time);
        std::size_t next = 1;
        while (keys[next].time < time) {
            ++next;
        }
        const Key& before = keys[next - 1];
        const Key& after = keys[next];
        if (after.time == time) {
            return after.value;
        }
        // In 64 bits: two keys may lie further apart than a 32-bit difference reaches.
        const double amount = static_cast<double>(std::int64_t{time} - before.time) /
                              static_cast<double>(std::int64_t{after.time} - before.time);
        return Interpolate(before.value, after.value, amount);
    }

private:
    static void SetValid(Interval* valid, TimeValue first, TimeValue last) {
        if (valid != nullptr) {
            *valid = Interval(first, last);
        }
    }

    std::vector<Key> keys;
};
