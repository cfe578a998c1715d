// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "platform/shiftjis.h"

#include <QTest>

// Checks how a name is reduced to one line, turned into a fixed field of ten bytes in code page
// 932, and read back from such a field. Qt Test runs each `_data` method first and then its
// partner once per row, so the data methods hold the cases and the test methods only fetch a row
// and compare. Some encode rows contain line breaks and tabs, which ties the one-line rule to the
// encoding as well. No state passes between rows, so their order does not matter.
class TestShiftJis : public QObject
{
    Q_OBJECT
private slots:
    void oneLine_data();
    void oneLine();
    void encode_data();
    void encode();
    void decode_data();
    void decode();
};

// Line breaks cut the text, while other control characters are only left out. `name` is the whole
// expected result, not filled up to any width.
void TestShiftJis::oneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("nothing to drop") << QStringLiteral("タロウ 1") << QStringLiteral("タロウ 1");
    QTest::newRow("pasted two lines: the first")
        << QStringLiteral("タロウ\nハナコ") << QStringLiteral("タロウ");
    QTest::newRow("Windows line ends") << QStringLiteral("ab\r\ncd\r\n") << QStringLiteral("ab");
    QTest::newRow("carriage return alone") << QStringLiteral("ab\rcd") << QStringLiteral("ab");
    // An empty first line counts and is not skipped in favour of the text after it.
    QTest::newRow("line break first: empty") << QStringLiteral("\nタロウ") << QString();
    // Both are C0 controls too, yet they end the line; dropping them like the others would give
    // "abc".
    QTest::newRow("vertical tab and form feed break")
        << QStringLiteral("a\vb\fc") << QStringLiteral("a");
    // U+0085 lies in the C1 range, so it has to be treated as a break before controls are dropped,
    // or the result would be "ab".
    QTest::newRow("next line U+0085 breaks") << QStringLiteral("a\u0085b") << QStringLiteral("a");
    QTest::newRow("line separator U+2028 breaks")
        << QStringLiteral("山田\u2028花子") << QStringLiteral("山田");
    QTest::newRow("paragraph separator U+2029 breaks")
        << QStringLiteral("山田\u2029花子") << QStringLiteral("山田");
    QTest::newRow("tabs dropped") << QStringLiteral("\tタ\tロウ\t") << QStringLiteral("タロウ");
    // The literal is split because a hex escape takes in every hex digit after it: "\x01b" would
    // be the single character 0x1B. Only the controls themselves go, so the "[" after the escape
    // character stays.
    QTest::newRow("other C0 controls dropped") << QString::fromUtf8("a\x01"
                                                                    "b\x1b[c\x1f",
                                                                    7)
                                               << QStringLiteral("ab[c");
    // The explicit length 3 carries the text past its zero character; without it the string would
    // end after "a".
    QTest::newRow("zero character dropped")
        << QString::fromUtf16(u"a\0b", 3) << QStringLiteral("ab");
    QTest::newRow("delete and C1 controls dropped")
        << QStringLiteral("a\u007Fb\u0080c\u009Fd") << QStringLiteral("abcd");
    QTest::newRow("controls dropped before a later line")
        << QStringLiteral("a\tb\nc\td") << QStringLiteral("ab");
    // The emoji is a surrogate pair in UTF-16, and both halves must survive the dropping of
    // controls.
    QTest::newRow("outside the BMP kept") << QStringLiteral("😀\tx") << QStringLiteral("😀x");
}

// A name keeps the first line of what was typed or pasted, without control characters.
void TestShiftJis::oneLine()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(oneLineName(text), name);
}

