/*
 * Drives the two HTML editor dialogs, one with a single box and one with a header and a footer
 * box, through the texts they accept, refuse and give back. Closing is refused while a text
 * contains "]]>"; the fake message service records the message and the characters are left
 * selected for the user. Other tests cover exact return of untouched text, the layout at small
 * sizes, and the popup menu, which acts on the box it was last opened for. Tests that open the
 * menu replace its popup hook, so no real menu waits for a click.
 */
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "helper_fakeservices.h"
#include "testenv.h"
#include "ui/dialogs/frmhtml.h"
#include "ui/dialogs/frmhtmlsingle.h"
#include "ui/dialogs/ucpopupmenu.h"

namespace {

// Compared in full with the recorded message, so a change of wording in the dialog has to be made
// here too.
const QString InvalidText =
    QStringLiteral("Custom code may not contain the string \"]]>\". Please edit your code accordingly.");

// Searches depth first in menu order and returns the first exact match. A submenu's own caption is
// compared before its contents, so the result may be an entry that opens a submenu.
QAction* findAction(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions()) {
        if (action->text() == caption)
            return action;
        // menu() is null for a plain entry, so the recursion ends at the leaves.
        if (action->menu()) {
            if (QAction* inner = findAction(action->menu(), caption))
                return inner;
        }
    }
    // Null means that the caption occurs at no level below this menu, so callers have to expect
    // it.
    return nullptr;
}

// Counts only the entries that can be triggered: a submenu adds its contents but not itself, and a
// separator adds nothing. Two entries, a separator and a submenu of three entries give 5.
int countTags(QMenu* menu) {
    int count = 0;
    for (QAction* action : menu->actions()) {
        if (action->menu())
            count += countTags(action->menu());
        else if (!action->isSeparator())
            ++count;
    }
    return count;
}

} // namespace

class tst_DialogsHtmlEditors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::isolate(); }
    // Runs before each test function and each data row, so the message counts below start from
    // zero.
    void init() { messages = FakeMessageService(); }
    void singleRefusesTerminator_data();
    void singleRefusesTerminator();
    void nextOccurrenceAfterFix();
    void lineBreaksComeBackAsTheyWent();
    void textsComeBackExactly_data();
    void textsComeBackExactly();
    void editedTextKeepsItsCharacters();
    void escAndCloseRequestRunTheCheck();
    void pairReportsHeaderFirst();
    void pairFooterOnly();
    void shrinkingKeepsLastHeight();
    void menuEnablingOnEmptyBox();
    void tagReplacesSelectionAndUndoes();
    void clearCannotBeUndone();
    void pasteFollowsClipboard();
    void commandsActOnLastClickedBox();
    void everyTagIsOffered();

private:
    // Passed to each editor at construction; as a member of the fixture it outlives the editors,
    // which are locals of the test functions.
    FakeMessageService messages;
};

void tst_DialogsHtmlEditors::singleRefusesTerminator_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("selectionStart");
    // selectionStart is the zero-based position of the first bracket. In "<b>x]]>y" four
    // characters come before it, which gives 4. Accepted rows carry -1 as a filler that is never
    // compared.
    QTest::newRow("terminator at the start") << "]]>abc" << false << 0;
    QTest::newRow("terminator inside") << "<b>x]]>y" << false << 4;
    QTest::newRow("two brackets accepted") << "a]]b" << true << -1;
    QTest::newRow("bracket angle accepted") << "a]>b" << true << -1;
    // The three characters count only when they stand directly together; a blank between them
    // makes the text acceptable.
    QTest::newRow("blank between accepted") << "]] >" << true << -1;
    QTest::newRow("empty accepted") << "" << true << -1;
}

