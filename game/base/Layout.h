#pragma once

// Coordinates of a screen's layout, in design points (1024 x 768, origin
// bottom-left). Layout headers hold only these plain values, so the asset
// pack's tests read the same numbers the screens use.
struct Pt {
    float x, y;
};

template <class T, int N>
constexpr int countOf(const T (&)[N]) {
    return N;
}
