/*
 * Drives the gallery creation dialog through its widgets and click handlers and checks the outcome
 * in widget texts, dialog fields, answers() and the records of fake services. Before each test
 * function and each data row, init() deletes the profile file, restores the preferences and fakes
 * and drops the old dialog; the first dialog() call then builds a new one. A test that needs a
 * server profile must write it before d.show(), because showing is what fills the fields.
 * Sub-windows are replaced by lambdas in chooseFolder and runProfileWindow, so no test waits for a
 * user.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "helper_fakeservices.h"
#include "project/fileutils.h"
#include "project/preferences.h"
#include "testenv.h"
#include "ui/dialogs/frmcreate.h"
#include "ui/dialogs/frmpublish.h"

// Qt Test calls the private slots by name through the meta-object. A slot ending in _data fills
// the table for the slot without that ending, which then runs once per row, so both names must be
// changed together.
class tst_frmCreate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstShowWithoutProfiles();
    void refillFromPreferredProfile_data();
    void refillFromPreferredProfile();
    void refillStopsAtMissingKey();
    void refillOnShowNotOnActivation();
    void passwordMasking_data();
    void passwordMasking();
    void modeSwitchEnablesControls_data();
    void modeSwitchEnablesControls();
    void overwriteRule();
    void passwordBoxesStayEqual();
    void validateFolderPath_data();
    void validateFolderPath();
    void applyFolderUpload_data();
    void applyFolderUpload();
    void applyNeedsAnOption_data();
    void applyNeedsAnOption();
    void completeIndexFilePath_data();
    void completeIndexFilePath();
    void lostFocusAndEnterComplete();
    void browseIndexFile();
    void browseSourceFolder();
    void profileWindowApply();
    void profileWindowCancelKeepsDestination();
    void cancelKeepsLastMode();
    void passwordIsNeverWritten();
    void modalShowReturnsAnswers();

private:
    void writePub(const QByteArray& bytes);
    frmCreateGallery& dialog();

    Preferences preferences;
    FakeMessageService messages;
    FakeFileDialogService files;
    // Declared after the preferences and the two fakes that its constructor receives. Members are
    // destroyed in reverse order, so the dialog goes away before the objects it was given.
    std::unique_ptr<frmCreateGallery> m_dialog;
};

namespace {

// Builds the text of a profile file with one server, marked as preferred. The arguments are pasted
// between the quotes without escaping, so they must not contain quotes or line breaks.
// refillStopsAtMissingKey() cuts out the user line by its exact text, including quotes and CRLF,
// and silently removes nothing if this layout changes.
QByteArray onePublishFile(const QByteArray& url, const QByteArray& user, const QByteArray& indexFile) {
    return "[PUBLISH]\r\nServerCount=\"1\"\r\nPreferredServer=\"1\"\r\nServerName1=\"Site\"\r\nServerURL1="
           "\"" +
           url + "\"\r\nUserName1=\"" + user + "\"\r\nIndexFile1=\"" + indexFile +
           "\"\r\nTimeOut1=\"0\"\r\nJumpTo1=\"/up\"\r\n";
}

// A click on the indicator: check boxes and option buttons take clicks only there
// and on their caption, not on the rest of their width.
void clickButton(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

} // namespace

void tst_frmCreate::initTestCase() {
    // Runs once, ahead of the first init(), which already deletes the file named by
    // GetPubFilePath().
    TestEnv::isolate();
}

void tst_frmCreate::init() {
    // Without this, a profile written by an earlier test or row would fill the next dialog, and
    // the tests that expect empty destinations would depend on the order of execution.
    QFile::remove(GetPubFilePath());
    preferences = Preferences();
    preferences.CreateFolder = "/home/u/gallery/";
    preferences.GalleryIndexFileName = "index.htm";
    messages = FakeMessageService();
    files = FakeFileDialogService();
    m_dialog.reset();
}

void tst_frmCreate::cleanup() {
    m_dialog.reset();
}

// Builds the dialog on first use and hands out the same one until it is reset. A test can
// therefore prepare files and preferences first, and later show the same dialog again to check
// what survives between two shows.
frmCreateGallery& tst_frmCreate::dialog() {
    if (!m_dialog)
        m_dialog = std::make_unique<frmCreateGallery>(preferences, messages, files);
    return *m_dialog;
}

// Replaces the whole profile file, since WriteOnly truncates it. The function has to return void,
// because QVERIFY leaves it with a plain return on failure.
void tst_frmCreate::writePub(const QByteArray& bytes) {
    QFile file(GetPubFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// With no profile file, the server fields and both destinations stay empty, while the local path
// and the source folder still come from the preferences: "/home/u/gallery/" and "index.htm" give
// "/home/u/gallery/index.htm".
void tst_frmCreate::firstShowWithoutProfiles() {
    frmCreateGallery& d = dialog();
    d.show();
    QCOMPARE(d.windowTitle(), QString("Create Gallery"));
    QCOMPARE(d.textCreateFilePath->text(), QString("/home/u/gallery/index.htm"));
    QCOMPARE(d.textPublishDestination->text(), QString());
    QCOMPARE(d.textUploadDestination->text(), QString());
    QCOMPARE(d.textUploadSourceFolder->text(), QString("/home/u/gallery/"));
    QCOMPARE(d.ServerURL, QString());
    QCOMPARE(d.UserName, QString());
    QCOMPARE(d.IndexPath, QString());
    QCOMPARE(d.IndexFile, QString());
    QVERIFY(d.optionCreateGallery->isChecked());
    for (QCheckBox* check :
         {d.checkCreateImages, d.checkCreateThumbnails, d.checkCreateHTMLFiles, d.checkOverwrite})
        QVERIFY(check->isChecked());
    QVERIFY(d.textPublishDestination->isReadOnly());
    QVERIFY(d.textUploadDestination->isReadOnly());
    QCOMPARE(d.textPublishPassword->echoMode(), QLineEdit::Password);
    // Showing the dialog must only read: it may not leave a new profile file behind.
    QVERIFY(!QFile::exists(GetPubFilePath()));
}

void tst_frmCreate::refillFromPreferredProfile_data() {
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QByteArray>("indexFile");
    QTest::addColumn<QString>("indexPath");
    QTest::addColumn<QString>("indexName");
    QTest::addColumn<QString>("publishDestination");
    QTest::addColumn<QString>("uploadDestination");
    QTest::newRow("folder and name") << QByteArray("ftp.site.test") << QByteArray("gallery/index.htm")
                                     << "gallery/"
                                     << "index.htm"
                                     << "ftp.site.test/gallery/index.htm"
                                     << "ftp.site.test/gallery/";
    // A leading slash yields an empty folder, not "/", so the joined text is
    // "ftp.site.test/index.htm" with a single slash.
    QTest::newRow("login folder") << QByteArray("ftp.site.test") << QByteArray("/index.htm") << ""
                                  << "index.htm"
                                  << "ftp.site.test/index.htm"
                                  << "ftp.site.test/";
    QTest::newRow("name only") << QByteArray("ftp.site.test") << QByteArray("start.html") << ""
                               << "start.html"
                               << "ftp.site.test/start.html"
                               << "ftp.site.test/";
    // Backslashes become slashes, and the slash that ends the address is not doubled when the
    // folder is appended: "ftp.site.test/" and "a/b/" give "ftp.site.test/a/b/".
    QTest::newRow("address with trailing slash, backslashes")
        << QByteArray("ftp.site.test/") << QByteArray("a\\b\\i.htm") << "a/b/"
        << "i.htm"
        << "ftp.site.test/a/b/i.htm"
        << "ftp.site.test/a/b/";
}

void tst_frmCreate::refillFromPreferredProfile() {
    QFETCH(QByteArray, url);
    QFETCH(QByteArray, indexFile);
    writePub(onePublishFile(url, "ann", indexFile));
    frmCreateGallery& d = dialog();
    d.show();
    // The field keeps the address exactly as stored. In the last row it still ends in a slash;
    // only the joined destination texts take care of the separator.
    QCOMPARE(d.ServerURL, QString::fromUtf8(url));
    QCOMPARE(d.UserName, QString("ann"));
    QCOMPARE(d.JumpTo, QString("/up"));
    QTEST(d.IndexPath, "indexPath");
    QTEST(d.IndexFile, "indexName");
    QTEST(d.textPublishDestination->text(), "publishDestination");
    QTEST(d.textUploadDestination->text(), "uploadDestination");
}

// Pins how far a refill gets when the user name is absent: the address read before it is kept, the
// destination is not rebuilt, and no message appears. The local path is still filled, so it does
// not depend on a complete profile.
void tst_frmCreate::refillStopsAtMissingKey() {
    QByteArray pub = onePublishFile("ftp.site.test", "ann", "gallery/index.htm");
    pub.replace("UserName1=\"ann\"\r\n", "");
    writePub(pub);
    frmCreateGallery& d = dialog();
    // A marker set before the show. If the refill wrote the destination at all, even as an empty
    // text, the marker would be gone.
    d.textPublishDestination->setText("old destination");
    d.show();
    QCOMPARE(d.ServerURL, QString("ftp.site.test"));
    QCOMPARE(d.UserName, QString());
    QCOMPARE(d.textPublishDestination->text(), QString("old destination"));
    QCOMPARE(d.textCreateFilePath->text(), QString("/home/u/gallery/index.htm"));
    QVERIFY(messages.shown.isEmpty());
}

void tst_frmCreate::refillOnShowNotOnActivation() {
    frmCreateGallery& d = dialog();
    d.show();
    d.textCreateFilePath->setText("/home/u/typed/index.htm");
    d.textUploadSourceFolder->setText("/home/u/typed/");
    d.textPublishPassword->setText("typed");

    // Coming back from a message box or a window of its own changes nothing.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&d, &activate);
    // An empty optional plays the part of a folder window closed without a choice, so the source
    // folder must stay as typed.
    d.chooseFolder = [](const QString&, const QString&) { return std::optional<QString>(); };
    d.btnBrowseUploadSourceFolder_Click();
    QCOMPARE(d.textCreateFilePath->text(), QString("/home/u/typed/index.htm"));
    QCOMPARE(d.textUploadSourceFolder->text(), QString("/home/u/typed/"));
    // The text was put into the publish box only; finding it here shows that the two password
    // boxes mirror each other.
    QCOMPARE(d.textUploadPassword->text(), QString("typed"));

    // The next show renews them and forgets the password, also without profiles.
    d.CancelButton_Click();
    // Changed after the dialog was built, so the next show has to read the preferences anew.
    // Without a final slash the two boxes differ: the index path gets one inserted,
    // "/srv/www/index.htm", while the source folder keeps only the part up to the last slash,
    // "/srv/".
    preferences.CreateFolder = "/srv/www";
    d.show();
    QCOMPARE(d.textCreateFilePath->text(), QString("/srv/www/index.htm"));
    QCOMPARE(d.textUploadSourceFolder->text(), QString("/srv/"));
    QCOMPARE(d.textPublishPassword->text(), QString());
    QCOMPARE(d.textUploadPassword->text(), QString());
}

void tst_frmCreate::passwordMasking_data() {
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<int>("echo");
    // The comparison ignores case but does not trim: "AnonYmous" shows the password text,
    // "anonymous " with its blank counts as a named user and masks it.
    QTest::newRow("anonymous in any case shows the text")
        << QByteArray("AnonYmous") << int(QLineEdit::Normal);
    QTest::newRow("a named user masks it") << QByteArray("ann") << int(QLineEdit::Password);
    QTest::newRow("anonymous with a blank masks it") << QByteArray("anonymous ") << int(QLineEdit::Password);
}

void tst_frmCreate::passwordMasking() {
    QFETCH(QByteArray, user);
    QFETCH(int, echo);
    writePub(onePublishFile("ftp.site.test", user, "gallery/index.htm"));
    frmCreateGallery& d = dialog();
    // Puts the boxes into the opposite state first, "x" where plain text is expected and
    // "anonymous" where masking is. The expected echo mode can then only come from the show
    // itself, not from a starting value.
    d.ApplyPasswordMaskingRule(echo == QLineEdit::Normal ? "x" : "anonymous");
    d.textPublishPassword->setText("typed");
    d.show();
    QCOMPARE(int(d.textPublishPassword->echoMode()), echo);
    QCOMPARE(int(d.textUploadPassword->echoMode()), echo);
    QCOMPARE(d.textPublishPassword->text(), QString());
    QCOMPARE(d.textUploadPassword->text(), QString());
}

void tst_frmCreate::modeSwitchEnablesControls_data() {
    QTest::addColumn<CreateGalleryOption>("mode");
    QTest::newRow("create locally") << CreateGalleryOption::CreateGallery;
    QTest::newRow("upload gallery") << CreateGalleryOption::UploadGallery;
    QTest::newRow("upload folder") << CreateGalleryOption::UploadFolder;
}

void tst_frmCreate::modeSwitchEnablesControls() {
    QFETCH(CreateGalleryOption, mode);
    frmCreateGallery& d = dialog();
    d.show();
    QRadioButton* option = mode == CreateGalleryOption::CreateGallery   ? d.optionCreateGallery
                           : mode == CreateGalleryOption::UploadGallery ? d.optionUploadGallery
                                                                        : d.optionUploadFolder;
    // Enters the tested mode from each of the three modes. One round starts from the tested mode
    // itself, so clicking an option that is already chosen is covered too and must leave the same
    // controls enabled.
    for (CreateGalleryOption other : {CreateGalleryOption::UploadFolder, CreateGalleryOption::CreateGallery,
                                      CreateGalleryOption::UploadGallery}) {
        d.SetOption(other);
        clickButton(option);
        QVERIFY(option->isChecked());
        QCOMPARE(d.chosenOption(), mode);

        const QList<QWidget*> local{d.lblCreateFilePath, d.textCreateFilePath, d.btnBrowseCreateFilePath};
        const QList<QWidget*> publish{d.lblPublishDestination, d.textPublishDestination,
                                      d.btnBrowsePublishDestination, d.lblPublishPassword,
                                      d.textPublishPassword};
        const QList<QWidget*> folder{d.lblUploadDestination,       d.textUploadDestination,
                                     d.btnBrowseUploadDestination, d.lblUploadPassword,
                                     d.textUploadPassword,         d.lblUploadSourceFolder,
                                     d.textUploadSourceFolder,     d.btnBrowseUploadSourceFolder};
        // The overwrite box can be expected to follow the group here only because the image and
        // thumbnail boxes stay checked throughout; overwriteRule() covers the case where they are
        // not.
        const QList<QWidget*> options{d.checkCreateImages, d.checkCreateThumbnails, d.checkCreateHTMLFiles,
                                      d.checkOverwrite, d.frmOptions};
        for (QWidget* w : local)
            QCOMPARE(w->isEnabled(), mode == CreateGalleryOption::CreateGallery);
        for (QWidget* w : publish)
            QCOMPARE(w->isEnabled(), mode == CreateGalleryOption::UploadGallery);
        for (QWidget* w : folder)
            QCOMPARE(w->isEnabled(), mode == CreateGalleryOption::UploadFolder);
        for (QWidget* w : options)
            QCOMPARE(w->isEnabled(), mode != CreateGalleryOption::UploadFolder);

        // The chosen caption is drawn in the highlight colour, the others are not.
        const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
        // Compares two truth values, so a single line checks both directions: the chosen button
        // has the highlight colour and the other two do not.
        for (QRadioButton* o : {d.optionCreateGallery, d.optionUploadGallery, d.optionUploadFolder})
            QCOMPARE(o->palette().color(QPalette::WindowText) == highlight, o == option);
    }
}

// Overwrite is available while images or thumbnails are to be created. Clearing one of them leaves
// it enabled, clearing both disables it, even though the HTML box is still checked. Disabling
// never clears its check mark.
void tst_frmCreate::overwriteRule() {
    frmCreateGallery& d = dialog();
    d.show();
    clickButton(d.checkCreateImages);
    QVERIFY(d.checkOverwrite->isEnabled());
    clickButton(d.checkCreateThumbnails);
    QVERIFY(!d.checkOverwrite->isEnabled());
    QVERIFY(d.checkOverwrite->isChecked());
    clickButton(d.checkCreateThumbnails);
    QVERIFY(d.checkOverwrite->isEnabled());
    clickButton(d.checkCreateThumbnails);
    QVERIFY(!d.checkOverwrite->isEnabled());

    // Going to folder upload and back enables the overwrite box again although images and
    // thumbnails are both still unchecked. The mode switch changes only what is enabled; all four
    // check marks survive it.
    clickButton(d.optionUploadFolder);
    clickButton(d.optionCreateGallery);
    QVERIFY(d.checkOverwrite->isEnabled());
    QVERIFY(!d.checkCreateImages->isChecked());
    QVERIFY(!d.checkCreateThumbnails->isChecked());
    QVERIFY(d.checkCreateHTMLFiles->isChecked());
    QVERIFY(d.checkOverwrite->isChecked());
}

void tst_frmCreate::passwordBoxesStayEqual() {
    writePub(onePublishFile("ftp.site.test", "ann", "gallery/index.htm"));
    frmCreateGallery& d = dialog();
    d.show();
    // The mode has to be chosen before typing, because a disabled box ignores key events. The same
    // holds for the switch to folder upload below.
    d.SetOption(CreateGalleryOption::UploadGallery);
    QTest::keyClicks(d.textPublishPassword, "pa ss");
    d.SetOption(CreateGalleryOption::UploadFolder);
    QCOMPARE(d.textUploadPassword->text(), QString("pa ss"));
    QTest::keyClicks(d.textUploadPassword, "!");
    QCOMPARE(d.textPublishPassword->text(), QString("pa ss!"));

    // A changed destination text empties both password boxes, so a password typed for one
    // destination is not carried over to another. Here a change to the upload destination alone is
    // enough.
    d.textUploadDestination->setText("other/");
    QCOMPARE(d.textPublishPassword->text(), QString());
    QCOMPARE(d.textUploadPassword->text(), QString());
}

void tst_frmCreate::validateFolderPath_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("result");
    QTest::newRow("absolute folder") << "/home/u/site" << true << "/home/u/site/";
    QTest::newRow("two trailing slashes become one") << "/home/u/site//" << true << "/home/u/site/";
    QTest::newRow("root") << "/" << true << "/";
    QTest::newRow("doubled root") << "//" << true << "/";
    QTest::newRow("relative folder") << "site" << false << "site/";
    QTest::newRow("relative with trailing slashes") << "site//" << false << "site/";
    QTest::newRow("dot folder") << "./site" << false << "./site/";
    QTest::newRow("home shorthand") << "~/site" << false << "~/site/";
    QTest::newRow("empty") << "" << false << "";
}

// The path is an in and out argument and is tidied even when it is refused: "site//" returns false
// and comes back as "site/". Empty text is refused too, but stays empty instead of turning into
// "/", which would be an accepted path. Each refusal shows exactly one message.
void tst_frmCreate::validateFolderPath() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QString path = typed;
    QCOMPARE(frmCreateGallery::ValidateFolderPath(path, messages), accepted);
    QTEST(path, "result");
    QCOMPARE(messages.shown.size(), accepted ? 0 : 1);
    if (!accepted) {
        QCOMPARE(messages.shown[0].text, QString("You must specify an absolute Path."));
        QCOMPARE(messages.shown[0].title, QString("Invalid Path"));
        QCOMPARE(messages.shown[0].icon, MessageIcon::Critical);
    }
}

void tst_frmCreate::applyFolderUpload_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("absolute path accepted") << "/home/u/site" << true << "/home/u/site/";
    QTest::newRow("relative path refused") << "home/u/site" << false << "home/u/site/";
}

// Applies folder upload from start to end. An accepted path closes the dialog and its tidied form
// reaches answers(); a refused one leaves the dialog open, with the tidied text in the box and
// Cancelled still set.
void tst_frmCreate::applyFolderUpload() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    writePub(onePublishFile("ftp.site.test", "ann", "gallery/index.htm"));
    frmCreateGallery& d = dialog();
    d.show();
    clickButton(d.optionUploadFolder);
    d.textUploadSourceFolder->setText(typed);
    QTest::keyClicks(d.textUploadPassword, "pw");
    d.OKButton_Click();
    QTEST(d.textUploadSourceFolder->text(), "shown");
    QCOMPARE(d.isVisible(), !accepted);
    QCOMPARE(messages.shown.size(), accepted ? 0 : 1);
    if (accepted) {
        const CreateDialogAnswers a = d.answers();
        QVERIFY(!a.Cancelled);
        QCOMPARE(a.Mode, CreateGalleryOption::UploadFolder);
        QCOMPARE(a.UploadSourceFolder, QString("/home/u/site/"));
        QCOMPARE(a.Password, QString("pw"));
        QCOMPARE(a.ServerURL, QString("ftp.site.test"));
        QCOMPARE(a.IndexPath, QString("gallery/"));
    } else {
        QCOMPARE(messages.shown[0].text, QString("You must specify an absolute Path."));
        QVERIFY(d.Cancelled);
    }
}

void tst_frmCreate::applyNeedsAnOption_data() {
    QTest::addColumn<CreateGalleryOption>("mode");
    QTest::newRow("create locally") << CreateGalleryOption::CreateGallery;
    QTest::newRow("upload gallery") << CreateGalleryOption::UploadGallery;
}

// In both gallery modes, applying needs images, thumbnails or HTML files. The overwrite box is
// left checked here and does not count as one of them.
void tst_frmCreate::applyNeedsAnOption() {
    QFETCH(CreateGalleryOption, mode);
    frmCreateGallery& d = dialog();
    d.show();
    d.SetOption(mode);
    d.checkCreateImages->setChecked(false);
    d.checkCreateThumbnails->setChecked(false);
    d.checkCreateHTMLFiles->setChecked(false);
    d.OKButton_Click();
    QVERIFY(d.isVisible());
    QVERIFY(d.Cancelled);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].text, QString("Please make sure you have one of the Options checked!"));
    QCOMPARE(messages.shown[0].title, QString("Cannot create Gallery"));

    // One checked box is enough, and the same dialog can be applied again after the refusal. No
    // profile was written, so the upload row also shows that an empty destination text does not
    // stop Apply.
    d.checkCreateHTMLFiles->setChecked(true);
    d.OKButton_Click();
    QVERIFY(!d.isVisible());
    QCOMPARE(d.answers().Mode, mode);
    QVERIFY(!d.answers().CreateImages);
    QVERIFY(d.answers().CreateHTMLFiles);
}

void tst_frmCreate::completeIndexFilePath_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("completed");
    QTest::newRow("folder without extension") << "/home/u/site"
                                              << "/home/u/site/index.htm";
    QTest::newRow("folder with trailing slash") << "/home/u/site/"
                                                << "/home/u/site/index.htm";
    QTest::newRow("root") << "/"
                          << "/index.htm";
    // Text that is not absolute is dropped as a whole, including its file name: neither "site" nor
    // "page.htm" appears in the result, which is the fallback folder plus "index.htm".
    QTest::newRow("relative text becomes the create folder") << "site/page.htm"
                                                             << "/home/u/gallery/index.htm";
    // Only a dot in the last part marks a file name. In "/home/u.v/site" the dot belongs to a
    // parent folder, so "site" is taken as a folder and gets "/index.htm" appended.
    QTest::newRow("dot only in a folder name") << "/home/u.v/site"
                                               << "/home/u.v/site/index.htm";
    QTest::newRow("full path unchanged") << "/home/u/site/start.html"
                                         << "/home/u/site/start.html";
}

void tst_frmCreate::completeIndexFilePath() {
    QFETCH(QString, typed);
    QTEST(frmCreateGallery::CompleteIndexFilePath(typed, "/home/u/gallery/"), "completed");
}

void tst_frmCreate::lostFocusAndEnterComplete() {
    frmCreateGallery& d = dialog();
    d.show();
    d.textCreateFilePath->setText("/home/u/site");
    // The event is sent straight to the box, so the test does not depend on the window system
    // giving the window real focus.
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(d.textCreateFilePath, &focusOut);
    QCOMPARE(d.textCreateFilePath->text(), QString("/home/u/site/index.htm"));

    // Enter applies with the focus still in the box.
    d.textCreateFilePath->setText("/home/u/other/");
    // No focus event comes before this call, so Apply has to complete the path itself; otherwise
    // the answer would be the bare folder "/home/u/other/".
    d.OKButton_Click();
    QVERIFY(!d.isVisible());
    const CreateDialogAnswers a = d.answers();
    QVERIFY(!a.Cancelled);
    QCOMPARE(a.Mode, CreateGalleryOption::CreateGallery);
    QCOMPARE(a.CreateFilePath, QString("/home/u/other/index.htm"));
    QCOMPARE(a.Password, QString());
}

void tst_frmCreate::browseIndexFile() {
    frmCreateGallery& d = dialog();
    d.show();
    // Two answers for two clicks: a chosen file, then an empty string for a cancelled window,
    // which must leave the first choice in the box.
    files.answers = QStringList{"/home/u/chosen/start.html", ""};
    d.btnBrowseCreateFilePath_Click();
    QCOMPARE(d.textCreateFilePath->text(), QString("/home/u/chosen/start.html"));
    QCOMPARE(files.asked.size(), 1);
    QVERIFY(!files.asked[0].openMode);
    QCOMPARE(files.asked[0].title, QString("Select Location and File Name for Gallery Index File"));
    // Start folder and suggested name are the two halves of the path shown in the box,
    // "/home/u/gallery/index.htm".
    QCOMPARE(files.asked[0].startFolder, QString("/home/u/gallery/"));
    QCOMPARE(files.asked[0].fileName, QString("index.htm"));
    QCOMPARE(files.asked[0].filter, QString("All Files (*.*)|*.*|HTML Files (*.htm,*.html)|*.htm;*.html|"
                                            "SHTML Files (*.shtm,*.shtml)|*.shtm;*.shtml"));
    d.btnBrowseCreateFilePath_Click();
    QCOMPARE(d.textCreateFilePath->text(), QString("/home/u/chosen/start.html"));
}

// The folder window opens at the folder of the local index path, "/home/u/local/", and not at the
// source folder shown at that moment, "/home/u/gallery/". The chosen folder is shown as returned,
// without a final slash; applyFolderUpload() covers the slash added on Apply.
void tst_frmCreate::browseSourceFolder() {
    frmCreateGallery& d = dialog();
    d.show();
    d.textCreateFilePath->setText("/home/u/local/index.htm");
    QString caption;
    QString start;
    std::optional<QString> answer = QString("/home/u/pictures");
    // Captures by reference, so resetting the answer further down turns the same lambda into a
    // cancelled choice for the second click.
    d.chooseFolder = [&](const QString& c, const QString& s) {
        caption = c;
        start = s;
        return answer;
    };
    d.btnBrowseUploadSourceFolder_Click();
    QCOMPARE(caption, QString("Select Source Folder"));
    QCOMPARE(start, QString("/home/u/local/"));
    QCOMPARE(d.textUploadSourceFolder->text(), QString("/home/u/pictures"));
    answer.reset();
    d.btnBrowseUploadSourceFolder_Click();
    QCOMPARE(d.textUploadSourceFolder->text(), QString("/home/u/pictures"));
}

void tst_frmCreate::profileWindowApply() {
    writePub(onePublishFile("ftp.site.test", "ann", "gallery/index.htm"));
    frmCreateGallery& d = dialog();
    d.show();
    d.SetOption(CreateGalleryOption::UploadGallery);
    // Starts with the value that the publish button must not produce, so the check after the first
    // run proves that the dialog handed over false. The flag is read before window.show(), hence
    // it must be set before the hook is called.
    bool folderMode = true;
    d.runProfileWindow = [&](frmPublish& window) {
        folderMode = window.UploadFolderMode;
        window.show();
        QCOMPARE(window.comboWebServerName->currentText(), QString("Site"));
        window.textUserName->setText("ANONYMOUS");
        window.textServerURL->setText("ftp://other.test/");
        window.textGalleryIndexPath->setText("/pics/");
        window.OKButton_Click();
    };
    // Typed before the profile window opens, so that the empty box afterwards shows that applying
    // a profile discards the password.
    QTest::keyClicks(d.textPublishPassword, "secret");
    d.btnBrowsePublishDestination_Click();
    QVERIFY(!folderMode);
    QCOMPARE(d.ServerURL, QString("other.test/"));
    QCOMPARE(d.UserName, QString("ANONYMOUS"));
    QCOMPARE(d.IndexPath, QString("pics"));
    QCOMPARE(d.IndexFile, QString("index.htm"));
    QCOMPARE(d.JumpTo, QString("/up"));
    QCOMPARE(d.textPublishDestination->text(), QString("other.test/pics/index.htm"));
    QCOMPARE(d.textUploadDestination->text(), QString("other.test/pics"));
    QCOMPARE(d.textPublishPassword->text(), QString());
    QCOMPARE(d.textPublishPassword->echoMode(), QLineEdit::Normal);

    d.runProfileWindow = [&](frmPublish& window) {
        folderMode = window.UploadFolderMode;
        window.show();
        window.OKButton_Click();
    };
    d.btnBrowseUploadDestination_Click();
    QVERIFY(folderMode);
}

void tst_frmCreate::profileWindowCancelKeepsDestination() {
    writePub(onePublishFile("ftp.site.test", "ann", "gallery/index.htm"));
    frmCreateGallery& d = dialog();
    d.show();
    d.runProfileWindow = [](frmPublish& window) {
        window.show();
        window.textUserName->setText("anonymous");
        window.CancelButton_Click();
    };
    d.btnBrowsePublishDestination_Click();
    QCOMPARE(d.textPublishDestination->text(), QString("ftp.site.test/gallery/index.htm"));
    QCOMPARE(d.ServerURL, QString("ftp.site.test"));
    // Cancel keeps the address and destination, yet the masking follows the name typed into the
    // window: "anonymous" gives plain text, although the profile's user "ann" would mask it.
    QCOMPARE(d.textPublishPassword->echoMode(), QLineEdit::Normal);
}

// answers().Mode reports the last applied mode, not the selected button. After Escape it is still
// the upload mode although local creation was selected, so callers have to look at Cancelled
// first. The second show also checks that the applied option stays selected.
void tst_frmCreate::cancelKeepsLastMode() {
    frmCreateGallery& d = dialog();
    d.show();
    d.SetOption(CreateGalleryOption::UploadGallery);
    d.OKButton_Click();
    QCOMPARE(d.answers().Mode, CreateGalleryOption::UploadGallery);
    d.show();
    QVERIFY(d.optionUploadGallery->isChecked());
    d.SetOption(CreateGalleryOption::CreateGallery);
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QVERIFY(d.answers().Cancelled);
    QCOMPARE(d.answers().Mode, CreateGalleryOption::UploadGallery);
}

void tst_frmCreate::passwordIsNeverWritten() {
    const QString password = "Xy7-never-stored";
    frmCreateGallery& d = dialog();
    d.show();
    d.SetOption(CreateGalleryOption::UploadGallery);
    // The profile window must be applied before the password is typed, because a changed
    // destination would clear it. The address is entered by hand, as init() left no profile to
    // load.
    d.runProfileWindow = [](frmPublish& window) {
        window.show();
        window.textServerURL->setText("ftp.site.test");
        window.OKButton_Click();
    };
    d.btnBrowsePublishDestination_Click();
    QTest::keyClicks(d.textPublishPassword, password);
    d.OKButton_Click();
    QCOMPARE(d.answers().Password, password);

    // What the driver keeps afterwards: the preferences; the profile file was written by Apply.
    Preferences kept = preferences;
    kept.CreateFolder = GetFolderPart(d.answers().CreateFilePath);
    QVERIFY(WritePreferences(kept, GetIniFilePath()));
    QVERIFY(QFile::exists(GetPubFilePath()));

    int scanned = 0;
    for (QDirIterator it(GetAppPath(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(!bytes.contains(password.toUtf8()), qPrintable(file.fileName()));
        // Searches for the word itself in any case, so a stored key name would be caught even if
        // its value were empty or encoded.
        QVERIFY2(!bytes.toLower().contains("password"), qPrintable(file.fileName()));
        ++scanned;
    }
    // Guards against a scan that finds nothing and so passes without checking anything. At least
    // the preferences file and the profile file are expected.
    QVERIFY(scanned >= 2);
}

void tst_frmCreate::modalShowReturnsAnswers() {
    frmCreateGallery& d = dialog();
    // Has to be queued before the modal call, which does not return until the dialog closes; the
    // timer fires once its event loop runs. The folder is set in there too, because a show refills
    // the boxes and would overwrite text entered earlier.
    QTimer::singleShot(0, &d, [&d] {
        d.SetOption(CreateGalleryOption::UploadFolder);
        d.textUploadSourceFolder->setText("/home/u/site");
        d.OKButton->click();
    });
    CreateDialogService& service = d;
    const CreateDialogAnswers a = service.showCreateDialog();
    QVERIFY(!a.Cancelled);
    QCOMPARE(a.Mode, CreateGalleryOption::UploadFolder);
    QCOMPARE(a.UploadSourceFolder, QString("/home/u/site/"));

    // The same dialog has just been applied with Cancelled false, so this also checks that an
    // earlier success does not leak into the next call.
    QTimer::singleShot(0, &d, [&d] { d.CancelButton->click(); });
    QVERIFY(service.showCreateDialog().Cancelled);
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_frmCreate)
#include "tst_frmcreate.moc"