void tst_DialogsHtmlEditors::singleRefusesTerminator() {
    QFETCH(QString, text);
    QFETCH(bool, closes);
    QFETCH(int, selectionStart);
    frmHTMLSingle editor(messages);
    editor.setText(text);
    editor.show();
    // The return value tells whether the dialog closed, and the next check confirms it against the
    // real visibility.
    QCOMPARE(editor.btnClose_Click(), closes);
    QCOMPARE(editor.isVisible(), !closes);
    // An accepted text must close without a message; the remaining checks concern only a refusal.
    if (closes) {
        QVERIFY(messages.shown.isEmpty());
        return;
    }
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().text, InvalidText);
    QCOMPARE(messages.shown.first().title, QString("Invalid Characters found"));
    QCOMPARE(messages.shown.first().icon, MessageIcon::Critical);
    QCOMPARE(editor.textHTML->textCursor().selectionStart(), selectionStart);
    QCOMPARE(editor.textHTML->textCursor().selectedText(), QString("]]>"));
    // A refusal selects the characters but must not alter the text.
    QCOMPARE(editor.text(), text);
}

// After a fix, the next attempt to close has to search the current text afresh. "a]]>b]]>c" is
// refused at position 1; deleting that selection leaves "ab]]>c", which is refused at position 2.
void tst_DialogsHtmlEditors::nextOccurrenceAfterFix() {
    frmHTMLSingle editor(messages);
    editor.setText("a]]>b]]>c");
    editor.show();
    QVERIFY(!editor.btnClose_Click());
    QCOMPARE(editor.textHTML->textCursor().selectionStart(), 1);
    // textCursor() returns a copy. Deleting through the copy changes the document, and
    // setTextCursor() then makes it the cursor of the box.
    QTextCursor cursor = editor.textHTML->textCursor();
    cursor.removeSelectedText();
    editor.textHTML->setTextCursor(cursor);
    QCOMPARE(editor.text(), QString("ab]]>c"));
    QVERIFY(!editor.btnClose_Click());
    QCOMPARE(editor.textHTML->textCursor().selectionStart(), 2);
}

void tst_DialogsHtmlEditors::lineBreaksComeBackAsTheyWent() {
    frmHTMLSingle editor(messages);
    editor.setText("<TR>\r\n<TD>");
    // A carriage return with its line feed must count as one break, so there are two blocks and
    // not three.
    QCOMPARE(editor.textHTML->document()->blockCount(), 2);
    QCOMPARE(editor.text(), QString("<TR>\r\n<TD>"));
    frmHTML pair(messages);
    pair.setTexts("a\r\nb", "c");
    QCOMPARE(pair.header(), QString("a\r\nb"));
}

// Holds characters that a round trip through a text box tends to change. Qt's plain text export
// turns a no-break space into an ordinary blank and a line separator into a line feed, so a dialog
// that returned that export unaltered would fail these rows.
void tst_DialogsHtmlEditors::textsComeBackExactly_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("no-break space") << QString::fromUtf8("&nbsp;\u00a0<B>a\u00a0b</B>");
    QTest::newRow("line separator") << QString::fromUtf8("one\u2028two");
    QTest::newRow("line feed only") << QString("<TR>\n<TD>");
    QTest::newRow("carriage return only") << QString("<TR>\r<TD>");
    QTest::newRow("mixed line breaks") << QString("a\r\nb\nc\rd\r\n");
    QTest::newRow("tab and zero-width joiner") << QString::fromUtf8("\ta\u200db");
    QTest::newRow("byte order mark") << QString::fromUtf8("\ufeffx");
    // This character takes two UTF-16 units in a QString, and the pair must not be split or
    // replaced.
    QTest::newRow("outside the basic plane") << QString::fromUtf8("\U0001F600 smile");
    // Qt compares a null and an empty string as equal, so this row accepts either one.
    QTest::newRow("empty") << QString();
}

// Runs each text through both dialogs, closing them first, because the texts are read after the
// dialog has gone.
void tst_DialogsHtmlEditors::textsComeBackExactly() {
    QFETCH(QString, text);
    frmHTMLSingle editor(messages);
    editor.setText(text);
    editor.show();
    QVERIFY(editor.btnClose_Click());
    QCOMPARE(editor.text(), text);
    frmHTML pair(messages);
    // The added "x" makes the footer differ from the header, so exchanged boxes would be noticed.
    pair.setTexts(text, "x" + text);
    pair.show();
    QVERIFY(pair.btnClose_Click());
    QCOMPARE(pair.header(), text);
    QCOMPARE(pair.footer(), "x" + text);
}

