/*
 * Checks the colour and font dialog services, and the page colour dialog built on top of them. The
 * Qt services take an answer callback that stands in for the user: it receives the prepared
 * dialog, changes it and returns true for OK or false for Cancel. Tests of frmSelectColors use
 * FakeColorService instead, which answers from a queue and records the colours it was offered.
 * Custom colours pass through two places, Qt's process-wide table and the table of the caller or
 * ProjectState, and several tests follow them between the two. Button colours are read back from
 * rendered pixels.
 */
#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "project/galleryproject.h"
#include "project/projectstate.h"
#include "testenv.h"
#include "ui/dialogs/colordialogs.h"
#include "ui/dialogs/frmselectcolors.h"

namespace {

// The colour a button's face shows at a point (the middle by default).
QColor faceColour(QWidget* button, QPoint at = QPoint(-1, -1)) {
    // grab() paints the button into a pixmap, so the pixel includes whatever the style draws over
    // the colour.
    const QImage face = button->grab().toImage();
    // A negative x stands for "no point given"; y is not looked at. The middle is a usable spot
    // only where no caption is drawn across it.
    if (at.x() < 0)
        at = face.rect().center();
    return face.pixelColor(at);
}

// Answers colour dialogs from a queue: a colour is OK with it, nothing is Cancel.
class FakeColorService : public ColorDialogService {
public:
    QList<std::optional<Colour>> answers;
    QList<Colour> offered;
    bool ShowColorDialog(QWidget*, Colour& colour, CustomColorTable& custom) override {
        // Noted on entry, before the answer overwrites the same variable.
        offered << colour;
        const std::optional<Colour> answer = answers.isEmpty() ? std::nullopt : answers.takeFirst();
        // On Cancel both the colour and the custom table are left as they came in.
        if (!answer)
            return false;
        colour = *answer;
        custom[0] = *answer; // the user kept the choice as a custom colour
        return true;
    }
};

} // namespace

class tst_DialogsColors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::isolate(); }
    void colourConversion();
    void customColoursRestoredAroundCall();
    void cancelledDialogKeepsTable();
    void displayColorDialog2KeepsCustomColours();
    void fontChooserRoundTrip();
    void copyButtonNamesTheOtherKind_data();
    void copyButtonNamesTheOtherKind();
    void chooseColourUpdatesSample();
    void sampleClickOpensItsColour();
    void copyThenChangeOne();
    void colourButtonsShowTheExactColour_data();
    void colourButtonsShowTheExactColour();
    void fontWindowColourButtonShowsTheColour();
};

void tst_DialogsColors::colourConversion() {
    // A Colour holds red in its lowest byte, the reverse of the usual RRGGBB notation. So 0x0000FF
    // is pure red, and red 0x12, green 0x34, blue 0x56 become 0x563412.
    QCOMPARE(ColourToQColor(0x0000FF), QColor(255, 0, 0));
    QCOMPARE(QColorToColour(QColor(0x12, 0x34, 0x56)), Colour(0x563412));
}

void tst_DialogsColors::customColoursRestoredAroundCall() {
    // QColorDialog keeps its 16 custom colours in one table for the whole process. Each slot gets
    // a different blue value, so a slot restored in the wrong place would show up in the last
    // loop.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, QColor(10, 10, i));
    QtColorDialogService service;
    // The braces set every slot to 0, which is black. The callback relies on this when it checks
    // slot 0.
    CustomColorTable table{};
    table[3] = 0x00FF00;
    bool sawTable = false;
    // Runs while the caller's table is loaded into Qt's, so it can look at what the user would see
    // and edit it as the user would.
    service.answer = [&](QColorDialog& dialog) {
        // The caller's table is what the dialog offers.
        sawTable = QColorDialog::customColor(3) == QColor(0, 255, 0) &&
                   QColorDialog::customColor(0) == QColor(0, 0, 0);
        QColorDialog::setCustomColor(5, QColor(1, 2, 3)); // the user defines one
        dialog.setCurrentColor(QColor(200, 100, 50));
        return true;
    };
    Colour colour = 0;
    QVERIFY(service.ShowColorDialog(nullptr, colour, table));
    QVERIFY(sawTable);
    // Red 200 is 0xC8, green 100 is 0x64 and blue 50 is 0x32, giving 0x3264C8 with red lowest. In
    // the same way (1, 2, 3) comes back in slot 5 as 0x030201.
    QCOMPARE(colour, Colour(0x3264C8));
    QCOMPARE(table[5], Colour(0x030201));
    QCOMPARE(table[3], Colour(0x00FF00));
    // Slot 5 was changed inside the dialog, yet Qt's table is back to the colours set at the
    // start. The edit lives on in the caller's table alone.
    for (int i = 0; i < 16; ++i)
        QCOMPARE(QColorDialog::customColor(i), QColor(10, 10, i));
}

