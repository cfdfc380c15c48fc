// OpenGL 1.1 textures have sides that are powers of two: the pictures and window copies the
// program makes at run time are put into the smallest such texture that holds them.
#pragma once

namespace tarn {

constexpr int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

static_assert(powerOfTwoAtLeast(0) == 1 && powerOfTwoAtLeast(1) == 1 && powerOfTwoAtLeast(600) == 1024 &&
              powerOfTwoAtLeast(1024) == 1024);

}  // namespace tarn
