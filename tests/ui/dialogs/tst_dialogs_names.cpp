/*
 * Checks two settings dialogs that write names into the same project at different times. The frame
 * name dialog stores at each change, while the file name dialog marks the state as modified at
 * once but stores only through its OK button or Esc. Typed blanks turn into underscores, and in
 * the extension boxes typed dots do too, whereas text set from code is kept as it is. Extensions
 * have a leading dot in the project that the boxes do not show.
 */
#include <QCloseEvent>
#include <QDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "project/galleryproject.h"
#include "project/projectstate.h"
#include "testenv.h"
#include "ui/dialogs/frmfilenamesettings.h"
#include "ui/dialogs/frmframenamesettings.h"

class tst_DialogsNames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::isolate(); }
    void frameNamesOpenWithoutMarking();
    void frameNamesStoreAtEveryChange_data();
    void frameNamesStoreAtEveryChange();
    void fileNamesShowExtensionsWithoutDots();
    void fileNamesStoreOnClose();
    void fileNamesTypedCharacters();
    void pastedTextKeepsBlanks();
    void closeRequestStoresNothing();
    void escStoresLikeClose();
    void typedIntoComboBoxes_data();
    void typedIntoComboBoxes();
};

// Filling the fields on opening must not count as a change, so opening and leaving the dialog
// keeps both the project and the state as they were.
void tst_DialogsNames::frameNamesOpenWithoutMarking() {
    GalleryProject project;
    project.Layout.ImageFrameName = "image_frame";
    project.Layout.ThumbFrameName = "thumbs";
    ProjectState state;
    frmFrameNameSettings dialog(project, state);
    dialog.show();
    QCOMPARE(dialog.comboImageFrameName->currentText(), QString("image_frame"));
    QCOMPARE(dialog.textThumbnailFrameName->text(), QString("thumbs"));
    QCOMPARE(dialog.comboImageFrameName->count(), 4);
    // Fixes "_top" at index 3, which the test of picked entries relies on.
    QCOMPARE(dialog.comboImageFrameName->itemText(3), QString("_top"));
    dialog.CancelButton_Click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(!state.IsModified);
    QCOMPARE(project.Layout.ImageFrameName, QString("image_frame"));
}

// Picking from the list and typing reach the dialog by different signals, so both routes have to
// end in the same stored name.
void tst_DialogsNames::frameNamesStoreAtEveryChange_data() {
    QTest::addColumn<bool>("pick");
    QTest::newRow("typed _top") << false;
    QTest::newRow("picked _top") << true;
}

void tst_DialogsNames::frameNamesStoreAtEveryChange() {
    QFETCH(bool, pick);
    GalleryProject project;
    ProjectState state;
    frmFrameNameSettings dialog(project, state);
    dialog.show();
    if (pick) {
        dialog.comboImageFrameName->setCurrentIndex(3);
    } else {
        // Emptied first, so the typed characters are not added to the name already there.
        dialog.comboImageFrameName->lineEdit()->clear();
        QTest::keyClicks(dialog.comboImageFrameName->lineEdit(), "_top");
    }
    QVERIFY(state.IsModified);
    QCOMPARE(project.Layout.ImageFrameName, QString("_top"));
    dialog.textThumbnailFrameName->clear();
    QTest::keyClicks(dialog.textThumbnailFrameName, "my thumbs");
    // The typed blank became an underscore, and the name is in the project without any button
    // having been pressed.
    QCOMPARE(project.Layout.ThumbFrameName, QString("my_thumbs"));
}

void tst_DialogsNames::fileNamesShowExtensionsWithoutDots() {
    GalleryProject project;
    project.ImagePage.FileExtension = ".htm";
    project.ThumbnailPage.FileExtension = ".shtml";
    ProjectState state;
    frmFileNameSettings dialog(project, state);
    dialog.show();
    QCOMPARE(dialog.comboImageWrapperSettingsFileExtension->currentText(), QString("htm"));
    QCOMPARE(dialog.comboThumbnailPageSettingsFileExtension->currentText(), QString("shtml"));
    QCOMPARE(dialog.textImageSettingsSubFolder->text(), project.ImageSubFolder);
    // OK puts the dot back in front: ".htm" is shown as "htm" and stored as ".htm" again. An
    // unchanged dialog must therefore not mark the project.
    dialog.OKButton_Click();
    QVERIFY(!state.IsModified);
    QCOMPARE(project.ImagePage.FileExtension, QString(".htm"));
    QCOMPARE(project.ThumbnailPage.FileExtension, QString(".shtml"));
}

void tst_DialogsNames::fileNamesStoreOnClose() {
    GalleryProject project;
    ProjectState state;
    frmFileNameSettings dialog(project, state);
    dialog.show();
    // Index 3 is "shtml" in this box. The choice marks the state immediately, although the project
    // keeps ".htm" until OK.
    dialog.comboImageWrapperSettingsFileExtension->setCurrentIndex(3);
    QVERIFY(state.IsModified);
    QCOMPARE(project.ImagePage.FileExtension, QString(".htm")); // nothing stored yet
    dialog.textImageSettingsSubFolder->setText("");
    dialog.OKButton_Click();
    QCOMPARE(project.ImagePage.FileExtension, QString(".shtml"));
    // An empty folder name is a valid entry and is stored as such, not replaced by the default.
    QCOMPARE(project.ImageSubFolder, QString(""));
}

