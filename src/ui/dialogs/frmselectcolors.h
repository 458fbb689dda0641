#pragma once

#include <QDialog>

#include "project/galleryproject.h"

class QFrame;
class QLabel;
class QPushButton;
class ColorDialogService;
struct ProjectState;

// The five colours of one page kind, held by the five colour buttons, with a sample
// page. The caption names the kind: with "Thumbnail" in it the copy button copies the
// image wrapper colours, otherwise the thumbnail page colours. The caller reads
// Cancelled; after Apply it takes the buttons' colours.
class frmSelectColors : public QDialog {
    Q_OBJECT
public:
    frmSelectColors(ColorDialogService& colors, const GalleryProject& project, ProjectState& state,
                    QWidget* parent = nullptr);

    bool Cancelled = true;

    QPushButton* btnBGColor = nullptr;
    QPushButton* btnFGColor = nullptr;
    QPushButton* btnLinkColor = nullptr;
    QPushButton* btnVisitedLinkColor = nullptr;
    QPushButton* btnActiveLinkColor = nullptr;
    QFrame* textBG = nullptr;
    QLabel* lblText = nullptr;
    QLabel* lblLink = nullptr;
    QLabel* lblVisitedLink = nullptr;
    QLabel* lblActiveLink = nullptr;
    QPushButton* btnUseOtherColors = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    static Colour buttonColor(const QPushButton* button);
    static void setButtonColor(QPushButton* button, Colour colour);

    // The five buttons in the order BGColor, FGColor, Link, VisitedLink, ActiveLink.
    void setColors(const PageColors& colors);
    void readColors(PageColors& colors) const;

    void chooseColor(QPushButton* button);
    void btnUseOtherColors_Click();
    void OKButton_Click();
    void CancelButton_Click();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSample();

    ColorDialogService& m_colors;
    const GalleryProject& m_project;
    ProjectState& m_state;
};
