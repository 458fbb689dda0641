/*
 * Lets the user edit six output names of the project in one dialog. The constructor builds the
 * boxes, attaches the typing filters, copies the names in from GalleryProject and only then
 * connects the change signals. From there on an edit touches just the modified flag; the project's
 * names change in OKButton_Click, which copies all six back. The Close button and Esc both end
 * there, while a close request from the window system goes through closeEvent and bypasses it.
 */
#include "frmfilenamesettings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frmframenamesettings.h"
#include "project/editorrules.h"
#include "project/galleryproject.h"
#include "project/projectstate.h"
#include "ui/widgets/fixedsize.h"

namespace {

QGroupBox* frame(QWidget* parent, const QString& caption) {
    auto* box = new QGroupBox(caption, parent);
    // The selector limits this bold rule to group boxes; the input boxes set their own weight.
    box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    return box;
}

QLineEdit* nameBox(QWidget* parent, const QString& name, const QString& tip) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setToolTip(tip);
    // A normal weight set on the box itself keeps its text from turning bold inside a bold frame.
    box->setStyleSheet(QStringLiteral("font-weight: normal;"));
    return box;
}

QComboBox* extensionBox(QWidget* parent, const QString& name, const QString& tip) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // This has to come before setCompleter: it creates the line edit, together with a default
    // completer, and a combo box without a line edit accepts no completer.
    box->setEditable(true);
    // Pressing Enter must not add the typed text to the drop-down list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is the extension: a list entry it begins with is not filled in.
    box->setCompleter(nullptr);
    box->setToolTip(tip);
    box->setStyleSheet(QStringLiteral("font-weight: normal;"));
    return box;
}

} // namespace

