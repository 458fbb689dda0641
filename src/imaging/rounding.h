#pragma once

#include <cmath>

// Nearest integer, halves to even (the default floating-point rounding mode, which nothing in
// the program changes).
inline int roundHalfEven(double value) {
    return int(std::lrint(value));
}

// numerator / denominator for a numerator >= 0 and a denominator > 0, nearest integer with
// halves to even: the same as rounding the quotient taken in double precision.
inline int divideRoundHalfEven(int numerator, int denominator) {
    int quotient = numerator / denominator;
    const int twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && (quotient & 1)))
        ++quotient;
    return quotient;
}
