/*
 * Edits a list of browsers in a window, with a second dialog for the name and location of one
 * entry. The tree's rows are the working store: Browsers copies them into a list, a row function
 * changes that copy, and SetBrowsers rebuilds the tree from it. Add and Edit fill the entry dialog
 * first and then call askUntilAccepted, which repeats it while the name is a duplicate. A rebuild
 * drops the selection, so the handlers select a row again afterwards.
 */
#include "frmbrowserlist.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/messageservice.h"
#include "ui/widgets/filedialogservice.h"
#include "ui/widgets/fixedsize.h"

frmAddBrowser::frmAddBrowser(FileDialogService& files, QWidget* parent) : QDialog(parent), m_files(files) {
    setObjectName(QStringLiteral("frmAddBrowser"));
    setWindowTitle(QStringLiteral("Add a Browser"));
    // With CustomizeWindowHint just the named decorations are requested: a title, but no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    browserName = new QLineEdit(this);
    browserName->setObjectName(QStringLiteral("browserName"));
    browserLocation = new QLineEdit(this);
    browserLocation->setObjectName(QStringLiteral("browserLocation"));
    btnBrowse = new QToolButton(this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Push buttons in a dialog are auto-default, so a focused Cancel would take over the Enter key
    // from OK.
    CancelButton->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Browser Name"), this), 0, 0, 1, 2);
    grid->addWidget(browserName, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Browser Location"), this), 2, 0, 1, 2);
    grid->addWidget(browserLocation, 3, 0);
    grid->addWidget(btnBrowse, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    grid->addLayout(buttons, 4, 0, 1, 2);
    FixDialogSize(this, QSize(360, 150));

    connect(browserName, &QLineEdit::textChanged, this, &frmAddBrowser::enableOK);
    connect(browserLocation, &QLineEdit::textChanged, this, &frmAddBrowser::enableOK);
    connect(btnBrowse, &QToolButton::clicked, this, &frmAddBrowser::btnBrowse_Click);
    connect(OKButton, &QPushButton::clicked, this, &frmAddBrowser::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmAddBrowser::CancelButton_Click);
    // The signals fire on changes, and both boxes start empty, so OK has to be disabled once by
    // hand.
    enableOK();
}

void frmAddBrowser::enableOK() {
    // Tests for emptiness alone: a single space counts as a name or a location.
    OKButton->setEnabled(!browserName->text().isEmpty() && !browserLocation->text().isEmpty());
}

void frmAddBrowser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    browserName->setFocus();
    enableOK();
}

void frmAddBrowser::btnBrowse_Click() {
    // Programs on Linux carry no extension; they are looked for where browsers live.
    const QString chosen = m_files.DisplayFileDialog(
        this, true, false, QStringLiteral("Select Location of the Browser's Executable"),
        QStringLiteral("/usr/bin/"), QString(), QStringLiteral("Executables (*)|*"), QString(), false, 0);
    // An empty result leaves the location typed so far in place.
    if (!chosen.isEmpty())
        browserLocation->setText(chosen);
}

void frmAddBrowser::OKButton_Click() {
    // A disabled button sends no click; the test keeps the rule of two filled boxes when the
    // handler is called directly.
    if (!OKButton->isEnabled())
        return;
    Cancelled = false;
    done(QDialog::Accepted);
}

void frmAddBrowser::CancelButton_Click() {
    Cancelled = true;
    done(QDialog::Rejected);
}

// Esc arrives here and takes the Cancel path, so that the flag is set as well.
void frmAddBrowser::reject() {
    CancelButton_Click();
}

frmBrowserList::frmBrowserList(MessageService& messages, FileDialogService& files, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_files(files) {
    setObjectName(QStringLiteral("frmBrowserList"));
    setWindowTitle(QStringLiteral("Browser List"));
    lvBrowsers = new QTreeWidget(this);
    lvBrowsers->setObjectName(QStringLiteral("lvBrowsers"));
    lvBrowsers->setHeaderLabels({QStringLiteral("Browser Name"), QStringLiteral("Browser Location")});
    lvBrowsers->setRootIsDecorated(false);
    // Row numbers serve as indexes into the list from Browsers, so the rows must stay in list
    // order.
    lvBrowsers->setSortingEnabled(false);
    btnAddBrowser = new QPushButton(QStringLiteral("&Add Browser..."), this);
    btnAddBrowser->setObjectName(QStringLiteral("btnAddBrowser"));
    btnEditBrowser = new QPushButton(QStringLiteral("&Edit Browser..."), this);
    btnEditBrowser->setObjectName(QStringLiteral("btnEditBrowser"));
    btnRemoveBrowser = new QPushButton(QStringLiteral("&Remove Browser"), this);
    btnRemoveBrowser->setObjectName(QStringLiteral("btnRemoveBrowser"));
    CloseButton = new QPushButton(QStringLiteral("&Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btnAddBrowser, btnEditBrowser, btnRemoveBrowser})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lvBrowsers, 1);
    layout->addLayout(buttons);
    FixDialogSize(this, QSize(520, 260));

    connect(btnAddBrowser, &QPushButton::clicked, this, &frmBrowserList::btnAddBrowser_Click);
    connect(btnEditBrowser, &QPushButton::clicked, this, &frmBrowserList::btnEditBrowser_Click);
    connect(btnRemoveBrowser, &QPushButton::clicked, this, &frmBrowserList::btnRemoveBrowser_Click);
    connect(CloseButton, &QPushButton::clicked, this, &frmBrowserList::CloseButton_Click);
}

void frmBrowserList::SetBrowsers(const QList<BrowserEntry>& browsers) {
    // Deletes the items and with them the current row and selection; no item pointer may be kept
    // across this call.
    lvBrowsers->clear();
    for (const BrowserEntry& browser : browsers)
        lvBrowsers->addTopLevelItem(new QTreeWidgetItem({browser.Name, browser.Location}));
}

QList<BrowserEntry> frmBrowserList::Browsers() const {
    QList<BrowserEntry> browsers;
    for (int row = 0; row < lvBrowsers->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lvBrowsers->topLevelItem(row);
        browsers.append({item->text(0), item->text(1)});
    }
    return browsers;
}

// Returns the selected row's index, or -1 when there is none.
int frmBrowserList::selectedRow() const {
    QTreeWidgetItem* item = lvBrowsers->currentItem();
    // The current item can be unselected, for instance after a Ctrl click, and then counts as no
    // selection.
    if (!item || !item->isSelected())
        return -1;
    return lvBrowsers->indexOfTopLevelItem(item);
}

void frmBrowserList::selectRow(int row) {
    // A negative row, or one past the end, gives a null item and so clears the current row.
    QTreeWidgetItem* item = row >= 0 ? lvBrowsers->topLevelItem(row) : nullptr;
    lvBrowsers->setCurrentItem(item);
    if (item)
        item->setSelected(true);
}

frmAddBrowser& frmBrowserList::addBrowserDialog() {
    // Created at first use and kept as a child of this window. Its boxes keep their last text, so
    // callers set the title and both boxes before showing it.
    if (!m_add)
        m_add = new frmAddBrowser(m_files, this);
    return *m_add;
}

// Shows the entry dialog until edit accepts the entry or the user cancels; true means the tree was
// rebuilt with the change. The caller's edit function works on a list copy and reports the
// outcome.
bool frmBrowserList::askUntilAccepted(
    const std::function<BrowserEditResult(QList<BrowserEntry>&, const BrowserEntry&)>& edit) {
    frmAddBrowser& add = addBrowserDialog();
    for (;;) {
        // Reset before each round, because an OK in the previous round has left it false; a run
        // that ends without OK then reads as a cancel.
        add.Cancelled = true;
        RunModal(showModal, add);
        if (add.Cancelled)
            return false;
        // Read anew in each round, so a refused attempt leaves nothing behind in the list.
        QList<BrowserEntry> browsers = Browsers();
        const BrowserEditResult result =
            edit(browsers, {add.browserName->text(), add.browserLocation->text()});
        // The boxes are not cleared after a duplicate, so the user corrects the text already
        // typed.
        if (result == BrowserEditResult::DuplicateName) {
            m_messages.show(DuplicateBrowserText, DuplicateBrowserTitle, MessageIcon::Critical,
                            MessageButtons::Ok);
            continue;
        }
        // Other refusals end the editing without a message, and the tree stays as it was.
        if (result != BrowserEditResult::Done)
            return false;
        SetBrowsers(browsers);
        return true;
    }
}

void frmBrowserList::btnAddBrowser_Click() {
    // Checked before the dialog opens, so the user does not fill in an entry that cannot be added.
    if (lvBrowsers->topLevelItemCount() >= MaxBrowserCount) {
        m_messages.show(BrowserLimitText, BrowserLimitTitle, MessageIcon::Critical, MessageButtons::Ok);
        return;
    }
    frmAddBrowser& add = addBrowserDialog();
    add.setWindowTitle(QStringLiteral("Add Browser"));
    add.browserName->clear();
    add.browserLocation->clear();
    // Success has rebuilt the tree, so a row must be selected again, here the first; after a
    // cancel the old selection is still there.
    if (askUntilAccepted([](QList<BrowserEntry>& browsers, const BrowserEntry& browser) {
            return AddBrowserRow(browsers, browser);
        }))
        selectRow(0);
}

void frmBrowserList::btnEditBrowser_Click() {
    const int row = selectedRow();
    if (row < 0) {
        m_messages.show(NoBrowserSelectedText, NoBrowserSelectedTitle, MessageIcon::Critical,
                        MessageButtons::Ok);
        return;
    }
    frmAddBrowser& add = addBrowserDialog();
    add.setWindowTitle(QStringLiteral("Edit Browser"));
    // Copied out of the tree, because the rebuild deletes the row and the old name is still
    // compared afterwards.
    const BrowserEntry current = Browsers().at(row);
    add.browserName->setText(current.Name);
    add.browserLocation->setText(current.Location);
    // The row captured here stays right across repeated rounds, since a refused attempt does not
    // touch the tree. With row 3, a changed location alone selects row 3 again, while a new name
    // selects row 0.
    if (askUntilAccepted([row](QList<BrowserEntry>& browsers, const BrowserEntry& browser) {
            return EditBrowserRow(browsers, row, browser);
        }))
        selectRow(add.browserName->text() == current.Name ? row : 0); // a renamed browser moves first
}

void frmBrowserList::btnRemoveBrowser_Click() {
    const int row = selectedRow();
    // Without a selection nothing happens and, unlike in Edit, no message appears.
    if (row < 0)
        return;
    QList<BrowserEntry> browsers = Browsers();
    // The returned index refers to the shortened list, so it is applied after the rebuild; a
    // negative one leaves no row selected.
    const int next = RemoveBrowserRow(browsers, row);
    SetBrowsers(browsers);
    selectRow(next);
}

void frmBrowserList::CloseButton_Click() {
    // There is nothing to confirm or undo at this point: accepted changes are in the tree already.
    done(QDialog::Accepted);
}

void frmBrowserList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Repeated at show and at each resize, because the widths are fixed pixel values taken from
    // the viewport.
    sizeColumns();
}

void frmBrowserList::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    sizeColumns();
}

void frmBrowserList::sizeColumns() {
    const int width = lvBrowsers->viewport()->width();
    // Multiplied before dividing, as 30 / 100 alone is 0 in whole numbers. A viewport of 400 gives
    // columns of 120 and 240 and leaves 40 free.
    lvBrowsers->setColumnWidth(0, width * 30 / 100);
    lvBrowsers->setColumnWidth(1, width * 60 / 100);
}
