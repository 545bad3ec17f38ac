// The mass conversion: the accepted form, exactly, in both separator settings, and the message it raises.

#include "ExtendedInQTest.h"
#include "RunByHand.h"
#include "oracle/ConversionCases.h"

#include <numbers/ConvertError.h>
#include <numbers/FormatSettings.h>
#include <numbers/StrToFloat.h>

#include <QLocale>
#include <QTest>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <new>

// Runs strToFloat over tables of texts. Qt Test calls each function ending in _data first and then
// runs its namesake once per row, so a new case is usually just a new row. Accepted rows name the
// exact Extended expected, refused rows expect EConvertError. The remaining tests change the C
// library's numeric locale, ask QLocale for the separator, and watch the allocation counter that
// the replaced operator new below keeps for the whole program.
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
    void allocatesNothingOnItsWay_data();
    void allocatesNothingOnItsWay();
};

// Every allocation of the program counted, so that a test sees whether a conversion makes any.
namespace {
// Atomic because operator new may be called from any thread. It counts up and is never reset, so a
// test has to compare two readings.
std::atomic<long> allocations{0};
}

// Replaces the global operator new for the whole test program. The default array form forwards
// here and is counted too, while memory taken by a direct malloc is outside the count.
void* operator new(std::size_t size)
{
    // Counted before the attempt, so a failed allocation shows up as well.
    ++allocations;
    // malloc(0) may return null, but operator new has to return a usable pointer even for size
    // zero, so one byte is requested.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
// The memory comes from malloc, so both forms of delete must give it back through free. Replacing
// new without them would pair malloc with a foreign delete.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

// whole * 2^power, exactly.
Extended exact(std::int64_t whole, int power = 0)
{
    // The sign and the significand come from the whole number. The power of two then moves only
    // the exponent, so nothing is rounded: exact(-15, -1) is -7.5 and exact(1, -2) is 0.25.
    const Extended value = Extended::fromWhole(whole);
    // Zero is returned as it is, since adding to its exponent would not give a normal value. For
    // other numbers the caller must keep the shifted exponent within the normal range, as it is
    // not checked here.
    return value.isZero() ? value
                          : Extended::normal(value.negative(), value.biasedExponent() + power, value.significand());
}

// Just the top bit of the significand is set, at the lowest normal exponent: 2^-16382, about
// 3.3621e-4932.
const Extended smallestNormal = Extended::normal(false, 1, std::uint64_t(1) << 63);
// All 64 significand bits are set at the highest exponent, so one more step up would reach
// 2^16384.
const Extended largest = Extended::normal(false, Extended::largestBiasedExponent, ~std::uint64_t(0));

// The order of the values must follow the columns declared in acceptsTheForm_data: text,
// separator, value. Qt Test checks count and type of each row at run time, not at compile time.
void addAccepted(const char* name, const QString& text, QChar separator, const Extended& value)
{
    QTest::newRow(name) << text << separator << value;
}

// Typed as QChar rather than QLatin1Char because a row's value must have exactly the type of its
// column.
const QChar point = QLatin1Char('.');
const QChar comma = QLatin1Char(',');

} // namespace