void tst_DialogsNames::fileNamesTypedCharacters() {
    GalleryProject project;
    ProjectState state;
    frmFileNameSettings dialog(project, state);
    dialog.show();
    dialog.textThumbnailImageSettingsSubFolder->clear();
    QTest::keyClicks(dialog.textThumbnailImageSettingsSubFolder, "my thumbs");
    QLineEdit* extension = dialog.comboThumbnailPageSettingsFileExtension->lineEdit();
    extension->clear();
    // The dot and the blank are each replaced while typing, so ".ht m" becomes "_ht_m". Storing
    // then adds the leading dot, which gives "._ht_m".
    QTest::keyClicks(extension, ".ht m");
    QCOMPARE(dialog.comboThumbnailPageSettingsFileExtension->currentText(), QString("_ht_m"));
    dialog.OKButton_Click();
    QCOMPARE(project.ThumbImageSubFolder, QString("my_thumbs"));
    QCOMPARE(project.ThumbnailPage.FileExtension, QString("._ht_m"));
}

// setText sends no key events, so the replacement of typed characters does not take place and the
// blank reaches the project.
void tst_DialogsNames::pastedTextKeepsBlanks() {
    GalleryProject project;
    ProjectState state;
    frmFileNameSettings dialog(project, state);
    dialog.show();
    dialog.textImageSettingsSubFolder->setText("with blank");
    dialog.OKButton_Click();
    QCOMPARE(project.ImageSubFolder, QString("with blank"));
}

// A close event hides the dialog without storing, unlike OK and Esc. The folder keeps its default
// "Images", yet the state stays marked, because the edit itself had already set it.
void tst_DialogsNames::closeRequestStoresNothing() {
    GalleryProject project;
    ProjectState state;
    frmFileNameSettings dialog(project, state);
    dialog.show();
    dialog.textImageSettingsSubFolder->setText("Other");
    QCloseEvent request;
    QCoreApplication::sendEvent(&dialog, &request);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(project.ImageSubFolder, QString("Images"));
    QVERIFY(state.IsModified);
}

// Esc has to store the fields just as the OK button does, not discard them.
void tst_DialogsNames::escStoresLikeClose() {
    GalleryProject project;
    ProjectState state;
    frmFileNameSettings dialog(project, state);
    dialog.show();
    dialog.textThumbnailImageSettingsFilePrefix->setText("t_");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(project.ThumbImageFilePrefix, QString("t_"));
}

// The first column is the object name used to find the box, and the last is the value in the
// project, which for extensions includes the added dot.
void tst_DialogsNames::typedIntoComboBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // "_p" and "sh" are the beginnings of list entries. They must be stored as typed, not
    // completed to the whole entry.
    QTest::newRow("frame name, start of a list entry") << "comboImageFrameName"
                                                       << "_p"
                                                       << "_p";
    QTest::newRow("frame name with a blank") << "comboImageFrameName"
                                             << "my frame.x"
                                             << "my_frame.x";
    QTest::newRow("frame name, a whole list entry") << "comboImageFrameName"
                                                    << "_top"
                                                    << "_top";
    // Only the extension boxes replace a dot: ".s" is stored as "._s" here, while the dot in "my
    // frame.x" above survives.
    QTest::newRow("wrapper extension with a dot") << "comboImageWrapperSettingsFileExtension"
                                                  << ".s"
                                                  << "._s";
    QTest::newRow("wrapper extension, start of a list entry") << "comboImageWrapperSettingsFileExtension"
                                                              << "sh"
                                                              << ".sh";
    QTest::newRow("page extension with a blank") << "comboThumbnailPageSettingsFileExtension"
                                                 << "ht m"
                                                 << ".ht_m";
}

void tst_DialogsNames::typedIntoComboBoxes() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    GalleryProject project;
    ProjectState state;
    // Both dialogs work on the same project and state, but only the one that owns the box is shown
    // and typed into.
    frmFrameNameSettings frames(project, state);
    frmFileNameSettings files(project, state);
    // The two classes are siblings, so one branch needs the cast to give the conditional
    // expression a common type.
    QDialog* dialog = box == "comboImageFrameName" ? static_cast<QDialog*>(&frames) : &files;
    // findChild returns null when no combo box has that object name, so a renamed box fails at the
    // next check.
    auto* combo = dialog->findChild<QComboBox*>(box);
    QVERIFY(combo);
    dialog->show();
    dialog->activateWindow();
    // A widget gets the keyboard focus only in an active window, so the test waits before setting
    // it.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    combo->setFocus();
    combo->setEditText(QString());
    // Typed as the keyboard sends it: to the combo box that has the focus.
    QTest::keyClicks(combo, typed);
    // Frame names are already stored key by key; file names reach the project only through OK.
    if (dialog == &files)
        files.OKButton_Click();
    // Reads the project field that belongs to the box under test, with the page extension as the
    // remaining case.
    const QString stored = box == "comboImageFrameName" ? project.Layout.ImageFrameName
                           : box == "comboImageWrapperSettingsFileExtension"
                               ? project.ImagePage.FileExtension
                               : project.ThumbnailPage.FileExtension;
    QTEST(stored, "stored");
    QVERIFY(state.IsModified);
}

QTEST_MAIN(tst_DialogsNames)
#include "tst_dialogs_names.moc"
