// The two-word whole number: products, sums, shifts and quotients where a word carries into the other; the
// CPU's own product and bit length, where the target has them, against the portable forms.

#include <numbers/UInt128.h>

#include <QTest>

#include <random>

// Lets Qt Test keep a UInt128 in a data column and hand it back through QFETCH.
Q_DECLARE_METATYPE(UInt128)

char* toString(const UInt128& n)
{
    // The low word is padded to 16 hex digits so that its leading zeros stay visible: 2^64 prints
    // as 0x1:0000000000000000. QCOMPARE uses this form in its failure messages and frees the
    // string with delete[], which is why it comes from qstrdup.
    return qstrdup(QByteArray("0x" + QByteArray::number(n.high, 16) + ':' +
                              QByteArray::number(n.low, 16).rightJustified(16, '0')));
}

// Checks UInt128 in two ways. Tables hold hand-picked operands at the edges where a carry, borrow
// or shifted bit passes between the high and the low word, and loops draw random operands and test
// a property instead of a known answer. Where MOSTKRAN_NATIVE_WIDE_ARITHMETIC is set, the native
// product and bit length are also held against the portable ones.
class TestUInt128 : public QObject {
    Q_OBJECT

private slots:
    void multiplies_data();
    void multiplies();
    void addsAndSubtractsAcrossTheWords();
    void shifts_data();
    void shifts();
    void measuresItsBits_data();
    void measuresItsBits();
    void divides_data();
    void divides();
    void dividesAnyNumberByAnyWord();
    void nativeFormsAgreeWithPortableOnes();
};

namespace {
// The largest word, 2^64 - 1: adding one to it carries, and as a low word it is what a borrow from
// 2^64 leaves behind.
constexpr std::uint64_t ones = ~std::uint64_t(0);
}

void TestUInt128::multiplies_data()
{
    QTest::addColumn<quint64>("a");
    QTest::addColumn<quint64>("b");
    QTest::addColumn<UInt128>("product");
    // The casts give each value exactly the column's type: quint64 and std::uint64_t are both 64
    // bits wide but may be different types.
    QTest::newRow("zero") << quint64(0) << quint64(ones) << UInt128(0);
    QTest::newRow("within a word") << quint64(10000) << quint64(1) << UInt128(10000);
    QTest::newRow("into the high word") << (quint64(1) << 32) << (quint64(1) << 32) << UInt128(1, 0);
    // (2^64 - 1)^2 is 2^128 - 2^65 + 1, so the high word is 2^64 - 2 and the low word 1. No
    // product of two words is larger.
    QTest::newRow("all ones squared") << quint64(ones) << quint64(ones) << UInt128(ones - 1, 1);
    // The middle partial products' carries add up: (2^64 - 1)(2^32 + 1).
    QTest::newRow("middle carries") << quint64(ones) << quint64(0x100000001)
                                    << UInt128(0x100000000, 0xfffffffeffffffff);
    // 5^27 times 10^19, two factors that nearly fill their words.
    QTest::newRow("a power of five by a digit's power of ten")
        << quint64(7450580596923828125u) << quint64(10000000000000000000u)
        << UInt128(0x380d4bd8a8678c1b, 0xb542c80deb480000);
}

void TestUInt128::multiplies()
{
    QFETCH(quint64, a);
    QFETCH(quint64, b);
    QFETCH(UInt128, product);
    QCOMPARE(UInt128::product(a, b), product);
    // Swapped operands must agree too, which would show a partial product that is dropped or added
    // on one side only.
    QCOMPARE(UInt128::product(b, a), product);
    QCOMPARE(UInt128::portableProduct(a, b), product);
#if MOSTKRAN_NATIVE_WIDE_ARITHMETIC
    QCOMPARE(UInt128::nativeProduct(a, b), product);
#endif
}

