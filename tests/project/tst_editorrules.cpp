/*
 * Checks the small rules behind the editor's fields and lists, from file extensions and typed
 * characters to rounding, font records and the list of browsers. The functions under test take
 * plain values or change their arguments in place, so no window is needed and the application
 * object is a guiless one. Where a rule has several cases, a slot ending in _data fills a table
 * and QTest runs the slot of the same name once for each row. The steps in browserRows() differ
 * from the rest in that they build on one list and depend on their order.
 */
#include <QTest>

#include "project/editorrules.h"
#include "project/projectstate.h"
#include "testenv.h"

class tst_EditorRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::isolate(); }
    void cdataTerminator_data();
    void cdataTerminator();
    void storeChangedText();
    void lineBreaks();
    void extensions_data();
    void extensions();
    void typedCharacters();
    void neutralFilters_data();
    void neutralFilters();
    void mulDivRound_data();
    void mulDivRound();
    void pointSizes_data();
    void pointSizes();
    void watermarkFontRoundTrip();
    void linkGraphics_data();
    void linkGraphics();
    void browserRows();
    void aboutVersion();
};

// The expected number is the index of the first complete ]]>, the mark that ends a CDATA section
// in XML, or -1 without one. In xx]]>y]]> that is 2, not the later 6.
void tst_EditorRules::cdataTerminator_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("at the very start") << "]]>abc" << 0;
    QTest::newRow("in the middle") << "a]]>b" << 1;
    QTest::newRow("first of several") << "xx]]>y]]>" << 2;
    QTest::newRow("two brackets alone") << "]]" << -1;
    QTest::newRow("bracket and angle alone") << "]>" << -1;
    QTest::newRow("with a blank between") << "]] >" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_EditorRules::cdataTerminator() {
    QFETCH(QString, text);
    QFETCH(int, position);
    QCOMPARE(FindCDataTerminator(text), position);
}

void tst_EditorRules::storeChangedText() {
    ProjectState state;
    QString field = "Abc";
    // Storing an equal text reports no change and must leave the project unmodified. The
    // comparison respects letter case, so "abc" after "Abc" counts as a change.
    QVERIFY(!StoreChangedText(field, "Abc", state));
    QVERIFY(!state.IsModified);
    QVERIFY(StoreChangedText(field, "abc", state));
    QCOMPARE(field, QString("abc"));
    QVERIFY(state.IsModified);
}

void tst_EditorRules::lineBreaks() {
    QCOMPARE(TextBoxLineBreaks("a\nb"), QString("a\r\nb"));
    // A line break that is already \r\n must not grow a second \r; only the bare \n at the end
    // gains one.
    QCOMPARE(TextBoxLineBreaks("a\r\nb\n"), QString("a\r\nb\r\n"));
    QCOMPARE(TextBoxLineBreaks("one"), QString("one"));
}

void tst_EditorRules::extensions_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("storedAgain");
    QTest::newRow("htm") << ".htm"
                         << "htm"
                         << ".htm";
    // Editing drops both dots and storing puts back only the leading one, so .s.html does not
    // survive the round trip and comes back as .shtml.
    QTest::newRow("dots inside removed") << ".s.html"
                                         << "shtml"
                                         << ".shtml";
    // Storing puts a dot in front even when nothing is shown, so an empty extension does not stay
    // empty.
    QTest::newRow("empty becomes a lone dot") << ""
                                              << ""
                                              << ".";
}

void tst_EditorRules::extensions() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, storedAgain);
    QCOMPARE(ExtensionForEditing(stored), shown);
    QCOMPARE(ExtensionForStoring(ExtensionForEditing(stored)), storedAgain);
}

void tst_EditorRules::typedCharacters() {
    QCOMPARE(NameBoxTypedChar(' '), QChar('_'));
    QCOMPARE(NameBoxTypedChar('.'), QChar('.'));
    QCOMPARE(ExtensionBoxTypedChar(' '), QChar('_'));
    // The dot is where the two boxes differ: a name may contain one, while an extension gets an
    // underscore instead.
    QCOMPARE(ExtensionBoxTypedChar('.'), QChar('_'));
    QCOMPARE(ExtensionBoxTypedChar('h'), QChar('h'));
}