void tst_DialogsColors::cancelledDialogKeepsTable() {
    QtColorDialogService service;
    CustomColorTable table{};
    table[1] = 0x123456;
    const CustomColorTable before = table;
    // Changes both the current colour and a custom slot before cancelling, so that either one
    // leaking out would be noticed.
    service.answer = [](QColorDialog& dialog) {
        QColorDialog::setCustomColor(1, QColor(9, 9, 9));
        dialog.setCurrentColor(QColor(1, 1, 1));
        return false;
    };
    Colour colour = 0xABCDEF;
    QVERIFY(!service.ShowColorDialog(nullptr, colour, table));
    QCOMPARE(colour, Colour(0xABCDEF));
    QVERIFY(table == before);
}

void tst_DialogsColors::displayColorDialog2KeepsCustomColours() {
    QtColorDialogService service;
    ProjectState state;
    service.answer = [](QColorDialog& dialog) {
        QColorDialog::setCustomColor(0, QColor(0, 0, 255));
        dialog.setCurrentColor(QColor(0, 0, 255));
        return true;
    };
    Colour colour = 0;
    // The ProjectState takes the place of a caller's own table, which is how a custom colour
    // outlasts a single call.
    QVERIFY(DisplayColorDialog2(service, nullptr, colour, state));
    // Blue sits in the highest byte, so QColor(0, 0, 255) is stored as 0xFF0000.
    QCOMPARE(state.CustomColors[0], Colour(0xFF0000));
    // The next call, from any caller, offers it; a cancelled one keeps nothing it edited.
    QColor offered;
    service.answer = [&](QColorDialog&) {
        offered = QColorDialog::customColor(0);
        QColorDialog::setCustomColor(0, QColor(1, 1, 1));
        return false;
    };
    QVERIFY(!DisplayColorDialog2(service, nullptr, colour, state));
    QCOMPARE(offered, QColor(0, 0, 255));
    QCOMPARE(state.CustomColors[0], Colour(0xFF0000));
}

void tst_DialogsColors::fontChooserRoundTrip() {
    FakeColorService colours;
    QtFontDialogService service(colours);
    FontRecord font;
    font.Name = "DejaVu Sans";
    font.Size = 20;
    font.Weight = 700;
    // The style flags use -1 for set. The same value is expected back below for Underline, which
    // the chooser turns on.
    font.StrikeOut = -1;
    font.Color = 0x0000FF;
    QFont seen;
    // The colour has its own reference parameter because QFontDialog has no notion of one.
    service.answer = [&](QFontDialog& chooser, Colour& colour) {
        seen = chooser.currentFont();
        // Starts from the current font, so strike-out carries over. A newly made QFont would drop
        // it, and the later check of StrikeOut would fail.
        QFont f = chooser.currentFont();
        f.setPointSize(12);
        f.setUnderline(true);
        chooser.setCurrentFont(f);
        colour = 0x00FF00;
        return true;
    };
    QVERIFY(service.ShowFontDialog(nullptr, "Select Watermark Font", font));
    QVERIFY(seen.strikeOut());
    QCOMPARE(seen.weight(), QFont::Bold);
    QCOMPARE(font.Size, 12);
    QCOMPARE(font.Underline, -1);
    QCOMPARE(font.StrikeOut, -1);
    QCOMPARE(font.Color, Colour(0x00FF00));
    const FontRecord before = font;
    // A different family and size are chosen and then cancelled; the whole record has to stay
    // equal to the copy.
    service.answer = [](QFontDialog& chooser, Colour&) {
        chooser.setCurrentFont(QFont("Monospace", 30));
        return false;
    };
    QVERIFY(!service.ShowFontDialog(nullptr, QString(), font));
    QCOMPARE(font, before);
}

