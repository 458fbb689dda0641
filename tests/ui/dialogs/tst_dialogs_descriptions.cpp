/*
 * Tests the image description window against a real ImageList, GalleryProject and ProjectState,
 * with faked messages. Refresh(row) chooses the image whose two texts are shown; typing then goes
 * straight into the list and sets IsModified, while filling the boxes by program must do neither.
 * Placement and alignment choices wait in the window until it closes. The window also has to
 * follow its image when rows move, get renamed or vanish. Menus and sub-dialogs are answered
 * through the popup and showModal hooks.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "helper_fakeservices.h"
#include "project/galleryproject.h"
#include "project/imagelist.h"
#include "project/projectstate.h"
#include "testenv.h"
#include "ui/dialogs/frmhtml.h"
#include "ui/dialogs/frmimagedescriptions.h"
#include "ui/dialogs/ucpopupmenu.h"

class tst_DialogsDescriptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::isolate(); }
    void init();
    void refreshLeavesFlagAlone();
    void typingStoresIntoSelectedRow();
    void noSelectionStoresNothing();
    void placementRelabelsAlignment();
    void placementStoredOnlyByClose();
    void clearAllThumbnailTab();
    void clearAllAsksNothingWhenEmpty();
    void headerAndFooterStoreOnlyChanges();
    void insertedTagIsStored();
    void refreshKeepsEveryCharacter();
    void followsTheImageNotTheRow_data();
    void followsTheImageNotTheRow();
    void noImageTakesNoTag();

private:
    FakeMessageService messages;
    GalleryProject project;
    ProjectState state;
    ImageList images;
};

// The window under test works on these shared objects, so each test starts with them refilled: two
// images, "one" and "two", with different texts for image and thumbnail, and a clear modified
// flag.
void tst_DialogsDescriptions::init() {
    messages = FakeMessageService();
    project = GalleryProject();
    state = ProjectState();
    images.clear();
    images.insertEntry(0, ImageEntry{"one", {}, "/a/one.jpg", {}, {}, "first", "thumb first"});
    images.insertEntry(1, ImageEntry{"two", {}, "/a/two.jpg", {}, {}, "second", "thumb second"});
}

void tst_DialogsDescriptions::refreshLeavesFlagAlone() {
    frmImageDescriptions window(project, state, images, messages);
    window.show();
    window.Refresh(1);
    // Refresh() changes the text boxes, and that change must not be taken for typing.
    QVERIFY(!state.IsModified);
    QCOMPARE(window.textDescription->toPlainText(), QString("second"));
    QCOMPARE(window.textThumbDescription->toPlainText(), QString("thumb second"));
    QCOMPARE(window.frmImageDescription->title(), QString("Image Description: two"));
    QCOMPARE(window.frmThumbDescription->title(), QString("Thumb Description: two"));
    // -1 means that no image is selected.
    window.Refresh(-1);
    QCOMPARE(window.frmImageDescription->title(), QString("Image Description: (No Image selected)"));
    QCOMPARE(window.frmThumbDescription->title(), QString("Thumb Description: (No Image selected)"));
    QVERIFY(window.textDescription->toPlainText().isEmpty());
    QVERIFY(!state.IsModified);
    // Emptying the boxes for "no image" must not write the empty text into the image shown before.
    QCOMPARE(images.at(1).Description, QString("second"));
}

void tst_DialogsDescriptions::typingStoresIntoSelectedRow() {
    frmImageDescriptions window(project, state, images, messages);
    window.show();
    window.Refresh(0);
    // Loading a text leaves the cursor at its start, where the key would give "!first" instead of
    // "first!".
    window.textDescription->moveCursor(QTextCursor::End);
    QTest::keyClicks(window.textDescription, "!");
    QCOMPARE(images.at(0).Description, QString("first!"));
    QVERIFY(state.IsModified);
    // Moving to another image neither loses the stored text nor carries it across to the new row.
    window.Refresh(1);
    QCOMPARE(window.textDescription->toPlainText(), QString("second"));
    QCOMPARE(images.at(0).Description, QString("first!"));
}

void tst_DialogsDescriptions::noSelectionStoresNothing() {
    frmImageDescriptions window(project, state, images, messages);
    window.show();
    window.Refresh(-1);
    // setPlainText() works on a read-only box too and signals a change, so it is the missing image
    // that has to stop the store.
    window.textDescription->setPlainText("lost");
    QVERIFY(!state.IsModified);
    QCOMPARE(images.at(0).Description, QString("first"));
}

void tst_DialogsDescriptions::placementRelabelsAlignment() {
    project.ImageDescriptions.Placement = 3;
    project.ImageDescriptions.Alignment = 0;
    frmImageDescriptions window(project, state, images, messages);
    window.show();
    QCOMPARE(window.comboImageDescriptionAlignment->currentText(), QString("align left"));
    // setCurrentIndex() does not send activated(), the signal for a user's choice, so the handler
    // is called by hand. With placement 1 in place of 3 the alignment keeps its index 0, but that
    // entry now reads "align top" instead of "align left".
    window.comboImageDescriptionPlacement->setCurrentIndex(1);
    window.placementClicked(window.comboImageDescriptionPlacement, window.comboImageDescriptionAlignment);
    QVERIFY(state.IsModified);
    QCOMPARE(window.comboImageDescriptionAlignment->currentIndex(), 0);
    QCOMPARE(window.comboImageDescriptionAlignment->currentText(), QString("align top"));
    window.comboImageDescriptionPlacement->setCurrentIndex(0);
    window.placementClicked(window.comboImageDescriptionPlacement, window.comboImageDescriptionAlignment);
    // Placement 0 leaves nothing to align. isVisible() says something here because the window
    // itself is shown; in a hidden window it would be false anyway.
    QVERIFY(!window.comboImageDescriptionAlignment->isVisible());
}

void tst_DialogsDescriptions::placementStoredOnlyByClose() {
    frmImageDescriptions window(project, state, images, messages);
    window.show();
    window.comboThumbnailDescriptionPlacement->setCurrentIndex(4);
    window.placementClicked(window.comboThumbnailDescriptionPlacement,
                            window.comboThumbnailDescriptionAlignment);
    window.comboThumbnailDescriptionAlignment->setCurrentIndex(2);
    // The choice is still held in the lists; the project keeps its old value until the window
    // closes.
    QCOMPARE(project.ThumbDescriptions.Placement, 0);
    QTest::keyClick(&window, Qt::Key_Escape); // Esc is Close
    QVERIFY(!window.isVisible());
    QCOMPARE(project.ThumbDescriptions.Placement, 4);
    QCOMPARE(project.ThumbDescriptions.Alignment, 2);
    // After Close the next showing reloads the lists from the project.
    project.ThumbDescriptions.Placement = 2;
    // The project was changed while the window was hidden. Showing it again must bring 2, not the
    // 4 left in the list.
    window.show();
    QCOMPARE(window.comboThumbnailDescriptionPlacement->currentIndex(), 2);
}

void tst_DialogsDescriptions::clearAllThumbnailTab() {
    frmImageDescriptions window(project, state, images, messages);
    window.show();
    window.Refresh(0);
    // Clear All works on the tab in front, here the thumbnails.
    window.tabDescription->setCurrentIndex(1);
    window.btnClearAll_Click(); // the fake answers No
    QCOMPARE(images.at(0).ThumbDescription, QString("thumb first"));
    QCOMPARE(messages.shown.first().title, QString("Clear Thumbnail Descriptions"));
    QCOMPARE(
        messages.shown.first().text,
        QString("This will delete the Descriptions for ALL Thumbnails in the Gallery.  Are you sure you wish "
                "to continue?"));
    QCOMPARE(messages.shown.first().buttons, MessageButtons::YesNo);
    QCOMPARE(messages.shown.first().icon, MessageIcon::Exclamation);
    QVERIFY(!state.IsModified);
    // With a queued answer the fake returns Yes in place of its usual No.
    messages.answers = {MessageAnswer::Yes};
    window.btnClearAll_Click();
    QVERIFY(images.at(0).ThumbDescription.isEmpty());
    QVERIFY(images.at(1).ThumbDescription.isEmpty());
    // The descriptions of the other tab are not touched.
    QCOMPARE(images.at(1).Description, QString("second"));
    QVERIFY(window.textThumbDescription->toPlainText().isEmpty());
    QVERIFY(state.IsModified);
}

void tst_DialogsDescriptions::clearAllAsksNothingWhenEmpty() {
    // With no images there is nothing to clear, so not even the question may appear.
    images.clear();
    frmImageDescriptions window(project, state, images, messages);
    window.show();
    window.btnClearAll_Click();
    QVERIFY(messages.shown.isEmpty());
}

void tst_DialogsDescriptions::headerAndFooterStoreOnlyChanges() {
    project.ImageDescriptions.Header = "<p>";
    project.ImageDescriptions.Footer = "</p>";
    frmImageDescriptions window(project, state, images, messages);
    QString caption;
    // Takes the place of the modal run: it notes the title and closes the editor with its texts
    // unchanged.
    window.showModal = [&](QDialog& dialog) {
        auto& editor = static_cast<frmHTML&>(dialog);
        caption = editor.windowTitle();
        editor.btnClose_Click();
    };
    window.show();
    window.btnImageDescriptionsHeaderAndFooter_Click();
    QCOMPARE(caption, QString("Image Descriptions Header and Footer"));
    // Closing the editor without an edit must not mark the project as modified.
    QVERIFY(!state.IsModified);
    window.showModal = [](QDialog& dialog) {
        auto& editor = static_cast<frmHTML&>(dialog);
        // Changes the footer alone, so the header has to come through as it was.
        editor.textFooter->setPlainText("</div>");
        editor.btnClose_Click();
    };
    window.btnImageDescriptionsHeaderAndFooter_Click();
    QVERIFY(state.IsModified);
    QCOMPARE(project.ImageDescriptions.Header, QString("<p>"));
    QCOMPARE(project.ImageDescriptions.Footer, QString("</div>"));
    // Images and thumbnails have separate headers and footers; this edit belongs to the images.
    QVERIFY(project.ThumbDescriptions.Footer.isEmpty());
}

void tst_DialogsDescriptions::insertedTagIsStored() {
    frmImageDescriptions window(project, state, images, messages);
    window.show();
    window.Refresh(1);
    // Replaces showing the menu and picks an entry as a user would: the tag submenu, its second
    // group, then the tag by its caption. If a caption does not match, nothing is triggered and
    // the comparison of the description fails.
    window.popupMenu->popup = [](QMenu& menu) {
        for (QAction* top : menu.actions()) {
            if (top->text() != "Insert Quillomar Tag")
                continue;
            QMenu* groups = top->menu();
            for (QAction* tag : groups->actions().at(1)->menu()->actions()) {
                if (tag->text() == "Image File Name")
                    tag->trigger();
            }
        }
    };
    // The tag goes in at the cursor, so the cursor is put behind the existing text first.
    window.textThumbDescription->moveCursor(QTextCursor::End);
    window.popupMenu->ShowPopupMenu(window.textThumbDescription);
    QCOMPARE(images.at(1).ThumbDescription, QString("thumb second<QUILLOMAR_IMAGE_FILENAME>"));
    QVERIFY(state.IsModified);
}

void tst_DialogsDescriptions::refreshKeepsEveryCharacter() {
    // As pasted from a page: no-break spaces, and a lone line feed from a project file.
    const QString text = QString::fromUtf8("a\u00a0b&nbsp;\nc");
    // The text mixes a real no-break space, the six characters "&nbsp;" and a lone line feed. Qt's
    // toPlainText() returns no-break spaces as ordinary ones, so storing its result would change
    // the description.
    images.setDescription(0, text);
    images.setThumbDescription(0, "\u00a0");
    frmImageDescriptions window(project, state, images, messages);
    window.show();
    window.Refresh(0);
    // Leaving the image and coming back gives a careless store two chances to write the box's
    // version into the list.
    window.Refresh(1);
    window.Refresh(0);
    QCOMPARE(images.at(0).Description, text);
    QCOMPARE(images.at(0).ThumbDescription, QString::fromUtf8("\u00a0"));
    QVERIFY(!state.IsModified);
    window.textDescription->moveCursor(QTextCursor::End);
    QTest::keyClicks(window.textDescription, "d");
    // After typing, the whole box is stored. The no-break space and the written-out "&nbsp;"
    // survive, while the line feed becomes a carriage return and line feed.
    QCOMPARE(images.at(0).Description, QString::fromUtf8("a\u00a0b&nbsp;\r\ncd"));
}

namespace {

// What happens to the rows while the window shows "one" (row 0) or "two" (row 1).
enum RowChange {
    MovedDown,
    InsertedBefore,
    OtherRemovedBefore,
    Renamed,
    Cleared,
    ShownRemoved,
    ClearedThenAdded
};

} // namespace

void tst_DialogsDescriptions::followsTheImageNotTheRow_data() {
    QTest::addColumn<int>("shownRow");
    // The enum travels as an int, a type Qt Test can hold in a column as it is; the test converts
    // it back for its switch.
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typedInto"); // "" when typing lands nowhere
    QTest::newRow("moved down") << 0 << int(MovedDown) << "Image Description: one"
                                << "one";
    QTest::newRow("row inserted before") << 0 << int(InsertedBefore) << "Image Description: one"
                                         << "one";
    QTest::newRow("row removed before") << 1 << int(OtherRemovedBefore) << "Image Description: two"
                                        << "two";
    // The image stays the same under its new name, so both the caption and the row that receives
    // the typing are now "uno".
    QTest::newRow("renamed") << 0 << int(Renamed) << "Image Description: uno"
                             << "uno";
    QTest::newRow("all removed") << 0 << int(Cleared) << "Image Description: (No Image selected)"
                                 << "";
    QTest::newRow("shown image removed") << 1 << int(ShownRemoved) << "Image Description: (No Image selected)"
                                         << "";
    // The new image has the old name and the old row but another path. The window must not take it
    // for the one it was showing.
    QTest::newRow("all removed, then added")
        << 0 << int(ClearedThenAdded) << "Image Description: (No Image selected)"
        << "";
}

void tst_DialogsDescriptions::followsTheImageNotTheRow() {
    QFETCH(int, shownRow);
    QFETCH(int, change);
    QFETCH(QString, typedInto);
    frmImageDescriptions window(project, state, images, messages);
    window.show();
    // The last Refresh() call in this test. Whatever the window shows after the switch, it has
    // learnt from the list's own changes.
    window.Refresh(shownRow);
    switch (RowChange(change)) {
    case MovedDown:
        // "one" goes from row 0 to row 1, so a window that remembered the row number would now
        // write into "two".
        QVERIFY(images.moveRow(0, 1));
        break;
    case InsertedBefore:
        QVERIFY(images.insertEntry(0, ImageEntry{"zero", {}, "/a/zero.jpg", {}, {}, "nought", {}}));
        break;
    case OtherRemovedBefore:
        // Removes "one" while "two" is shown, which moves "two" from row 1 to row 0.
        images.removeAt(0);
        break;
    case Renamed:
        QVERIFY(images.setName(0, "uno"));
        break;
    case Cleared:
        images.clear();
        break;
    case ShownRemoved:
        images.removeAt(1);
        break;
    case ClearedThenAdded:
        images.clear();
        QVERIFY(images.insertEntry(0, ImageEntry{"one", {}, "/b/one.jpg", {}, {}, {}, {}}));
        break;
    }
    QTEST(window.frmImageDescription->title(), "caption");
    // The boxes accept typing exactly when an image is shown; an empty typedInto stands for none.
    QCOMPARE(window.textDescription->isReadOnly(), typedInto.isEmpty());
    QCOMPARE(window.textThumbDescription->isReadOnly(), typedInto.isEmpty());
    // Taken after the rows changed and before the key press, so the two lists can be compared row
    // by row.
    QList<ImageEntry> before = images.entries();
    // Cleared so that the check at the end answers for the typing alone.
    state.IsModified = false;
    window.textDescription->moveCursor(QTextCursor::End);
    QTest::keyClicks(window.textDescription, "!");
    for (int row = 0; row < images.count(); ++row) {
        const ImageEntry& entry = images.at(row);
        // The row is found by name, since its number may have changed. An empty typedInto matches
        // no entry, and then each description must be unchanged.
        if (entry.Name == typedInto)
            QCOMPARE(entry.Description, before[row].Description + "!");
        else
            QCOMPARE(entry.Description, before[row].Description);
    }
    QCOMPARE(state.IsModified, !typedInto.isEmpty());
    if (typedInto.isEmpty())
        QVERIFY(window.textDescription->toPlainText().isEmpty());
}

// Read-only stops keys but not text inserted by code, so a tag chosen from the menu needs its own
// check that an image is shown.
void tst_DialogsDescriptions::noImageTakesNoTag() {
    frmImageDescriptions window(project, state, images, messages);
    window.show();
    window.Refresh(-1);
    window.popupMenu->popup = [](QMenu& menu) {
        for (QAction* top : menu.actions()) {
            if (top->text() == "Insert Quillomar Tag")
                top->menu()->actions().at(1)->menu()->actions().constFirst()->trigger();
        }
    };
    window.popupMenu->ShowPopupMenu(window.textDescription);
    QVERIFY(window.textDescription->toPlainText().isEmpty());
    QVERIFY(!state.IsModified);
}

QTEST_MAIN(tst_DialogsDescriptions)
#include "tst_dialogs_descriptions.moc"