void tst_EditorRules::neutralFilters_data() {
    QTest::addColumn<int>("noise");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("fade");
    QTest::addColumn<int>("noiseOn");
    QTest::addColumn<int>("brightnessOn");
    QTest::addColumn<int>("fadeOn");
    // The neutral value is 0 for noise and brightness but 255 for fade. A filter at its neutral
    // value loses its switch, and the other two keep theirs.
    QTest::newRow("noise 0 switched off") << 0 << 10 << 100 << 0 << 1 << 1;
    QTest::newRow("brightness 0 switched off") << 5 << 0 << 100 << 1 << 0 << 1;
    QTest::newRow("fade 255 switched off") << 5 << 10 << 255 << 1 << 1 << 0;
    QTest::newRow("fade 254 stays") << 5 << 10 << 254 << 1 << 1 << 1;
}

void tst_EditorRules::neutralFilters() {
    QFETCH(int, noise);
    QFETCH(int, brightness);
    QFETCH(int, fade);
    FilterSettings f;
    // All three switches start on, so a 0 afterwards can come only from ClearNeutralFilters.
    f.Noise = f.Brightness = f.Fade = 1;
    f.NoiseValue = noise;
    f.BrightnessValue = brightness;
    f.FadeValue = fade;
    ClearNeutralFilters(f);
    QTEST(f.Noise, "noiseOn");
    QTEST(f.Brightness, "brightnessOn");
    QTEST(f.Fade, "fadeOn");
}

void tst_EditorRules::mulDivRound_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("result");
    // 10 * 96 / 72 is 13.33, and the nearest whole number is 13.
    QTest::newRow("10pt at 96 dpi") << 10 << 96 << 72 << 13;
    QTest::newRow("9pt at 96 dpi") << 9 << 96 << 72 << 12;
    QTest::newRow("12pt at 96 dpi") << 12 << 96 << 72 << 16;
    // 3 * 12 / 8 is 4.5 and goes down to the even 4, while 5 * 3 / 2 in the next row is 7.5 and
    // goes up to the even 8. Rounding halves upwards would give 5 in this row.
    QTest::newRow("half rounds to even up") << 3 << 12 << 8 << 4;
    QTest::newRow("half rounds to even down") << 5 << 3 << 2 << 8;
    QTest::newRow("zero size") << 0 << 96 << 72 << 0;
    // Division by zero is answered with -1, which the caller can tell from the 0 of a zero size.
    QTest::newRow("zero divisor") << 12 << 96 << 0 << -1;
}

void tst_EditorRules::mulDivRound() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QTEST(MulDivRound(a, b, c), "result");
}

void tst_EditorRules::pointSizes_data() {
    QTest::addColumn<int>("tenths");
    QTest::addColumn<int>("points");
    // Halves go to the even neighbour here too: 10.5 becomes 10 but 11.5 becomes 12.
    QTest::newRow("10.5 to 10") << 105 << 10;
    QTest::newRow("11.5 to 12") << 115 << 12;
    QTest::newRow("12.0") << 120 << 12;
    QTest::newRow("12.6 to 13") << 126 << 13;
}

void tst_EditorRules::pointSizes() {
    QFETCH(int, tenths);
    QTEST(PointSizeFromTenths(tenths), "points");
}

void tst_EditorRules::watermarkFontRoundTrip() {
    WatermarkSettings w;
    // Text and Alpha are not part of the font, so they get values of their own here and must still
    // have them after the font is stored.
    w.Text = "keep";
    w.Alpha = 12;
    FontRecord font = WatermarkFontRecord(w);
    QCOMPARE(font.Name, w.FontName);
    font.Name = "DejaVu Sans";
    font.Size = 11;
    // The flag is a number, and -1 must arrive as -1 rather than being turned into 1.
    font.StrikeOut = -1;
    font.Color = 0x0000FF;
    StoreWatermarkFont(w, font);
    QCOMPARE(w.FontName, QString("DejaVu Sans"));
    QCOMPARE(w.FontSize, 11);
    QCOMPARE(w.FontStrikeOut, -1);
    QCOMPARE(w.FontColor, Colour(0x0000FF));
    QCOMPARE(w.Text, QString("keep"));
    QCOMPARE(w.Alpha, 12);
}

