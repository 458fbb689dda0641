/*
 * Checks the order in which a folder scan returns image files, that a folder reached twice is
 * walked once, and how check marks on folders turn into roots and exclusions. initTestCase builds
 * one tree on disk that the walk rows and the step by step test share and only read. The walk rows
 * compare paths relative to that tree, so they do not depend on where the temporary folder lies.
 * The check mark test works on made-up paths and needs no files.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "fixturejpeg.h"
#include "project/folderscan.h"
#include "testenv.h"

class tst_FolderScan : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_root;

    // QVERIFY returns from this helper only, so after a failed write the test is marked failed but
    // initTestCase still goes on to the next file.
    void jpeg(const QString& relative) { QVERIFY(FixtureJpeg::write(m_root + "/" + relative, {})); }

    QStringList relative(const QStringList& files) const {
        QStringList result;
        for (const QString& file : files)
            result << QDir(m_root).relativeFilePath(file);
        return result;
    }

private slots:
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(m_dir.isValid());
        // tree/ b.jpg A.JPEG c.jfif notes.txt fake.png
        //       sub/ z.jpg deeper/ y.jpg   loop -> tree   again -> sub
        //       other/ x.jpeg
        m_root = m_dir.filePath("tree");
        QVERIFY(QDir().mkpath(m_root + "/sub/deeper"));
        QVERIFY(QDir().mkpath(m_root + "/other"));
        jpeg("b.jpg");
        jpeg("A.JPEG");
        jpeg("c.jfif");
        jpeg("sub/z.jpg");
        jpeg("sub/deeper/y.jpg");
        jpeg("other/x.jpeg");
        QFile text(m_root + "/notes.txt");
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not an image");
        text.close();
        // Text under an image name. No row expects fake.png, so the extension alone must not be
        // enough for a file to be listed.
        QVERIFY(QFile::copy(m_root + "/notes.txt", m_root + "/fake.png"));
        // These links give a cycle back to the root and a second way into sub. A walk that
        // followed them without remembering folders would not end.
        QVERIFY(QFile::link(m_root, m_root + "/sub/loop"));
        QVERIFY(QFile::link(m_root + "/sub", m_root + "/other/again"));
    }

    void walk_data() {
        QTest::addColumn<QList<ImageFolderRoot>>("roots");
        QTest::addColumn<QStringList>("excluded");
        QTest::addColumn<QStringList>("files");
        const QString root = m_dir.filePath("tree");
        QTest::newRow("own files only, by name") << QList<ImageFolderRoot>{{root, false}} << QStringList{}
                                                 << QStringList{"A.JPEG", "b.jpg", "c.jfif"};
        // sub is first reached through the link other/again, and is not walked again.
        QTest::newRow("recursive: sub folders after the files, each folder once")
            << QList<ImageFolderRoot>{{root, true}} << QStringList{}
            << QStringList{"A.JPEG",
                           "b.jpg",
                           "c.jfif",
                           "other/x.jpeg",
                           "other/again/z.jpg",
                           "other/again/deeper/y.jpg"};
        // The exclusion names the link, yet sub/z.jpg is not expected either: shutting out a link
        // also shuts out the folder it points to.
        QTest::newRow("an excluded sub folder")
            << QList<ImageFolderRoot>{{root, true}} << QStringList{root + "/other/again"}
            << QStringList{"A.JPEG", "b.jpg", "c.jfif", "other/x.jpeg"};
        // The first root takes z.jpg from sub alone. When other is walked, again leads to that
        // same folder and adds nothing, not even deeper/y.jpg.
        QTest::newRow("two roots, a folder reached twice gives its files once")
            << QList<ImageFolderRoot>{{root + "/sub", false}, {root + "/other", true}} << QStringList{}
            << QStringList{"sub/z.jpg", "other/x.jpeg"};
        QTest::newRow("missing folder")
            << QList<ImageFolderRoot>{{root + "/none", true}} << QStringList{} << QStringList{};
    }
    void walk() {
        QFETCH(QList<ImageFolderRoot>, roots);
        QFETCH(QStringList, excluded);
        QFETCH(QStringList, files);
        QCOMPARE(relative(ImageFolderScan::allFiles(roots, excluded)), files);
    }

    void stopsBetweenFiles() {
        ImageFolderScan scan({{m_root, true}});
        QCOMPARE(scan.next(), std::optional<QString>(m_root + "/A.JPEG"));
        QCOMPARE(scan.currentFolder(), m_root);
        // b.jpg and c.jfif use up the files of the root, so the fourth call has to step into
        // other.
        QVERIFY(scan.next());
        QVERIFY(scan.next());
        QCOMPARE(scan.next(), std::optional<QString>(m_root + "/other/x.jpeg"));
        QCOMPARE(scan.currentFolder(), m_root + "/other");
    }

    void checkMarks() {
        FolderCheckMarks marks;
        QVERIFY(marks.isEmpty());
        // The arguments are folder, checked and recursive. A recursive mark also covers folders
        // below it that were never marked themselves.
        marks.setChecked("/p/a", true, true);
        QVERIFY(marks.isChecked("/p/a/b/c"));
        QVERIFY(!marks.isChecked("/p"));
        marks.setChecked("/p/a/b", false, false); // only its own mark
        QVERIFY(!marks.isChecked("/p/a/b"));
        QVERIFY(marks.isChecked("/p/a/b/c"));
        marks.setChecked("/p/x", true, false);
        QVERIFY(!marks.isChecked("/p/x/y"));
        // The unchecked /p/a/b does not split its parent into smaller roots; it comes out as an
        // exclusion beside the recursive root.
        QCOMPARE(marks.roots(), (QList<ImageFolderRoot>{{"/p/a", true}, {"/p/x", false}}));
        QCOMPARE(marks.excluded(), QStringList{"/p/a/b"});

        // A recursive mark replaces the marks below it.
        marks.setChecked("/p", true, true);
        QVERIFY(marks.isChecked("/p/a/b"));
        QCOMPARE(marks.roots(), (QList<ImageFolderRoot>{{"/p", true}}));
        QVERIFY(marks.excluded().isEmpty());
        // No folder above /p is checked, so clearing it leaves nothing to exclude and the marks
        // end up empty.
        marks.setChecked("/p", false, true);
        QVERIFY(marks.isEmpty());
        QVERIFY(marks.roots().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_FolderScan)
#include "tst_folderscan.moc"
