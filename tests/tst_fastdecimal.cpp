// The reading without big numbers against the exact one at every power of ten of a text's range: one product
// of the digits by 10^q, from the table of exact powers or from a coarse power times an exact one, decides
// as the exact reading does, and decides everywhere but at the edges of the range.

#include "ExtendedInQTest.h"

#include <numbers/DecimalToExtended.h>
#include <numbers/FastDecimal.h>

#include <QTest>

#include <string>

class TestFastDecimal : public QObject {
    Q_OBJECT

private slots:
    void agreesWithTheExactReadingAtEveryPower_data();
    void agreesWithTheExactReadingAtEveryPower();
};

namespace {

UInt128 wholeNumber(const std::string& digits)
{
    UInt128 n;
    for (const char digit : digits)
        n = UInt128::product(n.low, 10) + UInt128(n.high * 10, 0) + UInt128(std::uint64_t(digit - '0'));
    return n;
}

} // namespace

void TestFastDecimal::agreesWithTheExactReadingAtEveryPower_data()
{
    QTest::addColumn<QByteArray>("digits");
    QTest::addColumn<bool>("truncated");
    QTest::newRow("a digit") << QByteArray("7") << false;
    QTest::newRow("a mass, in one word") << QByteArray("99995") << false;
    QTest::newRow("19 digits, in one word") << QByteArray("9999123456789012347") << false;
    QTest::newRow("38 digits, in two words") << QByteArray("99991234567890123456789012345678901237") << false;
    QTest::newRow("38 digits and more, truncated") << QByteArray("99991234567890123456789012345678901237") << true;
}

void TestFastDecimal::agreesWithTheExactReadingAtEveryPower()
{
    QFETCH(QByteArray, digits);
    QFETCH(bool, truncated);
    const UInt128 whole = wholeNumber(digits.toStdString());
    // Truncated, the digits stand for any value a little above them: the exact reading takes a 1 after them.
    const std::string exactDigits = digits.toStdString() + (truncated ? "1" : "");
    int undecided = 0;
    for (int q = -4990; q <= 4990; ++q) {
        const std::optional<Extended> exact = decimalToExtended(exactDigits, q + digits.size());
        const std::optional<Extended> fast = fastDecimalToExtended(whole, truncated, q);
        if (fast) {
            if (*fast != exact)
                QFAIL(qPrintable(QStringLiteral("at 10^%1: %2 where the exact reading has %3")
                                     .arg(q)
                                     .arg(QString::fromLatin1(QTest::toString(*fast)),
                                          QString::fromLatin1(exact ? QTest::toString(*exact) : qstrdup("none")))));
        } else if (exact && exact->biasedExponent() > 1 && exact->biasedExponent() < Extended::largestBiasedExponent) {
            // Undecided within the range: a rounding too close to call, about once in 2^55.
            ++undecided;
        }
    }
    QCOMPARE(undecided, 0);
}

QTEST_GUILESS_MAIN(TestFastDecimal)
#include "tst_fastdecimal.moc"
