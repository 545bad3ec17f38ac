// The mass conversion: the accepted form, exactly, in both separator settings, and the message it raises.

#include "oracle/ConversionCases.h"

#include <controls/conversion/Exceptions.h>
#include <controls/conversion/FormatSettings.h>
#include <controls/conversion/StrToFloat.h>

#include <QLocale>
#include <QTest>

#include <cfloat>
#include <clocale>
#include <cmath>

Q_DECLARE_METATYPE(long double)

class TestStrToFloat : public QObject {
    Q_OBJECT

private slots:
    void acceptsTheForm_data();
    void acceptsTheForm();
    void refusesEverythingElse_data();
    void refusesEverythingElse();
    void isIndependentOfTheCLocale();
    void readsTheSeparatorFromTheLocale_data();
    void readsTheSeparatorFromTheLocale();
};

namespace {

void addAccepted(const char* name, const QString& text, QChar separator, long double value)
{
    QTest::newRow(name) << text << separator << value;
}

const QChar point = QLatin1Char('.');
const QChar comma = QLatin1Char(',');

} // namespace

void TestStrToFloat::acceptsTheForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<long double>("value");

    addAccepted("integer", QStringLiteral("10000"), point, 10000.0L);
    addAccepted("leading and trailing spaces", QStringLiteral("   42  "), point, 42.0L);
    addAccepted("plus sign", QStringLiteral("+7"), point, 7.0L);
    addAccepted("minus sign", QStringLiteral("-7.5"), point, -7.5L);
    addAccepted("spaces before the sign", QStringLiteral("  -3"), point, -3.0L);
    addAccepted("fraction only", QStringLiteral(".25"), point, 0.25L);
    addAccepted("separator last", QStringLiteral("12."), point, 12.0L);
    addAccepted("separator alone", QStringLiteral("."), point, 0.0L);
    addAccepted("sign and separator", QStringLiteral("-."), point, 0.0L);
    addAccepted("exponent", QStringLiteral("1e4"), point, 10000.0L);
    addAccepted("capital exponent with sign", QStringLiteral("25E-1"), point, 2.5L);
    addAccepted("exponent with plus", QStringLiteral("1.5e+2"), point, 150.0L);
    addAccepted("exponent without digits", QStringLiteral("5e"), point, 5.0L);
    addAccepted("exponent sign without digits", QStringLiteral("5e-"), point, 5.0L);
    addAccepted("separator then exponent", QStringLiteral(".e5"), point, 0.0L);
    addAccepted("just above the capacity", QStringLiteral("10000.0000000000001"), point, 10000.0000000000001L);
    addAccepted("leading zeros", QStringLiteral("000123"), point, 123.0L);
    addAccepted("near the top of the range", QStringLiteral("1.1e4932"), point, 1.1e4932L);
    addAccepted("huge exponent with a zero", QStringLiteral("0e999999999999999999999"), point, 0.0L);
    addAccepted("too small becomes zero", QStringLiteral("1e-5000"), point, 0.0L);
    // Below the smallest normal value is too small, also where the C library gives a subnormal exactly.
    addAccepted("an exact subnormal becomes zero", QString::fromStdString(exactDecimal(1, -16400)), point, 0.0L);
    addAccepted("just below the smallest normal becomes zero", QStringLiteral("3.36e-4932"), point, 0.0L);
    addAccepted("the smallest normal value, exactly", QString::fromStdString(exactDecimal(1, -16382)), point, LDBL_MIN);
    addAccepted("the largest value", QStringLiteral("1.18973149535723176502e4932"), point, LDBL_MAX);
    addAccepted("too small, negative exponent beyond any int", QStringLiteral("7e-99999999999999999999"), point, 0.0L);
    addAccepted("many fraction zeros then a big exponent",
                QStringLiteral("0.") + QString(5000, QLatin1Char('0')) + QStringLiteral("1e5004"), point, 1000.0L);
    addAccepted("many fraction zeros, a small exponent: too small",
                QStringLiteral("0.") + QString(5000, QLatin1Char('0')) + QStringLiteral("1e10"), point, 0.0L);
    // Written exponents that a C library may misread or an integer may not hold; zeros that are no digits.
    const QString zeros12000(12000, QLatin1Char('0'));
    addAccepted("20 t written with an exponent beyond 10000",
                QStringLiteral("0.") + zeros12000 + QStringLiteral("2e12005"), point, 20000.0L);
    addAccepted("20 t written with an exponent beyond 20000",
                QStringLiteral("0.") + QString(19995, QLatin1Char('0')) + QStringLiteral("2e20000"), point, 20000.0L);
    addAccepted("10 t after 12000 zeros", zeros12000 + QStringLiteral("1e4"), point, 10000.0L);
    addAccepted("integer zeros are no magnitude", QString(5000, QLatin1Char('0')) + QStringLiteral("1e-4990"), point,
                0.0L);
    addAccepted("an exponent of 2^64 + 4 below", QStringLiteral("1e-18446744073709551620"), point, 0.0L);
    addAccepted("comma separator", QStringLiteral("12,5"), comma, 12.5L);
    addAccepted("comma: thousands look is a fraction", QStringLiteral("10,000"), comma, 10.0L);
    addAccepted("comma with exponent", QStringLiteral("-1,5e3"), comma, -1500.0L);
}

