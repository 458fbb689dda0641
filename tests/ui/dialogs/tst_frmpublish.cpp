/*
 * Drives the publishing window and its server name prompt through their widgets and handlers, then
 * checks the boxes, the recorded messages and the bytes of the server file. A typical test writes
 * ThreeProfiles with writePub, constructs frmPublish on that path, which loads the file at once,
 * acts on the widgets and compares readPub with what is expected. The file path and the message
 * fake are shared by the tests, so init clears both beforehand. The order inside a test matters:
 * the file has to be in place before the window is constructed, because loading happens there.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "helper_fakeservices.h"
#include "project/fileutils.h"
#include "testenv.h"
#include "ui/dialogs/frmnewwebserver.h"
#include "ui/dialogs/frmpublish.h"

// Qt Test runs the private slots as tests in the order declared. A slot ending in _data fills the
// row table for the slot of the same name, and initTestCase and init are hooks rather than tests.
class tst_frmPublish : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void noFileGivesGeneratedProfileAndFile();
    void loadShowsPreferredProfile();
    void readErrorIsShownAndKeepsProfiles();
    void editThenApplyWritesFile();
    void typedCharactersAreConverted_data();
    void typedCharactersAreConverted();
    void validateFields_data();
    void validateFields();
    void indexFileWithPathRefusedUnlessFolderUpload();
    void newRefusesTakenNameAndAddsProfile();
    void newCancelledAddsNothing();
    void deleteSelectsNeighbour_data();
    void deleteSelectsNeighbour();
    void deletingTheOnlyProfileThenEscLeaves();
    void cancelReselectsLoadedProfile();
    void timeOutIsWrittenBackUnchanged();
    void deactivationReportsUserName();
    void folderUploadModeHidesIndexFile();
    void namePromptRules();

private:
    // These helpers are plain private methods, not slots, so Qt Test does not run them as tests.
    QByteArray readPub() const;
    void writePub(const QByteArray& bytes);
    FakeMessageService messages;
};

namespace {

// The three profiles differ on purpose in what they exercise. PreferredServer counts from 1, so
// "2" means combo index 1. IndexFile holds folder and file name joined: "/index.htm" is an empty
// folder, "www/gallery/index.html" a nested one. TimeOut1 is the only non-zero time-out. Key
// order, quotes and CRLF endings matter too, since several tests compare the whole file byte for
// byte.
const QByteArray ThreeProfiles = "[PUBLISH]\r\n"
                                 "ServerCount=\"3\"\r\n"
                                 "PreferredServer=\"2\"\r\n"
                                 "ServerName1=\"First\"\r\n"
                                 "ServerURL1=\"ftp.first.test\"\r\n"
                                 "UserName1=\"anonymous\"\r\n"
                                 "IndexFile1=\"/index.htm\"\r\n"
                                 "TimeOut1=\"30\"\r\n"
                                 "JumpTo1=\"\"\r\n"
                                 "ServerName2=\"Second\"\r\n"
                                 "ServerURL2=\"ftp.second.test\"\r\n"
                                 "UserName2=\"ann\"\r\n"
                                 "IndexFile2=\"www/gallery/index.html\"\r\n"
                                 "TimeOut2=\"0\"\r\n"
                                 "JumpTo2=\"/home\"\r\n"
                                 "ServerName3=\"Third\"\r\n"
                                 "ServerURL3=\"ftp.third.test\"\r\n"
                                 "UserName3=\"bob\"\r\n"
                                 "IndexFile3=\"pics/index.htm\"\r\n"
                                 "TimeOut3=\"0\"\r\n"
                                 "JumpTo3=\"\"\r\n";

// Keeps the order of the list, so comparing the result checks the sequence of the profiles as well
// as their names.
QStringList comboItems(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// Runs once, ahead of the first init(), so the isolation is in place before any test asks for the
// server file path.
void tst_frmPublish::initTestCase() {
    TestEnv::isolate();
}

// Runs before each test and again before each data row. Without the removal, a file written by one
// test would be loaded by the next, and the tests that rely on a missing file would start with old
// profiles.
void tst_frmPublish::init() {
    QFile::remove(GetPubFilePath());
    messages = FakeMessageService();
}

// A file that cannot be opened reads as empty bytes, so a missing file shows up as a failed
// comparison in the calling test.
QByteArray tst_frmPublish::readPub() const {
    QFile file(GetPubFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so earlier content is gone. The QFile closes when the helper returns, which
// flushes the bytes before a window is constructed on the path.
void tst_frmPublish::writePub(const QByteArray& bytes) {
    QFile file(GetPubFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// With no file, construction alone makes one profile and writes it out. No button is pressed here,
// yet the file exists at the end.
void tst_frmPublish::noFileGivesGeneratedProfileAndFile() {
    frmPublish window(GetPubFilePath(), messages);
    QCOMPARE(comboItems(window.comboWebServerName), QStringList({"Server"}));
    QCOMPARE(window.textUserName->text(), QString("username"));
    QCOMPARE(window.textGalleryIndexPath->text(), QString("gallery"));
    QCOMPARE(window.textGalleryIndexFile->text(), QString("index.htm"));
    QVERIFY(!window.textServerURL->text().isEmpty());
    QVERIFY(window.OKButton->isEnabled());
    QVERIFY(messages.shown.isEmpty());
    // QueryPublish turns true only after a successful Apply, so a freshly opened window answers
    // false.
    QVERIFY(!window.QueryPublish());
    QVERIFY(readPub().startsWith(
        "[PUBLISH]\r\nServerCount=\"1\"\r\nPreferredServer=\"1\"\r\nServerName1=\"Server\"\r\n"));
}

void tst_frmPublish::loadShowsPreferredProfile() {
    writePub(ThreeProfiles);
    frmPublish window(GetPubFilePath(), messages);
    QCOMPARE(comboItems(window.comboWebServerName), QStringList({"First", "Second", "Third"}));
    // PreferredServer "2" in the file becomes index 1 in the combo box.
    QCOMPARE(window.comboWebServerName->currentIndex(), 1);
    QCOMPARE(window.textServerURL->text(), QString("ftp.second.test"));
    QCOMPARE(window.textUserName->text(), QString("ann"));
    // "www/gallery/index.html" is split at its last slash into folder "www/gallery" and file
    // "index.html".
    QCOMPARE(window.textGalleryIndexPath->text(), QString("www/gallery"));
    QCOMPARE(window.textGalleryIndexFile->text(), QString("index.html"));
    QCOMPARE(window.textJumpTo->text(), QString("/home"));
    QCOMPARE(window.textTimeout->text(), QString("0"));
    QVERIFY(window.textTimeout->isHidden());
    QVERIFY(window.lblTimeout->isHidden());
    QVERIFY(window.CancelButton->isEnabled());
    // Loading a well-formed file must leave it untouched. Only the missing or damaged cases write
    // during construction.
    QCOMPARE(readPub(), ThreeProfiles);

    window.comboWebServerName->setCurrentIndex(0);
    // "/index.htm" splits into an empty folder and "index.htm"; the leading slash belongs to
    // neither box.
    QCOMPARE(window.textGalleryIndexPath->text(), QString());
    QCOMPARE(window.textGalleryIndexFile->text(), QString("index.htm"));
    // The first profile has TimeOut1="30", yet the hidden box still reads "0": the stored value is
    // not shown there. timeOutIsWrittenBackUnchanged checks that it survives in the file.
    QCOMPARE(window.textTimeout->text(), QString("0"));
}

// Damages the file in two ways: a count that is not a number and a missing key. The profiles must
// still all be found, the error reported once, and the file rewritten in a readable form.
void tst_frmPublish::readErrorIsShownAndKeepsProfiles() {
    QByteArray damaged = ThreeProfiles;
    damaged.replace("ServerCount=\"3\"", "ServerCount=\"three\"");
    damaged.replace("UserName2=\"ann\"\r\n", "");
    writePub(damaged);

    frmPublish window(GetPubFilePath(), messages);
    QCOMPARE(comboItems(window.comboWebServerName), QStringList({"First", "Second", "Third"}));
    // The file still says PreferredServer="2", but after the read error the last profile, index 2,
    // is selected, and the rewritten file names it as "3".
    QCOMPARE(window.comboWebServerName->currentIndex(), 2);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].title, QString("File Error"));
    QCOMPARE(messages.shown[0].icon, MessageIcon::Critical);
    QVERIFY(
        messages.shown[0].text.startsWith("An Error has occurred reading the Server Information File:\n\n"));
    // Only the frame of the message is pinned. The description and number between and after these
    // parts may vary without failing the test.
    QVERIFY(messages.shown[0].text.contains("\n\nError #"));

    const QByteArray rewritten = readPub();
    QVERIFY(rewritten.startsWith("[PUBLISH]\r\nServerCount=\"3\"\r\nPreferredServer=\"3\"\r\n"));
    QVERIFY(rewritten.contains("ServerName3=\"Third\"\r\n"));
    // The removed key comes back with an empty value, so the rewritten file has a complete set of
    // lines for the second profile.
    QVERIFY(rewritten.contains("UserName2=\"\"\r\n"));

    // Nothing was selected at load, so Cancel keeps the selection.
    window.CancelButton_Click();
    QCOMPARE(window.comboWebServerName->currentIndex(), 2);
}

void tst_frmPublish::editThenApplyWritesFile() {
    writePub(ThreeProfiles);
    frmPublish window(GetPubFilePath(), messages);
    // Index 2 is written as PreferredServer="3", so Apply also stores which profile was selected.
    window.comboWebServerName->setCurrentIndex(2);
    window.textUserName->setText("robert");
    window.textServerURL->setText("ftp://ftp.third.test//site/");
    // The folder is treated more strictly than the address: it loses its leading and trailing
    // slashes too, so "/pics//2024/" ends as "pics/2024".
    window.textGalleryIndexPath->setText("/pics//2024/");
    // An empty file name is not refused; Apply fills in "index.htm", which then joins the folder
    // as "pics/2024/index.htm".
    window.textGalleryIndexFile->setText("");
    window.show();
    window.OKButton_Click();

    QVERIFY(window.QueryPublish());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.textServerURL->text(), QString("ftp.third.test/site/"));
    QCOMPARE(window.textGalleryIndexPath->text(), QString("pics/2024"));
    QCOMPARE(window.textGalleryIndexFile->text(), QString("index.htm"));
    // Every other line comes back byte for byte.
    QByteArray expected = ThreeProfiles;
    // Each pattern carries its profile number or occurs once in the fixture, so every replace
    // changes exactly one line. The untouched rest includes TimeOut1="30", which no box displays.
    expected.replace("PreferredServer=\"2\"", "PreferredServer=\"3\"");
    expected.replace("ServerURL3=\"ftp.third.test\"", "ServerURL3=\"ftp.third.test/site/\"");
    expected.replace("UserName3=\"bob\"", "UserName3=\"robert\"");
    expected.replace("IndexFile3=\"pics/index.htm\"", "IndexFile3=\"pics/2024/index.htm\"");
    QCOMPARE(readPub(), expected);
}

// The boxes follow three rules: address and jump folder turn backslashes into slashes and keep
// spaces, the two gallery boxes turn spaces into underscores as well, and the user name is left
// alone.
void tst_frmPublish::typedCharactersAreConverted_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("server: backslash to slash, space kept") << "textServerURL"
                                                            << "ftp.x\\a b"
                                                            << "ftp.x/a b";
    QTest::newRow("jump to: backslash to slash") << "textJumpTo"
                                                 << "a\\b c"
                                                 << "a/b c";
    QTest::newRow("index path: space to underscore") << "textGalleryIndexPath"
                                                     << "my pics\\2024"
                                                     << "my_pics/2024";
    QTest::newRow("index file: space to underscore") << "textGalleryIndexFile"
                                                     << "my index.htm"
                                                     << "my_index.htm";
    QTest::newRow("user: unchanged") << "textUserName"
                                     << "a\\b c"
                                     << "a\\b c";
}

void tst_frmPublish::typedCharactersAreConverted() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    writePub(ThreeProfiles);
    frmPublish window(GetPubFilePath(), messages);
    // The data table holds plain strings, so the name is mapped to a widget here. An unknown name
    // falls through to textUserName, so a new row for another box needs its own branch.
    QLineEdit* edit = box == "textServerURL"          ? window.textServerURL
                      : box == "textJumpTo"           ? window.textJumpTo
                      : box == "textGalleryIndexPath" ? window.textGalleryIndexPath
                      : box == "textGalleryIndexFile" ? window.textGalleryIndexFile
                                                      : window.textUserName;
    edit->clear();
    // keyClicks sends real key events, which is what the conversion acts on. Setting the text
    // directly would bypass it, as the second half of this test relies on.
    QTest::keyClicks(edit, typed);
    QTEST(edit->text(), "shown");

    // Pasted text is not converted.
    edit->clear();
    edit->insert(typed);
    QCOMPARE(edit->text(), typed);
}

void tst_frmPublish::validateFields_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("indexPath");
    QTest::addColumn<QString>("appliedUrl");
    QTest::addColumn<QString>("appliedIndexPath");
    QTest::newRow("scheme and doubled slashes") << "ftp://host//a//b/"
                                                << "//g//h//"
                                                << "host/a/b/"
                                                << "g/h";
    QTest::newRow("clean values unchanged") << "host"
                                            << "g"
                                            << "host"
                                            << "g";
    QTest::newRow("leading slashes of the address") << "///host"
                                                    << ""
                                                    << "host"
                                                    << "";
}

void tst_frmPublish::validateFields() {
    QFETCH(QString, url);
    QFETCH(QString, indexPath);
    writePub(ThreeProfiles);
    frmPublish window(GetPubFilePath(), messages);
    window.textServerURL->setText(url);
    window.textGalleryIndexPath->setText(indexPath);
    // ValidateFields is called directly, without Apply, so the window stays open and only the
    // clean-up is tested.
    QVERIFY(window.ValidateFields());
    QTEST(window.textServerURL->text(), "appliedUrl");
    QTEST(window.textGalleryIndexPath->text(), "appliedIndexPath");
    // Index 1 is the preferred profile of the fixture. The cleaned address has to reach the stored
    // profile as well as the box, or the file would get the raw text.
    QTEST(window.profiles()[1].ServerURL, "appliedUrl");
}

// The same input is tried in both modes. The refused first attempt leaves the file unchanged, so
// the second window starts from the same profiles.
void tst_frmPublish::indexFileWithPathRefusedUnlessFolderUpload() {
    writePub(ThreeProfiles);
    {
        frmPublish window(GetPubFilePath(), messages);
        window.textGalleryIndexFile->setText("sub/index.htm");
        window.show();
        window.OKButton_Click();
        // A refusal keeps the window open with the answer still false, so the user can correct the
        // name.
        QVERIFY(window.isVisible());
        QVERIFY(!window.QueryPublish());
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text,
                 QString("The Gallery Index File Name may not contain any path specifications."));
        QCOMPARE(messages.shown[0].title, QString("Invalid Index File Name"));
        QCOMPARE(readPub(), ThreeProfiles);
    }
    {
        frmPublish window(GetPubFilePath(), messages);
        window.UploadFolderMode = true;
        window.textGalleryIndexFile->setText("sub/index.htm");
        window.show();
        window.OKButton_Click();
        QVERIFY(window.QueryPublish());
        // The loaded name was "index.html", so "index.htm" shows that neither the typed path nor
        // the old file name was kept.
        QCOMPARE(window.textGalleryIndexFile->text(), QString("index.htm"));
        // The message list is shared by both blocks, so the count of 1 is the message from the
        // first; folder upload adds none.
        QCOMPARE(messages.shown.size(), 1);
    }
}

void tst_frmPublish::newRefusesTakenNameAndAddsProfile() {
    writePub(ThreeProfiles);
    frmPublish window(GetPubFilePath(), messages);
    // The first answer is taken and brings the prompt back; "second" differs only in case and is
    // accepted, so names are compared case-sensitively. The queue holds exactly the two answers
    // the handler may ask for.
    QStringList answers{"Second", "second"};
    int asked = 0;
    window.namePrompt = [&]() -> std::optional<QString> {
        ++asked;
        return answers.takeFirst();
    };
    window.btnNew_Click();

    QCOMPARE(asked, 2);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].text,
             QString("A Server with this name has already been defined.  Please use a different name."));
    QCOMPARE(messages.shown[0].title, QString("Name Exists"));
    QCOMPARE(comboItems(window.comboWebServerName), QStringList({"First", "Second", "Third", "second"}));
    QCOMPARE(window.comboWebServerName->currentIndex(), 3);
    QCOMPARE(window.textServerURL->text(), QString());
    QCOMPARE(window.textGalleryIndexPath->text(), QString("gallery"));
    QCOMPARE(window.textGalleryIndexFile->text(), QString("index.htm"));
    // Cancel is disabled once a profile has been added. A prompt that was cancelled leaves it
    // enabled, as newCancelledAddsNothing checks.
    QVERIFY(!window.CancelButton->isEnabled());
    QVERIFY(window.btnDelete->isEnabled());
    QVERIFY(!window.OKButton->isEnabled()); // no server address yet
    window.textServerURL->setText("ftp.new.test");
    QVERIFY(window.OKButton->isEnabled());

    // New writes the file at once, without Apply. The address typed just above is not in it,
    // ServerURL4 still being empty, because typing into a box does not write the file.
    const QByteArray written = readPub();
    QVERIFY(written.startsWith("[PUBLISH]\r\nServerCount=\"4\"\r\nPreferredServer=\"4\"\r\n"));
    QVERIFY(written.contains("ServerName4=\"second\"\r\nServerURL4=\"\"\r\nUserName4=\"\"\r\n"
                             "IndexFile4=\"gallery/index.htm\"\r\nTimeOut4=\"0\"\r\nJumpTo4=\"\"\r\n"));
    // Rewriting the file for the new profile must carry over the time-out of a profile that was
    // not even selected.
    QVERIFY(written.contains("TimeOut1=\"30\"\r\n"));
}

void tst_frmPublish::newCancelledAddsNothing() {
    writePub(ThreeProfiles);
    frmPublish window(GetPubFilePath(), messages);
    // An empty optional is how the prompt reports a cancel, as distinct from an empty name.
    window.namePrompt = [] { return std::optional<QString>(); };
    window.btnNew_Click();
    QCOMPARE(window.comboWebServerName->count(), 3);
    QVERIFY(window.CancelButton->isEnabled());
    QCOMPARE(readPub(), ThreeProfiles);
}

// The selection keeps its index and is limited to the new last one: deleting 0 leaves index 0, now
// "Second"; deleting 1 leaves index 1, now "Third"; deleting 2 falls back to index 1, "Second".
void tst_frmPublish::deleteSelectsNeighbour_data() {
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("selected");
    QTest::newRow("first of three selects the former second")
        << 0 << QStringList{"Second", "Third"} << "Second";
    QTest::newRow("middle selects the one after it") << 1 << QStringList{"First", "Third"} << "Third";
    QTest::newRow("last selects the new last") << 2 << QStringList{"First", "Second"} << "Second";
}

void tst_frmPublish::deleteSelectsNeighbour() {
    QFETCH(int, deleted);
    writePub(ThreeProfiles);
    frmPublish window(GetPubFilePath(), messages);
    window.comboWebServerName->setCurrentIndex(deleted);
    window.btnDelete_Click();
    QTEST(comboItems(window.comboWebServerName), "left");
    QTEST(window.comboWebServerName->currentText(), "selected");
    // The boxes must follow the new selection. If they kept the deleted profile's address, later
    // edits would be made against the wrong values.
    QCOMPARE(window.textServerURL->text(),
             window.profiles()[window.comboWebServerName->currentIndex()].ServerURL);
    QVERIFY(!window.CancelButton->isEnabled());
    QVERIFY(window.btnDelete->isEnabled());
    QCOMPARE(readPub(), ThreeProfiles); // a deletion reaches the file with Apply

    // Before this call the file still listed three profiles; Apply is what brings the count down
    // to 2.
    window.OKButton_Click();
    QVERIFY(readPub().startsWith("[PUBLISH]\r\nServerCount=\"2\"\r\n"));
}

// No file is written first, so the window starts with the single generated profile, and deleting
// it empties the list.
void tst_frmPublish::deletingTheOnlyProfileThenEscLeaves() {
    frmPublish window(GetPubFilePath(), messages);
    window.show();
    window.btnDelete_Click();
    QCOMPARE(window.comboWebServerName->count(), 0);
    QVERIFY(!window.btnDelete->isEnabled());
    QVERIFY(!window.OKButton->isEnabled());
    QVERIFY(!window.CancelButton->isEnabled());
    QCOMPARE(window.textServerURL->text(), QString());

    // An edit with no profile goes nowhere; a typed address enables Apply.
    window.textServerURL->setText("ftp.typed.test");
    // Apply depends on the address box being filled, not on a profile existing, while the list of
    // profiles stays empty.
    QVERIFY(window.OKButton->isEnabled());
    QVERIFY(window.profiles().isEmpty());

    // Esc still leaves as a cancel.
    QTest::keyClick(&window, Qt::Key_Escape);
    // The Cancel button is disabled at this point, so Esc has to work independently of it or the
    // window could not be left by keyboard.
    QVERIFY(!window.isVisible());
    QVERIFY(!window.QueryPublish());
}

// Cancel undoes the switch to "First": the profile selected at load is current again, ready for
// the next time the window is shown.
void tst_frmPublish::cancelReselectsLoadedProfile() {
    writePub(ThreeProfiles);
    frmPublish window(GetPubFilePath(), messages);
    window.show();
    window.comboWebServerName->setCurrentIndex(0);
    window.textUserName->setText("changed");
    window.CancelButton_Click();
    QVERIFY(!window.isVisible());
    QVERIFY(!window.QueryPublish());
    QCOMPARE(window.comboWebServerName->currentText(), QString("Second"));
    QCOMPARE(readPub(), ThreeProfiles);
}

void tst_frmPublish::timeOutIsWrittenBackUnchanged() {
    writePub(ThreeProfiles);
    frmPublish window(GetPubFilePath(), messages);
    window.comboWebServerName->setCurrentIndex(0);
    QCOMPARE(window.textTimeout->text(), QString("0"));
    // The hidden box is not a source for the file. Even with "99" in it, Apply writes the 30 that
    // was read.
    window.textTimeout->setText("99");
    window.OKButton_Click();
    QVERIFY(readPub().contains("TimeOut1=\"30\"\r\n"));
}

void tst_frmPublish::deactivationReportsUserName() {
    writePub(ThreeProfiles);
    frmPublish window(GetPubFilePath(), messages);
    QSignalSpy spy(&window, &frmPublish::deactivated);
    window.show();
    // QCOMPARE leaves its enclosing function with a plain return, which does not compile in a
    // function returning a value. The inner lambda returns void and so gives it a place to stand.
    window.namePrompt = [&]() -> std::optional<QString> {
        // The prompt opens only after the window reported its user.
        [&] { QCOMPARE(spy.size(), 1); }();
        return std::nullopt;
    };
    window.btnNew_Click();
    // The cancelled prompt adds no second report, so opening it accounts for the one signal with
    // the loaded user, "ann".
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy[0][0].toString(), QString("ann"));
    window.textUserName->setText("Anonymous");
    // Apply reports again, this time with the text now in the box and with its capitals kept.
    window.OKButton_Click();
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy[1][0].toString(), QString("Anonymous"));
}

void tst_frmPublish::folderUploadModeHidesIndexFile() {
    writePub(ThreeProfiles);
    frmPublish window(GetPubFilePath(), messages);
    // The flag takes effect when the window is shown, so it is set before show(), and the window
    // is hidden before the flag is switched back.
    window.UploadFolderMode = true;
    window.show();
    // isHidden() reads the widget's own hidden state, so it tells a deliberately hidden box from
    // one whose window is merely not shown.
    QVERIFY(window.textGalleryIndexFile->isHidden());
    QVERIFY(window.lblGalleryIndexFile->isHidden());
    window.hide();
    window.UploadFolderMode = false;
    window.show();
    QVERIFY(!window.textGalleryIndexFile->isHidden());
    QVERIFY(!window.lblGalleryIndexFile->isHidden());
}

void tst_frmPublish::namePromptRules() {
    frmNewWebServer prompt;
    prompt.show();
    QCOMPARE(prompt.textServerName->text(), QString("Server"));
    // The suggested name is selected in full, so the first key typed replaces it.
    QCOMPARE(prompt.textServerName->selectedText(), QString("Server"));
    prompt.textServerName->clear();
    QVERIFY(!prompt.OKButton->isEnabled());
    // Blanks around the name are kept, and GetServerName returns " Mine " untrimmed.
    prompt.textServerName->setText(" Mine ");
    QVERIFY(prompt.OKButton->isEnabled());
    prompt.OKButton_Click();
    QVERIFY(!prompt.IsCancelled());
    QCOMPARE(prompt.GetServerName(), QString(" Mine "));

    frmNewWebServer cancelled;
    cancelled.show();
    QTest::keyClick(&cancelled, Qt::Key_Escape);
    QVERIFY(cancelled.IsCancelled());
}

// Generates main() for this test program. The moc file is included below because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(tst_frmPublish)
#include "tst_frmpublish.moc"
