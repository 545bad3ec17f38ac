// The big whole number of the decimal reading: made from digits and as powers of five, multiplied, shifted,
// subtracted and read back a few bits at a time, where limbs carry and borrow into one another.

#include <numbers/BigUnsigned.h>

#include <QTest>

#include <string>

// Checks big-number arithmetic against results worked out beforehand. The cases start from decimal
// text or a power of five, apply an operation, then read the number back as a bit length and as
// 128-bit windows from a chosen bit. Reading decimals has its own table of cases because the other
// tests lean on it for their operands. Many values sit at the edges of 64 and 128 bits, where a
// lost carry or borrow shows.
class TestBigUnsigned : public QObject {
    Q_OBJECT

private slots:
    void readsDecimalDigits_data();
    void readsDecimalDigits();
    void makesPowersOfFive();
    void multipliesWithCarries();
    void shiftsAcrossLimbs();
    void subtractsWithBorrows();
    void compares();
};

namespace {

// The largest 64-bit word: multiplying by it or expecting it exposes a lost carry.
constexpr std::uint64_t ones = ~std::uint64_t(0);

BigUnsigned decimal(const char* digits) { return BigUnsigned::fromDecimal(digits); }

} // namespace

void TestBigUnsigned::readsDecimalDigits_data()
{
    QTest::addColumn<QByteArray>("digits");
    QTest::addColumn<int>("bits");
    QTest::addColumn<quint64>("high");
    QTest::addColumn<quint64>("low"); // the number's lowest 128 bits
    QTest::newRow("one digit") << QByteArray("7") << 3 << quint64(0) << quint64(7);
    QTest::newRow("19 digits, one chunk")
        << QByteArray("9999999999999999999") << 64 << quint64(0) << quint64(9999999999999999999u);
    QTest::newRow("2^64, two chunks") << QByteArray("18446744073709551616") << 65 << quint64(1) << quint64(0);
    QTest::newRow("2^128 - 1") << QByteArray("340282366920938463463374607431768211455") << 128 << quint64(ones)
                               << quint64(ones);
    // The largest power of five within 128 bits: 5^56 needs 131.
    QTest::newRow("5^55") << QByteArray("277555756156289135105907917022705078125") << 128 << quint64(0xd0cf4b50cfe20765)
                          << quint64(0xfff4b4e3f741cf6d);
}

void TestBigUnsigned::readsDecimalDigits()
{
    QFETCH(QByteArray, digits);
    QFETCH(int, bits);
    QFETCH(quint64, high);
    QFETCH(quint64, low);
    const BigUnsigned n = BigUnsigned::fromDecimal(std::string_view(digits.constData(), std::size_t(digits.size())));
    QCOMPARE(n.bitLength(), bits);
    QCOMPARE(n.bitsFrom(0), UInt128(high, low));
}

void TestBigUnsigned::makesPowersOfFive()
{
    QCOMPARE(BigUnsigned::powerOfFive(0).bitsFrom(0), UInt128(1));
    // The largest power of five within 64 bits: 5^28 needs 66.
    QCOMPARE(BigUnsigned::powerOfFive(27).bitsFrom(0), UInt128(7450580596923828125u));
    QCOMPARE(compare(BigUnsigned::powerOfFive(55), decimal("277555756156289135105907917022705078125")), 0);
    // 5^100 has 233 bits: its leading 128 and that more lie below.
    const BigUnsigned power = BigUnsigned::powerOfFive(100);
    QCOMPARE(compare(power, decimal("7888609052210118054117285652827862296732064351090230047702789306640625")), 0);
    QCOMPARE(power.bitLength(), 233);
    // The window starts at bit 105, so it holds the top 128 of 233 bits. The 105 bits under it are
    // not all zero, as a power of five is odd.
    QCOMPARE(power.bitsFrom(233 - 128), UInt128(0x924d692ca61be758, 0x593c2626705f9c56));
    QVERIFY(power.anyBitBelow(1));
}

void TestBigUnsigned::multipliesWithCarries()
{
    BigUnsigned n = decimal("18446744073709551615"); // 2^64 - 1
    n.multiply(ones);
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1, so the high word is 2^64 - 2 and the low word 1.
    QCOMPARE(n.bitsFrom(0), UInt128(ones - 1, 1));
    // (2^64 + 1)(2^128 - 1) = 2^192 + 2^128 - 2^64 - 1, by a factor of two words.
    const BigUnsigned product = decimal("18446744073709551617").times(UInt128(ones, ones));
    QCOMPARE(product.bitLength(), 193);
    QCOMPARE(product.bitsFrom(128), UInt128(1, 0));
    QCOMPARE(product.bitsFrom(0), UInt128(ones - 1, ones));
    BigUnsigned zero = decimal("0");
    zero.multiply(5);
    QCOMPARE(zero.bitLength(), 0);
}

void TestBigUnsigned::shiftsAcrossLimbs()
{
    BigUnsigned n = decimal("3");
    n.shiftLeft(127);
    QCOMPARE(n.bitLength(), 129);
    QCOMPARE(n.bitsFrom(127), UInt128(3));
    // 3 shifted by 127 occupies bits 127 and 128; seen from bit 64 they are bits 63 and 64, one in
    // each word.
    QCOMPARE(n.bitsFrom(64), UInt128(3, 0) >> 1);
    QVERIFY(!n.anyBitBelow(127));
    // The bound is exclusive: bit 127 counts below 128 but not below 127.
    QVERIFY(n.anyBitBelow(128));
    n.shiftLeft(64);
    QCOMPARE(n.bitsFrom(191), UInt128(3));
    QVERIFY(!n.anyBitBelow(191));
}

void TestBigUnsigned::subtractsWithBorrows()
{
    BigUnsigned n = decimal("340282366920938463463374607431768211456"); // 2^128
    // The single set bit 128 is borrowed through both lower words, which leaves 128 ones.
    n.subtract(decimal("1"));
    QCOMPARE(n.bitLength(), 128);
    QCOMPARE(n.bitsFrom(0), UInt128(ones, ones));
    n.subtract(decimal("340282366920938463463374607431768211455"));
    QCOMPARE(n.bitLength(), 0);
}

void TestBigUnsigned::compares()
{
    QCOMPARE(compare(decimal("18446744073709551616"), decimal("18446744073709551615")), 1);
    QCOMPARE(compare(decimal("18446744073709551615"), decimal("18446744073709551616")), -1);
    // 2^128 - 1 against 2^128 - 2^64: the high words are equal, so the low ones decide.
    QCOMPARE(
        compare(decimal("340282366920938463463374607431768211455"), decimal("340282366920938463444927863358058659840")),
        1);
    QCOMPARE(compare(decimal("0"), BigUnsigned::fromDecimal("")), 0);
}

QTEST_GUILESS_MAIN(TestBigUnsigned)
#include "tst_bigunsigned.moc"
