#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "project/folderscan.h"
#include "project/imagelist.h"
#include "project/imagelistops.h"

namespace {

constexpr int ImageCount = 5'000;

// A folder of 5,000 small JPEG-named files in two sub folders, names in random order
// of creation so the sort has work to do. Add Folder reads only sizes and times.
struct Fixture {
    QTemporaryDir dir;
    QString root = dir.filePath("pictures");

    Fixture() {
        QDir().mkpath(root + "/2025");
        QDir().mkpath(root + "/2026");
        QRandomGenerator random(17);
        const QByteArray bytes(20'000, 'x');
        for (int i = 0; i < ImageCount; ++i) {
            const QString name = QString("%1/%2/IMG_%3.jpg")
                                     .arg(root, i % 2 ? "2025" : "2026")
                                     .arg(random.bounded(1'000'000), 7, 10, QChar('0'));
            QFile file(name);
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot write %s", qPrintable(name));
            file.write(bytes);
        }
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// Add Folder, recursive, appending each file as the command does, then the name sort.
void BM_AddFolderThenSortByName(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        ImageList list;
        ImageFolderScan scan({{f.root, true}});
        while (const std::optional<QString> file = scan.next())
            AddImageEntry(list, list.count(), *file, ImageNameFromFile(*file), {}, {});
        SortImageRows(list, *ImageSortOrderOfChoice(1));
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(BM_AddFolderThenSortByName)->Unit(benchmark::kMillisecond);

// Add Folder into a list kept sorted by name: every row goes to its sorted place.
void BM_AddFolderSortedInsert(benchmark::State& state) {
    Fixture& f = fixture();
    const ImageSortOrder byName = *ImageSortOrderOfChoice(1);
    for (auto _ : state) {
        ImageList list;
        ImageFolderScan scan({{f.root, true}});
        while (const std::optional<QString> file = scan.next()) {
            const AddImageResult added =
                AddImageEntry(list, list.count(), *file, ImageNameFromFile(*file), {}, {});
            PlaceRowSorted(list, added.Row, byName);
        }
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(BM_AddFolderSortedInsert)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
