#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "fixturejpeg.h"
#include "testenv.h"
#include "ui/dialogs/frmlinks.h"
#include "ui/dialogs/settingseditors.h"
#include "ui/main/frmmain.h"

namespace {

// What the running file dialog shows once its folder has been read.
struct ShownDialog {
    bool seen = false;
    bool previewPane = false;
    QString acceptText;
    QString filterText;
    QStringList files;
};

// Looks at the next file dialog that opens, then cancels it. The folder is read in
// the background, so the look waits (within limits) until its files are listed.
void lookAtNextFileDialog(ShownDialog& shown, int expectedFiles) {
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, &shown, expectedFiles] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++*tries > 500)
                poll->deleteLater();
            return;
        }
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        QStringList files;
        if (list && list->model()) {
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row) {
                const QModelIndex index = list->model()->index(row, 0, root);
                if (index.flags() & Qt::ItemIsEnabled)
                    files << index.data().toString();
            }
        }
        if (files.size() < expectedFiles && ++*tries <= 500)
            return;
        files.sort();
        shown.seen = true;
        shown.previewPane = dialog->findChild<QWidget*>(QStringLiteral("previewPane")) != nullptr;
        shown.acceptText = dialog->labelText(QFileDialog::Accept);
        if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            shown.filterText = types->currentText();
        shown.files = files;
        poll->deleteLater();
        dialog->reject();
    });
    poll->start(10);
}

} // namespace

// The picture choosers of the program's own services (no fakes): the backdrop and
// link-graphic buttons open the file dialog with the preview pane.
class tst_MainWindowChoosers : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(m_dir.isValid());
        QVERIFY(FixtureJpeg::write(m_dir.filePath("backdrop.jpg"), {}));
        QFile readme(m_dir.filePath("README"));
        QVERIFY(readme.open(QIODevice::WriteOnly));
    }

    void pictureChoosersHaveThePreviewPane_data() {
        QTest::addColumn<QString>("chooser");
        QTest::newRow("image wrapper backdrop") << "btnImageWrapperBackdropBrowse";
        QTest::newRow("thumbnail page backdrop") << "btnThumbnailsPageBackDropBrowse";
        QTest::newRow("thumbnail table backdrop") << "btnThumbnailsTableBackdropBrowse";
        QTest::newRow("link graphic") << "btnLinkGraphicBrowse";
        QTest::newRow("disabled link graphic") << "btnLinkGraphicDisabledBrowse";
    }

    void pictureChoosersHaveThePreviewPane() {
        QFETCH(QString, chooser);
        frmMain window;
        window.preferences().ImageSourceFolder = m_dir.path() + "/";
        window.show();
        ShownDialog shown;
        lookAtNextFileDialog(shown, 2);
        if (chooser.startsWith("btnLink")) {
            frmLinks& links = window.settingsEditors().links();
            links.findChild<QToolButton*>(chooser)->click();
        } else {
            window.findChild<QPushButton*>(chooser)->click();
        }
        QVERIFY(shown.seen);
        QVERIFY(shown.previewPane);
        QCOMPARE(shown.acceptText, QString("Use Image"));
        // "All Files" lists files without an extension too; its caption stays as given.
        QCOMPARE(shown.filterText, QString("All Files (*.*)"));
        QCOMPARE(shown.files, (QStringList{"README", "backdrop.jpg"}));
    }
};

QTEST_MAIN(tst_MainWindowChoosers)
#include "tst_mainwindow_choosers.moc"
