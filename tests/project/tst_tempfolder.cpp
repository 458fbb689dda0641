#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "project/tempfolder.h"
#include "testenv.h"

class tst_TempFolder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void folderPath_data();
    void folderPath();
    void resetEmptiesEverything();
    void resetLeavesLinkTargetsUntouched();
    void resetThroughALinkedLocation();
    void resetOfMissingFolderCreatesIt();
    void resetWithoutLocationDoesNothing();
    void deletionRefuses_data();
    void deletionRefuses();
    void progressIsReported();

private:
    QString makeFile(const QString& path, const QByteArray& bytes = "data");
    QString readFile(const QString& path);
    QScopedPointer<QTemporaryDir> m_dir;
};

QString tst_TempFolder::makeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

QString tst_TempFolder::readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<missing>");
}

void tst_TempFolder::initTestCase() {
    TestEnv::isolate();
}

void tst_TempFolder::init() {
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void tst_TempFolder::folderPath_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("folder");
    QTest::newRow("location without slash") << "/home/u/.config/quillomar"
                                            << "/home/u/.config/quillomar/QUILLOMAR_TEMP/";
    QTest::newRow("location with slash") << "/var/tmp/"
                                         << "/var/tmp/QUILLOMAR_TEMP/";
    QTest::newRow("no location") << ""
                                 << "";
}

void tst_TempFolder::folderPath() {
    QFETCH(QString, location);
    QFETCH(QString, folder);
    QCOMPARE(TempGalleryFolder(location), folder);
}

void tst_TempFolder::resetEmptiesEverything() {
    const QString location = m_dir->path();
    const QString temp = location + "/QUILLOMAR_TEMP/";
    makeFile(temp + "index.htm");
    makeFile(temp + ".hidden");
    const QString readOnly = makeFile(temp + "images/locked.jpg");
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner));
    makeFile(temp + "thumbs/deep/er/t.jpg");
    // A folder without write rights still has to be emptied.
    const QString lockedFolder = temp + "thumbs/deep";
    makeFile(lockedFolder + "/x.jpg");
    QVERIFY(QFile::setPermissions(lockedFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString besides = makeFile(location + "/keep.txt", "keep");

    QVERIFY(ResetTempFolder(location));
    QVERIFY(QFileInfo(temp).isDir());
    QVERIFY(QDir(temp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    QCOMPARE(readFile(besides), QString("keep"));
}

void tst_TempFolder::resetLeavesLinkTargetsUntouched() {
    const QString location = m_dir->path();
    const QString temp = location + "/QUILLOMAR_TEMP/";
    QDir().mkpath(temp);
    const QString outsideFolder = location + "/outside";
    const QString outsideFile = makeFile(outsideFolder + "/photo.jpg", "original");
    const QString outsideReadOnly = makeFile(outsideFolder + "/ro.jpg", "read only");
    QVERIFY(QFile::setPermissions(outsideReadOnly, QFileDevice::ReadOwner));
    const QFileDevice::Permissions readOnlyPermissions = QFile::permissions(outsideReadOnly);
    QVERIFY(QFile::link(outsideFolder, temp + "folderlink"));
    QVERIFY(QFile::link(outsideFile, temp + "filelink.jpg"));
    QVERIFY(QFile::link(location + "/gone", temp + "dangling"));

    QVERIFY(ResetTempFolder(location));
    QVERIFY(QDir(temp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    QCOMPARE(readFile(outsideFile), QString("original"));
    QCOMPARE(readFile(outsideReadOnly), QString("read only"));
    QCOMPARE(QFile::permissions(outsideReadOnly), readOnlyPermissions);
}

void tst_TempFolder::resetThroughALinkedLocation() {
    const QString real = m_dir->path() + "/real";
    makeFile(real + "/QUILLOMAR_TEMP/old.htm");
    const QString linkedLocation = m_dir->path() + "/linked";
    QVERIFY(QFile::link(real, linkedLocation));

    QVERIFY(ResetTempFolder(linkedLocation));
    QVERIFY(QFileInfo(real + "/QUILLOMAR_TEMP").isDir());
    QVERIFY(!QFileInfo::exists(real + "/QUILLOMAR_TEMP/old.htm"));
}

void tst_TempFolder::resetOfMissingFolderCreatesIt() {
    const QString location = m_dir->path() + "/fresh";
    QVERIFY(!ResetTempFolder(location));
    QVERIFY(QFileInfo(location + "/QUILLOMAR_TEMP").isDir());
}

void tst_TempFolder::resetWithoutLocationDoesNothing() {
    const QString before = QDir::currentPath();
    QVERIFY(!ResetTempFolder(QString()));
    QVERIFY(!QFileInfo::exists(QDir::currentPath() + "/QUILLOMAR_TEMP"));
    QCOMPARE(QDir::currentPath(), before);
}

void tst_TempFolder::deletionRefuses_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("target");
    QTest::newRow("other folder name") << "photos"
                                       << "";
    QTest::newRow("name in small letters") << "quillomar_temp"
                                           << "";
    QTest::newRow("name with more after it") << "QUILLOMAR_TEMP2"
                                             << "";
    QTest::newRow("dot-dot out of the temporary folder") << "QUILLOMAR_TEMP/../photos"
                                                         << "";
    QTest::newRow("the temporary folder is a link") << "links/QUILLOMAR_TEMP"
                                                    << "photos";
}

void tst_TempFolder::deletionRefuses() {
    QFETCH(QString, folder);
    QFETCH(QString, target);
    const QString base = m_dir->path() + "/";
    makeFile(base + "QUILLOMAR_TEMP/inside.txt");
    QString victim;
    if (target.isEmpty()) {
        victim = makeFile(base + folder + "/precious.jpg", "precious");
    } else {
        victim = makeFile(base + target + "/precious.jpg", "precious");
        QDir().mkpath(QFileInfo(base + folder).path());
        QVERIFY(QFile::link(base + target, base + folder));
    }

    QVERIFY(!DeleteTempTree(base + folder));
    QVERIFY(!DeleteTempTree(base + folder + "/"));
    QCOMPARE(readFile(victim), QString("precious"));
    QVERIFY(QFileInfo::exists(base + "QUILLOMAR_TEMP/inside.txt"));
}

void tst_TempFolder::progressIsReported() {
    const QString temp = m_dir->path() + "/QUILLOMAR_TEMP";
    for (int i = 0; i < 450; ++i)
        makeFile(temp + QString("/f%1.jpg").arg(i));
    makeFile(temp + "/sub/a.jpg");
    int reports = 0;
    QVERIFY(DeleteTempTree(temp, [&reports] { ++reports; }));
    QVERIFY(!QFileInfo::exists(temp));
    // Once for the sub-folder and once every 201 files.
    QCOMPARE(reports, 3);
}

QTEST_GUILESS_MAIN(tst_TempFolder)
#include "tst_tempfolder.moc"
