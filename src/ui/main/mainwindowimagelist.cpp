#include "frmmain.h"

#include <QTreeView>

#include "project/imagelistops.h"
#include "ui/dialogs/frmfilebrowser.h"
#include "ui/imagelist/imagelistcontroller.h"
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

} // namespace

// The controller is made with the window, over its Images tab, project state, message
// service and file dialogs.
std::unique_ptr<ImageListController> frmMain::makeImageList() {
    ImageListControls controls{lvImagesList, comboImagesSortingOrder, checkImagesPreview, pbImagesPreview,
                               lblImagesSize};
    ImageListHooks hooks;
    hooks.UpdateImageCountStatus = [this] { UpdateImageCountStatus(); };
    hooks.RefreshDescriptionsWindow = [this] { RefreshDescriptionsWindow(); };
    hooks.ImageSourceFolder = [this] { return m_preferences.ImageSourceFolder; };
    return std::make_unique<ImageListController>(this, *m_images, m_state, controls, *services().messages,
                                                 hooks, std::make_shared<MainWindowImageListDialogs>(*this));
}