void tst_EditorRules::linkGraphics_data() {
    QTest::addColumn<QString>("graphic");
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<QString>("graphicAfter");
    QTest::addColumn<QString>("disabledAfter");
    QTest::newRow("empty disabled takes the graphic") << "a.gif"
                                                      << ""
                                                      << "a.gif"
                                                      << "a.gif";
    QTest::newRow("empty graphic takes the disabled") << ""
                                                      << "b.gif"
                                                      << "b.gif"
                                                      << "b.gif";
    QTest::newRow("both set stay") << "a.gif"
                                   << "b.gif"
                                   << "a.gif"
                                   << "b.gif";
    QTest::newRow("both empty stay") << ""
                                     << ""
                                     << ""
                                     << "";
}

void tst_EditorRules::linkGraphics() {
    QFETCH(QString, graphic);
    QFETCH(QString, disabled);
    // Both strings are local copies made by QFETCH and are changed in place, so they are compared
    // with the After columns next.
    CompleteLinkGraphics(graphic, disabled);
    QTEST(graphic, "graphicAfter");
    QTEST(disabled, "disabledAfter");
}

void tst_EditorRules::browserRows() {
    QList<BrowserEntry> list;
    QCOMPARE(AddBrowserRow(list, {"A", "/a"}), BrowserEditResult::Done);
    QCOMPARE(AddBrowserRow(list, {"B", "/b"}), BrowserEditResult::Done);
    QCOMPARE(list.first().Name, QString("B")); // new rows go first
    // The list is now B, A. The name A is taken by the second row, and a different location does
    // not make the entry acceptable.
    QCOMPARE(AddBrowserRow(list, {"A", "/other"}), BrowserEditResult::DuplicateName);
    QCOMPARE(list.size(), 2);
    // Same name: only the location, in place.
    QCOMPARE(EditBrowserRow(list, 1, {"A", "/a2"}), BrowserEditResult::Done);
    QCOMPARE(list.at(1), (BrowserEntry{"A", "/a2"}));
    // A new name moves the browser first; the count stays.
    QCOMPARE(EditBrowserRow(list, 1, {"C", "/c"}), BrowserEditResult::Done);
    QCOMPARE(list, (QList<BrowserEntry>{{"C", "/c"}, {"B", "/b"}}));
    // Row 0 is C and the name B belongs to row 1, so the edit is refused and the list stays as it
    // was.
    QCOMPARE(EditBrowserRow(list, 0, {"B", "/x"}), BrowserEditResult::DuplicateName);
    QCOMPARE(list, (QList<BrowserEntry>{{"C", "/c"}, {"B", "/b"}}));
    // Letter case alone makes a different name.
    QCOMPARE(EditBrowserRow(list, 0, {"c", "/c"}), BrowserEditResult::Done);
    QCOMPARE(list.first().Name, QString("c"));
    // Two rows exist at this point, so the added names run from N2 upwards. They are all
    // different, which keeps the duplicate rule out of the way until the limit is reached.
    for (int i = list.size(); i < MaxBrowserCount; ++i)
        QCOMPARE(AddBrowserRow(list, {QString("N%1").arg(i), "/n"}), BrowserEditResult::Done);
    QCOMPARE(AddBrowserRow(list, {"Ninth", "/n"}), BrowserEditResult::LimitReached);
    QCOMPARE(list.size(), MaxBrowserCount);
    QCOMPARE(RemoveBrowserRow(list, 7), 6); // the new last row
    // Seven rows were left, so the row after the removed one moves up and index 2 is still valid.
    // Removing the only row of a list, as below, gives -1.
    QCOMPARE(RemoveBrowserRow(list, 2), 2);
    QList<BrowserEntry> one{{"A", "/a"}};
    QCOMPARE(RemoveBrowserRow(one, 0), -1);
    QVERIFY(one.isEmpty());
}

void tst_EditorRules::aboutVersion() {
    QCOMPARE(AboutVersionText(1, 2, 34), QString("Version 1.2 (Build 34)"));
    // Zeros are written out, not dropped.
    QCOMPARE(AboutVersionText(3, 0, 0), QString("Version 3.0 (Build 0)"));
}

QTEST_GUILESS_MAIN(tst_EditorRules)
#include "tst_editorrules.moc"
