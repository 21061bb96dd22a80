/*
 * Converts recipe directions between rich text format markup and paragraphs of formatted runs.
 * Reading is a single pass by TRtfReader: a stack of formatting states follows the groups, control
 * words change state or emit characters, characters build runs that merge while their formatting
 * is unchanged, and \par closes a paragraph. Writing starts with a fixed header, then each
 * paragraph gets \pard, bullet and alignment markup, and formatting switches only where a run
 * differs from the one before. The bullet markup the writer emits is the form the reader
 * recognises, so directions survive a round trip. A description that does not start with "{\rtf"
 * is read as one paragraph per line.
 */
#include "nutrition/RecipeDirections.h"

#include <QStringList>
#include <array>

namespace {

// Stands for \line in both directions: the reader turns \line into this character, and
// AppendEscaped turns it back into \line.
constexpr QChar kLineBreak(0x2028);

// Windows-1252 for the bytes 0x80-0x9F, which Latin-1 leaves as control codes.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0x80 to 0x9F are looked up in the table at index byte - 0x80, so 0x85 reads index 5; any
// other value is taken directly as the code point.
QChar FromCp1252(int byte)
{
    return byte >= 0x80 && byte < 0xA0 ? QChar(kCp1252High[std::size_t(byte - 0x80)]) : QChar(byte);
}

// Only ASCII counts, because RTF control words are ASCII letters; "\é" is therefore read as a
// control symbol.
bool IsLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Groups whose content is not text of the directions.
bool IsSkippedDestination(const QString& word)
{
    // Consulted only for the first control word of a group, so one of these words elsewhere does
    // not start skipping.
    static const QStringList skipped = {
        QStringLiteral("fonttbl"),    QStringLiteral("colortbl"),  QStringLiteral("stylesheet"),
        QStringLiteral("info"),       QStringLiteral("pict"),      QStringLiteral("object"),
        QStringLiteral("header"),     QStringLiteral("footer"),    QStringLiteral("headerl"),
        QStringLiteral("headerr"),    QStringLiteral("footerl"),   QStringLiteral("footerr"),
        QStringLiteral("footnote"),   QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"),    QStringLiteral("generator"), QStringLiteral("xmlnstbl"),
        QStringLiteral("themedata"),  QStringLiteral("datastore"), QStringLiteral("latentstyles"),
        QStringLiteral("filetbl"),    QStringLiteral("revtbl"),    QStringLiteral("fldinst"),
    };
    return skipped.contains(word);
}

// Reads markup whose outer '{' has already been removed. m_state holds the current group's
// formatting; '{' pushes a copy and '}' restores it, so bold set inside a group ends with that
// group, and Skip is inherited by nested groups. The text is held by reference and must outlive
// the reader.
class TRtfReader {
public:
    explicit TRtfReader(const QString& text) : m_text(text) {}

    TDirections Read()
    {
        // A '}' with nothing on the stack closes the outer group, and anything after it is
        // ignored; unbalanced markup without that '}' is read until the end of the text.
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos++];
            if (c == u'{') {
                // GroupStart lets the group's first control word be recognised as a destination
                // such as \fonttbl or \pn.
                m_stack.push_back(m_state);
                m_state.GroupStart = true;
            } else if (c == u'}') {
                if (m_stack.empty())
                    break; // the end of the document
                m_state = m_stack.back();
                m_stack.pop_back();
            } else if (c == u'\\') {
                ReadControl();
                continue; // a control keeps the group's start for \* and destinations
            } else if (c == u'\r' || c == u'\n') {
                continue; // line ends of the markup are not text
            } else {
                Text(QString(c));
            }
            // Any text character, or the '}' that ends a group, means the next control word is no
            // longer at a group's start.
            if (c != u'{')
                m_state.GroupStart = false;
        }
        // A last paragraph with no closing \par is kept when it has text; an empty one is dropped.
        if (!m_paragraph.Runs.empty())
            EndParagraph();
        return std::move(m_result);
    }

