/*
 * Works out where a run will put its files without writing any of them. RunOutputs goes through
 * the folders, images, thumbnails, graphics and pages and adds them to an OutputList, which blanks
 * the remote path outside Publish. Page names come from the same functions the page stages use, so
 * a change to what a stage writes has to be matched here, or the checks made on this list would
 * miss it. PublishedKey gives the form in which two places in the list can be compared.
 */
#include "runoutputs.h"

#include <QDir>

#include "builder/graphics.h"
#include "builder/imageinformation.h"
#include "builder/mediapipeline.h"
#include "builder/pagearithmetic.h"
#include "builder/pagelinks.h"

namespace {

QString quoted(const QString& text) {
    return "\"" + text + "\"";
}

// Every level of a sub-folder below the gallery folder: "Photos/Big/" gives "Photos/"
// and "Photos/Big/"; "." and "/" give nothing.
QStringList folderLevels(const QString& urlFolder) {
    QStringList levels;
    QString level;
    // Empty parts are skipped, so doubled, leading and trailing separators add no level.
    for (const QString& part : QString(urlFolder).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts)) {
        // A "." joins the path but gets no entry of its own: "./Photos/" gives just "./Photos/".
        level += part + u'/';
        if (part != ".")
            levels.append(level);
    }
    return levels;
}

// Collects the entries in the order they are added. It keeps a reference to the run, which must
// outlive it.
class OutputList {
public:
    explicit OutputList(const GalleryRun& run) : m_run(run) {}

    // Each level below the gallery folder, and in Publish the remote folder as the
    // client will create it.
    void folder(const QString& label, const QString& urlFolder, const QString& remoteFolder) {
        for (const QString& level : folderLevels(urlFolder))
            m_outputs.append({label, QString(), m_run.TargetFolder + level, QString(), level, -1, true});
        // In Publish the last level therefore appears twice, once as a local folder and once as a
        // remote one; collisionProblem lets two folders share a place.
        if (publish())
            m_outputs.append({label, QString(), QString(), remoteFolder, urlFolder, -1, true});
    }

    void file(const QString& label, const QString& name, const QString& local, const QString& remote,
              const QString& published, int row = -1) {
        // Callers can pass the remote path in any mode; outside Publish it becomes a null string,
        // which placeProblem takes as no upload.
        m_outputs.append({label, name, local, publish() ? remote : QString(), published, row, false});
    }

    bool publish() const { return m_run.Mode == GalleryMode::Publish; }
    // Moves the list out, so it is called once, after the last entry.
    QList<RunOutput> take() { return std::move(m_outputs); }

private:
    const GalleryRun& m_run;
    QList<RunOutput> m_outputs;
};

} // namespace

QString PublishedKey(const QString& published) {
    // "\Photos\.\A.JPG" becomes "/Photos/./A.JPG", then "/Photos/A.JPG", and ends as
    // "photos/a.jpg". cleanPath also drops a trailing "/", which gives a folder the same key as a
    // file of that name. The gallery folder itself gives an empty key.
    QString key = QDir::cleanPath(QString(published).replace(u'\\', u'/'));
    while (key.startsWith(u'/'))
        key.remove(0, 1);
    return key == "." ? QString() : key.toCaseFolded();
}

QList<RunOutput> RunOutputs(const GalleryRun& run, const QString& tempGalleryFolder) {
    const GalleryProject& project = run.Project;
    OutputList outputs(run);
    const bool preview = run.Mode == GalleryMode::Preview;
    outputs.folder("the images folder", run.ImagesURLFolder, run.RemoteImagesFolder);
    outputs.folder("the thumbnails folder", run.ThumbsURLFolder, run.RemoteThumbsFolder);

    const bool decoded = GalleryImageNeedsDecode(project.ImageModify);
    // The switches sit in the loop condition, so a run without images, or a preview, adds none.
    // Passing i as the row lets inputProblem tell an image's own source from that of another
    // image.
    for (int i = 0; i < run.Images.size() && run.CreateImages && !preview; ++i) {
        const QString name = ImageFileName(run.Images.at(i));
        // Publish writes only re-encoded images on this machine, into the temporary folder.
        const QString local = outputs.publish() ? (decoded ? tempGalleryFolder + name : QString())
                                                : run.ImagesFolderPath + name;
        outputs.file("the gallery image of " + quoted(run.Images.at(i).Name), name, local,
                     run.RemoteImagesFolder + name, run.ImagesURLFolder + name, i);
    }
    for (int i = 0; i < run.Images.size() && run.CreateThumbnails && !preview; ++i) {
        // With the prefix "t_" an image file "a.jpg" gets the thumbnail "t_a.jpg". With no prefix
        // and one folder for both, the two share a place and collisionProblem reports them.
        const QString name = project.ThumbImageFilePrefix + ImageFileName(run.Images.at(i));
        outputs.file("the thumbnail of " + quoted(run.Images.at(i).Name), name, run.ThumbsFolderPath + name,
                     run.RemoteThumbsFolder + name, run.ThumbsURLFolder + name, i);
    }
    // Unlike images and thumbnails, the graphics are listed in every mode and whatever the Create
    // switches say.
    const auto graphics = [&](const QList<GalleryGraphic>& list, const QString& kind) {
        for (const GalleryGraphic& graphic : list) {
            if (graphic.setting.isEmpty())
                continue;
            const QString name = GraphicTargetName(graphic);
            outputs.file("the copy of the " + kind + " " +
                             quoted(GraphicSourcePath(graphic.setting, run.ProjectFolder)),
                         name, outputs.publish() ? QString() : run.ImagesFolderPath + name,
                         run.RemoteImagesFolder + name, run.ImagesURLFolder + name);
        }
    };
    graphics(BackdropGraphics(project), "backdrop");
    graphics(PageLinkGraphics(project), "link graphic");

    if (run.CreateHTMLFiles) {
        // The published place uses the name the page ends up with, which in Publish is the remote
        // one; the local file keeps IndexFileName.
        const QString index = outputs.publish() ? run.RemoteIndexFileName : run.IndexFileName;
        outputs.file("the index page", index, run.TargetFolder + run.IndexFileName,
                     run.RemoteFolder + run.RemoteIndexFileName, index);
        // Worked out from the project and the rows, while the stage counts up to
        // run.ThumbPageCount; the two must agree for the list to cover the pages written.
        const int pages = GetThumbPageCount(project, int(run.Images.size()));
        for (int page = 1; page <= pages; ++page) {
            const QString name = ThumbPageFileName(project, page);
            outputs.file("thumbnail page " + QString::number(page), name, run.TargetFolder + name,
                         run.RemoteFolder + name, name);
        }
        for (int i = 0; i < run.Images.size() && project.ImagePage.Use == 1; ++i) {
            // WrapperPageFileName counts images from 1 and the row from 0, hence i + 1 for the
            // name and i for the entry.
            const QString name = WrapperPageFileName(run, i + 1);
            outputs.file("the image page of " + quoted(run.Images.at(i).Name), name, run.TargetFolder + name,
                         run.RemoteFolder + name, name, i);
        }
    }
    return outputs.take();
}
