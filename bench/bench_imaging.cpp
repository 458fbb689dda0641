// Throughput of the imaging kernels and the JPEG codec on a 24-megapixel picture (6000 x 4000).
// Compare decode/encode with libjpeg-turbo's own tools on the file this writes, for example:
//   djpeg -dct int -outfile /dev/null <dir>/bench24mp.jpg
//   cjpeg -quality 85 -dct int -sample 2x2 -outfile /dev/null <dir>/bench24mp.ppm
// (the folder is printed at start; QUILLOMAR_BENCH_DIR chooses it).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "imaging/dibsection.h"
#include "imaging/jpegfile.h"
#include "imaging/pixelrandom.h"
#include "platform/jpegcodec.h"

namespace {

constexpr int Width = 6000;
constexpr int Height = 4000;

// A photo-like picture: smooth gradients with some fine texture, so the encoder has real work.
cDIBSection makePicture(int width, int height) {
    cDIBSection dib;
    dib.Create(width, height);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = dib.scanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            state = state * 1664525u + 1013904223u;
            const int grain = int(state >> 28) - 8;
            p[0] = std::uint8_t(std::clamp(x * 255 / width + grain, 0, 255));
            p[1] = std::uint8_t(std::clamp(y * 255 / height + grain, 0, 255));
            p[2] = std::uint8_t(std::clamp(((x + y) / 7) % 256 + grain, 0, 255));
        }
    }
    return dib;
}

struct Fixture {
    QString folder;
    QString jpeg;
    cDIBSection picture;
};

Fixture& fixture() {
    static Fixture* shared = [] {
        auto* f = new Fixture;
        static QTemporaryDir temporary;
        f->folder = qEnvironmentVariableIsSet("QUILLOMAR_BENCH_DIR")
                        ? qEnvironmentVariable("QUILLOMAR_BENCH_DIR")
                        : temporary.path();
        QDir().mkpath(f->folder);
        f->picture = makePicture(Width, Height);
        f->jpeg = f->folder + "/bench24mp.jpg";
        SaveJPG(f->picture, f->jpeg, 85);
        // The same pixels as PPM for cjpeg (top row first, RGB).
        QFile ppm(f->folder + "/bench24mp.ppm");
        if (ppm.open(QIODevice::WriteOnly)) {
            ppm.write(QByteArray("P6\n") + QByteArray::number(Width) + " " + QByteArray::number(Height) +
                      "\n255\n");
            QByteArray row(Width * 3, 0);
            for (int y = Height - 1; y >= 0; --y) {
                const std::uint8_t* p = f->picture.scanLine(y);
                for (int x = 0; x < Width; ++x) {
                    row[3 * x] = char(p[3 * x + 2]);
                    row[3 * x + 1] = char(p[3 * x + 1]);
                    row[3 * x + 2] = char(p[3 * x]);
                }
                ppm.write(row);
            }
        }
        std::fprintf(stderr, "bench files in %s\n", qPrintable(f->folder));
        return f;
    }();
    return *shared;
}

void reportMegapixels(benchmark::State& state, qint64 pixelsPerIteration) {
    state.counters["MP/s"] = benchmark::Counter(double(pixelsPerIteration) * double(state.iterations()) / 1e6,
                                                benchmark::Counter::kIsRate);
}

void BM_LoadJPG(benchmark::State& state) {
    Fixture& f = fixture();
    cDIBSection dib;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadJPG(dib, f.jpeg));
    reportMegapixels(state, qint64(Width) * Height);
}

// The codec alone: decoding into one buffer that stays, as tjbench does; the difference to
// BM_LoadJPG is the cost of fresh pixel memory (page faults) per image.
void BM_DecodeIntoKeptBuffer(benchmark::State& state) {
    Fixture& f = fixture();
    cDIBSection dib;
    dib.Create(Width, Height);
    const JpegCodec::RowTarget target = [&dib](int, int, qint64& stride) -> std::uint8_t* {
        stride = dib.BytesPerScanLine();
        return dib.DIBSectionBitsPtr();
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(JpegCodec::decode(f.jpeg, target));
    reportMegapixels(state, qint64(Width) * Height);
}

void BM_SaveJPG(benchmark::State& state) {
    Fixture& f = fixture();
    const QString out = f.folder + "/bench-out.jpg";
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveJPG(f.picture, out, 85));
    reportMegapixels(state, qint64(Width) * Height);
}

void BM_Resample(benchmark::State& state) {
    Fixture& f = fixture();
    const int w = int(state.range(0));
    const int h = int(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(f.picture.Resample(h, w));
    // counted in destination pixels: the work is per destination pixel
    reportMegapixels(state, qint64(w) * h);
}

void BM_ResampleEnlarge(benchmark::State& state) {
    static const cDIBSection small = makePicture(1500, 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(small.Resample(Height, Width));
    reportMegapixels(state, qint64(Width) * Height);
}

template <typename Kernel> void runInPlace(benchmark::State& state, Kernel kernel) {
    cDIBSection work = makePicture(Width, Height);
    for (auto _ : state) {
        kernel(work);
        benchmark::ClobberMemory();
    }
    reportMegapixels(state, qint64(Width) * Height);
}

void BM_GrayScale(benchmark::State& state) {
    runInPlace(state, [](cDIBSection& d) { d.GrayScale(d); });
}
void BM_Fade(benchmark::State& state) {
    // 255 keeps the pixels, so every iteration sees the same picture
    runInPlace(state, [](cDIBSection& d) { d.Fade(d, 255); });
}
void BM_Lighten(benchmark::State& state) {
    runInPlace(state, [](cDIBSection& d) { d.Lighten(d, 0); });
}
void BM_AddNoise(benchmark::State& state) {
    SeededPixelRandom random(7);
    runInPlace(state, [&random](cDIBSection& d) { d.AddNoise(d, 50, false, random); });
}
void BM_TransparentCopy(benchmark::State& state) {
    Fixture& f = fixture();
    cDIBSection destination = makePicture(Width, Height);
    for (auto _ : state)
        benchmark::DoNotOptimize(cDIBSection::TransparentCopy(f.picture, destination, 0x808080, 65));
    reportMegapixels(state, qint64(Width) * Height);
}

} // namespace

BENCHMARK(BM_LoadJPG)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_DecodeIntoKeptBuffer)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_SaveJPG)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Resample)
    ->Args({1200, 800})
    ->Args({150, 100})
    ->Args({5999, 3999})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResampleEnlarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrayScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lighten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransparentCopy)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