private:
    struct TState {
        bool Bold = false;
        bool Italic = false;
        bool Underline = false;
        bool Skip = false;
        bool GroupStart = false;
        int UnicodeSkip = 1;
    };

    // A backslash as the last character does nothing. Otherwise, for "\fs20 " the word is "fs",
    // the parameter is 20 and the space is consumed; "\b0" gives "b" with parameter 0.
    void ReadControl()
    {
        if (m_pos >= m_text.size())
            return;
        const QChar c = m_text[m_pos];
        if (!IsLetter(c)) {
            ++m_pos;
            ReadSymbol(c);
            return;
        }
        const int start = m_pos;
        while (m_pos < m_text.size() && IsLetter(m_text[m_pos]))
            ++m_pos;
        const QString word = m_text.mid(start, m_pos - start);
        bool hasParameter = false;
        int parameter = 0;
        const int numberStart = m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == u'-')
            ++m_pos;
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos]))
            ++m_pos;
        // A '-' with no digits after it, as in "\b-", is not a parameter: the position goes back
        // so the '-' is read as text.
        if (m_pos > numberStart && m_text[m_pos - 1] != u'-') {
            hasParameter = true;
            parameter = m_text.mid(numberStart, m_pos - numberStart).toInt();
        } else {
            m_pos = numberStart;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == u' ')
            ++m_pos;
        Word(word, hasParameter, parameter);
    }

    // Control symbols: the escaped characters \\, \{ and \} become text, and \'hh reads two hex
    // digits as a code page 1252 byte. The position is clamped so that an escape cut off at the
    // end does not overrun.
    void ReadSymbol(QChar c)
    {
        if (c == u'\\' || c == u'{' || c == u'}') {
            Text(QString(c));
        } else if (c == u'\'') {
            const int byte = m_text.mid(m_pos, 2).toInt(nullptr, 16);
            m_pos = std::min(m_pos + 2, int(m_text.size()));
            Text(QString(FromCp1252(byte)));
        } else if (c == u'~') {
            Text(QString(QChar(0x00A0)));
        } else if (c == u'_') {
            Text(QStringLiteral("-"));
        } else if (c == u'*') {
            // An optional destination, skipped; the word after it may still name the bullet.
            m_state.Skip = true;
            return;
        } else if (c == u'\r' || c == u'\n') {
            Word(QStringLiteral("par"), false, 0);
        }
        m_state.GroupStart = false;
    }

    // GroupStart is cleared first, so only the first word of a group can open a destination. The
    // writer's "{\pntext\f1\'B7\tab}" marks the paragraph as a bullet, and its bullet glyph and
    // tab are skipped rather than kept as text.
    void Word(const QString& word, bool hasParameter, int parameter)
    {
        const bool groupStart = m_state.GroupStart;
        m_state.GroupStart = false;
        if (groupStart && (word == u"pntext" || word == u"pn")) {
            m_paragraph.Bullet = true;
            m_state.Skip = true;
            return;
        }
        if (groupStart && IsSkippedDestination(word)) {
            m_state.Skip = true;
            return;
        }
        // A toggle without a parameter switches on and a parameter of 0 switches off: \b is bold,
        // \b0 is not.
        const bool on = !hasParameter || parameter != 0;
        // A \par inside a skipped destination, such as a footnote, does not end the directions
        // paragraph.
        if (word == u"par") {
            if (!m_state.Skip)
                EndParagraph();
        } else if (word == u"pard") {
            m_paragraph.Align = TDirectionsAlign::Left;
            m_paragraph.Bullet = false;
        } else if (word == u"ql" || word == u"qj") {
            m_paragraph.Align = TDirectionsAlign::Left;
        } else if (word == u"qc") {
            m_paragraph.Align = TDirectionsAlign::Center;
        } else if (word == u"qr") {
            m_paragraph.Align = TDirectionsAlign::Right;
        } else if (word == u"b") {
            m_state.Bold = on;
        } else if (word == u"i") {
            m_state.Italic = on;
        } else if (word == u"ul") {
            m_state.Underline = on;
        } else if (word == u"ulnone") {
            m_state.Underline = false;
        } else if (word == u"plain") {
            m_state.Bold = m_state.Italic = m_state.Underline = false;
        } else if (word == u"tab") {
            Text(QStringLiteral("\t"));
        } else if (word == u"line") {
            Text(QString(kLineBreak));
        } else if (word == u"bullet") {
            Text(QString(QChar(0x2022)));
        } else if (word == u"endash") {
            Text(QString(QChar(0x2013)));
        } else if (word == u"emdash") {
            Text(QString(QChar(0x2014)));
        } else if (word == u"lquote") {
            Text(QString(QChar(0x2018)));
        } else if (word == u"rquote") {
            Text(QString(QChar(0x2019)));
        } else if (word == u"ldblquote") {
            Text(QString(QChar(0x201C)));
        } else if (word == u"rdblquote") {
            Text(QString(QChar(0x201D)));
        } else if (word == u"uc" && hasParameter) {
            m_state.UnicodeSkip = std::max(0, parameter);
        } else if (word == u"u" && hasParameter) {
            Text(QString(QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter))));
            m_pendingSkip = m_state.UnicodeSkip;
        }
    }

    // Each call counts as one character for the pending skip, so a fallback written as \'hh uses
    // one. The skip is applied even inside skipped groups, before the Skip check.
    void Text(const QString& text)
    {
        if (m_pendingSkip > 0) {
            // The stand-in characters after a \u escape.
            --m_pendingSkip;
            return;
        }
        if (m_state.Skip)
            return;
        std::vector<TDirectionsRun>& runs = m_paragraph.Runs;
        // Merging keeps a run of the same formatting as one run, so "a" followed by "b" makes the
        // single run "ab", not two.
        if (!runs.empty() && runs.back().Bold == m_state.Bold && runs.back().Italic == m_state.Italic &&
            runs.back().Underline == m_state.Underline)
            runs.back().Text += text;
        else
            runs.push_back({text, m_state.Bold, m_state.Italic, m_state.Underline});
    }

    void EndParagraph()
    {
        // A \par with no text before it still adds a paragraph, which is how blank lines are kept.
        m_result.push_back(m_paragraph);
        // Alignment and bullets carry on to the next paragraph until \pard.
        m_paragraph.Runs.clear();
    }

    const QString& m_text;
    int m_pos = 0;
    int m_pendingSkip = 0;
    TState m_state;
    std::vector<TState> m_stack;
    TDirectionsParagraph m_paragraph;
    TDirections m_result;
};

