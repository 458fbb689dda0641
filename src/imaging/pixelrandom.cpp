#include "imaging/pixelrandom.h"

float SeededPixelRandom::draw() {
    // 24 random bits scaled into [0, 1): exact as a float and never 1.
    return float(m_engine() >> 40) * (1.0f / 16777216.0f);
}
