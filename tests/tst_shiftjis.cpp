// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "platform/shiftjis.h"

#include <QTest>

class TestShiftJis : public QObject
{
    Q_OBJECT
private slots:
    void encode_data();
    void encode();
    void decode_data();
    void decode();
};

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
    QTest::newRow("double-byte cut at byte 10 becomes a blank")
        << QStringLiteral("abcあいうえ") << QByteArray("abc\x82\xA0\x82\xA2\x82\xA4 ");
    QTest::newRow("half-width katakana take one byte")
        << QStringLiteral("ｱｲｳ") << QByteArray("\xB1\xB2\xB3       ");
    QTest::newRow("wave dash and full-width minus")
        << QStringLiteral("～－") << QByteArray("\x81\x60\x81\x7C      ");
    QTest::newRow("hangul is one question mark each")
        << QStringLiteral("a한국") << QByteArray("a??       ");
    QTest::newRow("emoji outside the BMP is one question mark")
        << QStringLiteral("😀x") << QByteArray("?x        ");
    QTest::newRow("yen sign has no code of its own")
        << QStringLiteral("¥1") << QByteArray("?1        ");
    QTest::newRow("question mark after full-width keeps the count")
        << QStringLiteral("あいうえ한ab") << QByteArray("\x82\xA0\x82\xA2\x82\xA4\x82\xA6?a");
}

// A name becomes exactly ten bytes of code page 932, never a half character or 0xFCFC.
void TestShiftJis::encode()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, field);
    QCOMPARE(encodeShiftJisField(name, 10), field);
}

void TestShiftJis::decode_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks kept") << QByteArray("abc       ") << QStringLiteral("abc       ");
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
    QTest::newRow("lead byte before a blank")
        << QByteArray("\x82 bc      ") << QStringLiteral("? bc      ");
    QTest::newRow("unassigned double-byte code")
        << QByteArray("\x85\x40xy      ") << QStringLiteral("?xy       ");
    QTest::newRow("bytes that are no character") << QByteArray("\xA0\xFD"
                                                               "a       ")
                                                 << QStringLiteral("??a       ");
}

// Ten bytes of the file read back as a ten-character name, whatever they hold.
void TestShiftJis::decode()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, name);
    QCOMPARE(decodeShiftJisField(field), name);
}

QTEST_APPLESS_MAIN(TestShiftJis)
#include "tst_shiftjis.moc"
