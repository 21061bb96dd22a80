// Barcodes as given and as the search compares them.
#include "nutrition/Barcode.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList Keys(QStringView text)
{
    QStringList keys;
    for (const quint64 key : BarcodeSearchKeys(text))
        keys << QStringLiteral("%1").arg(key, 14, 10, QLatin1Char('0'));
    return keys;
}

} // namespace

TEST(Barcode, ReadsEightToFourteenDigitsAndKeepsThemAsGiven)
{
    struct Case {
        const char16_t* text;
        const char* kept;      // Text(); "" for no barcode
        quint64 gtin;
        bool validCheckDigit;
    };
    const Case cases[] = {
        {u"3017620422003", "3017620422003", 3017620422003ull, true},   // EAN-13
        {u"036000291452", "036000291452", 36000291452ull, true},       // UPC-A with its leading zero
        {u"0036000291452", "0036000291452", 36000291452ull, true},     // the same product as EAN-13
        {u"00036000291452", "00036000291452", 36000291452ull, true},   // and as GTIN-14
        {u"96385074", "96385074", 96385074ull, true},                  // EAN-8 stays itself
        {u"  96385074 ", "96385074", 96385074ull, true},               // a scanner's spaces
        {u"3017620422004", "3017620422004", 3017620422004ull, false},  // wrong check digit: still a code
        {u"10012345678902", "10012345678902", 10012345678902ull, true}, // GTIN-14 with packaging digit
        {u"00000000", "", 0, false},                                     // all zeros
        {u"1234567", "", 0, false},                                      // too short
        {u"123456789012345", "", 0, false},                              // too long
        {u"3017620 422003", "", 0, false},                               // a space inside
        {u"30176204220O3", "", 0, false},                                // a letter O
        {u"", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const TBarcode b = TBarcode::FromText(QStringView(c.text));
        EXPECT_EQ(b.Text(), QString::fromLatin1(c.kept));
        EXPECT_EQ(b.Gtin(), c.gtin);
        EXPECT_EQ(b.HasValidCheckDigit(), c.validCheckDigit);
        EXPECT_EQ(TBarcode::FromText(QByteArrayView(QString::fromUtf16(c.text).toLatin1())), b);
    }
    EXPECT_EQ(sizeof(TBarcode), 8u);
}

TEST(Barcode, SearchKeysMatchAUpcToItsEanAndACodeWithoutItsCheckDigit)
{
    struct Case {
        const char16_t* text;
        QStringList keys;
    };
    const Case cases[] = {
        // A 12-digit UPC finds the product stored under its 13-digit EAN, and the other way round.
        {u"036000291452", {QStringLiteral("00036000291452")}},
        {u"0036000291452", {QStringLiteral("00036000291452")}},
        {u"96385074", {QStringLiteral("00000096385074")}},
        // The check digit does not match: also the code with its check digit added.
        {u"301762042200", {QStringLiteral("00301762042200"), QStringLiteral("03017620422003")}},
        {u"3017620422004", {QStringLiteral("03017620422004"), QStringLiteral("30176204220047")}},
        // Fourteen digits leave no room for one more.
        {u"10012345678903", {QStringLiteral("10012345678903")}},
        {u"apple juice", {}},
        {u"1234567", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(Keys(QStringView(c.text)), c.keys);
    }
}