void TestStrToFloat::acceptsTheForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<Extended>("value");

    addAccepted("integer", QStringLiteral("10000"), point, exact(10000));
    addAccepted("leading and trailing spaces", QStringLiteral("   42  "), point, exact(42));
    addAccepted("plus sign", QStringLiteral("+7"), point, exact(7));
    addAccepted("minus sign", QStringLiteral("-7.5"), point, exact(-15, -1));
    addAccepted("spaces before the sign", QStringLiteral("  -3"), point, exact(-3));
    addAccepted("fraction only", QStringLiteral(".25"), point, exact(1, -2));
    addAccepted("separator last", QStringLiteral("12."), point, exact(12));
    // A lone separator counts as zero, with or without a sign, although a lone sign and an empty
    // text are refused below.
    addAccepted("separator alone", QStringLiteral("."), point, Extended());
    addAccepted("sign and separator", QStringLiteral("-."), point, Extended());
    addAccepted("exponent", QStringLiteral("1e4"), point, exact(10000));
    addAccepted("capital exponent with sign", QStringLiteral("25E-1"), point, exact(5, -1));
    addAccepted("exponent with plus", QStringLiteral("1.5e+2"), point, exact(150));
    // An exponent mark with no digits after it, signed or not, counts as an exponent of zero.
    addAccepted("exponent without digits", QStringLiteral("5e"), point, exact(5));
    addAccepted("exponent sign without digits", QStringLiteral("5e-"), point, exact(5));
    addAccepted("separator then exponent", QStringLiteral(".e5"), point, Extended());
    // 10000 has the significand 0x9c40000000000000, which is 10000 * 2^50. The extra 1e-13 is
    // worth about 112.59 units of the last bit and rounds to 113, or 0x71.
    addAccepted("just above the capacity", QStringLiteral("10000.0000000000001"), point,
                Extended::normal(false, 0x400c, 0x9c40000000000071));
    addAccepted("leading zeros", QStringLiteral("000123"), point, exact(123));
    addAccepted("near the top of the range", QStringLiteral("1.1e4932"), point,
                Extended::normal(false, 0x7ffe, 0xecb12aed7f5875e1));
    // With zero digits the exponent has no effect, however large. The same kind of exponent after
    // a 1 is refused as out of range.
    addAccepted("huge exponent with a zero", QStringLiteral("0e999999999999999999999"), point, Extended());
    addAccepted("too small becomes zero", QStringLiteral("1e-5000"), point, Extended());
    // Below the smallest normal value is too small, also where the C library gives a subnormal exactly.
    addAccepted("an exact subnormal becomes zero", QString::fromStdString(exactDecimal(1, -16400)), point, Extended());
    // The smallest normal value is about 3.3621e-4932, so this one misses it by less than a
    // thousandth.
    addAccepted("just below the smallest normal becomes zero", QStringLiteral("3.36e-4932"), point, Extended());
    addAccepted("the smallest normal value, exactly", QString::fromStdString(exactDecimal(1, -16382)), point,
                smallestNormal);
    addAccepted("the largest value", QStringLiteral("1.18973149535723176502e4932"), point, largest);
    addAccepted("too small, negative exponent beyond any int", QStringLiteral("7e-99999999999999999999"), point,
                Extended());
    // The 1 stands at the 5001st decimal place, so the value is 10^(5004 - 5001) = 1000. The
    // exponent alone would look out of range; it must be judged together with the position of the
    // first nonzero digit.
    addAccepted("many fraction zeros then a big exponent",
                QStringLiteral("0.") + QString(5000, QLatin1Char('0')) + QStringLiteral("1e5004"), point, exact(1000));
    // Here the same sum gives 10^(10 - 5001) = 10^-4991, far below the smallest normal value.
    addAccepted("many fraction zeros, a small exponent: too small",
                QStringLiteral("0.") + QString(5000, QLatin1Char('0')) + QStringLiteral("1e10"), point, Extended());
    // Written exponents that a C library may misread or an integer may not hold; zeros that are no digits.
    const QString zeros12000(12000, QLatin1Char('0'));
    // The 2 is at place 12001, so the value is 2 * 10^(12005 - 12001) = 20000.
    addAccepted("20 t written with an exponent beyond 10000",
                QStringLiteral("0.") + zeros12000 + QStringLiteral("2e12005"), point, exact(20000));
    addAccepted("20 t written with an exponent beyond 20000",
                QStringLiteral("0.") + QString(19995, QLatin1Char('0')) + QStringLiteral("2e20000"), point,
                exact(20000));
    addAccepted("10 t after 12000 zeros", zeros12000 + QStringLiteral("1e4"), point, exact(10000));
    // The value is 1e-4990, too small. Counting the 5000 leading zeros as places would make it
    // look like something near 10^10.
    addAccepted("integer zeros are no magnitude", QString(5000, QLatin1Char('0')) + QStringLiteral("1e-4990"), point,
                Extended());
    // Held in 64 bits, this exponent would wrap to 4 and give 0.0001 instead of zero. The refused
    // rows have its positive twin, which would wrap to 10000.
    addAccepted("an exponent of 2^64 + 4 below", QStringLiteral("1e-18446744073709551620"), point, Extended());
    addAccepted("comma separator", QStringLiteral("12,5"), comma, exact(25, -1));
    // Thousands separators are not recognised: with a comma as separator this is ten with three
    // decimals, and with a point it is refused.
    addAccepted("comma: thousands look is a fraction", QStringLiteral("10,000"), comma, exact(10));
    addAccepted("comma with exponent", QStringLiteral("-1,5e3"), comma, exact(-1500));
}

