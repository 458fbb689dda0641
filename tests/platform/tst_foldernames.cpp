#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include "platform/foldernames.h"
#include "testenv.h"

class TestFolderNames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void onlyNamesThatAreNotUtf8() {
        const QTemporaryDir folder;
        const QList<QByteArray> names{"plain.htm",
                                      "gr\xc3\xbc\xc3\x9f"
                                      "e.htm",
                                      "caf\xe9.htm", "\xff"};
        for (const QByteArray& name : names) {
            const int fd =
                ::open((QFile::encodeName(folder.path()) + "/" + name).constData(), O_CREAT | O_WRONLY, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        QStringList found = NamesNotUtf8(folder.path());
        found.sort();
        QCOMPARE(found, (QStringList{QString("caf") + QChar::ReplacementCharacter + ".htm",
                                     QString(QChar::ReplacementCharacter)}));
    }

    void missingFolderHasNone() { QVERIFY(NamesNotUtf8("/no/such/folder").isEmpty()); }
};

QTEST_GUILESS_MAIN(TestFolderNames)
#include "tst_foldernames.moc"