void tst_DialogsHtmlEditors::editedTextKeepsItsCharacters() {
    frmHTMLSingle editor(messages);
    editor.setText(QString::fromUtf8("a\u00a0b\nc"));
    editor.show();
    // Typed keys go in at the cursor, so it is moved behind the last character first.
    editor.textHTML->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor.textHTML, "d");
    // An edited text takes the box's line breaks; every other character stays.
    QCOMPARE(editor.text(), QString::fromUtf8("a\u00a0b\r\ncd"));
    // Deleting the typed "d" brings the content back to what was set, and the single "\n" returns
    // with it. The result therefore depends on whether the content differs from the text set, not
    // on whether a key was pressed.
    QTest::keyClick(editor.textHTML, Qt::Key_Backspace);
    QCOMPARE(editor.text(), QString::fromUtf8("a\u00a0b\nc"));
}

// Esc and a close event have to pass the same check as the Close button. Each refused attempt adds
// one message, so the count goes from 1 to 2.
void tst_DialogsHtmlEditors::escAndCloseRequestRunTheCheck() {
    frmHTMLSingle editor(messages);
    editor.setText("x]]>");
    editor.show();
    QTest::keyClick(editor.textHTML, Qt::Key_Escape);
    QVERIFY(editor.isVisible());
    QCOMPARE(messages.shown.size(), 1);
    // sendEvent() delivers synchronously and does not take ownership, so an event on the stack
    // works and can be sent again further down.
    QCloseEvent request;
    QApplication::sendEvent(&editor, &request);
    QVERIFY(editor.isVisible());
    QCOMPARE(messages.shown.size(), 2);
    // Enter types a line break; it does not close.
    editor.setText("ok");
    editor.textHTML->moveCursor(QTextCursor::End);
    QTest::keyClick(editor.textHTML, Qt::Key_Return);
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.text(), QString("ok\r\n"));
    QTest::keyClick(editor.textHTML, Qt::Key_Escape);
    QVERIFY(!editor.isVisible());
    // Shown again because Esc has just closed it; the close event must succeed as well now that
    // the text is acceptable.
    editor.show();
    QApplication::sendEvent(&editor, &request);
    QVERIFY(!editor.isVisible());
}

// With the characters in both boxes, only the header is reported: one message, a selection in the
// header and none in the footer. The user deals with one place at a time.
void tst_DialogsHtmlEditors::pairReportsHeaderFirst() {
    frmHTML editor(messages);
    editor.setTexts("h]]>", "]]>f");
    editor.show();
    QVERIFY(!editor.btnClose_Click());
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(editor.textHeader->textCursor().selectionStart(), 1);
    QCOMPARE(editor.textHeader->textCursor().selectedText(), QString("]]>"));
    QVERIFY(!editor.textFooter->textCursor().hasSelection());
}

void tst_DialogsHtmlEditors::pairFooterOnly() {
    frmHTML editor(messages);
    editor.setTexts("fine", "ab]]>");
    editor.show();
    QVERIFY(!editor.btnClose_Click());
    QCOMPARE(editor.textFooter->textCursor().selectionStart(), 2);
    QCOMPARE(editor.textFooter->textCursor().selectedText(), QString("]]>"));
    // Written straight into the box and not through setTexts, so footer() has to return what the
    // box now holds.
    editor.textFooter->setPlainText("ab");
    QVERIFY(editor.btnClose_Click());
    QVERIFY(!editor.isVisible());
    QCOMPARE(editor.footer(), QString("ab"));
}

