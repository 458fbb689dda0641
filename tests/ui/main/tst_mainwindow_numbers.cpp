/*
 * Types numbers into boxes of one shared main window through real key events, then checks the
 * corrected text, the spinner limit and a save and reopen round trip. Each data row names the
 * controls to set first, the box, the keys and the text expected once the focus has left. The
 * window lives for the whole run and is reset to a new project before each row. Dialogs are
 * answered by fakes, whose queued answers must be set before the command that asks.
 */
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "helper_fakeservices.h"
#include "helper_widgets.h"
#include "project/projectwriter.h"
#include "testenv.h"
#include "ui/main/frmmain.h"
#include "ui/widgets/freetextspinbox.h"

// The numeric boxes of the main window as a user meets them: whatever is typed, the
// box is left holding a number the project file reader takes, so the project the
// window saves opens again with the same settings.
class tst_MainWindowNumbers : public QObject {
    Q_OBJECT

    FakeServices fakes;
    std::unique_ptr<frmMain> window;

    // Resets the shared window so that no row sees the settings of the one before. The project is
    // marked as modified and No is queued as the answer, so unsaved changes are dropped. Clearing
    // the shown messages afterwards lets the row expect a count of zero at its end.
    frmMain& freshWindow() {
        window->state().IsModified = true;
        fakes.messages->answers = {MessageAnswer::No};
        window->NewProjectCommand();
        fakes.messages->shown.clear();
        return *window;
    }

    // The box's tab comes to the front, the box takes the focus, Ctrl+A selects its
    // text, the keys replace it one by one, and Tab leaves the box.
    static void typeInto(QWidget* box, const QString& text) {
        // Walks up from the box to the page that holds it. A QTabWidget keeps its pages inside an
        // internal stacked widget, so the tab widget is the grandparent of a page, not its parent.
        // Without a tab widget above the box, the loop ends at the top and changes nothing.
        for (QWidget* w = box; w; w = w->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget()
                                                                         : nullptr)) {
                tabs->setCurrentWidget(w);
                break;
            }
        }
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        // Leaving the box matters: the rows compare the text as it stands after the focus has
        // moved on, not while typing.
        QTest::keyClick(box, Qt::Key_Tab);
    }

private slots:
    void initTestCase() {
        // Isolation comes before the window is built, so that the window starts up in the test's
        // own home.
        TestEnv::isolate();
        window = std::make_unique<frmMain>(fakes.services());
        window->Form_Load(QString());
        window->show();
        window->activateWindow();
        // Focus and key handling depend on an active window, so no row may start before this.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanupTestCase() {
        // The window is null if initTestCase failed before creating it. Clearing the modified flag
        // lets it close without unsaved changes to ask about.
        if (window) {
            window->state().IsModified = false;
            window->close();
        }
        window.reset();
    }
    void typedNumbersSaveAndOpen_data();
    void typedNumbersSaveAndOpen();
};