// Each row pairs a window title with the expected button text and the copy direction. Both follow
// from the title: a dialog for thumbnail page colours offers the image wrapper's, and the other
// way round.
void tst_DialogsColors::copyButtonNamesTheOtherKind_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("copiesWrapper");
    QTest::newRow("thumbnail page dialog") << "Select Thumbnail Page Colors"
                                           << "Copy Image Wrapper Colors" << true;
    QTest::newRow("image wrapper dialog") << "Select Image Wrapper Colors"
                                          << "Copy Thumbnail Page Colors" << false;
}

void tst_DialogsColors::copyButtonNamesTheOtherKind() {
    QFETCH(QString, caption);
    QFETCH(bool, copiesWrapper);
    GalleryProject project;
    // The two sets have no colour in common apart from the leading 0, so copying from the wrong
    // page cannot pass by chance.
    project.ImagePage.Colors = {0, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555};
    project.ThumbnailPage.Colors = {0, 0xAAAAAA, 0xBBBBBB, 0xCCCCCC, 0xDDDDDD, 0xEEEEEE};
    ProjectState state;
    FakeColorService colours;
    frmSelectColors dialog(colours, project, state);
    // The title is the one thing given to the dialog that differs between the rows. It is set
    // after construction and before show(), so the constructor cannot yet know the copy direction.
    dialog.setWindowTitle(caption);
    // Loads default colours first, so the colours read back later must have come from the copy.
    dialog.setColors(PageColors{});
    dialog.show();
    // QTEST compares with the "button" column of the current row, which is why that column is not
    // fetched above.
    QTEST(dialog.btnUseOtherColors->text(), "button");
    dialog.btnUseOtherColors_Click();
    PageColors read;
    dialog.readColors(read);
    const PageColors& expected = copiesWrapper ? project.ImagePage.Colors : project.ThumbnailPage.Colors;
    QCOMPARE(read.BGColor, expected.BGColor);
    QCOMPARE(read.ActiveLinkColor, expected.ActiveLinkColor);
    // Copying fills just the dialog's own buttons and does not mark the project as modified.
    QVERIFY(!state.IsModified);
}

void tst_DialogsColors::chooseColourUpdatesSample() {
    GalleryProject project;
    ProjectState state;
    FakeColorService colours;
    // The first click gets green, the second gets Cancel.
    colours.answers = {Colour(0x00FF00), std::nullopt};
    frmSelectColors dialog(colours, project, state);
    dialog.setColors(project.ThumbnailPage.Colors);
    dialog.show();
    dialog.btnBGColor->click();
    QCOMPARE(frmSelectColors::buttonColor(dialog.btnBGColor), Colour(0x00FF00));
    // The background belongs to the samples together, so a new background has to reach other
    // labels than the one for plain text.
    QVERIFY(dialog.lblVisitedLink->styleSheet().contains("background-color: #00ff00"));
    QVERIFY(dialog.lblText->styleSheet().contains("background-color: #00ff00"));
    // The fake puts its answer into slot 0 of the table it receives, so finding it here shows that
    // the dialog works with the project state's custom colours.
    QCOMPARE(state.CustomColors[0], Colour(0x00FF00));
    dialog.btnFGColor->click(); // cancelled
    QCOMPARE(frmSelectColors::buttonColor(dialog.btnFGColor), project.ThumbnailPage.Colors.FGColor);
}

void tst_DialogsColors::sampleClickOpensItsColour() {
    GalleryProject project;
    project.ThumbnailPage.Colors.VisitedLinkColor = 0x010203;
    ProjectState state;
    FakeColorService colours;
    colours.answers = {Colour(0x0000FF)};
    frmSelectColors dialog(colours, project, state);
    dialog.setColors(project.ThumbnailPage.Colors);
    dialog.show();
    QTest::mouseClick(dialog.lblVisitedLink, Qt::LeftButton);
    // Exactly one request, made with the visited link's colour, proves that the click on the label
    // was led to that button.
    QCOMPARE(colours.offered, QList<Colour>{0x010203});
    QCOMPARE(frmSelectColors::buttonColor(dialog.btnVisitedLinkColor), Colour(0x0000FF));
    // 0x0000FF is red, written #ff0000 in the style sheet. The start of the text is tested because
    // "background-color:" also contains "color:".
    QVERIFY(dialog.lblVisitedLink->styleSheet().startsWith("color: #ff0000"));
}

