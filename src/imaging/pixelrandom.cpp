#include "imaging/pixelrandom.h"

float SeededPixelRandom::draw() {
    m_state += 0x9E3779B97F4A7C15ull;
    quint64 z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // 24 random bits scaled into [0, 1): exact as a float and never 1.
    return float(z >> 40) * (1.0f / 16777216.0f);
}