void AppendEscaped(QString& out, const QString& text)
{
    for (const QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += u'\\';
            out += c;
        } else if (c == u'\t') {
            out += QStringLiteral("\\tab ");
        } else if (c == kLineBreak) {
            out += QStringLiteral("\\line ");
        } else if (c == u'\r' || c == u'\n') {
            out += QStringLiteral("\\line ");
        } else if (c.unicode() < 0x80) {
            out += c;
        } else {
            out += QStringLiteral("\\u%1?").arg(int(qint16(c.unicode())));
        }
    }
}

} // namespace

// Line breaks inside the paragraph remain as U+2028.
QString TDirectionsParagraph::PlainText() const
{
    QString text;
    for (const TDirectionsRun& run : Runs)
        text += run.Text;
    return text;
}

QString DirectionsToRtf(const TDirections& directions)
{
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}"
                                 "{\\f1\\fnil\\fcharset2 Symbol;}}\n\\viewkind4\\pard\\f0\\fs20 ");
    bool bold = false;
    bool italic = false;
    bool underline = false;
    for (const TDirectionsParagraph& paragraph : directions) {
        out += QStringLiteral("\\pard");
        // The bullet is written both as a {\pntext ...} group and as a {\*\pn ...} destination,
        // the forms Word reads back as Bullet; the glyph inside them is skipped on reading.
        if (paragraph.Bullet)
            out += QStringLiteral("{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
                                  "\\fi-360\\li360");
        // Left alignment needs nothing, since \pard already sets it.
        if (paragraph.Align == TDirectionsAlign::Center)
            out += QStringLiteral("\\qc");
        else if (paragraph.Align == TDirectionsAlign::Right)
            out += QStringLiteral("\\qr");
        // The space ends the last control word, so text starting with a letter or digit is not
        // read as part of that word.
        out += u' ';
        for (const TDirectionsRun& run : paragraph.Runs) {
            if (run.Bold != bold)
                out += run.Bold ? QStringLiteral("\\b ") : QStringLiteral("\\b0 ");
            if (run.Italic != italic)
                out += run.Italic ? QStringLiteral("\\i ") : QStringLiteral("\\i0 ");
            if (run.Underline != underline)
                out += run.Underline ? QStringLiteral("\\ul ") : QStringLiteral("\\ulnone ");
            bold = run.Bold;
            italic = run.Italic;
            underline = run.Underline;
            AppendEscaped(out, run.Text);
        }
        // The newline after \par is a markup line end, which the reader ignores.
        out += QStringLiteral("\\par\n");
    }
    out += u'}';
    return out;
}

TDirections DirectionsFromRtf(const QString& description)
{
    // Markup is detected after trimming, and the same trimmed text is read below. An empty
    // description gives no paragraphs; text of spaces only is not empty and gives paragraphs.
    if (!description.trimmed().startsWith(QStringLiteral("{\\rtf"))) {
        TDirections plain;
        if (description.isEmpty())
            return plain;
        QString text = description;
        // Only "\r\n" is normalised, so a lone '\r' stays inside its line. "a\n\nb" gives three
        // paragraphs, the middle one without runs.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const QString& line : text.split(u'\n')) {
            TDirectionsParagraph paragraph;
            if (!line.isEmpty())
                paragraph.Runs.push_back({line});
            plain.push_back(std::move(paragraph));
        }
        return plain;
    }
    const QString trimmed = description.trimmed();
    // The outer group is the document: read what is inside it.
    return TRtfReader(trimmed.mid(1)).Read();
}