void TestStrToFloat::acceptsTheForm()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(long double, value);
    try {
        QCOMPARE(strToFloat(text, separator), value);
    } catch (const EConvertError&) {
        QFAIL("refused");
    }
}

void TestStrToFloat::refusesEverythingElse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");

    const QChar nbsp(0x00A0);
    QTest::newRow("empty") << QString() << point;
    QTest::newRow("spaces only") << QStringLiteral("   ") << point;
    QTest::newRow("sign only") << QStringLiteral("-") << point;
    QTest::newRow("two signs") << QStringLiteral("+-1") << point;
    QTest::newRow("minus then plus") << QStringLiteral("-+5") << point;
    QTest::newRow("space after the sign") << QStringLiteral("- 1") << point;
    QTest::newRow("two separators") << QStringLiteral("1.2.3") << point;
    QTest::newRow("letter") << QStringLiteral("12a") << point;
    QTest::newRow("exponent alone") << QStringLiteral("e5") << point;
    QTest::newRow("two exponents") << QStringLiteral("1e2e3") << point;
    QTest::newRow("space inside") << QStringLiteral("1 000") << point;
    QTest::newRow("space before the exponent") << QStringLiteral("1 e5") << point;
    QTest::newRow("tab before") << QStringLiteral("\t1") << point;
    QTest::newRow("tab after") << QStringLiteral("1\t") << point;
    QTest::newRow("no-break space") << (QStringLiteral("1") + nbsp) << point;
    QTest::newRow("hex") << QStringLiteral("0x10") << point;
    QTest::newRow("infinity") << QStringLiteral("inf") << point;
    QTest::newRow("nan") << QStringLiteral("nan") << point;
    QTest::newRow("thin space") << QStringLiteral("\u20091") << point;
    QTest::newRow("figure space") << QString::fromUtf8("1\xe2\x80\x87") << point;
    QTest::newRow("ideographic space") << QStringLiteral("\u30001") << point;
    QTest::newRow("devanagari digits") << QString::fromUtf8("\xe0\xa5\xa7") << point;
    QTest::newRow("full-width point") << QStringLiteral("1\uff0e5") << point;
    QTest::newRow("full-width digits") << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92") << point;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\xd9\xa1\xd9\xa2") << point;
    QTest::newRow("beyond the range") << QStringLiteral("1e4933") << point;
    QTest::newRow("beyond the range by its digits alone") << QString(4933, QLatin1Char('9')) << point;
    QTest::newRow("32767 nines") << QString(32767, QLatin1Char('9')) << point;
    QTest::newRow("just beyond the largest value") << QStringLiteral("1.18973149535723176509e4932") << point;
    QTest::newRow("beyond the range, negative") << QStringLiteral("-1e4933") << point;
    QTest::newRow("exponent beyond any int") << QStringLiteral("1e99999999999999999999") << point;
    QTest::newRow("an exponent of 2^64 + 4") << QStringLiteral("1e18446744073709551620") << point;
    QTest::newRow("two separators together") << QStringLiteral("1..5") << point;
    QTest::newRow("two commas together") << QStringLiteral("1,,5") << comma;
    QTest::newRow("point where the separator is a comma") << QStringLiteral("12.5") << comma;
    QTest::newRow("comma where the separator is a point") << QStringLiteral("12,5") << point;
    QTest::newRow("thousands groups") << QStringLiteral("10,000.5") << point;
}

void TestStrToFloat::refusesEverythingElse()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    try {
        strToFloat(text, separator);
        QFAIL("no error raised");
    } catch (const EConvertError& error) {
        QCOMPARE(error.message(), QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
}

// The application sets the C library's locale from the environment; strtod would then read ',' in
// a Russian locale. The conversion must not care.
void TestStrToFloat::isIndependentOfTheCLocale()
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const QByteArray saved(previous ? previous : "C");
#if defined(Q_OS_WIN)
    QVERIFY(std::setlocale(LC_NUMERIC, "Russian_Russia.1251"));
#else
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8")) {
        // ctest compiles the locale into the build tree and names it by LOCPATH; run alone, it may be missing.
        QVERIFY2(!qEnvironmentVariableIsSet("LOCPATH"), "ru_RU.UTF-8 is not where LOCPATH says");
        QSKIP("no ru_RU.UTF-8 locale here: run through ctest");
    }
#endif
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));
    QCOMPARE(strToFloat(QStringLiteral("12.5"), point), 12.5L);
    QCOMPARE(strToFloat(QStringLiteral("12,5"), comma), 12.5L);
    std::setlocale(LC_NUMERIC, saved.constData());
}

void TestStrToFloat::readsTheSeparatorFromTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("C") << QStringLiteral("C") << point;
    QTest::newRow("English") << QStringLiteral("en_US") << point;
    QTest::newRow("Russian") << QStringLiteral("ru_RU") << comma;
    QTest::newRow("German") << QStringLiteral("de_DE") << comma;
}

void TestStrToFloat::readsTheSeparatorFromTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QChar, separator);
    QCOMPARE(decimalSeparatorOf(QLocale(locale)), separator);
}

QTEST_GUILESS_MAIN(TestStrToFloat)
#include "tst_strtofloat.moc"