void TestUInt128::addsAndSubtractsAcrossTheWords()
{
    QCOMPARE(UInt128(ones) + 1, UInt128(1, 0));
    // The sum wraps around modulo 2^128, just as unsigned words do.
    QCOMPARE(UInt128(ones, ones) + 1, UInt128(0));
    QCOMPARE(UInt128(1, 0) - 1, UInt128(ones));
    // The low words give 3 - 7 = 2^64 - 4, which is ones - 3, and the borrow makes the high word 5
    // - 2 - 1 = 2.
    QCOMPARE(UInt128(5, 3) - UInt128(2, 7), UInt128(2, ones - 3));
    // The high word decides the order, however large the other number's low word is.
    QVERIFY(UInt128(1, 0) > UInt128(ones));
    QVERIFY(UInt128(1, 2) < UInt128(1, 3));
    QVERIFY(UInt128(2, 0) != UInt128(0, 2));
}

void TestUInt128::shifts_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<UInt128>("left");
    QTest::addColumn<UInt128>("right");
    // 0x8000000000000001:0000000000000003 moved both ways.
    QTest::newRow("none") << 0 << UInt128(0x8000000000000001, 3) << UInt128(0x8000000000000001, 3);
    // To the left, the top bit falls off and the low 3 becomes 6. To the right, the high word's
    // lowest bit moves into the top of the low word.
    QTest::newRow("one") << 1 << UInt128(2, 6) << UInt128(0x4000000000000000, 0x8000000000000001);
    QTest::newRow("63") << 63 << UInt128(0x8000000000000001, 0x8000000000000000) << UInt128(1, 0x0000000000000002);
    // C++ leaves the shift of a 64-bit word by 64 places undefined, so 0 and 64 places are edges
    // of their own: the usual formula joins the words with a shift by 64 minus the places.
    QTest::newRow("a word") << 64 << UInt128(3, 0) << UInt128(0, 0x8000000000000001);
    QTest::newRow("65") << 65 << UInt128(6, 0) << UInt128(0, 0x4000000000000000);
    QTest::newRow("127") << 127 << UInt128(0x8000000000000000, 0) << UInt128(0, 1);
}

void TestUInt128::shifts()
{
    QFETCH(int, places);
    QFETCH(UInt128, left);
    QFETCH(UInt128, right);
    // The expected values in the table are worked out for this number; changing it means changing
    // every row.
    const UInt128 n(0x8000000000000001, 3);
    QCOMPARE(n << places, left);
    QCOMPARE(n >> places, right);
}

void TestUInt128::measuresItsBits_data()
{
    QTest::addColumn<UInt128>("n");
    QTest::addColumn<int>("bits");
    QTest::newRow("zero") << UInt128(0) << 0;
    QTest::newRow("one") << UInt128(1) << 1;
    // 10000 lies between 2^13 = 8192 and 2^14 = 16384, so it takes 14 bits.
    QTest::newRow("10000") << UInt128(10000) << 14;
    QTest::newRow("2^32") << UInt128(std::uint64_t(1) << 32) << 33;
    QTest::newRow("a full word") << UInt128(ones) << 64;
    QTest::newRow("2^64") << UInt128(1, 0) << 65;
    QTest::newRow("all") << UInt128(ones, ones) << 128;
}

void TestUInt128::measuresItsBits()
{
    QFETCH(UInt128, n);
    QFETCH(int, bits);
    QCOMPARE(bitLength(n), bits);
    // The portable and native forms take a single word, so they can be compared only where the
    // high word is empty. Zero comes through here as well and must give 0.
    if (n.high == 0) {
        QCOMPARE(portableBitLength(n.low), bits);
#if MOSTKRAN_NATIVE_WIDE_ARITHMETIC
        QCOMPARE(nativeBitLength(n.low), bits);
#endif
    }
}