// Project and state are held by reference, so both must outlive the dialog.
frmFileNameSettings::frmFileNameSettings(GalleryProject& project, ProjectState& state, QWidget* parent)
    : QDialog(parent), m_project(project), m_state(state) {
    setObjectName(QStringLiteral("frmFileNameSettings"));
    setWindowTitle(QStringLiteral("Path and File Name Settings"));
    // These flags leave a title bar without a close button, so the usual ways out are Close and
    // Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    textImageSettingsSubFolder = nameBox(this, QStringLiteral("textImageSettingsSubFolder"),
                                         QStringLiteral("Image Files will be placed in this Sub Directory"));
    comboImageWrapperSettingsFileExtension =
        extensionBox(this, QStringLiteral("comboImageWrapperSettingsFileExtension"),
                     QStringLiteral("File Name Extension for Image Wrapper Files"));
    textThumbnailPageSettingsFilePrefix =
        nameBox(this, QStringLiteral("textThumbnailPageSettingsFilePrefix"),
                QStringLiteral("File Name Prefix for Thumbnail Page Files"));
    comboThumbnailPageSettingsFileExtension =
        extensionBox(this, QStringLiteral("comboThumbnailPageSettingsFileExtension"),
                     QStringLiteral("File Name Extension for Thumbnail Page Files"));
    textThumbnailImageSettingsSubFolder =
        nameBox(this, QStringLiteral("textThumbnailImageSettingsSubFolder"),
                QStringLiteral("Thumbnail Files will be placed in this Sub Directory"));
    textThumbnailImageSettingsFilePrefix =
        nameBox(this, QStringLiteral("textThumbnailImageSettingsFilePrefix"),
                QStringLiteral("File Name Prefix for Thumbnail Files"));
    OKButton = new QPushButton(QStringLiteral("&Close"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));

    auto* layout = new QVBoxLayout(this);
    // Adding a row moves the input box from the dialog into the group box, which then owns it. The
    // member pointers stay valid, and findChild on the dialog still finds the boxes by name, since
    // it searches recursively.
    auto addFrame = [&](const QString& caption, QList<QPair<QString, QWidget*>> rows) {
        QGroupBox* box = frame(this, caption);
        auto* form = new QFormLayout(box);
        for (const auto& row : rows)
            form->addRow(row.first, row.second);
        layout->addWidget(box);
    };
    addFrame(QStringLiteral("Image Settings"), {{QStringLiteral("Sub Folder"), textImageSettingsSubFolder}});
    addFrame(QStringLiteral("Image Wrapper Settings"),
             {{QStringLiteral("File Name Extension"), comboImageWrapperSettingsFileExtension}});
    addFrame(QStringLiteral("Thumbnail Page Settings"),
             {{QStringLiteral("File Name Prefix"), textThumbnailPageSettingsFilePrefix},
              {QStringLiteral("File Name Extension"), comboThumbnailPageSettingsFileExtension}});
    addFrame(QStringLiteral("Thumbnail Image Settings"),
             {{QStringLiteral("Sub Folder"), textThumbnailImageSettingsSubFolder},
              {QStringLiteral("File Name Prefix"), textThumbnailImageSettingsFilePrefix}});
    layout->addWidget(OKButton, 0, Qt::AlignRight);
    FixDialogSize(this, QSize(309, 325));

    // Two filters are needed because names and extensions follow different character rules. Both
    // act on key presses only, so the texts filled in below pass unchanged.
    auto* names = new TypedCharFilter(NameBoxTypedChar, this);
    auto* extensions = new TypedCharFilter(ExtensionBoxTypedChar, this);
    for (QLineEdit* box : {textImageSettingsSubFolder, textThumbnailPageSettingsFilePrefix,
                           textThumbnailImageSettingsSubFolder, textThumbnailImageSettingsFilePrefix})
        names->watch(box);
    extensions->watch(comboImageWrapperSettingsFileExtension);
    extensions->watch(comboThumbnailPageSettingsFileExtension);

    const QStringList extensionList{"htm", "html", "shtm", "shtml"};
    // Filling an empty combo box selects its first entry and shows "htm", so the project's own
    // extension has to be set after this.
    comboImageWrapperSettingsFileExtension->addItems(extensionList);
    comboThumbnailPageSettingsFileExtension->addItems(extensionList);
    textImageSettingsSubFolder->setText(m_project.ImageSubFolder);
    // The project keeps the extension in another form than the one edited. OKButton_Click converts
    // it back with ExtensionForStoring, so the two calls must stay paired for both combo boxes.
    comboImageWrapperSettingsFileExtension->setEditText(
        ExtensionForEditing(m_project.ImagePage.FileExtension));
    textThumbnailPageSettingsFilePrefix->setText(m_project.ThumbnailPage.FilePrefix);
    comboThumbnailPageSettingsFileExtension->setEditText(
        ExtensionForEditing(m_project.ThumbnailPage.FileExtension));
    textThumbnailImageSettingsSubFolder->setText(m_project.ThumbImageSubFolder);
    textThumbnailImageSettingsFilePrefix->setText(m_project.ThumbImageFilePrefix);

    // Connected after the fill, so opening marks nothing.
    auto marks = [this] { m_state.IsModified = true; };
    // textChanged reports every change of the text, so pasted text and characters replaced by the
    // filter count as edits too.
    for (QLineEdit* box : {textImageSettingsSubFolder, textThumbnailPageSettingsFilePrefix,
                           textThumbnailImageSettingsSubFolder, textThumbnailImageSettingsFilePrefix})
        connect(box, &QLineEdit::textChanged, this, marks);
    // editTextChanged covers typing as well as picking another entry from the list.
    for (QComboBox* box : {comboImageWrapperSettingsFileExtension, comboThumbnailPageSettingsFileExtension})
        connect(box, &QComboBox::editTextChanged, this, marks);
    connect(OKButton, &QPushButton::clicked, this, &frmFileNameSettings::OKButton_Click);
}

// All six names are written whether or not they were edited, and empty boxes are stored as they
// are. A box added to the dialog needs a line here as well as one in the constructor's fill.
void frmFileNameSettings::OKButton_Click() {
    m_project.ImageSubFolder = textImageSettingsSubFolder->text();
    m_project.ThumbnailPage.FilePrefix = textThumbnailPageSettingsFilePrefix->text();
    m_project.ThumbImageSubFolder = textThumbnailImageSettingsSubFolder->text();
    m_project.ThumbImageFilePrefix = textThumbnailImageSettingsFilePrefix->text();
    // For an editable combo box currentText is the text in the edit field, so an extension that is
    // not in the list is stored too.
    m_project.ImagePage.FileExtension =
        ExtensionForStoring(comboImageWrapperSettingsFileExtension->currentText());
    m_project.ThumbnailPage.FileExtension =
        ExtensionForStoring(comboThumbnailPageSettingsFileExtension->currentText());
    done(QDialog::Accepted);
}

// QDialog sends Esc here. Storing first makes it equal to the Close button, so the dialog reports
// Accepted even then.
void frmFileNameSettings::reject() {
    OKButton_Click();
}

// The base closeEvent is deliberately not called: it would call reject(), which in this class
// stores the names.
void frmFileNameSettings::closeEvent(QCloseEvent* event) {
    // The window system's close request leaves the stored names as they were.
    event->accept();
    // done() is used directly because it ends the dialog without passing through reject().
    done(QDialog::Rejected);
}
