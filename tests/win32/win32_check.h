#pragma once

// The tally of the Windows test programs: each check prints what failed, and main ends with
// report(), whose value is the program's exit code.

#include <cstdio>

namespace halora::win32test {

inline int passed = 0;
inline int failed = 0;

inline void check(bool condition, const char *what) {
    if (condition) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", what);
    }
}

inline int report() {
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}

}  // namespace halora::win32test