// When a window becomes too low for its boxes, their height stays at the last usable value while
// the width still follows the window.
void tst_DialogsHtmlEditors::shrinkingKeepsLastHeight() {
    frmHTMLSingle single(messages);
    single.resize(429, 270);
    single.show();
    const int lastHeight = single.textHTML->height();
    QVERIFY(lastHeight > 0);
    single.resize(200, 30);
    QCOMPARE(single.textHTML->height(), lastHeight);
    // A margin of 2 on either side leaves 196 of the 200 pixels.
    QCOMPARE(single.textHTML->width(), 200 - 2 * 2);
    QCOMPARE(single.btnClose->x() + single.btnClose->width(),
             single.textHTML->x() + single.textHTML->width());

    frmHTML pair(messages);
    pair.show();
    pair.resize(498, 362);
    // The width is read back instead of assuming the 498 asked for, so the check holds even if the
    // window settles on another width.
    const int w = pair.width();
    QCOMPARE(pair.textHeader->width(), w - 16);
    QCOMPARE(pair.textFooter->y(), pair.lblFooter->y() + pair.lblFooter->height());
    // Checks the stacking from top to bottom: header box, a gap of 4, the footer label, then the
    // footer box directly beneath it.
    QCOMPARE(pair.lblFooter->y(), pair.textHeader->y() + pair.textHeader->height() + 4);
    const int boxHeight = pair.textHeader->height();
    pair.resize(300, 40);
    QCOMPARE(pair.textHeader->height(), boxHeight);
    QCOMPARE(pair.textHeader->width(), 300 - 16);
}

void tst_DialogsHtmlEditors::menuEnablingOnEmptyBox() {
    frmHTMLSingle editor(messages);
    editor.show();
    QApplication::clipboard()->clear();
    bool shown = false;
    // ShowPopupMenu calls this hook in place of opening the menu, so it returns at once and the
    // flag proves that the call was made.
    editor.popupMenu->popup = [&](QMenu&) { shown = true; };
    editor.popupMenu->ShowPopupMenu(editor.textHTML);
    QVERIFY(shown);
    // Cut, Copy and Clear need a selection and Undo needs an earlier edit, and an empty new box
    // has neither. Select All stays available even without text.
    QVERIFY(!editor.popupMenu->mnuEditCut->isEnabled());
    QVERIFY(!editor.popupMenu->mnuEditCopy->isEnabled());
    QVERIFY(!editor.popupMenu->mnuEditClear->isEnabled());
    QVERIFY(!editor.popupMenu->mnuEditUndo->isEnabled());
    QVERIFY(editor.popupMenu->mnuEditSelectAll->isEnabled());
    QAction* title = findAction(editor.popupMenu->menu(), "Gallery Title");
    QVERIFY(title);
    title->trigger();
    QCOMPARE(editor.text(), QString("<QUILLOMAR_GALLERY_TITLE>"));
    // The cursor has to end up behind the inserted tag, at position 25 here, so that further
    // typing continues after it.
    QCOMPARE(editor.textHTML->textCursor().position(), editor.text().size());
    // The box's own context menu is switched off, so a right click opens only ours.
    QCOMPARE(editor.textHTML->contextMenuPolicy(), Qt::CustomContextMenu);
}

void tst_DialogsHtmlEditors::tagReplacesSelectionAndUndoes() {
    frmHTMLSingle editor(messages);
    editor.setText("one two three");
    editor.show();
    QTextCursor cursor = editor.textHTML->textCursor();
    // Positions 4 to 7 enclose "two". The first call sets the anchor, and KeepAnchor extends the
    // selection from there.
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    editor.textHTML->setTextCursor(cursor);
    editor.popupMenu->popup = [](QMenu&) {};
    editor.popupMenu->ShowPopupMenu(editor.textHTML);
    QVERIFY(editor.popupMenu->mnuEditCut->isEnabled());
    QVERIFY(editor.popupMenu->mnuEditCopy->isEnabled());
    findAction(editor.popupMenu->menu(), "Image Index")->trigger();
    QCOMPARE(editor.text(), QString("one <QUILLOMAR_IMAGE_INDEX> three"));
    // The menu is opened again because the enabled states are those of the moment it opens. A
    // single Undo must then remove the tag and bring back the replaced word.
    editor.popupMenu->ShowPopupMenu(editor.textHTML);
    QVERIFY(editor.popupMenu->mnuEditUndo->isEnabled());
    editor.popupMenu->mnuEditUndo->trigger();
    QCOMPARE(editor.text(), QString("one two three"));
}

