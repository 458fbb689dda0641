#include "mainwindowimagelist.h"

#include <QTreeView>

#include "project/imagelistops.h"
#include "ui/dialogs/frmfilebrowser.h"
#include "ui/imagelist/imagelistcontroller.h"
#include "ui/main/frmmain.h"
#include "ui/main/services.h"

namespace {

// Image files come through the window's file dialog service, so a window under test
// answers them like its other dialogs.
class MainWindowImageListDialogs : public ImageListDialogs {
public:
    explicit MainWindowImageListDialogs(frmMain& window) : m_window(window) {}

    QStringList chooseImageFiles(QWidget* owner, const QString& startFolder) override {
        FileDialogService* files = m_window.services().fileDialogs.get();
        if (!files)
            return ImageListDialogs::chooseImageFiles(owner, startFolder);
        const QString result =
            files->DisplayFileDialog(owner, true, true, "Add Images to the Gallery", startFolder, QString(),
                                     GetImageFileFilter(), QString(), true, 0);
        if (result.isEmpty())
            return {};
        if (auto* browser = dynamic_cast<frmFileBrowser*>(files)) {
            QStringList paths;
            for (const QString& name : browser->SelectedFiles)
                paths << browser->SelectedFolder + '/' + name;
            return paths;
        }
        return {result};
    }

private:
    frmMain& m_window;
};

ImageListController* existingController(frmMain& window) {
    return window.findChild<ImageListController*>(QStringLiteral("imageListController"),
                                                  Qt::FindDirectChildrenOnly);
}

} // namespace

ImageListController& ImageListOf(frmMain& window) {
    if (ImageListController* existing = existingController(window))
        return *existing;
    ImageListControls controls{window.lvImagesList, window.comboImagesSortingOrder, window.checkImagesPreview,
                               window.pbImagesPreview, window.lblImagesSize};
    ImageListHooks hooks;
    hooks.UpdateImageCountStatus = [&window] { window.UpdateImageCountStatus(); };
    hooks.RefreshDescriptionsWindow = [&window] { window.RefreshDescriptionsWindow(); };
    hooks.ImageSourceFolder = [&window] { return window.preferences.ImageSourceFolder; };
    auto* controller =
        new ImageListController(&window, *window.images, window.state, controls, *window.services().messages,
                                hooks, std::make_shared<MainWindowImageListDialogs>(window), &window);
    controller->setObjectName(QStringLiteral("imageListController"));
    return *controller;
}

void ReleaseImageListOf(frmMain& window) {
    delete existingController(window);
}
