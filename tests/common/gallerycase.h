#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "limitedrun.h"
#include "project/galleryproject.h"
#include "project/imageentry.h"

namespace TestEnv {

// The current data row's tag as a folder name: letters, digits and "-" only, so the
// path needs no quoting anywhere (a project path on the command line loses its quotes).
QString caseFolderName();

// One hostile case for qmtool: a folder of its own with sources, a project over them
// and the tool's application folder. Paths in the texts below may use "{root}" and
// "{src}" for the case folder and its sources folder.
class GalleryCase {
public:
    // Makes root/src and root-home (beside the case, so a digest of root leaves it out); the project starts
    // from the defaults with the gallery images copied unchanged (KeepSize) so a case runs fast.
    explicit GalleryCase(const QString& root);

    // A row; its source (relative to src, a 64 x 48 JPEG) is made when it is missing.
    void addImage(const QString& name, const QString& sourceFile);
    // "Setting=value" texts, each naming one setting by its path
    // ("ImagePage.FileExtension=.htm"); false for a setting the helper does not know.
    bool apply(const QStringList& settings);
    // Puts things in place before the run, each text one of
    //   "file PATH" (a small JPEG), "text PATH CONTENT", "folder PATH",
    //   "link PATH -> TARGET", "hardlink PATH -> TARGET"
    // with PATH relative to root (TARGET as given, after the placeholders).
    bool prepare(const QStringList& entries);
    QString expand(const QString& text) const;

    // root/gallery.qmp; empty when it cannot be written.
    QString writeProject();
    // qmtool generate of the project into root/TARGET with --overwrite, under the bounds
    // of a hostile case.
    RunOutcome generate(const QString& target, const RunLimits& limits = {});

    QString root;
    QString sources; // root + "/src/"
    QString home;    // QUILLOMAR_HOME of the tool
    GalleryProject project;
    QList<ImageEntry> rows;
};

} // namespace TestEnv