void tst_DialogsHtmlEditors::clearCannotBeUndone() {
    frmHTMLSingle editor(messages);
    editor.setText("keep drop");
    editor.show();
    QTextCursor cursor = editor.textHTML->textCursor();
    cursor.setPosition(4);
    // Positions 4 to 9 take in the blank before "drop", so exactly "keep" remains.
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    editor.textHTML->setTextCursor(cursor);
    editor.popupMenu->popup = [](QMenu&) {};
    editor.popupMenu->ShowPopupMenu(editor.textHTML);
    editor.popupMenu->mnuEditClear->trigger();
    QCOMPARE(editor.text(), QString("keep"));
    editor.popupMenu->ShowPopupMenu(editor.textHTML);
    QVERIFY(!editor.popupMenu->mnuEditUndo->isEnabled());
    // Calling undo on the box itself shows that its history is really empty, and not merely that
    // the menu entry is disabled.
    editor.textHTML->undo();
    QCOMPARE(editor.text(), QString("keep"));
}

void tst_DialogsHtmlEditors::pasteFollowsClipboard() {
    frmHTMLSingle editor(messages);
    editor.show();
    editor.popupMenu->popup = [](QMenu&) {};
    auto* picture = new QMimeData;
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    // The clipboard takes ownership of the QMimeData, so the test must not delete it. It holds
    // only an image, which a plain text box cannot paste.
    QApplication::clipboard()->setMimeData(picture);
    editor.popupMenu->ShowPopupMenu(editor.textHTML);
    QVERIFY(!editor.popupMenu->mnuEditPaste->isEnabled());
    QApplication::clipboard()->setText("pasted");
    editor.popupMenu->ShowPopupMenu(editor.textHTML);
    QVERIFY(editor.popupMenu->mnuEditPaste->isEnabled());
    editor.popupMenu->mnuEditPaste->trigger();
    QCOMPARE(editor.text(), QString("pasted"));
}

void tst_DialogsHtmlEditors::commandsActOnLastClickedBox() {
    frmHTML editor(messages);
    editor.setTexts("head", "foot");
    editor.show();
    editor.popupMenu->popup = [](QMenu&) {};
    // Opening the menu for the header and then for the footer makes the footer the target; only
    // the last call counts.
    editor.popupMenu->ShowPopupMenu(editor.textHeader);
    editor.popupMenu->ShowPopupMenu(editor.textFooter);
    QCOMPARE(editor.popupMenu->currentTarget(), editor.textFooter);
    // Selecting everything first makes the tag replace "foot" completely, while the header has to
    // stay untouched.
    editor.popupMenu->mnuEditSelectAll->trigger();
    findAction(editor.popupMenu->menu(), "Thumbnail Width")->trigger();
    QCOMPARE(editor.header(), QString("head"));
    QCOMPARE(editor.footer(), QString("<QUILLOMAR_THUMB_WIDTH>"));
}

void tst_DialogsHtmlEditors::everyTagIsOffered() {
    frmHTMLSingle editor(messages);
    QMenu* menu = editor.popupMenu->menu();
    QAction* insert = findAction(menu, "Insert Quillomar Tag");
    QVERIFY(insert && insert->menu());
    // The expected number covers all levels of the submenu, so adding or removing a tag means
    // changing it.
    QCOMPARE(countTags(insert->menu()), 47);
    const QStringList groups{"Gallery Tags", "Image Tags", "Thumbnail Tags", "Page Link Tags"};
    QStringList shown;
    for (QAction* a : insert->menu()->actions())
        shown << a->text();
    // Comparing lists also checks the order of the groups, and a stray extra entry at this level
    // would fail.
    QCOMPARE(shown, groups);
    QVERIFY(findAction(menu, "Direct Thumbnail Page Links"));
}

QTEST_MAIN(tst_DialogsHtmlEditors)
#include "tst_dialogs_htmleditors.moc"
