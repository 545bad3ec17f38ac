// The extended number: whole numbers made exactly, and comparisons that order every pair as the real
// numbers do, +0 and -0 equal.

#include "ExtendedInQTest.h"

#include <numbers/Extended.h>

#include <QTest>

// Checks how whole numbers become the sign, exponent and 64-bit significand of an Extended, and
// how its six comparison operators order such values. Conversions are compared through
// extendedBits() as 20 hex digits: four for sign and biased exponent, sixteen for the significand.
// The comparison rows also use normal() and zero() to reach values that no qint64 gives.
class TestExtended : public QObject {
    Q_OBJECT

private slots:
    void isZeroByDefault();
    void holdsWholeNumbersExactly_data();
    void holdsWholeNumbersExactly();
    void compares_data();
    void compares();
};

namespace {
// The leading bit of the significand, set in a normal number even at its smallest; the value 1 is
// this bit alone with exponent 3fff.
constexpr std::uint64_t topBit = std::uint64_t(1) << 63;
constexpr std::uint64_t ones = ~std::uint64_t(0);
} // namespace

void TestExtended::isZeroByDefault()
{
    const Extended zero;
    QVERIFY(zero.isZero());
    // The sign needs its own check, because the comparison below would hold for -0 too.
    QVERIFY(!zero.negative());
    QCOMPARE(zero, Extended::fromWhole(0));
}

void TestExtended::holdsWholeNumbersExactly_data()
{
    QTest::addColumn<qint64>("whole");
    QTest::addColumn<QByteArray>("bits");
    QTest::newRow("zero") << qint64(0) << QByteArray("00000000000000000000");
    QTest::newRow("one") << qint64(1) << QByteArray("3fff8000000000000000");
    // 10000 is hex 2710, 14 bits long, so the exponent is 3fff + 13 = 400c, and the significand,
    // shifted until its leading bit is at the top, starts with 9c40. The negative row differs in
    // the sign bit alone: c00c.
    QTest::newRow("the capacity") << qint64(10000) << QByteArray("400c9c40000000000000");
    QTest::newRow("minus the capacity") << qint64(-10000) << QByteArray("c00c9c40000000000000");
    QTest::newRow("the largest") << std::numeric_limits<qint64>::max() << QByteArray("403dfffffffffffffffe");
    // The magnitude 2^63 does not fit a qint64, so negating the argument in that type would
    // overflow.
    QTest::newRow("the most negative") << std::numeric_limits<qint64>::min() << QByteArray("c03e8000000000000000");
}

void TestExtended::holdsWholeNumbersExactly()
{
    QFETCH(qint64, whole);
    QFETCH(QByteArray, bits);
    QCOMPARE(QByteArray::fromStdString(extendedBits(Extended::fromWhole(whole))), bits);
}

void TestExtended::compares_data()
{
    QTest::addColumn<Extended>("a");
    QTest::addColumn<Extended>("b");
    QTest::addColumn<int>("order"); // -1: a < b, 0: a == b, 1: a > b
    const Extended capacity = Extended::fromWhole(10000);
    // The lowest bit of this significand weighs 2^(13 - 63), so the value is 2^-50 above 10000.
    const Extended justAbove = Extended::normal(false, capacity.biasedExponent(), capacity.significand() + 1);
    const Extended smallest = Extended::normal(false, 1, topBit);
    const Extended largest = Extended::normal(false, Extended::largestBiasedExponent, ones);
    QTest::newRow("+0 and -0") << Extended::zero(false) << Extended::zero(true) << 0;
    QTest::newRow("the same value") << capacity << Extended::fromWhole(10000) << 0;
    QTest::newRow("one place above the capacity") << justAbove << capacity << 1;
    QTest::newRow("one place above, negative") << -justAbove << -capacity << -1;
    // 16384 has exponent 400d and a significand starting 8000, 16383 has 400c and fffc: comparing
    // significands first would reverse the order.
    QTest::newRow("a greater exponent, a smaller significand")
        << Extended::fromWhole(16384) << Extended::fromWhole(16383) << 1;
    QTest::newRow("the same, negative") << Extended::fromWhole(-16384) << Extended::fromWhole(-16383) << -1;
    QTest::newRow("the smallest normal and 0") << smallest << Extended::zero(true) << 1;
    QTest::newRow("-0 and minus the smallest normal") << Extended::zero(false) << -smallest << 1;
    QTest::newRow("negative and positive") << -smallest << smallest << -1;
    QTest::newRow("the largest and the capacity") << largest << capacity << 1;
    QTest::newRow("minus the largest and 0") << -largest << Extended() << -1;
}

void TestExtended::compares()
{
    QFETCH(Extended, a);
    QFETCH(Extended, b);
    QFETCH(int, order);
    // Both ways round, every operator.
    for (const auto& [x, y, expected] : {std::tuple(a, b, order), std::tuple(b, a, -order)}) {
        QCOMPARE(x < y, expected < 0);
        QCOMPARE(x > y, expected > 0);
        QCOMPARE(x == y, expected == 0);
        QCOMPARE(x != y, expected != 0);
        QCOMPARE(x <= y, expected <= 0);
        QCOMPARE(x >= y, expected >= 0);
    }
}

QTEST_GUILESS_MAIN(TestExtended)
#include "tst_extended.moc"