void tst_MainWindowNumbers::typedNumbersSaveAndOpen_data() {
    QTest::addColumn<QString>("setup"); // "control=value;..." set before typing
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("spinMaximum"); // -1: the box has no spinner

    const QString slideShow = "checkGallerySlideShow=1;comboGallerySlideShowBeginWith=0";
    const QString frames = "comboGalleryLayoutType=1";
    // 40000 does not fit a signed 16-bit number, whose largest value is 32767, so the box must
    // fall back to that limit.
    QTest::newRow("rows above 16 bits") << ""
                                        << "textThumbnailsTableRows"
                                        << "40000"
                                        << "32767" << 32767;
    QTest::newRow("columns above 16 bits") << ""
                                           << "textThumbnailsTableColumns"
                                           << "99999"
                                           << "32767" << 32767;
    QTest::newRow("border above 16 bits") << ""
                                          << "textThumbnailsTableBorder"
                                          << "50000"
                                          << "32767" << 32767;
    // 32768 is the first value past the limit; the next row types 32767 itself, which must stay as
    // it is.
    QTest::newRow("cell spacing one above") << ""
                                            << "textThumbnailsTableCellSpacing"
                                            << "32768"
                                            << "32767" << 32767;
    QTest::newRow("cell padding at the maximum") << ""
                                                 << "textThumbnailsTableCellPadding"
                                                 << "32767"
                                                 << "32767" << 32767;
    QTest::newRow("slide delay above 16 bits") << slideShow << "textGallerySlideShowDelay"
                                               << "999999"
                                               << "32767" << 32767;
    QTest::newRow("start delay above 16 bits") << slideShow << "textGallerySlideShowAutoStartDelay"
                                               << "40000"
                                               << "32767" << 32767;
    QTest::newRow("slide delay that is no number") << slideShow << "textGallerySlideShowDelay"
                                                   << "x"
                                                   << "0" << 32767;
    QTest::newRow("frame size above 16 bits") << frames << "textGalleryFrameSize"
                                              << "70000"
                                              << "32767" << 32767;
    // The typed value ends at the largest signed 32-bit number, although the spinner's maximum is
    // only 99999. Typed text may therefore lie above what the arrows can reach.
    QTest::newRow("image width above 32 bits") << "checkImageWrapperImageKeepAspectRatio=0"
                                               << "textImageWrapperImageWidth"
                                               << "99999999999"
                                               << "2147483647" << 99999;
    QTest::newRow("thumbnail height as typed") << "checkThumbnailsImageKeepAspectRatio=0"
                                               << "textThumbnailsImageHeight"
                                               << "75"
                                               << "75" << 99999;
    QTest::newRow("direct links above 16 bits") << "checkPageLinksThumbnailDirectLinks=1"
                                                << "textPageLinksThumbnailMaxDirectLinks"
                                                << "40000"
                                                << "32767" << -1;
}

void tst_MainWindowNumbers::typedNumbersSaveAndOpen() {
    QFETCH(QString, setup);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, spinMaximum);

    frmMain& w = freshWindow();
    // A setup of "checkGallerySlideShow=1;comboGallerySlideShowBeginWith=0" gives two changes,
    // applied from left to right. An empty setup gives none, because empty parts are skipped.
    for (const QString& change : setup.split(';', Qt::SkipEmptyParts)) {
        const QStringList parts = change.split('=');
        WidgetProbe::setValue(WidgetProbe::find(&w, parts[0]), parts[1]);
    }
    QWidget* control = WidgetProbe::find(&w, box);
    QVERIFY(control);
    typeInto(control, typed);
    QCOMPARE(WidgetProbe::shownValue(control), shown);
    if (auto* spin = qobject_cast<FreeTextSpinBox*>(control)) {
        QCOMPARE(spin->maximum(), spinMaximum);
        // The spinner stops where the box's rule stops.
        if (shown == QString::number(spinMaximum)) {
            // Runs only for rows that end at the spinner's maximum, such as 32767 with 32767: one
            // step up must leave the text alone. The image width row, 2147483647 against 99999,
            // does not come here.
            spin->setFocus();
            QTest::keyClick(spin, Qt::Key_Up);
            QCOMPARE(spin->text(), shown);
        }
    }
    // These bytes are the reference for the reopened project at the end. An empty optional means
    // the project could not be turned into file content.
    const std::optional<QByteArray> saved = ProjectFileBytes(w.project(), {});
    QVERIFY(saved);

    const QString path = TestEnv::appHome() + "/numbers.qmp";
    fakes.files->answers = {path};
    w.SaveProjectAsCommand();
    QVERIFY(!w.state().IsModified);
    // Starting a new project in between clears the box, so the values compared below must come
    // from the file. No answer is queued for this step, which relies on the save having cleared
    // the modified flag.
    w.NewProjectCommand();
    fakes.files->answers = {path};
    w.OpenProjectCommand();
    // Counts messages since freshWindow, so a complaint while saving or opening fails the row.
    QCOMPARE(fakes.messages->shown.size(), 0);
    QCOMPARE(WidgetProbe::shownValue(WidgetProbe::find(&w, box)), shown);
    QCOMPARE(ProjectFileBytes(w.project(), {}), saved);
}

QTEST_MAIN(tst_MainWindowNumbers)
#include "tst_mainwindow_numbers.moc"
