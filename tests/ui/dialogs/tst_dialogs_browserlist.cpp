/*
 * Drives the browser list editor and its add/edit dialog without a user: handlers such as
 * btnAddBrowser_Click() are called directly, and questions go to fake message and file services.
 * Where a handler opens the add dialog, the list's showModal hook passes it to an AddAnswers
 * object, which fills it in and closes it. The tests then compare Browsers() with lists built by
 * numbered(). Two tests go through EditBrowserListDialog() instead, to see what comes back in the
 * caller's own list. init() renews the message record before each test, so counts of shown
 * messages start at zero.
 */
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "helper_fakeservices.h"
#include "project/editorrules.h"
#include "testenv.h"
#include "ui/dialogs/frmbrowserlist.h"
#include "ui/dialogs/settingseditors.h"

namespace {

// Answers the add dialog: a name and location typed then OK, or Cancel for an empty answer.
struct AddAnswers {
    // Used up from the front, one for each opening. An empty queue counts as Cancel, so a dialog
    // that keeps asking again still comes to an end.
    QList<std::optional<BrowserEntry>> answers;
    QList<BrowserEntry> shownWith; // what the dialog showed when it opened
    QStringList captions;
    void operator()(QDialog& dialog) {
        // The cast is unchecked, so this object may be installed only where the dialog being
        // opened is a frmAddBrowser.
        auto& add = static_cast<frmAddBrowser&>(dialog);
        // Recorded before the answer is typed in, so this holds what the caller put into the
        // boxes.
        shownWith << BrowserEntry{add.browserName->text(), add.browserLocation->text()};
        captions << add.windowTitle();
        const std::optional<BrowserEntry> answer = answers.isEmpty() ? std::nullopt : answers.takeFirst();
        if (!answer) {
            add.CancelButton_Click();
            return;
        }
        add.browserName->setText(answer->Name);
        add.browserLocation->setText(answer->Location);
        add.OKButton_Click();
    }
};

// numbered(2) is B1 at /usr/bin/b1 and B2 at /usr/bin/b2. A shorter list is the beginning of a
// longer one, which lets tests state expected results as numbered(n) or numbered(n).at(i). A count
// of 0 gives an empty list.
QList<BrowserEntry> numbered(int count) {
    QList<BrowserEntry> list;
    for (int i = 1; i <= count; ++i)
        list.append({QString("B%1").arg(i), QString("/usr/bin/b%1").arg(i)});
    return list;
}

} // namespace

class tst_DialogsBrowserList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::isolate(); }
    // Qt Test calls init() before each test function. The object is assigned in place, so dialogs
    // given a reference to it work with the fresh record.
    void init() { messages = FakeMessageService(); }
    void listKeepsItsOrder();
    void addGoesFirst();
    void ninthBrowserRefused();
    void duplicateAsksAgainWithTypedTexts();
    void editLocationKeepsPlace();
    void renameMovesFirst();
    void renameToTakenNameKeepsBoth();
    void editWithoutSelection();
    void removeSelectsNext();
    void okNeedsBothTexts();
    void closeBoxKeepsEdits();

private:
    FakeMessageService messages;
    // Not renewed by init(), so what a test queues or records here stays for the tests after it.
    FakeFileDialogService files;
};

void tst_DialogsBrowserList::listKeepsItsOrder() {
    QList<BrowserEntry> browsers = numbered(3);
    // The dialog function writes its result into the list it is given, so the comparison needs a
    // copy taken beforehand.
    const QList<BrowserEntry> before = browsers;
    // Opened and closed twice without an edit: the order is the one that came in.
    for (int i = 0; i < 2; ++i)
        EditBrowserListDialog(nullptr, messages, files, browsers, [](QDialog& dialog) {
            static_cast<frmBrowserList&>(dialog).CloseButton_Click();
        });
    QCOMPARE(browsers, before);
}

void tst_DialogsBrowserList::addGoesFirst() {
    frmBrowserList list(messages, files);
    list.SetBrowsers(numbered(2));
    AddAnswers answers;
    answers.answers = {BrowserEntry{"Firefox", "/usr/bin/firefox"}};
    // std::ref makes the hook call this very object. With a copy, captions and shownWith would be
    // filled in the copy and stay empty here.
    list.showModal = std::ref(answers);
    list.show();
    list.btnAddBrowser_Click();
    QCOMPARE(answers.captions, QStringList{"Add Browser"});
    QCOMPARE(answers.shownWith.first(), (BrowserEntry{"", ""}));
    // The new entry stands in front of the old ones: Firefox, B1, B2.
    QCOMPARE(list.Browsers(), (QList<BrowserEntry>{{"Firefox", "/usr/bin/firefox"}} + numbered(2)));
}

