#pragma once

#include <QtGlobal>

// Uniform draws in [0, 1) for the noise filter. One source per image, so images can be
// filtered on several threads and tests can feed known draws.
class PixelRandomSource {
public:
    virtual ~PixelRandomSource() = default;
    virtual float draw() = 0;
};

// SplitMix64: tiny state, fast, and ample quality for pixel noise.
class SeededPixelRandom final : public PixelRandomSource {
public:
    explicit SeededPixelRandom(quint64 seed) : m_state(seed) {}
    float draw() override;

private:
    quint64 m_state;
};
