/*
 * Supplies the key filter that swaps characters as they are typed, and a dialog for two frame
 * names that uses it. A key press goes to the filter first; if the rule changes the character, the
 * replacement is inserted and the resulting change signal makes the dialog store the new name at
 * once. Closing therefore has nothing left to save.
 */
#include "frmframenamesettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "project/editorrules.h"
#include "project/galleryproject.h"
#include "project/projectstate.h"
#include "ui/widgets/fixedsize.h"

// The rule returns the character to insert; returning its argument means the key is left alone.
TypedCharFilter::TypedCharFilter(std::function<QChar(QChar)> rule, QObject* parent)
    : QObject(parent), m_rule(std::move(rule)) {}

void TypedCharFilter::watch(QWidget* box) {
    box->installEventFilter(this);
    // Typed keys reach an editable combo box itself, which hands them straight to its
    // line edit; keys sent to the line edit are watched as well.
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

bool TypedCharFilter::eventFilter(QObject* watched, QEvent* event) {
    // False passes the event on to the box, which then handles it as usual.
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys such as the arrows carry no text and must keep their normal effect.
    if (key->text().size() != 1)
        return false;
    const QChar typed = key->text().at(0);
    const QChar becomes = m_rule(typed);
    if (becomes == typed)
        return false;
    auto* box = qobject_cast<QLineEdit*>(watched);
    // For a combo box the text goes into its inner line edit, as the combo itself has no insert.
    if (auto* combo = qobject_cast<QComboBox*>(watched))
        box = combo->lineEdit();
    if (!box)
        return false;
    // insert() works at the cursor and replaces a selection, just as typing would. If the rule
    // turns x into y, pressing x puts in y, and returning true stops the x from following it.
    box->insert(QString(becomes));
    return true;
}

frmFrameNameSettings::frmFrameNameSettings(GalleryProject& project, ProjectState& state, QWidget* parent)
    : QDialog(parent), m_project(project), m_state(state) {
    setObjectName(QStringLiteral("frmFrameNameSettings"));
    setWindowTitle(QStringLiteral("Frame Name Settings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    textThumbnailFrameName = new QLineEdit(this);
    textThumbnailFrameName->setObjectName(QStringLiteral("textThumbnailFrameName"));
    textThumbnailFrameName->setToolTip(QStringLiteral(
        "Name of the Frame that the Thumbnails will be placed in (this is a *Frame* Name, not a File Name)"));
    comboImageFrameName = new QComboBox(this);
    comboImageFrameName->setObjectName(QStringLiteral("comboImageFrameName"));
    comboImageFrameName->setEditable(true);
    comboImageFrameName->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is the name: a list entry it begins with is not filled in.
    comboImageFrameName->setCompleter(nullptr);
    comboImageFrameName->setToolTip(QStringLiteral(
        "Name of the Frame that the Image Display will reside in (this is a *Frame* Name, not a File Name)"));
    CancelButton = new QPushButton(QStringLiteral("&Close"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Thumbnail Frame Name"), this), 0, 0);
    grid->addWidget(textThumbnailFrameName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Image Frame Name"), this), 1, 0);
    grid->addWidget(comboImageFrameName, 1, 1);
    grid->addWidget(CancelButton, 2, 1, Qt::AlignRight);
    FixDialogSize(this, QSize(312, 93));

    auto* filter = new TypedCharFilter(NameBoxTypedChar, this);
    filter->watch(textThumbnailFrameName);
    filter->watch(comboImageFrameName);

    // The fill is no change; only what follows marks the project.
    comboImageFrameName->addItems({"_blank", "_parent", "_self", "_top"});
    // addItems has just selected "_blank", so the stored name must be set afterwards. Had the
    // signal been connected already, that selection would have overwritten the project's name
    // before it was read here.
    comboImageFrameName->setEditText(m_project.Layout.ImageFrameName);
    textThumbnailFrameName->setText(m_project.Layout.ThumbFrameName);

    // The project is updated with each change, so no step on closing copies the name.
    connect(comboImageFrameName, &QComboBox::editTextChanged, this, [this](const QString& text) {
        m_state.IsModified = true;
        m_project.Layout.ImageFrameName = text;
    });
    connect(textThumbnailFrameName, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_state.IsModified = true;
        m_project.Layout.ThumbFrameName = text;
    });
    connect(CancelButton, &QPushButton::clicked, this, &frmFrameNameSettings::CancelButton_Click);
}

// Nothing is rolled back: the edits are already in the project. Esc takes the inherited reject(),
// which gives another result code but keeps the edits as well.
void frmFrameNameSettings::CancelButton_Click() {
    done(QDialog::Accepted);
}
