/*
 * Tests the window that asks for the temporary folder, together with the folder picker and the
 * folder tree it opens. A test hands a path and an auto-clear value in through SetLocation,
 * presses a button or key, and reads the outcome from Location(), AutoClear(), the window's
 * visibility and the recorded messages. The paths that may be created lie in one scratch directory
 * shared by the tests, where initTestCase also leaves a plain file to provoke a failure; the reset
 * test uses the application path instead.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "helper_fakeservices.h"
#include "project/fileutils.h"
#include "testenv.h"
#include "ui/dialogs/folderpicker.h"
#include "ui/dialogs/frmtempfolderlocation.h"

// QTemporaryDir deletes its directory when the test object is destroyed, so the folders made by
// the tests need no clean-up of their own. They do persist from one test to the next, which is why
// the tests use different subfolders.
class tst_frmTempFolder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void useThisPath_data();
    void useThisPath();
    void escRunsTheSameRules();
    void resetToDefault();
    void closeBoxHandsBackWhatCameIn();
    void browseFillsTheBox();
    void folderTreeSelection();

private:
    FakeMessageService messages;
    QTemporaryDir scratch;
};

namespace {

// The leading blank is part of the expected text; the comparison in useThisPath is exact.
const QString MessageA = " You must specify an absolute Path or a Network Path.";
const QString MessageB =
    "The temporary Folder cannot be created in the Path you have specified.  Please make sure "
    "that your input is correct.";

} // namespace

void tst_frmTempFolder::initTestCase() {
    TestEnv::isolate();
    QVERIFY(scratch.isValid());
    // A file where a folder would have to be.
    QFile blocker(scratch.path() + "/blocked");
    // Opening for writing is enough to create the empty file; nothing has to be written.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
}

void tst_frmTempFolder::init() {
    messages = FakeMessageService();
}

// Runs after initTestCase, so the scratch path and the blocking file already exist when the rows
// are built.
void tst_frmTempFolder::useThisPath_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    const QString s = scratch.path();
    QTest::newRow("absolute path") << s + "/t1" << true << s + "/t1" << QString();
    QTest::newRow("two trailing slashes removed") << s + "/t2//" << true << s + "/t2" << QString();
    QTest::newRow("existing temporary folder") << s << true << s << QString();
    QTest::newRow("relative path") << "Temp" << false << "Temp" << MessageA;
    // The trailing slash is removed before the path is judged: the refused "Temp/" remains in the
    // box as "Temp".
    QTest::newRow("relative with trailing slash") << "Temp/" << false << "Temp" << MessageA;
    QTest::newRow("dot path") << "./Temp" << false << "./Temp" << MessageA;
    QTest::newRow("empty") << "" << false << "" << MessageA;
    // "blocked" is a file, so no folder can be made beneath it. The path is absolute and passes
    // the first rule, which leads to the second message.
    QTest::newRow("cannot be created") << s + "/blocked/sub" << false << s + "/blocked/sub" << MessageB;
}

void tst_frmTempFolder::useThisPath() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    frmTempFolderLocation window(messages);
    window.SetLocation(typed, 0);
    window.show();
    window.OKButton_Click();
    // The window closes exactly when the path is accepted; a refusal keeps it open for another
    // try.
    QCOMPARE(!window.isVisible(), accepted);
    QTEST(window.Location(), "shown");
    if (accepted) {
        QVERIFY(messages.shown.isEmpty());
        // Accepting a path also creates the working folder beneath it, so the check is on disk and
        // not only in the box.
        QVERIFY(QFileInfo(window.Location() + "/QUILLOMAR_TEMP").isDir());
    } else {
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, message);
        QCOMPARE(messages.shown[0].title, QString("Invalid Path"));
        QCOMPARE(messages.shown[0].icon, MessageIcon::Critical);
    }
}

// Esc is no way round the checks here: it behaves like the OK button, refusing a relative path and
// accepting a valid one with its trailing slash removed.
void tst_frmTempFolder::escRunsTheSameRules() {
    frmTempFolderLocation window(messages);
    window.SetLocation("relative", 1);
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.isVisible());
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].text, MessageA);

    window.textTempFolderLocation->setText(scratch.path() + "/esc/");
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.Location(), scratch.path() + "/esc");
    QCOMPARE(window.AutoClear(), 1);
}

void tst_frmTempFolder::resetToDefault() {
    frmTempFolderLocation window(messages);
    window.SetLocation("elsewhere", 0);
    window.show();
    QCOMPARE(window.textTempFolderLocation->selectedText(), QString("elsewhere"));
    // Reset only fills in the application path and turns auto-clear from 0 to 1. It neither closes
    // the window nor shows a message; the folder is checked for after OK.
    window.btnReset_Click();
    QVERIFY(window.isVisible());
    QCOMPARE(window.Location(), GetAppPath());
    QVERIFY(!window.Location().endsWith('/'));
    QCOMPARE(window.AutoClear(), 1);
    QVERIFY(messages.shown.isEmpty());
    window.OKButton_Click();
    QVERIFY(!window.isVisible());
    QVERIFY(QFileInfo(GetAppPath() + "/QUILLOMAR_TEMP").isDir());
}

void tst_frmTempFolder::closeBoxHandsBackWhatCameIn() {
    frmTempFolderLocation window(messages);
    window.SetLocation("/srv/keep", 0);
    window.show();
    window.textTempFolderLocation->setText("not checked");
    window.checkAutoClear->setChecked(true);
    // Closing by the window's close box drops both edits and skips the path rules, so "not
    // checked" causes no message and the incoming values are returned.
    window.close();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.Location(), QString("/srv/keep"));
    QCOMPARE(window.AutoClear(), 0);
    QVERIFY(messages.shown.isEmpty());
}

void tst_frmTempFolder::browseFillsTheBox() {
    const QString start = scratch.path();
    // The folder has to exist on disk, because the tree falls back to an existing parent when
    // asked for a missing one.
    QVERIFY(QDir().mkpath(start + "/pick/inner"));
    frmTempFolderLocation window(messages);
    window.SetLocation(start + "/pick/inner", 1);
    window.show();

    // The picker runs modally; answer it once it is up.
    QString caption;
    QString selected;
    // btnBrowse_Click blocks until the picker closes, so the answer is queued first. The zero
    // timer fires inside the picker's event loop, and the locals captured by reference are still
    // alive then.
    QTimer::singleShot(0, [&] {
        frmBrowseForFolder& picker = window.folderPicker();
        caption = picker.windowTitle();
        selected = picker.ftvFolders->selectedFolder();
        picker.ftvFolders->setSelectedFolder(start + "/pick");
        picker.OKButton->click();
    });
    window.btnBrowse_Click();
    // The values were collected in the lambda and are compared here, where a failed QCOMPARE ends
    // the test itself.
    QCOMPARE(caption, QString("Location of Temporary Folder"));
    QCOMPARE(selected, start + "/pick/inner");
    QCOMPARE(window.Location(), start + "/pick");

    // Cancel, Esc or the close box change nothing.
    QTimer::singleShot(0, [&] {
        window.folderPicker().ftvFolders->setSelectedFolder(start);
        window.folderPicker().close();
    });
    // The tree selection was moved to another folder before closing, so an unchanged Location()
    // shows that a cancelled picker's selection is ignored.
    window.btnBrowse_Click();
    QVERIFY(window.folderPicker().Cancelled);
    QCOMPARE(window.Location(), start + "/pick");
}

void tst_frmTempFolder::folderTreeSelection() {
    const QString base = scratch.path();
    QVERIFY(QDir().mkpath(base + "/tree/a/b"));
    FolderTree tree;
    tree.setSelectedFolder(base + "/tree/a/b/");
    QCOMPARE(tree.selectedFolder(), base + "/tree/a/b");
    // A missing folder selects its nearest existing parent: "a/missing/deeper" ends at "a".
    tree.setSelectedFolder(base + "/tree/a/missing/deeper");
    QCOMPARE(tree.selectedFolder(), base + "/tree/a");
    // A relative path is ignored, and the previous selection stays.
    tree.setSelectedFolder("relative/path");
    QCOMPARE(tree.selectedFolder(), base + "/tree/a");
    // Removing a trailing slash must stop at the root, or "/" would become empty.
    tree.setSelectedFolder("/");
    QCOMPARE(tree.selectedFolder(), QString("/"));
}

QTEST_MAIN(tst_frmTempFolder)
#include "tst_frmtempfolder.moc"