void tst_DialogsBrowserList::ninthBrowserRefused() {
    frmBrowserList list(messages, files);
    list.SetBrowsers(numbered(8));
    AddAnswers answers;
    // This answer is never taken, because the limit is checked before a dialog opens. It is there
    // so that a ninth entry would really be added if the check did not hold.
    answers.answers = {BrowserEntry{"Ninth", "/n"}};
    list.showModal = std::ref(answers);
    list.show();
    list.btnAddBrowser_Click();
    QVERIFY(answers.captions.isEmpty()); // nothing opened
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().text, QString("You cannot list more than 8 Browsers."));
    QCOMPARE(messages.shown.first().title, QString("Reached Browser Limit"));
    QCOMPARE(messages.shown.first().icon, MessageIcon::Critical);
    QCOMPARE(list.Browsers(), numbered(8));
    // Edit still works and keeps the count.
    list.selectRow(3);
    // Row 3 counts from zero, so it is B4. The name stays the same and just the location changes,
    // which keeps the entry in its row even with the list full.
    answers.answers = {BrowserEntry{"B4", "/new"}};
    list.btnEditBrowser_Click();
    QCOMPARE(list.Browsers().size(), 8);
    QCOMPARE(list.Browsers().at(3).Location, QString("/new"));
}

void tst_DialogsBrowserList::duplicateAsksAgainWithTypedTexts() {
    frmBrowserList list(messages, files);
    list.SetBrowsers(numbered(2));
    AddAnswers answers;
    // The first answer takes the name of an existing entry, so the message appears and the dialog
    // opens again. The second answer cancels that reopened dialog and so ends the loop.
    answers.answers = {BrowserEntry{"B2", "/other"}, std::nullopt};
    list.showModal = std::ref(answers);
    list.show();
    list.btnAddBrowser_Click();
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().title, QString("Duplicate Browser Name"));
    QCOMPARE(messages.shown.first().text,
             QString("A Browser with this Name already exists in the Browser List. Please rename it."));
    QCOMPARE(answers.shownWith.size(), 2);
    // Entry 0 is the blank first opening; entry 1 is the reopening, which shows the refused texts
    // instead of making the user type them again.
    QCOMPARE(answers.shownWith.at(1), (BrowserEntry{"B2", "/other"}));
    QCOMPARE(list.Browsers(), numbered(2));
}

void tst_DialogsBrowserList::editLocationKeepsPlace() {
    frmBrowserList list(messages, files);
    list.SetBrowsers(numbered(3));
    AddAnswers answers;
    // Keeping the entry's own name must not count as a duplicate of itself.
    answers.answers = {BrowserEntry{"B2", "/opt/b2"}};
    list.showModal = std::ref(answers);
    list.show();
    list.selectRow(1);
    list.btnEditBrowser_Click();
    QCOMPARE(answers.captions, QStringList{"Edit Browser"});
    QCOMPARE(answers.shownWith.first(), numbered(3).at(1));
    QList<BrowserEntry> expected = numbered(3);
    expected[1].Location = "/opt/b2";
    QCOMPARE(list.Browsers(), expected);
    QCOMPARE(list.selectedRow(), 1);
}

void tst_DialogsBrowserList::renameMovesFirst() {
    frmBrowserList list(messages, files);
    list.SetBrowsers(numbered(3));
    AddAnswers answers;
    answers.answers = {BrowserEntry{"Chromium", "/usr/bin/chromium"}};
    list.showModal = std::ref(answers);
    list.show();
    list.selectRow(2);
    list.btnEditBrowser_Click();
    // B3 was in row 2. Under its new name it goes to the front, and B1 and B2 each move down by
    // one.
    const QList<BrowserEntry> expected{
        {"Chromium", "/usr/bin/chromium"}, numbered(3).at(0), numbered(3).at(1)};
    QCOMPARE(list.Browsers(), expected);
}

