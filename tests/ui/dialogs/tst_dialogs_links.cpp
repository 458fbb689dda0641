/*
 * Checks how the link dialog keeps its two graphic fields in step and when it marks the project as
 * modified. Each test owns the folder string and the state given to the dialog, fills the fields
 * while the Loading flag is set, then types, browses or closes and reads the results back. A
 * graphic typed into one field is mirrored into the field for the disabled link until the focus
 * leaves, and closing fills whichever of the two is still empty.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "helper_fakeservices.h"
#include "project/projectstate.h"
#include "testenv.h"
#include "ui/dialogs/frmlinks.h"

class tst_DialogsLinks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::isolate(); }
    void fillingWhileLoadingMarksNothing();
    void typingMirrorsUntilFocusLeaves();
    void browseFillsBothAndMovesFolder();
    void cancelledBrowseChangesNothing();
    void closeCompletesEmptyGraphic_data();
    void closeCompletesEmptyGraphic();
    void indexLinkHidesDisabledRow();
};

namespace {

// Loads the fields the way a caller would before showing the dialog. With hasDisabled false, the
// disabled field is not written and keeps whatever an earlier call left there.
void fill(frmLinks& dialog, const QString& label, const QString& graphic, const QString& disabled,
          bool hasDisabled) {
    // setText emits change signals, so the flag has to be set before the first call and cleared
    // after the last. Otherwise filling would mark the project as modified and mirror the graphic.
    dialog.Loading = true;
    dialog.textLinkLabel->setText(label);
    dialog.textLinkGraphic->setText(graphic);
    if (hasDisabled)
        dialog.textLinkGraphicDisabled->setText(disabled);
    dialog.HasFirstLastGraphic = hasDisabled;
    dialog.Loading = false;
}

} // namespace

void tst_DialogsLinks::fillingWhileLoadingMarksNothing() {
    FakeFileDialogService files;
    QString folder;
    ProjectState state;
    frmLinks dialog(files, folder, state);
    fill(dialog, "NEXT", "next.gif", "", true);
    dialog.show();
    QVERIFY(!state.IsModified);
    // The empty disabled field shows that nothing was mirrored from "next.gif" during loading.
    QCOMPARE(dialog.textLinkGraphicDisabled->text(), QString());
    // The same kind of call marks the project now, because Loading is off again.
    dialog.textLinkLabel->setText("NEXT >");
    QVERIFY(state.IsModified);
}

void tst_DialogsLinks::typingMirrorsUntilFocusLeaves() {
    FakeFileDialogService files;
    QString folder;
    ProjectState state;
    frmLinks dialog(files, folder, state);
    fill(dialog, "NEXT", "", "", true);
    dialog.show();
    dialog.activateWindow();
    dialog.textLinkGraphic->setFocus();
    QTest::keyClicks(dialog.textLinkGraphic, "a.gif");
    QCOMPARE(dialog.textLinkGraphicDisabled->text(), QString("a.gif"));
    QVERIFY(state.IsModified);
    QVERIFY(dialog.isMirroring());
    // The event is built and sent by hand, so the end of mirroring does not depend on how the
    // platform moves the focus.
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(dialog.textLinkGraphic, &leave);
    QVERIFY(!dialog.isMirroring());
    // Keys sent straight to the widget still arrive, so the graphic grows to "a.gifx" while its
    // former mirror stays at "a.gif".
    QTest::keyClicks(dialog.textLinkGraphic, "x");
    QCOMPARE(dialog.textLinkGraphic->text(), QString("a.gifx"));
    QCOMPARE(dialog.textLinkGraphicDisabled->text(), QString("a.gif"));
}

void tst_DialogsLinks::browseFillsBothAndMovesFolder() {
    FakeFileDialogService files;
    // The queued answer is what the fake returns as the chosen file, without opening a window.
    files.answers = {"/pics/links/next.png"};
    QString folder = "/start/";
    ProjectState state;
    frmLinks dialog(files, folder, state);
    fill(dialog, "NEXT", "", "", true);
    dialog.show();
    dialog.browse(dialog.textLinkGraphic);
    QCOMPARE(files.asked.size(), 1);
    QCOMPARE(files.asked.first().title, QString("Select Link Graphic"));
    QCOMPARE(files.asked.first().startFolder, QString("/start/"));
    QCOMPARE(files.asked.first().filter, QString("All Files (*.*)|*.*"));
    QCOMPARE(dialog.textLinkGraphic->text(), QString("/pics/links/next.png"));
    QCOMPARE(dialog.textLinkGraphicDisabled->text(), QString("/pics/links/next.png"));
    // The dialog holds the caller's string by reference and writes the folder of the picked file
    // into it, with the closing slash, so the next browse starts there.
    QCOMPARE(folder, QString("/pics/links/"));
    QVERIFY(state.IsModified);
}

void tst_DialogsLinks::cancelledBrowseChangesNothing() {
    FakeFileDialogService files;
    QString folder = "/start/";
    ProjectState state;
    frmLinks dialog(files, folder, state);
    fill(dialog, "NEXT", "g.gif", "d.gif", true);
    dialog.show();
    dialog.browse(dialog.textLinkGraphicDisabled);
    // The present content of the field is offered as the file name. No answer was queued, which
    // the dialog sees as a cancelled choice.
    QCOMPARE(files.asked.first().fileName, QString("d.gif"));
    QCOMPARE(dialog.textLinkGraphicDisabled->text(), QString("d.gif"));
    QCOMPARE(folder, QString("/start/"));
    QVERIFY(!state.IsModified);
}

void tst_DialogsLinks::closeCompletesEmptyGraphic_data() {
    QTest::addColumn<QString>("graphic");
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<QString>("graphicAfter");
    QTest::addColumn<QString>("disabledAfter");
    QTest::addColumn<bool>("modified");
    // An empty field takes the value of the other one, in either direction, and that counts as a
    // modification. Two filled fields stay different and mark nothing.
    QTest::newRow("disabled empty") << "g.gif"
                                    << ""
                                    << "g.gif"
                                    << "g.gif" << true;
    QTest::newRow("graphic empty") << ""
                                   << "d.gif"
                                   << "d.gif"
                                   << "d.gif" << true;
    QTest::newRow("both set") << "g.gif"
                              << "d.gif"
                              << "g.gif"
                              << "d.gif" << false;
}

void tst_DialogsLinks::closeCompletesEmptyGraphic() {
    QFETCH(QString, graphic);
    QFETCH(QString, disabled);
    FakeFileDialogService files;
    QString folder;
    ProjectState state;
    frmLinks dialog(files, folder, state);
    fill(dialog, "L", graphic, disabled, true);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape); // Esc closes like Close
    QVERIFY(!dialog.isVisible());
    // QTEST compares with the column of the given name in the current row, so the expected values
    // need no QFETCH.
    QTEST(dialog.textLinkGraphic->text(), "graphicAfter");
    QTEST(dialog.textLinkGraphicDisabled->text(), "disabledAfter");
    QTEST(state.IsModified, "modified");
}

void tst_DialogsLinks::indexLinkHidesDisabledRow() {
    FakeFileDialogService files;
    QString folder;
    ProjectState state;
    frmLinks dialog(files, folder, state);
    // Leaves "left.gif" in the disabled field on purpose. The second fill passes hasDisabled as
    // false and does not clear it, so the test can see whether closing touches a hidden field.
    fill(dialog, "x", "", "left.gif", true);
    fill(dialog, "INDEX", "index.gif", "", false);
    dialog.show();
    QVERIFY(!dialog.textLinkGraphicDisabled->isVisible());
    QVERIFY(!dialog.lblFirstLastLink->isVisible());
    dialog.OKButton_Click();
    QCOMPARE(dialog.textLinkGraphic->text(), QString("index.gif"));
    QCOMPARE(dialog.textLinkGraphicDisabled->text(), QString("left.gif"));
    // Closing must neither copy between the fields nor mark the project when there is no graphic
    // for a disabled link.
    QVERIFY(!state.IsModified);
}

QTEST_MAIN(tst_DialogsLinks)
#include "tst_dialogs_links.moc"
