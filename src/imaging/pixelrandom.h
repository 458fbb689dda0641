#pragma once

#include <QtGlobal>

#include <random>

// Uniform draws in [0, 1) for the noise filter. One source per image, so images can be
// filtered on several threads and tests can feed known draws.
class PixelRandomSource {
public:
    virtual ~PixelRandomSource() = default;
    virtual float draw() = 0;
};

class SeededPixelRandom final : public PixelRandomSource {
public:
    explicit SeededPixelRandom(quint64 seed) : m_engine(seed) {}
    float draw() override;

private:
    std::mt19937_64 m_engine;
};
