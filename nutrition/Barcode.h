#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <vector>

// A product's barcode: 8 to 14 digits (EAN-8, UPC-A, EAN-13, GTIN-14). It is kept as its number
// and its count of digits, so it reads back as it was given, leading zeros included, and costs a
// food eight bytes.
class TBarcode {
public:
    static constexpr int kMinDigits = 8;
    static constexpr int kMaxDigits = 14;

    TBarcode() = default;

    // The barcode of text (spaces around it ignored) when it is 8 to 14 digits, not all zeros;
    // otherwise an empty barcode.
    static TBarcode FromText(QStringView text);
    static TBarcode FromText(QByteArrayView text);

    bool IsEmpty() const { return m_digits == 0; }
    int Digits() const { return int(m_digits); }
    // The digits as given; empty for an empty barcode.
    QString Text() const;

    // The barcode as a GTIN-14 number: the same digits with leading zeros to fourteen. A 12-digit
    // UPC-A, its 13-digit EAN "0" + UPC and the GTIN-14 "00" + UPC are one product and share it;
    // an EAN-8 stays itself (it is not expanded as a UPC-E). 0 for an empty barcode.
    quint64 Gtin() const { return m_number; }

    // The last digit is the EAN/UPC check digit of the digits before it.
    bool HasValidCheckDigit() const;

    bool operator==(const TBarcode&) const = default;

private:
    TBarcode(quint64 number, int digits) : m_number(number), m_digits(quint64(digits)) {}

    quint64 m_number : 56 = 0; // below 10^14 < 2^47
    quint64 m_digits : 8 = 0;
};

// The EAN/UPC check digit of the digits of `number` (its last digit is the one the check digit
// follows).
int BarcodeCheckDigit(quint64 number);

// The GTIN-14 numbers a barcode search for text looks up: none when text is not 8 to 14 digits;
// else the barcode's own, and when its last digit is not a valid check digit also the barcode
// with its check digit added (a code typed or stored without it), when that is still at most
// fourteen digits.
std::vector<quint64> BarcodeSearchKeys(QStringView text);
