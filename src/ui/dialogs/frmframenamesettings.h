#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
struct GalleryProject;
struct ProjectState;

// Replaces typed characters of the boxes it watches, text boxes and editable combo
// boxes (pasted text is left alone).
class TypedCharFilter : public QObject {
    Q_OBJECT
public:
    TypedCharFilter(std::function<QChar(QChar)> rule, QObject* parent);
    void watch(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QChar(QChar)> m_rule;
};

// The two frame names of the index frameset, stored into the project at every
// change. Opening fills the boxes without marking anything; Close (also Esc) ends.
class frmFrameNameSettings : public QDialog {
    Q_OBJECT
public:
    frmFrameNameSettings(GalleryProject& project, ProjectState& state, QWidget* parent = nullptr);

    QLineEdit* textThumbnailFrameName = nullptr;
    QComboBox* comboImageFrameName = nullptr;
    QPushButton* CancelButton = nullptr;

    void CancelButton_Click();

private:
    GalleryProject& m_project;
    ProjectState& m_state;
};
