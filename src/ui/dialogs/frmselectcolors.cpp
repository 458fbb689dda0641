/*
 * Lets the user edit five page colours and see them on a small sample page. Each button carries
 * its colour as a property; setColors fills the buttons and readColors collects them, so the
 * buttons are the only place the choice is held. A click on a button or on the matching part of
 * the sample goes through chooseColor, which asks for a colour, stores it and redraws the sample.
 * The project is only read, as the source for the copy button. Caption and colours have to be set
 * before the window is shown, because showEvent builds the sample and the copy button's text from
 * them.
 */
#include "frmselectcolors.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "colordialogs.h"
#include "ui/widgets/colourbutton.h"
#include "ui/widgets/fixedsize.h"

namespace {

// Key of the dynamic property that buttons, sample labels and frame share. Reader and writer must
// use the same key and the type Colour, since a property that is absent or cannot be converted
// reads back as a default value without an error.
const char* const ColourProperty = "quillomarColour";

QPushButton* colourButton(QWidget* parent, const QString& name, const QString& tip) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFixedSize(40, 22);
    // Without this a focused colour button would become the dialog's default button, and Enter
    // would open a colour dialog instead of applying.
    button->setAutoDefault(false);
    return button;
}

QLabel* sampleLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// Sets both colours in one style sheet, so every label has to be redone when only the background
// changes. QColor::name() gives the form a style sheet accepts: red on white becomes "color:
// #ff0000; background-color: #ffffff;". The property keeps the text colour readable without
// parsing the sheet.
void setTextColour(QLabel* label, Colour text, Colour background) {
    label->setStyleSheet(QStringLiteral("color: %1; background-color: %2;")
                             .arg(ColourToQColor(text).name(), ColourToQColor(background).name()));
    label->setProperty(ColourProperty, text);
}

} // namespace

Colour frmSelectColors::buttonColor(const QPushButton* button) {
    return button->property(ColourProperty).value<Colour>();
}

// The property is the value that buttonColor reads, the button's face only its picture. Changing a
// colour through this method keeps the two in step.
void frmSelectColors::setButtonColor(QPushButton* button, Colour colour) {
    button->setProperty(ColourProperty, colour);
    ShowColourOnButton(button, ColourToQColor(colour));
}

frmSelectColors::frmSelectColors(ColorDialogService& colors, const GalleryProject& project,
                                 ProjectState& state, QWidget* parent)
    : QDialog(parent), m_colors(colors), m_project(project), m_state(state) {
    setObjectName(QStringLiteral("frmSelectColors"));
    setWindowTitle(QStringLiteral("Color Settings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    btnBGColor = colourButton(this, QStringLiteral("btnBGColor"), QStringLiteral("Page Background Color"));
    btnFGColor = colourButton(this, QStringLiteral("btnFGColor"), QStringLiteral("Page Foreground Color"));
    btnLinkColor = colourButton(this, QStringLiteral("btnLinkColor"), QStringLiteral("Page Link Color"));
    btnVisitedLinkColor =
        colourButton(this, QStringLiteral("btnVisitedLinkColor"), QStringLiteral("Page Visited Link Color"));
    btnActiveLinkColor =
        colourButton(this, QStringLiteral("btnActiveLinkColor"), QStringLiteral("Page Active Link Color"));
    textBG = new QFrame(this);
    textBG->setObjectName(QStringLiteral("textBG"));
    textBG->setFrameShape(QFrame::Box);
    textBG->setAutoFillBackground(true);
    textBG->setCursor(Qt::PointingHandCursor);
    lblText = sampleLabel(textBG, QStringLiteral("lblText"), QStringLiteral("Regular Text"));
    lblLink = sampleLabel(textBG, QStringLiteral("lblLink"), QStringLiteral("Regular Link"));
    lblVisitedLink = sampleLabel(textBG, QStringLiteral("lblVisitedLink"), QStringLiteral("Visited Link"));
    lblActiveLink = sampleLabel(textBG, QStringLiteral("lblActiveLink"), QStringLiteral("Active Link"));
    btnUseOtherColors = new QPushButton(this);
    btnUseOtherColors->setObjectName(QStringLiteral("btnUseOtherColors"));
    btnUseOtherColors->setAutoDefault(false);
    OKButton = new QPushButton(QStringLiteral("&Apply"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);

    auto* sample = new QVBoxLayout(textBG);
    for (QLabel* label : {lblText, lblLink, lblVisitedLink, lblActiveLink})
        sample->addWidget(label);
    auto* grid = new QGridLayout;
    const QList<QPair<QString, QPushButton*>> rows{{QStringLiteral("Background"), btnBGColor},
                                                   {QStringLiteral("Foreground"), btnFGColor},
                                                   {QStringLiteral("Link"), btnLinkColor},
                                                   {QStringLiteral("Visited Link"), btnVisitedLinkColor},
                                                   {QStringLiteral("Active Link"), btnActiveLinkColor}};
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(rows[i].second, i, 0);
        grid->addWidget(new QLabel(rows[i].first, this), i, 1);
        QPushButton* button = rows[i].second;
        // Gives each button a colour before anything can read one; it stands until setColors is
        // called.
        setButtonColor(button, 0);
        // The pointer is captured by value, because the local variable is gone when the click
        // arrives.
        connect(button, &QPushButton::clicked, this, [this, button] { chooseColor(button); });
    }
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addWidget(textBG);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnUseOtherColors);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // Frames and labels have no clicked signal, so their mouse events are caught in eventFilter.
    // The casts give the list one common element type.
    for (QWidget* clickable :
         {static_cast<QWidget*>(textBG), static_cast<QWidget*>(lblText), static_cast<QWidget*>(lblLink),
          static_cast<QWidget*>(lblVisitedLink), static_cast<QWidget*>(lblActiveLink)})
        clickable->installEventFilter(this);
    connect(btnUseOtherColors, &QPushButton::clicked, this, &frmSelectColors::btnUseOtherColors_Click);
    connect(OKButton, &QPushButton::clicked, this, &frmSelectColors::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmSelectColors::CancelButton_Click);
    FixDialogSize(this);
}

// Changes the buttons only. The sample follows when the window is shown or showSample is called,
// which is why btnUseOtherColors_Click calls it afterwards.
void frmSelectColors::setColors(const PageColors& colors) {
    setButtonColor(btnBGColor, colors.BGColor);
    setButtonColor(btnFGColor, colors.FGColor);
    setButtonColor(btnLinkColor, colors.LinkColor);
    setButtonColor(btnVisitedLinkColor, colors.VisitedLinkColor);
    setButtonColor(btnActiveLinkColor, colors.ActiveLinkColor);
}

void frmSelectColors::readColors(PageColors& colors) const {
    colors.BGColor = buttonColor(btnBGColor);
    colors.FGColor = buttonColor(btnFGColor);
    colors.LinkColor = buttonColor(btnLinkColor);
    colors.VisitedLinkColor = buttonColor(btnVisitedLinkColor);
    colors.ActiveLinkColor = buttonColor(btnActiveLinkColor);
}

void frmSelectColors::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    OKButton->setFocus();
    showSample();
    // The caption is read at each showing, since the caller may set it after construction. The
    // test must match the one in btnUseOtherColors_Click, or the button would announce one source
    // and copy the other. The constructor's own caption lacks the word and so offers the thumbnail
    // page colours.
    btnUseOtherColors->setText(windowTitle().contains(QStringLiteral("Thumbnail"))
                                   ? QStringLiteral("Copy Image Wrapper Colors")
                                   : QStringLiteral("Copy Thumbnail Page Colors"));
    // The copy button's text depends on the caller; the window fits it.
    FixDialogSize(this);
}