void tst_DialogsBrowserList::renameToTakenNameKeepsBoth() {
    frmBrowserList list(messages, files);
    list.SetBrowsers(numbered(3));
    AddAnswers answers;
    // B3 asks for the name held by row 0. After the message the reopened dialog is cancelled, so
    // B3 must keep its old name, location and place.
    answers.answers = {BrowserEntry{"B1", "/x"}, std::nullopt};
    list.showModal = std::ref(answers);
    list.show();
    list.selectRow(2);
    list.btnEditBrowser_Click();
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().title, QString("Duplicate Browser Name"));
    QCOMPARE(list.Browsers(), numbered(3));
}

void tst_DialogsBrowserList::editWithoutSelection() {
    frmBrowserList list(messages, files);
    // SetBrowsers() is not called, so the list is empty and there is no row that could be
    // selected.
    list.show();
    list.btnEditBrowser_Click();
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().text, QString("Please select one of the Browsers in the List first."));
    QCOMPARE(messages.shown.first().title, QString("No Browser selected"));
}

void tst_DialogsBrowserList::removeSelectsNext() {
    frmBrowserList list(messages, files);
    list.SetBrowsers(numbered(3));
    list.show();
    list.btnRemoveBrowser_Click(); // nothing selected: nothing happens
    QCOMPARE(list.Browsers().size(), 3);
    list.selectRow(2);
    // Removing the last row, 2, leaves rows 0 and 1, so the selection falls back to row 1.
    list.btnRemoveBrowser_Click();
    QCOMPARE(list.Browsers(), numbered(2));
    QCOMPARE(list.selectedRow(), 1);
    list.selectRow(0);
    // Removing row 0 of B1 and B2 moves B2 up into row 0, and the selection stays on that row
    // number. The next removal therefore needs no selectRow() call.
    list.btnRemoveBrowser_Click();
    QCOMPARE(list.selectedRow(), 0);
    list.btnRemoveBrowser_Click();
    QVERIFY(list.Browsers().isEmpty());
    // -1 stands for no selection, the one possible result once the list is empty.
    QCOMPARE(list.selectedRow(), -1);
    // Unlike Edit, Remove stays silent when nothing is selected, and it asks no confirmation.
    QVERIFY(messages.shown.isEmpty());
}

void tst_DialogsBrowserList::okNeedsBothTexts() {
    // The path the fake file dialog hands back when Browse is pressed.
    files.answers = {"/usr/bin/firefox"};
    frmAddBrowser add(files);
    add.show();
    QVERIFY(!add.OKButton->isEnabled());
    add.browserName->setText("Firefox");
    // A name alone is not enough; the button waits for a location too, which Browse supplies
    // below.
    QVERIFY(!add.OKButton->isEnabled());
    add.btnBrowse_Click();
    QCOMPARE(files.asked.last().title, QString("Select Location of the Browser's Executable"));
    QCOMPARE(add.browserLocation->text(), QString("/usr/bin/firefox"));
    QVERIFY(add.OKButton->isEnabled());
    add.browserName->clear();
    QVERIFY(!add.OKButton->isEnabled());
    // Calling the handler directly gets past the disabled button, so the handler has to check the
    // texts itself. With the name empty the dialog still counts as cancelled.
    add.OKButton_Click();
    QVERIFY(add.Cancelled);
}

void tst_DialogsBrowserList::closeBoxKeepsEdits() {
    QList<BrowserEntry> browsers = numbered(2);
    EditBrowserListDialog(nullptr, messages, files, browsers, [](QDialog& dialog) {
        auto& list = static_cast<frmBrowserList&>(dialog);
        list.selectRow(0);
        list.btnRemoveBrowser_Click();
        QCloseEvent request;
        // sendEvent() delivers the close request at once, as the window's close box would, so the
        // list has handled it before this callback returns. It does not take ownership, so the
        // event can live on the stack.
        QCoreApplication::sendEvent(&list, &request);
    });
    // B1 was removed and B2 is left: closing by the box hands back the edits just as the Close
    // button does.
    QCOMPARE(browsers, QList<BrowserEntry>{numbered(2).at(1)});
}

// The macro supplies main(), which runs the private slots as tests. Because the Q_OBJECT class is
// declared in a .cpp, the generated .moc has to be included after it.
QTEST_MAIN(tst_DialogsBrowserList)
#include "tst_dialogs_browserlist.moc"
