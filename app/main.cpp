// Tarn Chess entry point. The window is not built yet: for now the program says so.
#include <cstdio>

int main() {
    std::puts("Tarn Chess 1.0: the game window is not available yet; run ./test to check the rules.");
    return 0;
}