// The width counts bytes, not characters: shorter names are filled up with blanks, and a
// full-width character uses two of the ten.
void TestShiftJis::encode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("empty: ten blanks") << QString() << QByteArray("          ");
    QTest::newRow("half-width filled up") << QStringLiteral("abc") << QByteArray("abc       ");
    QTest::newRow("twelve half-width cut to ten")
        << QStringLiteral("abcdefghijkl") << QByteArray("abcdefghij");
    QTest::newRow("five full-width of six kept")
        << QStringLiteral("あいうえおか") << QByteArray("\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8");
    // "abc" takes bytes 1 to 3 and three full-width characters bytes 4 to 9. Only the lead byte of
    // the fourth would fit at byte 10, so a blank stands there instead.
    QTest::newRow("double-byte cut at byte 10 becomes a blank")
        << QStringLiteral("abcあいうえ") << QByteArray("abc\x82\xA0\x82\xA2\x82\xA4 ");
    QTest::newRow("half-width katakana take one byte")
        << QStringLiteral("ｱｲｳ") << QByteArray("\xB1\xB2\xB3       ");
    QTest::newRow("wave dash and full-width minus")
        << QStringLiteral("～－") << QByteArray("\x81\x60\x81\x7C      ");
    QTest::newRow("hangul is one question mark each")
        << QStringLiteral("a한국") << QByteArray("a??       ");
    // Two UTF-16 units give one question mark, so replacement goes by whole characters.
    QTest::newRow("emoji outside the BMP is one question mark")
        << QStringLiteral("😀x") << QByteArray("?x        ");
    QTest::newRow("yen sign has no code of its own")
        << QStringLiteral("¥1") << QByteArray("?1        ");
    // Four full-width characters take 8 bytes, the question mark the ninth and "a" the tenth, so
    // "b" falls off.
    QTest::newRow("question mark after full-width keeps the count")
        << QStringLiteral("あいうえ한ab") << QByteArray("\x82\xA0\x82\xA2\x82\xA4\x82\xA6?a");
    // Input methods and web pages give these in their JIS forms; page 932 has them under other
    // code points, and each platform's conversion alone writes "?".
    const struct {
        const char* name;
        char16_t character;
        // Read as a zero-terminated string, which works because neither byte of these codes is
        // zero.
        const char* bytes;
    } jisForms[] = {
        {"wave dash U+301C", u'\u301C', "\x81\x60"},
        {"double vertical line U+2016", u'\u2016', "\x81\x61"},
        {"minus sign U+2212", u'\u2212', "\x81\x7C"},
        {"cent sign U+00A2", u'\u00A2', "\x81\x91"},
        {"pound sign U+00A3", u'\u00A3', "\x81\x92"},
        {"not sign U+00AC", u'\u00AC', "\x81\xCA"},
        {"em dash U+2014", u'\u2014', "\x81\x5C"},
    };
    // The letters on both sides reveal a wrong byte count: 1 + 2 + 1 bytes and six blanks make
    // ten.
    for (const auto& form : jisForms)
        QTest::addRow("JIS form: %s", form.name)
            << QStringLiteral("a") + QChar(form.character) + QStringLiteral("b")
            << QByteArray("a") + QByteArray(form.bytes) + QByteArray("b      ");
    QTest::newRow("JIS wave dash in a full-width name")
        << QStringLiteral("ミ〜ハナコ") << QByteArray("\x83\x7E\x81\x60\x83\x6E\x83\x69\x83\x52");
    QTest::newRow("pasted two lines: the first")
        << QStringLiteral("タロウ\nハナコ") << QByteArray("\x83\x5E\x83\x8D\x83\x45    ");
    // Cutting first would spend two of the ten places on tabs and leave only "abcdefgh".
    QTest::newRow("tabs dropped before the cut at ten")
        << QStringLiteral("ab\tcd\tefghijkl") << QByteArray("abcdefghij");
    QTest::newRow("C1 control dropped") << QStringLiteral("a\u0085") << QByteArray("a         ");
}

// A name becomes exactly ten bytes of code page 932, never a half character or 0xFCFC.
void TestShiftJis::encode()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, field);
    QCOMPARE(encodeShiftJisField(name, 10), field);
}

// The result is ten characters, not ten bytes: each double-byte code yields one character, and
// blanks at the end make up the difference.
void TestShiftJis::decode_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks kept") << QByteArray("abc       ") << QStringLiteral("abc       ");
    // The length must be given, since the array would otherwise stop at the first zero byte.
    QTest::newRow("zero bytes are blanks")
        << QByteArray("ab\0\0\0\0\0\0\0\0", 10) << QStringLiteral("ab        ");
    QTest::newRow("all zero bytes: empty name")
        << QByteArray(10, '\0') << QStringLiteral("          ");
    QTest::newRow("full-width filled up to ten characters")
        << QByteArray("\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8")
        << QStringLiteral("あいうえお     ");
    QTest::newRow("placeholder read back") << QByteArray("\x82\xB1\x82\xB1\x82\xC5\x82\xB7\x81\x49")
                                           << QStringLiteral("ここです！     ");
    QTest::newRow("half-width katakana")
        << QByteArray("\xB1\xB2\xB3       ") << QStringLiteral("ｱｲｳ       ");
    QTest::newRow("lead byte without its trail byte at the end")
        << QByteArray("abcdefghi\x82") << QStringLiteral("abcdefghi?");
    // A blank cannot be a trail byte, so only the lead byte becomes "?" and the blank is kept.
    QTest::newRow("lead byte before a blank")
        << QByteArray("\x82 bc      ") << QStringLiteral("? bc      ");
    // Here the second byte is a possible trail byte, so the pair is consumed together and gives
    // one question mark, not "?@".
    QTest::newRow("unassigned double-byte code")
        << QByteArray("\x85\x40xy      ") << QStringLiteral("?xy       ");
    QTest::newRow("bytes that are no character") << QByteArray("\xA0\xFD"
                                                               "a       ")
                                                 << QStringLiteral("??a       ");
    // The codes a JIS form is saved as read back as page 932's own characters.
    QTest::newRow("page 932 forms read back")
        << QByteArray("\x81\x60\x81\x61\x81\x7C\x81\x5C  ") << QStringLiteral("～∥－―      ");
    QTest::newRow("page 932 signs read back")
        << QByteArray("\x81\x91\x81\x92\x81\xCA    ") << QStringLiteral("￠￡￢       ");
    // Saved so by an earlier version from a pasted name: shown on one line.
    QTest::newRow("line feed ends the name")
        << QByteArray("\x83\x5E\x83\x8D\x83\x45\x0A\x83\x6E ") << QStringLiteral("タロウ       ");
    QTest::newRow("tab and escape dropped") << QByteArray("a\tb\x1B"
                                                          "c     ")
                                            << QStringLiteral("abc       ");
}

// Ten bytes of the file read back as a ten-character name, whatever they hold.
void TestShiftJis::decode()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, name);
    QCOMPARE(decodeShiftJisField(field), name);
}

// Runs the tests without creating an application object, so code tested here must not depend on
// one.
QTEST_APPLESS_MAIN(TestShiftJis)
#include "tst_shiftjis.moc"
