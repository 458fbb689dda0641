/*
 * Drives ProjectLifecycle through new, open, save and save-as with a fake window and fake message
 * boxes in place of the user. A test queues the answers first, calls the life cycle, and then
 * looks at the recorded dialogs and messages, the project state and the bytes on disk. Session
 * builds a fresh set of objects each time, so tests share nothing but the files in the temporary
 * folder. A file dialog without a queued answer counts as cancelled, and many tests rely on that.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/messageservice.h"
#include "project/galleryproject.h"
#include "project/imagelist.h"
#include "project/projectlifecycle.h"
#include "project/projectstate.h"
#include "testenv.h"

namespace {

// Answers the file dialogs from a queue and notes what the life cycle asks the window to do. Calls
// that leave no note, such as the status text, are not checked by the tests.
class FakeWindow : public ProjectWindowService {
public:
    QStringList fileAnswers; // answers of the file dialog in turn; "" once they run out
    QStringList dialogs;     // "title|start folder|preset name" of each dialog shown
    QStringList calls;
    bool pleaseWaitVisible = false;

    QString chooseProjectFile(bool, const QString& title, const QString& startFolder, const QString& preset,
                              const QString&, const QString&) override {
        // Noted before the answer is taken, so a cancelled dialog appears in the list too. Tests
        // count the entries to prove that no dialog, or just one, was shown.
        dialogs << title + '|' + startFolder + '|' + preset;
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
    void showPleaseWait(const QString& text) override {
        pleaseWaitVisible = true;
        calls << "wait " + text;
    }
    // Leaves no entry in calls. Tests look at the flag instead, which must be false again after
    // success and after failure.
    void hidePleaseWait() override { pleaseWaitVisible = false; }
    void setStatusText(const QString&) override {}
    void setBusyCursor(bool) override {}
    void showSettings() override { calls << "settings"; }
    void updateWindowCaption() override { calls << "caption"; }
    void updateImageCountStatus() override { calls << "counts"; }
    void refreshSelection() override {}
    void hideDescriptionWindow() override { calls << "hide descriptions"; }
    // Gives each entry a grey of its own whose three bytes equal the index: entry 3 is 0x030303,
    // the value a test finds again in the project's custom colours.
    std::array<Colour, 16> systemColors() override {
        std::array<Colour, 16> colors;
        for (int k = 0; k < 16; ++k)
            colors[k] = Colour(0x010101 * k);
        return colors;
    }
};

// Stands in for the message boxes and keeps every text shown, so a test can demand exact messages
// or none at all.
class FakeMessages : public MessageService {
public:
    QList<MessageAnswer> answers; // for questions; Cancel once they run out
    QStringList shown;            // "title: text"

    MessageAnswer show(const QString& text, const QString& title, MessageIcon,
                       MessageButtons buttons) override {
        // A box with only an OK button is noted but takes nothing from the queue, so tests queue
        // answers for real questions only.
        shown << title + ": " + text;
        if (buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        return answers.isEmpty() ? MessageAnswer::Cancel : answers.takeFirst();
    }
};

// Both texts have the form in which FakeMessages notes them, title first. They must match the life
// cycle's wording to the letter.
const QString savePrompt =
    "Project modified: The current Gallery Project has been modified.  Do you wish to save the changes?";
// The whole message when no reason is known; failedSaveLeavesOldFile adds the reason for values
// that can be named.
const QString saveFailed = "File Error: An error occurred while saving the Gallery Project.";

// The main window's objects, started as the window's load step starts them.
struct Session {
    GalleryProject project;
    ImageList images;
    ProjectState state;
    FakeWindow window;
    FakeMessages messages;
    // Built from the five members above it, so it must stay below them: members are constructed in
    // the order declared and destroyed in reverse.
    ProjectLifecycle lifecycle{project, images, state, window, messages};

    // With both flags cleared, NewProject has no changes to ask about and no untouched project
    // whose name it could reuse. Every session therefore starts as Gallery1 with no message shown.
    Session() {
        state.IsModified = false;
        state.IsUntouchedNew = false;
        lifecycle.NewProject();
    }
};

// An unreadable file gives a marker text and not an empty array, so a file that has vanished
// cannot pass for an empty one.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Lets QFETCH and addColumn carry the enum in a test table. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(MessageAnswer)

class tst_ProjectLifecycle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void untouchedNewProjectUsesNoName();
    void newOnModifiedProject_data();
    void newOnModifiedProject();
    void openOnModifiedAnsweredYesAndSaveCancelled();
    void saveAppendsExtension_data();
    void saveAppendsExtension();
    void saveAsThenSaveWritesTheSameFile();
    void saveAsCancelledKeepsTheFile();
    void commandLine_data();
    void commandLine();
    void openSetsProjectFolder();
    void failedSaveLeavesOldFile_data();
    void failedSaveLeavesOldFile();
    void failedOpenThenSaveLeavesEarlierFile();

private:
    QString writeProject(const QString& name, const QString& title);
    QTemporaryDir m_dir;
    QString m_image;
};

void tst_ProjectLifecycle::initTestCase() {
    TestEnv::isolate();
    QVERIFY(m_dir.isValid());
    m_image = m_dir.filePath("image.jpg");
    // Image rows need a real file to point at; its content plays no part in these tests.
    QFile file(m_image);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xFF\xD8\xFF\xD9");
}

// A saved project file, made through the life cycle itself.
QString tst_ProjectLifecycle::writeProject(const QString& name, const QString& title) {
    // The throw-away session is untitled, so SaveProject asks for a name and gets the queued path.
    // Names passed in should end in .qmp, because saving can append the extension and the returned
    // path would then not be the file written.
    Session s;
    s.project.Title = title;
    const QString path = m_dir.filePath(name);
    s.window.fileAnswers << path;
    if (!s.lifecycle.SaveProject())
        qFatal("cannot save %s", qPrintable(path));
    return path;
}

// The counter behind the GalleryN names moves on only when a used project is replaced. A second
// New on an untouched project stays at Gallery1; after a change and the answer No, the next one is
// Gallery2.
void tst_ProjectLifecycle::untouchedNewProjectUsesNoName() {
    Session s;
    QCOMPARE(s.state.ProjectName, QString("Gallery1"));
    QCOMPARE(s.project.Title, QString("Gallery1"));
    QVERIFY(s.state.IsUntitled && s.state.IsUntouchedNew && !s.state.IsModified);
    QCOMPARE(s.state.CustomColors[3], Colour(0x030303));
    QVERIFY(s.window.calls.contains("hide descriptions"));

    s.lifecycle.NewProject();
    QCOMPARE(s.state.ProjectName, QString("Gallery1"));
    QVERIFY(s.messages.shown.isEmpty());

    s.state.IsModified = true;
    s.messages.answers << MessageAnswer::No;
    s.lifecycle.NewProject();
    QCOMPARE(s.state.ProjectName, QString("Gallery2"));
}

// The modified column also tells whether the old project survived: the changes are kept exactly
// when the flag stays set.
void tst_ProjectLifecycle::newOnModifiedProject_data() {
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("modified");
    QTest::newRow("No drops the changes") << MessageAnswer::No << "Gallery2" << false;
    QTest::newRow("Cancel keeps everything") << MessageAnswer::Cancel << "Gallery1" << true;
    // No file name is queued, so the save dialog that follows Yes returns an empty path, which
    // counts as cancelled. New then has to stop, since the changes were not saved.
    QTest::newRow("Yes with the save dialog cancelled keeps everything")
        << MessageAnswer::Yes << "Gallery1" << true;
}

void tst_ProjectLifecycle::newOnModifiedProject() {
    QFETCH(MessageAnswer, answer);
    QFETCH(QString, name);
    QFETCH(bool, modified);
    Session s;
    // One image, a new title and another layout are set, so the test sees whether all three parts
    // are reset together or kept together.
    QVERIFY(AddImageEntry(s.images, 0, m_image, "x", {}, {}).Added);
    s.project.Title = "edited";
    s.project.Layout.LayoutType = 2;
    s.state.IsModified = true;
    s.messages.answers << answer;
    s.lifecycle.NewProject();
    QCOMPARE(s.messages.shown.value(0), savePrompt);
    QCOMPARE(s.state.ProjectName, name);
    QCOMPARE(s.state.IsModified, modified);
    // Dropped changes leave the new name as title, layout 0 and no images; kept changes leave the
    // title edited, layout 2 and the one image.
    QCOMPARE(s.project.Title, modified ? QString("edited") : name);
    QCOMPARE(s.project.Layout.LayoutType, modified ? 2 : 0);
    QCOMPARE(s.images.count(), modified ? 1 : 0);
}

// The single dialog is the save dialog. Once it is cancelled, OpenProject must give up before
// showing its own, or the unsaved changes could be lost. The empty middle field means that a
// session without a file has no start folder.
void tst_ProjectLifecycle::openOnModifiedAnsweredYesAndSaveCancelled() {
    Session s;
    s.state.IsModified = true;
    s.messages.answers << MessageAnswer::Yes;
    s.lifecycle.OpenProject();
    QCOMPARE(s.window.dialogs, QStringList{"Save Gallery Project As||Gallery1"});
}

void tst_ProjectLifecycle::saveAppendsExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "album"
                                  << "album.qmp";
    QTest::newRow("upper case") << "album.QMP"
                                << "album.QMP";
    QTest::newRow("mixed case") << "album.Qmp"
                                << "album.Qmp";
    // Another extension is not replaced: album.xml becomes album.xml.qmp. The rows above show that
    // .qmp is recognised in any case and that its spelling is kept.
    QTest::newRow("other extension") << "album.xml"
                                     << "album.xml.qmp";
}

void tst_ProjectLifecycle::saveAppendsExtension() {
    QFETCH(QString, name);
    QFETCH(QString, saved);
    Session s;
    // The state is set by hand to look like a project that already has a file, so SaveProject
    // builds the path from folder and name without a dialog. The folder carries its trailing slash
    // because the two are simply joined.
    s.state.IsUntitled = false;
    s.state.CurrentProjectFolder = m_dir.path() + '/';
    s.state.ProjectName = name;
    s.state.IsModified = true;
    // Building the session has already made window calls; without clearing them, the check for the
    // caption could be met by one of those.
    s.window.calls.clear();
    QVERIFY(s.lifecycle.SaveProject());
    QVERIFY(s.window.dialogs.isEmpty());
    QCOMPARE(s.state.ProjectName, saved);
    QVERIFY(QFile::exists(m_dir.filePath(saved)));
    QVERIFY(!s.state.IsModified && !s.state.IsUntitled && !s.state.IsUntouchedNew);
    QVERIFY(s.window.calls.contains("caption"));
    QVERIFY(s.window.calls.contains("wait Please wait... Writing Project File."));
    QVERIFY(!s.window.pleaseWaitVisible);
}

void tst_ProjectLifecycle::saveAsThenSaveWritesTheSameFile() {
    Session s;
    const QString path = m_dir.filePath("saveas.qmp");
    s.window.fileAnswers << path;
    QVERIFY(s.lifecycle.SaveProjectAs());
    QCOMPARE(s.state.ProjectName, QString("saveas.qmp"));
    // Save-as sets both the folder of the current file and the start folder for later dialogs,
    // each with a trailing slash.
    QCOMPARE(s.state.CurrentProjectFolder, m_dir.path() + '/');
    QCOMPARE(s.state.ProjectFolder, m_dir.path() + '/');

    s.project.Title = "second";
    s.state.IsModified = true;
    // Counted after save-as, so the comparison below shows that the plain save asked for nothing
    // and reused the chosen file.
    const qsizetype dialogs = s.window.dialogs.size();
    QVERIFY(s.lifecycle.SaveProject());
    QCOMPARE(s.window.dialogs.size(), dialogs);
    QVERIFY(contents(path).contains("TITLE=\"second\""));
}

void tst_ProjectLifecycle::saveAsCancelledKeepsTheFile() {
    Session s;
    const QString path = m_dir.filePath("kept.qmp");
    s.window.fileAnswers << path;
    QVERIFY(s.lifecycle.SaveProject());
    // The queue was emptied by the first save, so this dialog is cancelled. The call returns
    // false, shows no message and leaves the project tied to its file, whose folder and name the
    // dialog offered.
    QVERIFY(!s.lifecycle.SaveProjectAs());
    QVERIFY(!s.state.IsUntitled);
    QCOMPARE(s.window.dialogs.last(), "Save Gallery Project As|" + m_dir.path() + "/|kept.qmp");
    QVERIFY(s.messages.shown.isEmpty());
}

void tst_ProjectLifecycle::commandLine_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QStringList>("messages");
    // The file need not exist yet while the table is filled; commandLine() writes it before each
    // row.
    const QString path = m_dir.filePath("with blanks.qmp");
    QTest::newRow("quoted path with blanks") << '"' + path + '"' << true << QStringList{};
    QTest::newRow("empty command line") << "" << false << QStringList{};
    // Once the quotes are removed, the path is empty. Two messages follow in this order: the
    // reader's reason, then the life cycle's own error.
    QTest::newRow("only quotes")
        << "\"\"" << false
        << QStringList{"Invalid Project File: \"\" could not be loaded in whole because it is "
                       "not a valid Quillomar 3.0 Project File.\r\rReason: The File does "
                       "not contain a Gallery Project Description.",
                       "File Error: An error occurred while opening the Gallery Project "
                       "\"\"."};
}

void tst_ProjectLifecycle::commandLine() {
    QFETCH(QString, commandLine);
    QFETCH(bool, opened);
    QFETCH(QStringList, messages);
    // Written by a separate session, so the one under test still begins as an untouched Gallery1.
    writeProject("with blanks.qmp", "From the command line");
    Session s;
    s.lifecycle.OpenProjectFromCommandLine(commandLine);
    QCOMPARE(s.messages.shown, messages);
    QCOMPARE(s.project.Title, opened ? QString("From the command line") : QString("Gallery1"));
    QCOMPARE(s.state.ProjectName, opened ? QString("with blanks.qmp") : QString("Gallery1"));
    QCOMPARE(s.state.IsUntitled, !opened);
    // An empty command line attempts nothing, so the state stays clean. A failed open marks the
    // project as modified: for the quotes row opened is false and the text is not empty, which
    // gives true.
    QCOMPARE(s.state.IsModified, !opened && !commandLine.isEmpty());
}

void tst_ProjectLifecycle::openSetsProjectFolder() {
    const QString path = writeProject("open.qmp", "opened");
    Session s;
    s.window.fileAnswers << path;
    s.lifecycle.OpenProject();
    QCOMPARE(s.project.Title, QString("opened"));
    QCOMPARE(s.state.ProjectFolder, m_dir.path() + '/');
    QVERIFY(!s.state.IsUntitled && !s.state.IsModified && !s.state.IsUntouchedNew);
    QVERIFY(s.window.calls.contains("wait Please wait... Reading Project File."));
    QVERIFY(!s.window.pleaseWaitVisible);
    // No answer is left, so this open is cancelled, but the noted dialog shows that it starts in
    // the folder of the file opened before.
    s.lifecycle.OpenProject();
    QCOMPARE(s.window.dialogs.last(), "Open Gallery Project|" + m_dir.path() + "/|");
}

void tst_ProjectLifecycle::failedSaveLeavesOldFile_data() {
    QTest::addColumn<QString>("cause");
    QTest::newRow("disk refuses the bytes") << "file size limit";
    QTest::newRow("read-only file") << "read-only";
    QTest::newRow("value that cannot be written") << "direct links";
    QTest::newRow("character a project file cannot hold") << "control character";
}

void tst_ProjectLifecycle::failedSaveLeavesOldFile() {
    QFETCH(QString, cause);
    // The cause is part of the file name. Each row gets its own file, and the listing at the end
    // finds just the files of this row.
    const QString path = writeProject("old-" + cause + ".qmp", "old");
    const QByteArray before = contents(path);
    Session s;
    s.window.fileAnswers << path;
    s.lifecycle.OpenProject();
    QCOMPARE(s.project.Title, QString("old"));
    // More than 4000 characters, so the project cannot fit into the 1024 bytes that the size limit
    // allows.
    s.project.Title = "new " + QString(4000, 'x');
    s.state.IsModified = true;

    rlimit saved{};
    // Each branch makes the save fail in a different way. Going over the file size limit normally
    // ends the process with SIGXFSZ; with the signal ignored, the write returns an error that the
    // program can handle.
    if (cause == "file size limit") {
        // Root ignores file modes, but not this limit: the temporary file cannot grow.
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. It may be raised again up to the hard limit without
        // privileges, which the restore after the save depends on.
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    } else if (cause == "read-only") {
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // The permission bits do not stop a privileged user. The save would then succeed, so the
        // row is skipped.
        if (access(qPrintable(path), W_OK) == 0)
            QSKIP("this user may write read-only files");
    } else if (cause == "direct links") {
        s.project.ThumbnailPage.Links.DirectLinks = 1;
        s.project.ThumbnailPage.Links.MaxDirectLinks = "some";
    } else {
        // U+001B is not a legal character in XML 1.0, not even as a character reference, so the
        // writer can only refuse it.
        s.project.ImagePage.BodyFooter = QString("end") + QChar(0x1B);
    }
    // The result is kept and checked later. A failing QVERIFY leaves the function at once, and the
    // small limit would then stay in force for the following tests.
    const bool savedOk = s.lifecycle.SaveProject();
    if (cause == "file size limit")
        setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(!savedOk);
    // A value the file cannot hold is named, so the user can find and mend it.
    QString reason;
    if (cause == "direct links")
        reason = "\r\rThe maximum number of direct links is not a number.";
    else if (cause == "control character")
        reason = "\r\rThe body footer of the image pages holds a character that a project file cannot hold "
                 "(U+001B).";
    // The first two causes leave the reason empty and expect the bare message.
    QCOMPARE(s.messages.shown.value(0), saveFailed + reason);
    QCOMPARE(contents(path), before);
    QVERIFY(s.state.IsModified);
    QVERIFY(!s.window.pleaseWaitVisible);
    // Hidden files and names that go on after .qmp are listed too, so a temporary file left beside
    // the old one would make the count 2.
    QCOMPARE(QDir(m_dir.path()).entryList({"*.qmp*"}, QDir::Files | QDir::Hidden).filter(cause).size(), 1);
}

void tst_ProjectLifecycle::failedOpenThenSaveLeavesEarlierFile() {
    const QString earlier = writeProject("earlier.qmp", "earlier");
    const QByteArray before = contents(earlier);
    const QString broken = m_dir.filePath("broken.qmp");
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The layout has no TYPE, so reading stops there, but the title has already been taken
        // over by then.
        file.write("<GALLERYPROJECT><GALLERY TITLE=\"broken\"><LAYOUT/></GALLERY></GALLERYPROJECT>");
    }
    Session s;
    s.window.fileAnswers << earlier << broken;
    s.lifecycle.OpenProject();
    QCOMPARE(s.state.ProjectName, QString("earlier.qmp"));
    s.lifecycle.OpenProject();
    // The reader's message comes first with the reason, then the life cycle's message with the
    // full path.
    QCOMPARE(s.messages.shown.size(), 2);
    QVERIFY(s.messages.shown[0].endsWith("Reason: No Gallery Layout has been specified."));
    QCOMPARE(s.messages.shown[1],
             "File Error: An error occurred while opening the Gallery Project \"" + broken + "\".");
    QCOMPARE(s.project.Title, QString("broken"));
    // This keeps earlier.qmp from harm: a half-read project counts as untitled, so the next save
    // cannot write it over the file opened before.
    QVERIFY(s.state.IsUntitled && s.state.IsModified);

    // Save asks for a name now; cancelled, nothing is written anywhere.
    QVERIFY(!s.lifecycle.SaveProject());
    // The name offered is still that of the earlier project, since the failed open did not replace
    // it.
    QCOMPARE(s.window.dialogs.last(), "Save Gallery Project As|" + m_dir.path() + "/|earlier.qmp");
    QCOMPARE(contents(earlier), before);
}

QTEST_GUILESS_MAIN(tst_ProjectLifecycle)
#include "tst_projectlifecycle.moc"