void tst_DialogsColors::copyThenChangeOne() {
    GalleryProject project;
    project.ImagePage.Colors = {0, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555};
    ProjectState state;
    FakeColorService colours;
    colours.answers = {Colour(0x999999)};
    frmSelectColors dialog(colours, project, state);
    dialog.setWindowTitle("Select Thumbnail Page Colors");
    dialog.setColors(project.ThumbnailPage.Colors);
    dialog.show();
    // Order matters: the copy replaces the whole set, so the link colour has to be picked after it
    // to survive.
    dialog.btnUseOtherColors_Click();
    dialog.btnLinkColor->click();
    dialog.OKButton_Click();
    QVERIFY(!dialog.Cancelled);
    PageColors read;
    dialog.readColors(read);
    QCOMPARE(read.BGColor, Colour(0x111111));
    QCOMPARE(read.FGColor, Colour(0x222222));
    // Just this one differs from the copied set; its neighbours keep the image page's values.
    QCOMPARE(read.LinkColor, Colour(0x999999));
    QCOMPARE(read.ActiveLinkColor, Colour(0x555555));
}

void tst_DialogsColors::colourButtonsShowTheExactColour_data() {
    QTest::addColumn<Colour>("colour");
    // Three different bytes, so swapped red and blue would be visible; white and black alone would
    // read the same either way. 0x7F7F80 differs from even grey by one step, in red.
    QTest::newRow("dark blue") << Colour(0x563412);
    QTest::newRow("white") << Colour(0xFFFFFF);
    QTest::newRow("black") << Colour(0x000000);
    QTest::newRow("grey one step off") << Colour(0x7F7F80);
}

void tst_DialogsColors::colourButtonsShowTheExactColour() {
    QFETCH(Colour, colour);
    FakeColorService colours;
    GalleryProject project;
    ProjectState state;
    frmSelectColors dialog(colours, project, state);
    // The five button colours are set alike, so one expected value serves the whole loop.
    dialog.setColors(PageColors{0, colour, colour, colour, colour, colour});
    dialog.show();
    for (QPushButton* button : {dialog.btnBGColor, dialog.btnFGColor, dialog.btnLinkColor,
                                dialog.btnVisitedLinkColor, dialog.btnActiveLinkColor})
        QCOMPARE(faceColour(button), ColourToQColor(colour));
}

void tst_DialogsColors::fontWindowColourButtonShowsTheColour() {
    FakeColorService colours;
    colours.answers = {Colour(0x00CC00)};
    QtFontDialogService service(colours);
    FontRecord font;
    font.Color = 0x0000FF;
    QColor before;
    QColor after;
    // The pixels are read inside the callback, while the font window exists and can be painted.
    // Returning false then cancels, since the chosen font does not matter here.
    service.answer = [&](QFontDialog& chooser, Colour&) {
        QWidget* window = chooser.window();
        window->show();
        QPushButton* button = nullptr;
        // The colour button belongs to the window around the chooser, so it is looked up by
        // caption from there. If it is not found, before and after stay invalid colours and the
        // comparisons at the end fail.
        for (QPushButton* candidate : window->findChildren<QPushButton*>()) {
            if (candidate->text() == "&Color...")
                button = candidate;
        }
        if (!button)
            return false;
        // Beside the caption, away from its letters.
        const QPoint side(4, button->height() / 2);
        before = faceColour(button, side);
        // click() runs its handler before it returns, and the fake answers at once with 0x00CC00.
        // The second reading therefore already shows the new face.
        button->click();
        after = faceColour(button, side);
        return false;
    };
    QVERIFY(!service.ShowFontDialog(nullptr, QString(), font));
    QCOMPARE(before, QColor(255, 0, 0));
    QCOMPARE(after, QColor(0, 0xCC, 0));
}

QTEST_MAIN(tst_DialogsColors)
#include "tst_dialogs_colors.moc"
