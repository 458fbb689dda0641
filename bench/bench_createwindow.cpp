// Create through the main window, as a user runs it: the program's window opens the project
// from its command line, Actions > Create Gallery... shows the real create dialog, which is
// answered with OUTDIR/index.htm and the parts it ticks when it opens (every part, Overwrite
// on), and the real progress window accompanies the run. Prints the seconds the window took
// to open with the project and the seconds from the command to its end; exits 1 when the run
// failed or showed a message.
//   bench_createwindow PROJECT.qmp OUTDIR   (QT_QPA_PLATFORM=offscreen without a display)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include "builder/gallerydriver.h"
#include "helper_fakeservices.h"
#include "platform/productinfo.h"
#include "project/projectlifecycle.h"
#include "ui/dialogs/frmcreate.h"
#include "ui/main/frmmain.h"
#include "ui/progress/frmprogress.h"

namespace {

// Answers the create dialog as soon as its modal loop runs, then stops looking, so no
// timer of ours fires while the gallery is made.
void answerCreateDialog(QTimer& poll, const QString& indexFile) {
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&poll, indexFile] {
        auto* dialog = qobject_cast<frmCreateGallery*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        dialog->textCreateFilePath->setText(indexFile);
        dialog->OKButton->click();
    });
    poll.start();
}

// A failed run leaves the progress window open for the user to read; close it so the
// benchmark ends and reports the failure.
void closeFailedProgress(QTimer& watch) {
    watch.setInterval(250);
    QObject::connect(&watch, &QTimer::timeout, &watch, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<frmProgress*>(top);
                progress && progress->isVisible() && progress->CancelButton->text() == "&Close")
                progress->CancelButton->click();
    });
    watch.start();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("quillomar");
    QApplication::setApplicationVersion(ProductVersion);
    QTextStream out(stdout);
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: bench_createwindow PROJECT.qmp OUTDIR\n";
        return 2;
    }

    QElapsedTimer clock;
    clock.start();
    FakeServices fakes;
    frmMain window(fakes.services());
    window.Form_Load(ProjectLifecycle::CommandLine({QDir().absoluteFilePath(arguments.at(0))}));
    window.show();
    out << "window open with " << window.imageCount() << " images: " << clock.nsecsElapsed() / 1e9 << " s"
        << Qt::endl;

    QTimer poll;
    answerCreateDialog(poll, QDir(arguments.at(1)).absoluteFilePath("index.htm"));
    QTimer watch;
    closeFailedProgress(watch);
    double seconds = 0;
    bool succeeded = false;
    QTimer::singleShot(0, &window, [&] {
        clock.restart();
        window.widgets().menuActionsCreate->trigger();
        seconds = clock.nsecsElapsed() / 1e9;
        succeeded = window.imageCount() > 0 && window.galleryDriver().lastRunSucceeded() &&
                    fakes.messages->shown.isEmpty();
        // Quitting closes the window as File > Exit does; nothing is left to save.
        window.state().IsModified = false;
        QApplication::quit();
    });
    QApplication::exec();

    out << "create through the window: " << seconds << " s" << Qt::endl;
    for (const FakeMessageService::Shown& shown : fakes.messages->shown)
        out << "message: " << shown.text << Qt::endl;
    return succeeded && fakes.messages->shown.isEmpty() ? 0 : 1;
}
