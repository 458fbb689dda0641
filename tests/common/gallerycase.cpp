/*
 * Builds one test case's folder of sources, links and project file, then runs qmtool on it. The
 * constructor makes the folders and a default project; addImage() and apply() change rows and
 * project in memory, while prepare() puts extra files and links on disk. Only writeProject() saves
 * the project, and generate() calls it before the run, so changes have to come before generate().
 * apply() and prepare() both send their texts through expand() and stop at the first text that
 * fails, keeping what earlier ones did.
 */
#include "gallerycase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <unistd.h>

#include "fixturejpeg.h"
#include "project/projectstate.h"
#include "project/projectwriter.h"
#include "toolrun.h"

namespace TestEnv {

// A run of other characters becomes a single "-": "zero width" gives "zero-width". Tags that
// differ only in such characters share a folder.
QString caseFolderName() {
    return QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
}

namespace {

using Setter = std::function<void(GalleryProject&, const QString&)>;

Setter text(QString GalleryProject::*member) {
    return [member](GalleryProject& p, const QString& value) { p.*member = value; };
}

// Keys are the setting paths apply() accepts, so a new setting needs an entry here. Number
// settings go through toInt(), which turns text that is no number into 0.
const QMap<QString, Setter>& setters() {
    static const QMap<QString, Setter> known = {
        {"ImageSubFolder", text(&GalleryProject::ImageSubFolder)},
        {"ThumbImageSubFolder", text(&GalleryProject::ThumbImageSubFolder)},
        {"ThumbnailPage.FilePrefix",
         [](GalleryProject& p, const QString& v) { p.ThumbnailPage.FilePrefix = v; }},
        {"ThumbnailPage.FileExtension",
         [](GalleryProject& p, const QString& v) { p.ThumbnailPage.FileExtension = v; }},
        {"ThumbnailPage.Backdrop", [](GalleryProject& p, const QString& v) { p.ThumbnailPage.Backdrop = v; }},
        {"ThumbnailPage.Table.Backdrop",
         [](GalleryProject& p, const QString& v) { p.ThumbnailPage.Table.Backdrop = v; }},
        {"ThumbnailPage.Links.Next.Graphic",
         [](GalleryProject& p, const QString& v) { p.ThumbnailPage.Links.Next.Graphic = v; }},
        {"ImagePage.Use", [](GalleryProject& p, const QString& v) { p.ImagePage.Use = v.toInt(); }},
        {"ImagePage.FileExtension",
         [](GalleryProject& p, const QString& v) { p.ImagePage.FileExtension = v; }},
        {"ImagePage.Backdrop", [](GalleryProject& p, const QString& v) { p.ImagePage.Backdrop = v; }},
        {"ImagePage.Links.Next.Graphic",
         [](GalleryProject& p, const QString& v) { p.ImagePage.Links.Next.Graphic = v; }},
        {"ImageModify.Resize.KeepSize",
         [](GalleryProject& p, const QString& v) { p.ImageModify.Resize.KeepSize = v.toInt(); }},
    };
    return known;
}

bool writeJpeg(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    return FixtureJpeg::write(path, FixtureJpeg::Options{});
}

} // namespace

// sources and home are built from root, so root must stay declared before them in the class.
GalleryCase::GalleryCase(const QString& caseRoot)
    : root(QDir::cleanPath(caseRoot)), sources(root + "/src/"), home(root + "-home") {
    QDir().mkpath(sources);
    QDir().mkpath(home);
    ProjectState state;
    SetProjectDefaults(project, state);
    project.ImageModify.Resize.KeepSize = 1;
}

QString GalleryCase::expand(const QString& value) const {
    // sources ends in "/", which cleanPath() drops, so "{src}/a.jpg" expands without a double
    // slash.
    return QString(value).replace("{src}", QDir::cleanPath(sources)).replace("{root}", root);
}

void GalleryCase::addImage(const QString& name, const QString& sourceFile) {
    const QString source = sources + sourceFile;
    // An existing source is kept, so a case can put its own file there first or let several rows
    // share one.
    if (!QFileInfo::exists(source))
        writeJpeg(source);
    ImageEntry row;
    row.Name = name;
    row.Key = "key_" + name;
    row.SourcePath = source;
    rows.append(row);
}

bool GalleryCase::apply(const QStringList& settings) {
    for (const QString& setting : settings) {
        // For "ImagePage.FileExtension=.htm" this is 23: the 23 characters before it are the key,
        // ".htm" is the value. Later "=" signs belong to the value.
        const qsizetype equals = setting.indexOf('=');
        const auto setter = setters().find(setting.left(equals));
        if (equals < 0 || setter == setters().end())
            return false;
        (*setter)(project, expand(setting.mid(equals + 1)));
    }
    return true;
}

bool GalleryCase::prepare(const QStringList& entries) {
    for (const QString& entry : entries) {
        const QString kind = entry.section(' ', 0, 0);
        // Expanded first, then split at spaces: "text a/b.txt hello world" writes "hello world" to
        // root/a/b.txt. PATH therefore cannot contain a space, while CONTENT can.
        const QString rest = expand(entry.section(' ', 1));
        const QString path = root + '/' + rest.section(' ', 0, 0);
        QDir().mkpath(QFileInfo(path).path());
        bool ok = false;
        if (kind == "file") {
            ok = writeJpeg(path);
        } else if (kind == "text") {
            ok = FixtureJpeg::writeBytes(path, rest.section(' ', 1).toUtf8());
        } else if (kind == "folder") {
            ok = QDir().mkpath(path);
        } else if (kind == "link" || kind == "hardlink") {
            // A symbolic link stores this text as it is and may dangle; a hard link needs an
            // existing target.
            const QString target = rest.section(" -> ", 1);
            const QByteArray from = QFile::encodeName(target);
            const QByteArray to = QFile::encodeName(path);
            ok = (kind == "link" ? ::symlink(from.constData(), to.constData())
                                 : ::link(from.constData(), to.constData())) == 0;
        }
        if (!ok)
            return false;
    }
    return true;
}

QString GalleryCase::writeProject() {
    const QString path = root + "/gallery.qmp";
    return WriteProjectFile(path, project, rows) ? path : QString();
}

RunOutcome GalleryCase::generate(const QString& target, const RunLimits& limits) {
    return runTool({"generate", writeProject(), root + '/' + target, "--overwrite"}, home, limits);
}

} // namespace TestEnv
