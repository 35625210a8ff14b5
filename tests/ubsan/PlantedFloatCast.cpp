// The sanitizer build's canary for float-cast-overflow: a double far beyond the int range
// converted to int. GCC's -fsanitize=undefined leaves this check out, so the build names it; a
// build that lost it would let such a conversion pass silently, and this program with it.
#include <cstdio>

int main(int argc, char**) {
    volatile double big = 1e20 * argc;  // not a constant the compiler could fold away
    const int truncated = static_cast<int>(big);
    std::printf("converted to %d without a report\n", truncated);
    return 0;
}