void TestStrToFloat::acceptsTheForm()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(Extended, value);
    // A refusal is caught here so that it fails this row and the rows after it still run.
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
    // The plain space is accepted around a number, but these other kinds of white space are not.
    // QString::trimmed() would strip them and so let these texts through.
    QTest::newRow("tab before") << QStringLiteral("\t1") << point;
    QTest::newRow("tab after") << QStringLiteral("1\t") << point;
    QTest::newRow("no-break space") << (QStringLiteral("1") + nbsp) << point;
    // strtod accepts hexadecimal, inf and nan, so handing the text to it unchecked would let these
    // three rows through.
    QTest::newRow("hex") << QStringLiteral("0x10") << point;
    QTest::newRow("infinity") << QStringLiteral("inf") << point;
    QTest::newRow("nan") << QStringLiteral("nan") << point;
    QTest::newRow("thin space") << QStringLiteral("\u20091") << point;
    QTest::newRow("figure space") << QString::fromUtf8("1\xe2\x80\x87") << point;
    QTest::newRow("ideographic space") << QStringLiteral("\u30001") << point;
    // QChar::isDigit() is true for decimal digits of other scripts, so a check built on it would
    // accept these digit rows.
    QTest::newRow("devanagari digits") << QString::fromUtf8("\xe0\xa5\xa7") << point;
    QTest::newRow("full-width point") << QStringLiteral("1\uff0e5") << point;
    QTest::newRow("full-width digits") << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92") << point;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\xd9\xa1\xd9\xa2") << point;
    QTest::newRow("beyond the range") << QStringLiteral("1e4933") << point;
    // No exponent is written, yet 4933 nines come to almost 10^4933, above the largest value of
    // about 1.19e4932.
    QTest::newRow("beyond the range by its digits alone") << QString(4933, QLatin1Char('9')) << point;
    QTest::newRow("32767 nines") << QString(32767, QLatin1Char('9')) << point;
    // This lies above 2^16384, about 1.189731495357231765086e4932, so it cannot round down to the
    // largest value. The accepted row ending in 502 does round to it.
    QTest::newRow("just beyond the largest value") << QStringLiteral("1.18973149535723176509e4932") << point;
    QTest::newRow("beyond the range, negative") << QStringLiteral("-1e4933") << point;
    QTest::newRow("exponent beyond any int") << QStringLiteral("1e99999999999999999999") << point;
    QTest::newRow("an exponent of 2^64 + 4") << QStringLiteral("1e18446744073709551620") << point;
    QTest::newRow("two separators together") << QStringLiteral("1..5") << point;
    QTest::newRow("two commas together") << QStringLiteral("1,,5") << comma;
    QTest::newRow("point where the separator is a comma") << QStringLiteral("12.5") << comma;
    QTest::newRow("comma where the separator is a point") << QStringLiteral("12,5") << point;
    QTest::newRow("thousands groups") << QStringLiteral("10,000.5") << point;
    // Four characters are read at once where all four are digits: each neighbour of the digits in UTF-16 at
    // each place of a block, in a short text and in a long one, beyond the digits read into words.
    for (const char16_t neighbour :
         {u'\u0000', u'/', u':', u'@', u'\u00b0', u'\u0130', u'\u0139', u'\u3030', u'\uff10', u'\uffff'}) {
        // The neighbours include '/' and ':', which sit right beside '0' and '9', and U+0130,
        // U+0139 and U+3030, whose low byte alone is that of a digit.
        for (const int length : {8, 48}) {
            // The last eight places are tried, 0 to 7 and 40 to 47, which covers two whole blocks
            // of four at each length.
            for (int place = length - 8; place < length; ++place) {
                QString text(length, QLatin1Char('7'));
                text[place] = QChar(neighbour);
                QTest::addRow("U+%04X at %d of %d", unsigned(neighbour), place, length) << text << point;
            }
        }
    }
}

