/*
 * Prompts for one server name. The text reaches m_serverName only through OKButton_Click; the
 * other ways out go through CancelButton_Click, which sets m_cancelled and leaves the stored name
 * alone. A caller therefore has to ask IsCancelled before it uses GetServerName.
 */
#include "frmnewwebserver.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/fixedsize.h"

frmNewWebServer::frmNewWebServer(QWidget* parent) : QDialog(parent) {
    setWindowTitle("New Web Server");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* label = new QLabel("Web Server Name", this);
    textServerName = new QLineEdit("Server", this);
    label->setBuddy(textServerName);
    auto* buttons = new QDialogButtonBox(this);
    OKButton = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    CancelButton = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &frmNewWebServer::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmNewWebServer::CancelButton_Click);
    // The box starts with "Server", so the button can start enabled; from then on each change
    // decides.
    connect(textServerName, &QLineEdit::textChanged, this,
            [this](const QString& text) { OKButton->setEnabled(!text.isEmpty()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(textServerName);
    layout->addWidget(buttons);
    FixDialogSize(this, QSize(300, 0));
}

void frmNewWebServer::OKButton_Click() {
    // The button is disabled for an empty text, but this method is public and can be called
    // directly.
    if (textServerName->text().isEmpty())
        return;
    m_serverName = textServerName->text();
    m_cancelled = false;
    done(QDialog::Accepted);
}

void frmNewWebServer::CancelButton_Click() {
    m_cancelled = true;
    done(QDialog::Rejected);
}

void frmNewWebServer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    textServerName->setFocus();
    textServerName->selectAll();
}

// Esc comes here instead of through the button and must leave the same cancelled state.
void frmNewWebServer::reject() {
    CancelButton_Click();
}