void TestUInt128::divides_data()
{
    QTest::addColumn<UInt128>("dividend");
    QTest::addColumn<quint64>("divisor");
    QTest::addColumn<UInt128>("quotient");
    QTest::addColumn<quint64>("remainder");
    QTest::newRow("within a word") << UInt128(100) << quint64(7) << UInt128(14) << quint64(2);
    QTest::newRow("by one") << UInt128(ones, ones) << quint64(1) << UInt128(ones, ones) << quint64(0);
    QTest::newRow("a quotient of two words")
        << UInt128(ones, ones) << quint64(3) << UInt128(0x5555555555555555, 0x5555555555555555) << quint64(0);
    // 2^128 - 1 is (2^64 - 1)(2^64 + 1), so the quotient has a 1 in each word and nothing remains.
    QTest::newRow("by all ones") << UInt128(ones, ones) << quint64(ones) << UInt128(1, 1) << quint64(0);
    // The digits' first estimates from the divisor's top half come out too large.
    QTest::newRow("estimates corrected") << UInt128(0x7fffffff00000000, 0) << quint64(0x80000000ffffffff)
                                         << UInt128(0xfffffffc00000009) << quint64(0x7ffffff300000009);
    // Twice 5^27 is 14901161193847656250, which leaves 3545582879861895366 of 2^64.
    QTest::newRow("2^64 by 5^27") << UInt128(1, 0) << quint64(7450580596923828125u) << UInt128(2)
                                  << quint64(3545582879861895366u);
}

void TestUInt128::divides()
{
    QFETCH(UInt128, dividend);
    QFETCH(quint64, divisor);
    QFETCH(UInt128, quotient);
    QFETCH(quint64, remainder);
    // divide returns the quotient and hands the remainder back through this third argument.
    std::uint64_t rest = 0;
    QCOMPARE(divide(dividend, divisor, rest), quotient);
    QCOMPARE(quint64(rest), remainder);
}

// Quotient times divisor plus remainder is the dividend again, the remainder below the divisor: for divisors
// and dividends of every length, whose digit estimates need every kind of correction.
void TestUInt128::dividesAnyNumberByAnyWord()
{
    // A fixed seed starts the generator at the same place in each run, so a failure can be
    // repeated.
    std::mt19937_64 random(20261226);
    for (int i = 0; i < 200000; ++i) {
        // A shift by 0 to 127 places varies the length; unshifted random numbers would nearly all
        // fill the high word.
        const UInt128 dividend = UInt128(random(), random()) >> int(random() % 128);
        // Setting the lowest bit keeps the divisor from being zero after a long shift.
        const std::uint64_t divisor = (random() >> int(random() % 64)) | 1;
        std::uint64_t remainder = 0;
        const UInt128 quotient = divide(dividend, divisor, remainder);
        // Long multiplication backwards: the high quotient word's product counts in units of 2^64,
        // so its low word goes into the high place. For a right quotient its own high word is
        // zero, as the dividend has no room for more.
        const UInt128 back = UInt128(UInt128::product(quotient.high, divisor).low, 0) +
                             UInt128::product(quotient.low, divisor) + remainder;
        // The remainder needs its own check: 13 * 7 + 9 gives 100 again just as 14 * 7 + 2 does,
        // but only the second is the division.
        if (back != dividend || remainder >= divisor)
            QFAIL(qPrintable(QStringLiteral("%1 / %2 gave %3 rest %4")
                                 .arg(QString::fromLatin1(toString(dividend)), QString::number(divisor),
                                      QString::fromLatin1(toString(quotient)), QString::number(remainder))));
    }
}

// The same products and bit lengths from the CPU's own instructions and from plain arithmetic, for words
// of every length.
void TestUInt128::nativeFormsAgreeWithPortableOnes()
{
#if MOSTKRAN_NATIVE_WIDE_ARITHMETIC
    std::mt19937_64 random(20270105);
    for (int i = 0; i < 1000000; ++i) {
        // Shifts of 0 to 63 places give words of every length, and now and then zero.
        const std::uint64_t a = random() >> int(random() % 64), b = random() >> int(random() % 64);
        if (UInt128::nativeProduct(a, b) != UInt128::portableProduct(a, b) ||
            nativeBitLength(a) != portableBitLength(a))
            QFAIL(qPrintable(QStringLiteral("%1 * %2: native %3, portable %4; bit lengths %5 and %6")
                                 .arg(a)
                                 .arg(b)
                                 .arg(QString::fromLatin1(toString(UInt128::nativeProduct(a, b))),
                                      QString::fromLatin1(toString(UInt128::portableProduct(a, b))))
                                 .arg(nativeBitLength(a))
                                 .arg(portableBitLength(a))));
    }
#else
    QSKIP("This target has no product of its own: the portable one is the only one, and the other tests prove it");
#endif
}

// The guiless main creates no GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestUInt128)
#include "tst_uint128.moc"