void TestStrToFloat::refusesEverythingElse()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    try {
        strToFloat(text, separator);
        QFAIL("no error raised");
    } catch (const EConvertError& error) {
        // The message quotes the text as it was given, untrimmed: three spaces appear as three
        // spaces between the quotes.
        QCOMPARE(error.message(), QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
}

// The application sets the C library's locale from the environment; strtod would then read ',' in
// a Russian locale. The conversion must not care.
void TestStrToFloat::isIndependentOfTheCLocale()
{
    // A null locale only asks for the current setting and changes nothing.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string the pointer refers
    // to.
    const QByteArray saved(previous ? previous : "C");
#if defined(Q_OS_WASM)
    QSKIP("a browser's C library has no locale but C's: there is no decimal comma to stay independent of");
#elif defined(Q_OS_WIN)
    QVERIFY(std::setlocale(LC_NUMERIC, "Russian_Russia.1251"));
#else
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8")) {
        // ctest compiles the locale into the build tree and names it by LOCPATH; run alone, it may be missing.
        QVERIFY2(!qEnvironmentVariableIsSet("LOCPATH"), "ru_RU.UTF-8 is not where LOCPATH says");
        QSKIP("no ru_RU.UTF-8 locale here: run through ctest");
    }
#endif
    // Proves that the comma is really in force. Without it the two conversions below could pass
    // while testing nothing.
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));
    // In this locale strtod would stop at the point and return 12.
    QCOMPARE(strToFloat(QStringLiteral("12.5"), point), exact(25, -1));
    QCOMPARE(strToFloat(QStringLiteral("12,5"), comma), exact(25, -1));
    // The locale belongs to the whole process, so it is put back for the tests that follow.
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
    // The locale is built from the row's name and not taken from the system, so the result does
    // not depend on the machine's settings.
    QCOMPARE(decimalSeparatorOf(QLocale(locale)), separator);
}

// Where the leading digits decide, which is every text but a few near a tie or beyond 10^55: of any length.
void TestStrToFloat::allocatesNothingOnItsWay_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a mass") << QStringLiteral("9999.5");
    QTest::newRow("signed, spaced, with an exponent") << QStringLiteral("  -1.25E+3 ");
    // Nineteen is the largest number of decimal digits that always fits a 64-bit word, and 38, in
    // the next row, the largest that always fits 128 bits.
    QTest::newRow("19 digits") << QStringLiteral("1234567890.123456789");
    QTest::newRow("38 digits") << QStringLiteral("12345678901234567890.123456789012345678");
    // Five characters and 32762 threes make 32767 characters; the next row reaches the same length
    // with 32761 zeros and six characters.
    QTest::newRow("32767 digits") << QStringLiteral("9999.") + QString(32762, QLatin1Char('3'));
    QTest::newRow("32767 characters, zero-padded") << QString(32761, QLatin1Char('0')) + QStringLiteral("9999.5");
}

void TestStrToFloat::allocatesNothingOnItsWay()
{
    QFETCH(QString, text);
    // Read after the row's text has been fetched, so that whatever the fetch allocates is not
    // charged to the conversion. Nothing but the conversion may stand between the two readings.
    const long before = allocations;
    const Extended value = strToFloat(text, point);
    QCOMPARE(allocations - before, 0L);
    // Each row holds a nonzero number, so a zero would mean that the text was not really
    // converted.
    QVERIFY(!value.isZero());
}

// The class is declared in a .cpp file, so moc's output has to be included here, after the
// declaration.
QTEST_GUILESS_MAIN(TestStrToFloat)
#include "tst_strtofloat.moc"
