// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "platform/numberforms.h"

#include <QTest>
#include <limits>

// Checks three free functions that turn numbers into text and read a number from the start of a
// text. Each slot ending in _data fills a table; Qt Test runs it first, then calls the slot of the
// same name once per row, which fetches the columns by name and compares the function's result
// with the expected one. The tables hold all the cases, so new behaviour is covered by adding a
// row. The slots share no state and can run in any order or alone.
class TestNumberForms : public QObject
{
    Q_OBJECT
private slots:
    void spacedForm_data();
    void spacedForm();
    void plainForm_data();
    void plainForm();
    void numericPrefix_data();
    void numericPrefix();
};

void TestNumberForms::spacedForm_data()
{
    // Column names and types must match the QFETCH lines of the test slot. Qt Test stores a plain
    // string literal in a row as a QString, which is why the text column has that type.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << " 0";
    // Negative zero has its sign bit set, yet the expected text has the blank of a positive
    // number.
    QTest::newRow("negative zero") << -0.0 << " 0";
    QTest::newRow("ten") << 10.0 << " 10";
    QTest::newRow("one and a half") << 1.5 << " 1.5";
    QTest::newRow("negative decimal") << -3.6 << "-3.6";
    QTest::newRow("negative whole") << -18.0 << "-18";
    QTest::newRow("six fifths") << 6.0 / 5 << " 1.2";
    QTest::newRow("15 significant digits") << 1.0 / 3 << " 0.333333333333333";
    // The 15th digit is rounded, not cut: 0.6666... ends in 7, while 1/3 above ends in 3.
    QTest::newRow("rounded at 15 digits") << 2.0 / 3 << " 0.666666666666667";
    QTest::newRow("large whole") << 123456789012345.0 << " 123456789012345";
}

// A value is written with a blank or "-" before it, without trailing zeros.
void TestNumberForms::spacedForm()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // The leading :: is needed: inside the class the plain name means the test slot, which takes
    // no arguments.
    QCOMPARE(::spacedForm(value), text);
}

void TestNumberForms::plainForm_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("positive") << 42 << "42";
    QTest::newRow("negative") << -7 << "-7";
    // The two ends of the 16-bit range; a value outside them would be changed by the cast in the
    // test slot before the function saw it.
    QTest::newRow("minimum") << -32768 << "-32768";
    QTest::newRow("maximum") << 32767 << "32767";
}

// A 16-bit integer is written as its digits and sign alone.
void TestNumberForms::plainForm()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(::plainForm(static_cast<qint16>(value)), text);
}

void TestNumberForms::numericPrefix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("spaced positive") << " 1.5" << 1.5;
    QTest::newRow("negative") << "-3.6" << -3.6;
    QTest::newRow("spaced zero") << " 0" << 0.0;
    // Reading skips the leading blanks, takes the sign and digits, and stops at the first
    // character that cannot continue the number, here the "a".
    QTest::newRow("blanks, sign, trailing letters") << "  -3.5abc" << -3.5;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    // With no digit to read the result is 0, so a text without a number cannot be told from one
    // that says 0.
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("decimal zero") << "6.0" << 6.0;
    QTest::newRow("blank inside stops") << "1 2" << 1.0;
    // The "e" ends the number like other letters: 2, not 2000.
    QTest::newRow("no exponent") << "2e3" << 2.0;
    QTest::newRow("caption with kanji") << "得点" << 0.0;
    QTest::newRow("full-width digits") << "６" << 6.0;
    QTest::newRow("full-width sign and point") << "－１．５" << -1.5;
    QTest::newRow("full-width blank first") << "　１２" << 12.0;
    // The input method's minus key in hiragana, half-width katakana and on some layouts.
    QTest::newRow("prolonged sound mark as sign") << "ー１" << -1.0;
    QTest::newRow("half-width prolonged sound mark as sign") << "ｰ６" << -6.0;
    QTest::newRow("hyphen as sign") << "‐2.5" << -2.5;
    QTest::newRow("prolonged sound mark after blanks") << " 　ー３" << -3.0;
    QTest::newRow("prolonged sound mark after digits stops") << "３ー１" << 3.0;
    // Only one sign is accepted. After "-" the mark is neither digit nor point, so reading ends
    // before the 1 and gives 0.
    QTest::newRow("prolonged sound mark after a sign stops") << "-ー1" << 0.0;
    QTest::newRow("prolonged sound mark alone") << "ー" << 0.0;
    QTest::newRow("two prolonged sound marks") << "ーー１" << 0.0;
    QTest::newRow("word with a prolonged sound mark") << "ゲーム" << 0.0;
    // Dashes and minus look-alikes among the input method's candidates: Mozc's ダッシュ "―"
    // comes first once picked.
    const struct {
        const char* name;
        char16_t character;
    } dashes[] = {
        {"horizontal bar U+2015", u'\u2015'},
        {"em dash U+2014", u'\u2014'},
        {"en dash U+2013", u'\u2013'},
        {"figure dash U+2012", u'\u2012'},
        {"small hyphen-minus U+FE63", u'\uFE63'},
        {"superscript minus U+207B", u'\u207B'},
        {"subscript minus U+208B", u'\u208B'},
    };
    // Two rows for each dash: in front of a digit it is a minus sign ("３" gives -3), but after a
    // digit it ends the number ("２", dash, "１" gives 2, neither 21 nor 1).
    for (const auto& dash : dashes) {
        const QString sign(QChar(dash.character));
        QTest::addRow("%s as sign", dash.name) << sign + "３" << -3.0;
        QTest::addRow("%s after digits stops", dash.name) << "２" + sign + "１" << 2.0;
    }
    QTest::newRow("horizontal bar after blanks") << " 　―1.5" << -1.5;
    QTest::newRow("horizontal bar after a sign stops") << "-―1" << 0.0;
    QTest::newRow("horizontal bar alone") << "―" << 0.0;
    // Wave dashes and the tilde resemble the dashes above but are not signs; as the first
    // character they stop the reading before the 3, so the result is 0 and not -3.
    QTest::newRow("full-width wave dash is no sign") << "～３" << 0.0;
    QTest::newRow("JIS wave dash is no sign") << "〜３" << 0.0;
    QTest::newRow("tilde is no sign") << "~3" << 0.0;
    QTest::newRow("many digits") << "123456789012345" << 123456789012345.0;
    // The largest finite double, about 1.8e308. A longer number must stop at this value; infinity
    // would fail the comparison.
    const double largest = std::numeric_limits<double>::max();
    QTest::newRow("beyond a double: the largest") << "1" + QString(400, u'0') << largest;
    // 309 nines are just under 1e309, so already too large; the full-width sign must still be
    // applied to the limit.
    QTest::newRow("beyond a double, negative") << "－" + QString(309, u'９') << -largest;
    // Found by fuzzing: 369 digits before the point read as infinity.
    QTest::newRow("369 digits, then a fraction and stray bytes")
        << QString::fromUtf8("5555555" + QByteArray(80, '0') + "5" + QByteArray(279, '0') + "1." +
                             QByteArray(38, '0') + "1" + QByteArray(4, '0') +
                             "1246\xC9"
                             "6\xC9\xD6"
                             "5097")
        << largest;
}

// A text reads as the finite number it begins with, in half-width or full-width forms.
void TestNumberForms::numericPrefix()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE allows doubles a tiny relative difference, but where 0 is expected only zero
    // passes.
    QCOMPARE(::numericPrefix(text), value);
}

QTEST_APPLESS_MAIN(TestNumberForms)
#include "tst_numberforms.moc"
