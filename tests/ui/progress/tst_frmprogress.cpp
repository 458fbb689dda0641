/*
 * Tests the progress window of a gallery run: the reset when it is shown, the log box and log
 * file, the cancel question, the painting of the bar and the wait for closing. Most tests create
 * the window directly with a fake message service, call it as a run would and end with
 * CloseForGood; the last one lets GenerateGallery create and drive it. The log file is the state
 * they share, so it is deleted before each test.
 */
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "builder/cancelcontroller.h"
#include "builder/generator.h"
#include "builder/uploadlog.h"
#include "fixturejpeg.h"
#include "helper_fakeservices.h"
#include "quietmainwindow.h"
#include "testenv.h"
#include "ui/progress/frmprogress.h"

namespace {

// A missing file gives an empty string, the same as an empty log. The file is opened without text
// translation, so the exact \r\n line ends reach the comparisons.
QString logFile() {
    QFile file(UploadLogPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    // Counting starts here, so paints from before the counter was created are left out. Qt removes
    // the filter by itself when either object is destroyed.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the widget still paints as usual.
        return false;
    }
};

} // namespace

class TestFrmProgress : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::isolate(); }
    // Qt calls this before every test function and again before each data row, so no row sees the
    // log text of the one before.
    void init() { QFile::remove(UploadLogPath()); }

    void activationResetsTheWindow() {
        FakeMessageService messages;
        frmProgress window(nullptr, messages);
        // Caption and flag are set to what a finished run would leave behind, so the checks below
        // pass only if ShowWindow really resets them.
        window.CancelButton->setText("&Close");
        window.CloseRequested = true;
        window.ShowWindow();
        QCOMPARE(window.CancelButton->text(), QString("&Cancel"));
        QVERIFY(!window.CloseRequested);
        QVERIFY(window.pbFile->isHidden());
        QVERIFY(window.btnShowLog->isHidden());
        // The file bar stays hidden until the first file progress arrives.
        window.SetFileProgress(40);
        QVERIFY(!window.pbFile->isHidden());
        QCOMPARE(window.pbFile->value(), 40);
        window.CloseForGood();
    }

    void logHeaderOnceEvenAfterAMessageBox() {
        FakeMessageService messages;
        frmProgress window(nullptr, messages);
        window.SetLogToFile(true);
        // Each reading of the clock is a minute later than the one before.
        QDateTime time(QDate(2030, 6, 15), QTime(8, 4, 2));
        window.SetLogClock([&time] {
            const QDateTime now = time;
            time = time.addSecs(60);
            return now;
        });
        window.ShowWindow();
        window.SetText3("first line\r\n", true);
        // WriteLog goes to the file at once, while SetText3 text waits in the box until the log is
        // closed. That is why this later line comes before "first line" in the expected file.
        window.WriteLog("written before the box");
        // A message box over the window takes and gives back the focus; hiding and
        // showing again must not start a new log either.
        QMessageBox box;
        box.show();
        box.activateWindow();
        box.close();
        window.activateWindow();
        window.hide();
        window.show();
        // Delivers the pending focus and show events, which could otherwise arrive too late to
        // have an effect on the log.
        QCoreApplication::processEvents();
        window.CloseForGood();
        const QString line(70, '_');
        // The clock was read exactly twice, for the header at 08:04:02 and the footer at 08:05:02.
        // A second header or a stray reading would shift the footer by a minute.
        QCOMPARE(logFile(), "\r\nQuillomar 3.0 Upload Log (2030/06/15 08:04:02)\r\n" + line +
                                "\r\n\r\n\r\nwritten before the box\r\nfirst line\r\n\r\n" + line +
                                "\r\n\r\nEnd of Upload Log (2030/06/15 08:05:02)\r\n\r\n");
    }

    void savepointAtThirtyThousandCharacters_data() {
        QTest::addColumn<bool>("logToFile");
        QTest::newRow("publishing writes the box") << true;
        QTest::newRow("preview drops the box") << false;
    }
    void savepointAtThirtyThousandCharacters() {
        QFETCH(bool, logToFile);
        FakeMessageService messages;
        frmProgress window(nullptr, messages);
        window.SetLogToFile(logToFile);
        window.ShowWindow();
        // 29999 characters plus one reach exactly 30000, which the box still holds. The next
        // append finds it full, empties it and starts again with "next".
        window.SetText3(QString(29999, 'a'), true);
        window.SetText3("b", true);
        QCOMPARE(window.LogText().size(), 30000);
        window.SetText3("next", true);
        QCOMPARE(window.LogText(), QString("next"));
        // The cursor sits one character before the end: "next" has 4 characters, so the position
        // is 3.
        QCOMPARE(window.infoText->textCursor().position(), 3);
        // One comparison serves both rows: the savepoint text must be in the file when logging is
        // on and absent when it is off.
        QCOMPARE(logFile().contains("b\r\nLog savepoint - writing to disk...\r\n\r\n"), logToFile);
        window.SetLogToFile(false);
        window.CloseForGood();
    }

    // 24,000 log lines as a long publish writes them: each append costs the new
    // line, not a rewrite of the whole box, and the box shows what it holds.
    void appendingCostsTheNewLineOnly() {
        FakeMessageService messages;
        frmProgress window(nullptr, messages);
        window.ShowWindow();
        // Rewriting the whole box each time takes about a minute of processor time here;
        // appending takes a second or two, a few more under the sanitizers.
        const qint64 start = TestEnv::threadCpuMs();
        for (int i = 0; i < 24000; ++i)
            window.SetText3(QString("Copying file /tmp/gallery/images/picture%1.jpg\r\n").arg(i), true);
        const qint64 elapsed = TestEnv::threadCpuMs() - start;
        QVERIFY2(elapsed < 15000, qPrintable(QString::number(elapsed) + " ms"));
        // A text edit turns \r\n into its own line breaks, so the log text goes through a second
        // one before the two are compared.
        QPlainTextEdit whole;
        whole.setPlainText(window.LogText());
        QCOMPARE(window.infoText->toPlainText(), whole.toPlainText());
        // Lines of about 50 characters pass the 30000 limit many times, so the box holds only the
        // latest part and its end is what can be checked.
        QVERIFY(window.LogText().endsWith("picture23999.jpg\r\n"));
        // characterCount includes the document's closing paragraph mark, which is not part of the
        // text.
        const int length = window.infoText->document()->characterCount() - 1;
        QCOMPARE(window.infoText->textCursor().position(), length - 1);
        window.SetText3("replaced", false);
        QCOMPARE(window.infoText->toPlainText(), QString("replaced"));
        window.CloseForGood();
    }

    void cancelAsksAndNoGoesOn_data() {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("no") << MessageAnswer::No;
        QTest::newRow("yes") << MessageAnswer::Yes;
    }
    void cancelAsksAndNoGoesOn() {
        QFETCH(MessageAnswer, answer);
        FakeMessageService messages;
        messages.answers = {answer};
        CancelController cancel(messages);
        frmProgress window(nullptr, messages);
        window.SetCancelCheck(&cancel);
        window.ShowWindow();
        QTest::mouseClick(window.CancelButton, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.at(0).text, QString("Are you sure you wish to cancel?"));
        QCOMPARE(messages.shown.at(0).title, QString("Cancel Request"));
        const bool yes = answer == MessageAnswer::Yes;
        // The answer has to reach both the window and the shared controller, since either can be
        // asked whether the run was cancelled.
        QCOMPARE(window.IsCancelled(), yes);
        QCOMPARE(cancel.CancelRequested, yes);
        QCOMPARE(window.LogText().contains("Cancelling Request..."), yes);
        // A confirmed cancel asks no second time.
        QTest::mouseClick(window.CancelButton, Qt::LeftButton);
        // After a No the run goes on and the second click asks again, giving 2 messages; after a
        // Yes it stays at 1.
        QCOMPARE(messages.shown.size(), yes ? 1 : 2);
        window.CloseForGood();
    }

    // A step of the bar is painted with the window's next update, not at once: a run of many
    // small steps would otherwise paint the bar for each one.
    void barStepsWaitForTheNextUpdate() {
        FakeMessageService messages;
        frmProgress window(nullptr, messages);
        window.SetMax(100);
        window.ShowWindow();
        // Waits until the window is on screen before counting, so its first paints are not taken
        // for paints of the steps.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PaintCounter counter(window.pbProgress);
        for (int step = 1; step <= 100; ++step)
            window.SetProgress(step);
        // No events are processed during the loop, so a count above 0 would mean that SetProgress
        // painted directly.
        QCOMPARE(counter.paints, 0);
        QCOMPARE(window.GetProgress(), 100);
        // Runs the event loop until the postponed update arrives or the time limit is reached.
        QTRY_VERIFY(counter.paints >= 1);
        window.CloseForGood();
    }

    void closeEndsTheWait() {
        FakeMessageService messages;
        frmProgress window(nullptr, messages);
        window.ShowWindow();
        window.SetCloseCaption();
        window.ShowLogButton();
        QVERIFY(!window.btnShowLog->isHidden());
        QString opened;
        // Replaces the opening of the file, so the click only records the path and starts no
        // viewer.
        window.openFile = [&](const QString& path) { opened = path; };
        QTest::mouseClick(window.btnShowLog, Qt::LeftButton);
        QCOMPARE(opened, UploadLogPath());
        // The click must be scheduled before the wait begins, because WaitForCloseRequest does not
        // return until closing is requested.
        QTimer::singleShot(20, window.CancelButton,
                           [&] { QTest::mouseClick(window.CancelButton, Qt::LeftButton); });
        window.WaitForCloseRequest();
        QVERIFY(window.CloseRequested);
        // After SetCloseCaption the same button means close, so this click must not count as a
        // cancel.
        QVERIFY(!window.IsCancelled());
        window.CloseForGood();
    }

    void barMaximumOfASmallRun() {
        QTemporaryDir dir;
        FixtureJpeg::Options options;
        QVERIFY(FixtureJpeg::write(dir.filePath("a.jpg"), options));
        QVERIFY(FixtureJpeg::write(dir.filePath("b.jpg"), options));
        GalleryRun run;
        ImageEntry a, b;
        a.Name = "a";
        a.SourcePath = dir.filePath("a.jpg");
        b.Name = "b";
        b.SourcePath = dir.filePath("b.jpg");
        run.Images = {a, b};
        run.TargetFolder = dir.filePath("gallery/");
        run.IndexFileName = "index.htm";
        run.Overwrite = true;
        run.CreateHTMLFiles = false;

        FakeMessageService messages;
        QuietMainWindow mainWindow;
        CancelController cancel(messages);
        QStringList texts;
        QList<int> maxima;
        frmProgress* seen = nullptr;
        GeneratorServices services;
        // The generator owns the window it gets; seen is a plain pointer for use during the run
        // only.
        services.createProgress = [&]() -> std::unique_ptr<RunProgressWindow> {
            auto window = std::make_unique<frmProgress>(nullptr, messages);
            seen = window.get();
            // The maximum is recorded at each step because the window belongs to the generator and
            // cannot be relied on after the run. The connection ends with the bar.
            connect(window->pbProgress, &QProgressBar::valueChanged, [&] { maxima.append(seen->GetMax()); });
            return window;
        };
        services.messages = &messages;
        services.mainWindow = &mainWindow;
        services.cancel = &cancel;
        services.jobs = 1;
        QVERIFY(GenerateGallery(run, services));
        QVERIFY(messages.shown.isEmpty());
        // 2 images x (images, thumbnails, +1) steps; the bar ends full.
        QVERIFY(!maxima.isEmpty());
        QCOMPARE(maxima.last(), 6);
        QVERIFY(QFile::exists(dir.filePath("gallery/Thumbs/thumb_b.jpg")));
    }
};

QTEST_MAIN(TestFrmProgress)
#include "tst_frmprogress.moc"
