/*
 * Times writing and reading a project of 10,000 images. A fixture built on first use holds the
 * project, its rows and the finished file bytes; the write benchmark saves those rows in each
 * iteration, while the read benchmark first puts the bytes in a file of its own. Neither therefore
 * needs the other to have run.
 */
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "project/galleryproject.h"
#include "project/imagelist.h"
#include "project/projectreader.h"
#include "project/projectstate.h"
#include "project/projectwriter.h"

namespace {

constexpr int ImageCount = 10'000;

// One source file serves every row: the reader reads each row's size and time.
struct Fixture {
    // Must stay ahead of image, whose initializer asks it for a path.
    QTemporaryDir dir;
    QString image = dir.filePath("image.jpg");
    GalleryProject project;
    ImageList images;
    QByteArray document;

    Fixture() {
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(image));
        file.write(QByteArray(4096, 'x'));
        // Closing flushes the 4096 bytes, so a size read from here on is the full one.
        file.close();
        ProjectState state;
        SetProjectDefaults(project, state);
        for (int i = 0; i < ImageCount; ++i) {
            // Row 7 is named "image_00007" and ends with "thumb 7"; row 8 gets an empty last text.
            AddImageEntry(images, i, image, QString("image_%1").arg(i, 5, 10, QChar('0')),
                          "A description of image " + QString::number(i) + "\r\nwith a second line",
                          i % 2 ? QString("thumb %1").arg(i) : QString());
        }
        document = *ProjectFileBytes(project, images.entries());
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_WriteProjectFile(benchmark::State& state) {
    Fixture& f = fixture();
    const QString path = f.dir.filePath("bench.qmp");
    for (auto _ : state) {
        if (!WriteProjectFile(path, f.project, f.images.entries()))
            state.SkipWithError("write failed");
    }
    state.counters["bytes"] = double(f.document.size());
}

void BM_ReadProjectFile(benchmark::State& state) {
    Fixture& f = fixture();
    const QString path = f.dir.filePath("read.qmp");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(f.document);
    file.close();
    for (auto _ : state) {
        // Fresh objects per iteration, so the count below comes from this read alone.
        GalleryProject project;
        ProjectState projectState;
        ImageList images;
        const ReadProjectResult result = ReadProjectFile(path, project, projectState, images);
        if (!result.Ok || images.count() != ImageCount)
            state.SkipWithError("read failed");
    }
}

} // namespace

BENCHMARK(BM_WriteProjectFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProjectFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
