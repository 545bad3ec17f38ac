// The conversion on every generated case, bit for bit as the host's MPFR oracle judged it: the same
// judgement read on Linux and under Wine, so that both platforms give the same bits, the sign of a zero
// included, and refuse the same texts.

#include "RunByHand.h"
#include "oracle/ConversionCases.h"

#include <numbers/ConvertError.h>
#include <numbers/StrToFloat.h>

#include <QFile>
#include <QTest>

#include <clocale>

class TestConversionCases : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void agreesWithTheOracle_data();
    void agreesWithTheOracle();

private:
    std::vector<ConversionCase> cases_;
    QList<QByteArray> judgement_;
};

namespace {

// A text of thousands of characters, shortened to its length, beginning and end.
QString described(const QString& text)
{
    if (text.size() <= 60)
        return QLatin1Char('"') + text + QLatin1Char('"');
    return QStringLiteral("%1 characters \"%2...%3\"").arg(text.size()).arg(text.left(30), text.right(20));
}

} // namespace

void TestConversionCases::initTestCase()
{
    QFile file(QStringLiteral(":/conversion-expectations.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    cases_ = conversionCases();
    QCOMPARE(qsizetype(cases_.size()), lines.size() - 1); // the last line ends with a newline
    for (std::size_t i = 0; i < cases_.size(); ++i) {
        const QList<QByteArray> fields = lines[qsizetype(i)].split(' ');
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields[0].toULongLong(nullptr, 16), quint64(fingerprint(cases_[i])));
        judgement_.append(fields[1]);
    }
}

void TestConversionCases::agreesWithTheOracle_data()
{
    QTest::addColumn<QByteArray>("cLocale");
    QTest::newRow("C") << QByteArray("C");
    // The application sets the C library's locale from the environment: the conversion must not care.
#if defined(Q_OS_WIN)
    QTest::newRow("Russian") << QByteArray("Russian_Russia.1251");
#else
    QTest::newRow("Russian") << QByteArray("ru_RU.UTF-8");
#endif
}

void TestConversionCases::agreesWithTheOracle()
{
    QFETCH(QByteArray, cLocale);
    if (!std::setlocale(LC_ALL, cLocale.constData())) {
        // ctest compiles the Russian locale into the build tree and names it by LOCPATH.
        QVERIFY2(!qEnvironmentVariableIsSet("LOCPATH"), "the locale is not where LOCPATH says");
        QSKIP("no such locale here: run through ctest");
    }
    int disagreements = 0;
    QStringList shown;
    for (std::size_t i = 0; i < cases_.size(); ++i) {
        const QString text = QString::fromStdU16String(cases_[i].text);
        QByteArray result;
        try {
            result = QByteArray::fromStdString(extendedBits(strToFloat(text, QChar(cases_[i].separator))));
        } catch (const EConvertError&) {
            result = "refused";
        }
        if (result == judgement_[qsizetype(i)])
            continue;
        if (++disagreements <= 10)
            shown << QStringLiteral("case %1, %2 (separator '%3'): %4 where the oracle has %5")
                         .arg(i)
                         .arg(described(text), QChar(cases_[i].separator), QString::fromLatin1(result),
                              QString::fromLatin1(judgement_[qsizetype(i)]));
    }
    std::setlocale(LC_ALL, "C");
    qInfo("%zu cases, %d disagreements", cases_.size(), disagreements);
    QVERIFY2(disagreements == 0, qPrintable(shown.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestConversionCases)
#include "tst_conversion_cases.moc"
