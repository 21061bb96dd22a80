/*
 * Writes and reads the "."-decimal number texts of stored foods: single values and the ":"-joined
 * extended nutrients.
 */
#include "NutrientText.h"

#include "storage/XMLData.h"

#include <charconv>

QString DecimalText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // no "-0"
    char buf[32];
    // Without a format, to_chars gives the shortest text that reads back exactly; on failure the
    // text comes from FloatText.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc())
        return XMLNumbers::FloatText(value);
    return QString::fromLatin1(buf, end - buf);
}

QString ExtendedNutrientsText(const TExtendedNutrients& en)
{
    QString text;
    for (int i = 0; i < ENCount; ++i) {
        if (i > 0)
            text += QLatin1Char(':');
        text += DecimalText(en[i]);
    }
    return text;
}

TExtendedNutrients ParseExtendedNutrients(QStringView text)
{
    TExtendedNutrients en{};
    qsizetype start = 0;
    // Pieces missing at the end keep their zero: "4.2:12" reads 4.2 and 12, then the loop stops
    // because start passes the end, leaving four zeros.
    for (int i = 0; i < ENCount && start <= text.size(); ++i) {
        qsizetype end = text.indexOf(u':', start);
        if (end < 0)
            end = text.size();
        double v = 0;
        en[i] = XMLNumbers::ReadFloat(text.sliced(start, end - start), v) ? v : 0;
        start = end + 1;
    }
    return en;
}
