#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

// The product web address shown in the about box.
inline const QString ProductWebAddress = QStringLiteral("https://www.quillomar.org/");

// Name, version and web address; created for each use.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    // version: "major.minor[.patch[.revision]]"; empty: the application's version.
    explicit frmAbout(QWidget* parent = nullptr, const QString& version = QString());

    QLabel* Picture1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* cmdOK = nullptr;

    // Opens the web address; failures are ignored. Empty: the desktop's browser.
    std::function<void(const QUrl&)> openUrl;

    void Label4_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
