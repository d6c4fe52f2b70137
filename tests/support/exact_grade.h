#pragma once

namespace quiz::testing {

// The school grade for right answers out of those asked, by exact rational
// arithmetic (right / asked against 9/10, 3/4 and 11/20): the tests' own
// account of the bands, free of the program's floating point.
constexpr int exactGrade(int right, int asked) {
    if (right * 10 >= asked * 9) {
        return 5;
    }
    if (right * 4 >= asked * 3) {
        return 4;
    }
    if (right * 20 >= asked * 11) {
        return 3;
    }
    return 2;
}

} // namespace quiz::testing
