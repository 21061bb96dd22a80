/*
 * Replaces each of the five HTML-special characters with its entity in one pass and copies every
 * other character unchanged.
 */
#include "HTMLText.h"

QString HTMLEscape(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size());
    // Each input character is looked at once, so the "&" of an entity just written is never
    // escaped again.
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': escaped += QLatin1String("&amp;"); break;
        case u'<': escaped += QLatin1String("&lt;"); break;
        case u'>': escaped += QLatin1String("&gt;"); break;
        case u'"': escaped += QLatin1String("&quot;"); break;
        case u'\'': escaped += QLatin1String("&apos;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}
