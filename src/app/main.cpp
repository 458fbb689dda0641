#include <QApplication>
#include <QTextStream>
#include <QTimer>

#include <csignal>

#include "platform/productinfo.h"
#include "project/projectlifecycle.h"
#include "ui/main/frmmain.h"

int main(int argc, char** argv) {
    // Past a file-size limit a write should fail and the run end through its failure
    // message; the default action of SIGXFSZ would kill the program instead.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName("quillomar");
    QApplication::setApplicationVersion(ProductVersion);

    frmMain window;
    window.Form_Load(ProjectLifecycle::CommandLine(QApplication::arguments().mid(1)));
    window.show();

    // For the start-up test: QUILLOMAR_TEST_CLOSE_MS=n prints the caption after n
    // milliseconds and then closes the window as File > Exit does.
    bool ok = false;
    const int closeAfter = qEnvironmentVariableIntValue("QUILLOMAR_TEST_CLOSE_MS", &ok);
    if (ok && closeAfter >= 0) {
        QTimer::singleShot(closeAfter, &window, [&window] {
            QTextStream(stdout) << "caption: " << window.windowTitle() << Qt::endl;
            window.ExitApplication();
        });
    }
    return app.exec();
}
