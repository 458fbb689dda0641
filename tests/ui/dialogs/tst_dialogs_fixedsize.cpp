/*
 * Builds each dialog from a table of named factories, shows it and checks that its window is
 * pinned to one size. The data function fills the table with closures and the test body runs once
 * per row, so another dialog is covered by adding a row. The closures capture the fixture, whose
 * fake services, project, state and preferences are passed to the dialogs and so have to outlive
 * them. The temporary folder is created before the first row, because two of the dialogs are given
 * paths based on it.
 */
#include <QDialog>
#include <QDir>
#include <QTest>

#include <functional>
#include <memory>

#include "helper_fakeservices.h"
#include "project/galleryproject.h"
#include "project/preferences.h"
#include "project/projectstate.h"
#include "project/tempfolder.h"
#include "testenv.h"
#include "ui/dialogs/colordialogs.h"
#include "ui/dialogs/folderpicker.h"
#include "ui/dialogs/frmabout.h"
#include "ui/dialogs/frmaddfolders.h"
#include "ui/dialogs/frmbrowserlist.h"
#include "ui/dialogs/frmcreate.h"
#include "ui/dialogs/frmfilenamesettings.h"
#include "ui/dialogs/frmfind.h"
#include "ui/dialogs/frmframenamesettings.h"
#include "ui/dialogs/frmimagefilters.h"
#include "ui/dialogs/frminvalidimage.h"
#include "ui/dialogs/frmlinks.h"
#include "ui/dialogs/frmnewwebserver.h"
#include "ui/dialogs/frmpublish.h"
#include "ui/dialogs/frmrename.h"
#include "ui/dialogs/frmselectcolors.h"
#include "ui/dialogs/frmshuffle.h"
#include "ui/dialogs/frmtempfolderlocation.h"
#include "ui/dialogs/frmwatermark.h"

namespace {

// Returning false without opening a window keeps a row from blocking on a nested modal dialog, and
// leaves the colour and the custom table as they were.
class NoColours : public ColorDialogService {
public:
    bool ShowColorDialog(QWidget*, Colour&, CustomColorTable&) override { return false; }
};

class NoFonts : public FontDialogService {
public:
    bool ShowFontDialog(QWidget*, const QString&, FontRecord&) override { return false; }
};

using DialogMaker = std::function<std::unique_ptr<QDialog>()>;

} // namespace

// Lets the test table store a std::function, since addColumn and QFETCH identify a column by its
// metatype. The macro has to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(DialogMaker)

// The dialogs that are fixed windows keep the size their contents need: the user
// cannot drag their border to another size.
class tst_DialogsFixedSize : public QObject {
    Q_OBJECT

    FakeMessageService messages;
    FakeFileDialogService files;
    NoColours colours;
    NoFonts fonts;
    GalleryProject project;
    ProjectState state;
    Preferences preferences;
    // Stays empty here, because no row browses for a file; frmLinks writes the folder of a picked
    // file back into this string.
    QString imageSourceFolder;
    // Set in initTestCase, which Qt Test runs before the data function. The closures capture the
    // fixture pointer and so read the value only when their row runs.
    QString tempLocation;

private slots:
    void initTestCase() {
        TestEnv::isolate();
        tempLocation = TestEnv::appHome() + "/temp";
        // mkpath creates missing parent folders as well and also succeeds when the folder already
        // exists, so a repeated run passes.
        QVERIFY(QDir().mkpath(TempGalleryFolder(tempLocation)));
    }
    void cannotBeResized_data();
    void cannotBeResized();
};

void tst_DialogsFixedSize::cannotBeResized_data() {
    QTest::addColumn<DialogMaker>("make");
    // The parameter type turns each lambda into a DialogMaker before it is streamed into the row.
    // A bare lambda has a type of its own and would not match the column. The conversion also
    // turns the returned pointer to a concrete dialog into one to QDialog.
    auto add = [](const char* name, DialogMaker make) { QTest::newRow(name) << make; };
    add("Frame Name Settings", [this] { return std::make_unique<frmFrameNameSettings>(project, state); });
    add("Path and File Name Settings",
        [this] { return std::make_unique<frmFileNameSettings>(project, state); });
    add("Filters", [this] {
        auto dialog = std::make_unique<frmImageFilters>(messages);
        // Both paths are plain members set after construction, so they have to be filled in here,
        // before the test body calls show().
        dialog->TempFolderLocation = tempLocation;
        dialog->DefaultPreviewPath = DefaultPreviewImagePath(tempLocation);
        return dialog;
    });
    add("Watermark", [this] {
        auto dialog = std::make_unique<frmWatermark>(messages, fonts);
        dialog->TempFolderLocation = tempLocation;
        dialog->DefaultPreviewPath = DefaultPreviewImagePath(tempLocation);
        return dialog;
    });
    add("Corrupted Image", [] { return std::make_unique<frmInvalidImage>(); });
    add("Location of Temporary Folder", [this] { return std::make_unique<frmTempFolderLocation>(messages); });
    add("Browse for Folder", [] { return std::make_unique<frmBrowseForFolder>(); });
    add("Color Settings", [this] { return std::make_unique<frmSelectColors>(colours, project, state); });
    add("Link", [this] { return std::make_unique<frmLinks>(files, imageSourceFolder, state); });
    add("Browser List", [this] { return std::make_unique<frmBrowserList>(messages, files); });
    add("Add a Browser", [this] { return std::make_unique<frmAddBrowser>(files); });
    add("Shuffling Images", [] { return std::make_unique<frmShuffleImages>(); });
    add("Find Image", [] { return std::make_unique<frmFind>(); });
    add("About Quillomar", [] { return std::make_unique<frmAbout>(); });
    add("Rename Image(s)", [] { return std::make_unique<frmRename>(); });
    add("Add Folder to Gallery", [] { return std::make_unique<frmBrowseForImageFolders>(); });
    add("Add Folder progress", [] { return std::make_unique<frmAddFoldersProcess>(); });
    add("Web Server Name", [] { return std::make_unique<frmNewWebServer>(); });
    add("Create Gallery",
        [this] { return std::make_unique<frmCreateGallery>(preferences, messages, files); });
    add("Publish",
        [this] { return std::make_unique<frmPublish>(TestEnv::appHome() + "/quillomar.pub", messages); });
}

void tst_DialogsFixedSize::cannotBeResized() {
    QFETCH(DialogMaker, make);
    // The unique_ptr destroys the dialog at the end of its row, even when a failing check returns
    // early.
    std::unique_ptr<QDialog> dialog = make();
    dialog->show();
    // The size is read only once the window is exposed, because showing a dialog can still make
    // its layout change the size.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QSize shown = dialog->size();
    // Equal minimum and maximum sizes are what takes the resizable border away from the user.
    QCOMPARE(dialog->minimumSize(), shown);
    QCOMPARE(dialog->maximumSize(), shown);
    // Nothing inside is squeezed below what it needs.
    QVERIFY2(shown.expandedTo(dialog->minimumSizeHint()) == shown,
             qPrintable(QString("%1x%2").arg(shown.width()).arg(shown.height())));
    // Qt clamps resize() to the minimum and maximum, so growing and shrinking must both have no
    // effect. A dialog of 300x200 is asked for 380x260 and then for 260x170, and stays 300x200
    // each time.
    dialog->resize(shown + QSize(80, 60));
    QCOMPARE(dialog->size(), shown);
    dialog->resize(shown - QSize(40, 30));
    QCOMPARE(dialog->size(), shown);
}

QTEST_MAIN(tst_DialogsFixedSize)
#include "tst_dialogs_fixedsize.moc"
