/*
 * Turns barcode text into a number and its count of digits, and back into the same digits with
 * leading zeros. Text that is not 8 to 14 digits after trimming spaces, or that is all zeros,
 * gives an empty barcode. Both text forms share one digit reader. The check digit weighs digits
 * from the right by 3, 1, 3, and so on, and the search keys add a form with a computed check digit
 * when the given last digit fails that check.
 */
#include "Barcode.h"

namespace {

struct CodeDigits {
    quint64 number = 0;
    int count = 0; // 0: not a barcode
};

template <typename Char> CodeDigits ReadDigits(const Char* begin, const Char* end)
{
    while (begin != end && *begin == ' ')
        ++begin;
    while (end != begin && end[-1] == ' ')
        --end;
    // This is the count after trimming: " 01234567 " gives 8, and the leading zero is kept in this
    // count.
    const auto count = end - begin;
    if (count < TBarcode::kMinDigits || count > TBarcode::kMaxDigits)
        return {};
    quint64 number = 0;
    for (const Char* p = begin; p != end; ++p) {
        if (*p < '0' || *p > '9')
            return {};
        // At most 14 digits stay below 10^14, so the number cannot overflow.
        number = number * 10 + quint64(*p - '0');
    }
    // All zeros is no product's code.
    return number == 0 ? CodeDigits{} : CodeDigits{number, int(count)};
}

} // namespace

TBarcode TBarcode::FromText(QStringView text)
{
    const CodeDigits d = ReadDigits(text.utf16(), text.utf16() + text.size());
    return d.count ? TBarcode(d.number, d.count) : TBarcode();
}

TBarcode TBarcode::FromText(QByteArrayView text)
{
    const CodeDigits d = ReadDigits(text.data(), text.data() + text.size());
    return d.count ? TBarcode(d.number, d.count) : TBarcode();
}

QString TBarcode::Text() const
{
    if (IsEmpty())
        return {};
    // The field width pads with zeros: number 1234567 with 8 digits prints "01234567".
    return QStringLiteral("%1").arg(quint64(m_number), int(m_digits), 10, QLatin1Char('0'));
}

int BarcodeCheckDigit(quint64 number)
{
    // From the right: weights 3, 1, 3, ... of the digits the check digit follows.
    int sum = 0;
    // The weight alternates through 4 - weight. For 1234567, the digits 7,6,5,4,3,2,1 with weights
    // 3,1,3,1,3,1,3 sum to 60, so the check digit is 0 and 12345670 checks. Leading zeros add
    // nothing to the sum.
    for (int weight = 3; number != 0; number /= 10, weight = 4 - weight)
        sum += int(number % 10) * weight;
    return (10 - sum % 10) % 10;
}

bool TBarcode::HasValidCheckDigit() const
{
    return !IsEmpty() && BarcodeCheckDigit(m_number / 10) == int(m_number % 10);
}

std::vector<quint64> BarcodeSearchKeys(QStringView text)
{
    const TBarcode barcode = TBarcode::FromText(text);
    if (barcode.IsEmpty())
        return {};
    std::vector<quint64> keys{barcode.Gtin()};
    // The added key has one digit more, so it stays within fourteen digits only when fewer were
    // given.
    if (!barcode.HasValidCheckDigit() && barcode.Digits() < TBarcode::kMaxDigits)
        keys.push_back(barcode.Gtin() * 10 + quint64(BarcodeCheckDigit(barcode.Gtin())));
    return keys;
}
