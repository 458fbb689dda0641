#pragma once

// Nearest integer, halves to even, for |value| < 2^51. Adding 1.5 x 2^52 moves the value where
// doubles are whole numbers, so the addition itself rounds (in the default rounding mode, which
// nothing in the program changes). Much faster than a call to lrint in the pixel loops.
inline int roundHalfEven(double value) {
    constexpr double shift = 0x1.8p52;
    // Without fast-math the compiler keeps both steps: (x + c) - c is not x in IEEE arithmetic.
    return int((value + shift) - shift);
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
