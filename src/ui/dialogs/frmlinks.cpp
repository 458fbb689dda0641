/*
 * Edits one page link in place: a change in a box marks the project modified at once, and both the
 * button and Esc finish through OKButton_Click. The two graphic boxes are tied together by
 * graphicChanged, which copies one into the other while IsMirroring is set; eventFilter and
 * showEvent clear that flag. Loading must be true while a caller fills the boxes, or the filling
 * counts as an edit and may start the mirroring. HasFirstLastGraphic must be set before the dialog
 * is shown, because showEvent reads it.
 */
#include "frmlinks.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "project/editorrules.h"
#include "project/fileutils.h"
#include "project/projectstate.h"
#include "ui/widgets/filedialogservice.h"
#include "ui/widgets/fixedsize.h"

namespace {

QToolButton* browseButton(QWidget* parent, const QString& name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    return button;
}

} // namespace

frmLinks::frmLinks(FileDialogService& files, QString& imageSourceFolder, ProjectState& state, QWidget* parent)
    : QDialog(parent), m_files(files), m_imageSourceFolder(imageSourceFolder), m_state(state) {
    setObjectName(QStringLiteral("frmLinks"));
    setWindowTitle(QStringLiteral("Link"));
    // CustomizeWindowHint with only the title hint leaves out the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    textLinkLabel = new QLineEdit(this);
    textLinkLabel->setObjectName(QStringLiteral("textLinkLabel"));
    textLinkGraphic = new QLineEdit(this);
    textLinkGraphic->setObjectName(QStringLiteral("textLinkGraphic"));
    btnLinkGraphicBrowse = browseButton(this, QStringLiteral("btnLinkGraphicBrowse"));
    lblFirstLastLink = new QLabel(QStringLiteral("First/Last Link Graphic"), this);
    lblFirstLastLink->setObjectName(QStringLiteral("lblFirstLastLink"));
    textLinkGraphicDisabled = new QLineEdit(this);
    textLinkGraphicDisabled->setObjectName(QStringLiteral("textLinkGraphicDisabled"));
    btnLinkGraphicDisabledBrowse = browseButton(this, QStringLiteral("btnLinkGraphicDisabledBrowse"));
    OKButton = new QPushButton(QStringLiteral("&Close"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Link Label"), this), 0, 0, 1, 2);
    grid->addWidget(textLinkLabel, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Link Graphic"), this), 2, 0, 1, 2);
    grid->addWidget(textLinkGraphic, 3, 0);
    grid->addWidget(btnLinkGraphicBrowse, 3, 1);
    grid->addWidget(lblFirstLastLink, 4, 0, 1, 2);
    grid->addWidget(textLinkGraphicDisabled, 5, 0);
    grid->addWidget(btnLinkGraphicDisabledBrowse, 5, 1);
    grid->addWidget(OKButton, 6, 0, 1, 2, Qt::AlignRight);
    FixDialogSize(this, QSize(360, 200));

    connect(textLinkLabel, &QLineEdit::textChanged, this, [this] {
        if (!Loading)
            m_state.IsModified = true;
    });
    connect(textLinkGraphic, &QLineEdit::textChanged, this,
            [this] { graphicChanged(textLinkGraphic, textLinkGraphicDisabled); });
    connect(textLinkGraphicDisabled, &QLineEdit::textChanged, this,
            [this] { graphicChanged(textLinkGraphicDisabled, textLinkGraphic); });
    // QLineEdit has no signal for every loss of focus that this class could connect to, so the
    // boxes are watched for FocusOut.
    textLinkGraphic->installEventFilter(this);
    textLinkGraphicDisabled->installEventFilter(this);
    connect(btnLinkGraphicBrowse, &QToolButton::clicked, this, [this] { browse(textLinkGraphic); });
    connect(btnLinkGraphicDisabledBrowse, &QToolButton::clicked, this,
            [this] { browse(textLinkGraphicDisabled); });
    connect(OKButton, &QPushButton::clicked, this, &frmLinks::OKButton_Click);
}

// With both boxes empty, typing "a" finds the other box empty, starts mirroring and copies "a".
// Typing "b" then copies "ab", although the other box is no longer empty, because the flag is
// still set. Once a box has lost the focus, further typing changes one box only, unless the other
// is empty again.
void frmLinks::graphicChanged(QLineEdit* box, QLineEdit* other) {
    if (Loading)
        return;
    m_state.IsModified = true;
    if (other->text().isEmpty())
        IsMirroring = true;
    // This setText calls graphicChanged again with the boxes swapped. The exchange stops there,
    // since setting a text equal to the present one emits no textChanged.
    if (IsMirroring)
        other->setText(box->text());
}

bool frmLinks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        (watched == textLinkGraphic || watched == textLinkGraphicDisabled))
        IsMirroring = false;
    // The event is passed on, so the box still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

void frmLinks::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A reused dialog must not go on mirroring from its last showing.
    IsMirroring = false;
    textLinkLabel->setFocus();
    lblFirstLastLink->setVisible(HasFirstLastGraphic);
    textLinkGraphicDisabled->setVisible(HasFirstLastGraphic);
    btnLinkGraphicDisabledBrowse->setVisible(HasFirstLastGraphic);
}

void frmLinks::browse(QLineEdit* box) {
    const QString chosen = m_files.DisplayFileDialog(
        this, true, false, QStringLiteral("Select Link Graphic"), m_imageSourceFolder, box->text(),
        QStringLiteral("All Files (*.*)|*.*"), QString(), true, 0);
    if (chosen.isEmpty())
        return;
    box->setText(chosen);
    // The member is a reference, so the caller's folder moves too and the next file dialog starts
    // there.
    m_imageSourceFolder = GetFolderPart(chosen);
    // Choosing the path already in the box emits no textChanged, so the flag is set here as well.
    m_state.IsModified = true;
}

void frmLinks::OKButton_Click() {
    if (HasFirstLastGraphic) {
        // Both texts are read before either box is written, because writing one can change the
        // other through graphicChanged.
        QString graphic = textLinkGraphic->text();
        QString disabled = textLinkGraphicDisabled->text();
        CompleteLinkGraphics(graphic, disabled);
        // Filling a box is an edit of the dialog's own and runs its change rule.
        textLinkGraphic->setText(graphic);
        textLinkGraphicDisabled->setText(disabled);
    }
    done(QDialog::Accepted);
}

// Esc arrives here and closes like the button, so the link graphics are completed and the result
// is Accepted.
void frmLinks::reject() {
    OKButton_Click();
}
