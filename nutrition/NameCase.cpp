#include "NameCase.h"

#include <QLocale>

bool AsciiUpperCaseIsPlain()
{
    static const bool plain = QLocale::system().toUpper(QStringLiteral("abcdefghijklmnopqrstuvwxyz")) ==
                              QLatin1String("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return plain;
}

// Names are mostly ASCII and a search upper-cases thousands of them, so ASCII text skips the
// locale's general (and slow) case mapping whenever that would give the same result.
void UpperCaseInto(QStringView text, QString& out)
{
    const qsizetype n = text.size();
    out.resize(n);
    const char16_t* in = text.utf16();
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    // One branch-free pass that the compiler can vectorise; the result is thrown away when
    // a character turns out not to be ASCII.
    char16_t seen = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        seen |= c;
        dst[i] = AsciiUpperCase(c);
    }
    if (seen >= 0x80 || !AsciiUpperCaseIsPlain())
        out = QLocale::system().toUpper(text.toString());
}

QString UpperCaseText(QStringView text)
{
    QString upper;
    UpperCaseInto(text, upper);
    return upper;
}

quint64 CharacterBits(QStringView text)
{
    quint64 bits = 0;
    for (const QChar c : text)
        bits |= quint64(1) << (c.unicode() % 64);
    return bits;
}