// Rebuilds the whole sample from the button properties. The frame is coloured through its palette,
// changed on a copy so that the other palette roles survive, while the labels use style sheets.
void frmSelectColors::showSample() {
    const Colour background = buttonColor(btnBGColor);
    QPalette palette = textBG->palette();
    palette.setColor(QPalette::Window, ColourToQColor(background));
    textBG->setPalette(palette);
    textBG->setProperty(ColourProperty, background);
    setTextColour(lblText, buttonColor(btnFGColor), background);
    setTextColour(lblLink, buttonColor(btnLinkColor), background);
    setTextColour(lblVisitedLink, buttonColor(btnVisitedLinkColor), background);
    setTextColour(lblActiveLink, buttonColor(btnActiveLinkColor), background);
}

void frmSelectColors::chooseColor(QPushButton* button) {
    // The dialog works on a local copy, so a refused dialog leaves button and sample as they were.
    Colour colour = buttonColor(button);
    if (!DisplayColorDialog2(m_colors, this, colour, m_state))
        return;
    setButtonColor(button, colour);
    showSample();
}

bool frmSelectColors::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // Pairs each part of the sample with the button that holds its colour. Releasing the mouse
        // on lblLink, for example, finds btnLinkColor and acts like a click on that button.
        const QList<QPair<QObject*, QPushButton*>> targets{{textBG, btnBGColor},
                                                           {lblText, btnFGColor},
                                                           {lblLink, btnLinkColor},
                                                           {lblVisitedLink, btnVisitedLinkColor},
                                                           {lblActiveLink, btnActiveLinkColor}};
        for (const auto& target : targets) {
            if (target.first == watched) {
                chooseColor(target.second);
                // Ends the handling here, so that a release on a label does not go on to the frame
                // behind it and ask for the background colour as well.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSelectColors::btnUseOtherColors_Click() {
    // Takes the colours of the other page kind: a caption with "Thumbnail" in it reads the image
    // page. Only the buttons change, so Cancel still discards the copy.
    const PageColors& source = windowTitle().contains(QStringLiteral("Thumbnail"))
                                   ? m_project.ImagePage.Colors
                                   : m_project.ThumbnailPage.Colors;
    setColors(source);
    showSample();
}

void frmSelectColors::OKButton_Click() {
    // Set before done(), which ends the modal loop and returns control to the caller that reads
    // the flag.
    Cancelled = false;
    done(QDialog::Accepted);
}

void frmSelectColors::CancelButton_Click() {
    Cancelled = true;
    done(QDialog::Rejected);
}

void frmSelectColors::reject() {
    // Esc has to set Cancelled too, as the flag may still be false from an earlier Apply.
    CancelButton_Click();
}
