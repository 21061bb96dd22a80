/*
 * Converts between a QTextDocument and TDirections and implements the recipe directions editor on
 * QTextEdit. DirectionsOf walks blocks and fragments, joining neighbouring fragments of the same
 * bold, italic and underline into one run; ShowDirections rebuilds a document from the paragraphs.
 * The editor reads and writes its text as rich text markup through these two, offers formatting
 * toggles, and emits LinkClicked when a left click, without a drag or a selection, lands on a word
 * that starts like a web or mail address.
 */
#include "DirectionsEditor.h"

#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

// Centre is tested before right; justified or any other alignment reads as left.
TDirectionsAlign AlignOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return TDirectionsAlign::Center;
    if (alignment & Qt::AlignRight)
        return TDirectionsAlign::Right;
    return TDirectionsAlign::Left;
}

Qt::Alignment QtAlign(TDirectionsAlign align)
{
    switch (align) {
    case TDirectionsAlign::Center: return Qt::AlignHCenter;
    case TDirectionsAlign::Right: return Qt::AlignRight;
    case TDirectionsAlign::Left: break;
    }
    return Qt::AlignLeft;
}

bool IsAddressStart(const QString& word)
{
    // A word counts as an address only when it starts with one of these, in any case.
    static const char* const starts[] = {"http://", "https://", "ftp://", "mailto:", "www."};
    for (const char* start : starts)
        if (word.startsWith(QString::fromLatin1(start), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

TDirections DirectionsOf(const QTextDocument& document)
{
    TDirections directions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        TDirectionsParagraph paragraph;
        paragraph.Align = AlignOf(block.blockFormat().alignment());
        // Membership in any list, numbered too, counts as a bullet.
        paragraph.Bullet = block.textList() != nullptr;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Weights heavier than bold also count as bold; fonts, colours and other formats are
            // dropped.
            const TDirectionsRun run{fragment.text(), format.fontWeight() >= QFont::Bold, format.fontItalic(),
                                     format.fontUnderline()};
            if (!paragraph.Runs.empty() && paragraph.Runs.back().Bold == run.Bold &&
                paragraph.Runs.back().Italic == run.Italic && paragraph.Runs.back().Underline == run.Underline)
                paragraph.Runs.back().Text += run.Text;
            else
                paragraph.Runs.push_back(run);
        }
        directions.push_back(std::move(paragraph));
    }
    return directions;
}

void ShowDirections(QTextDocument& document, const TDirections& directions)
{
    // Clearing leaves one empty block: the first paragraph takes it by setting its format, each
    // later one inserts a new block.
    document.clear();
    QTextCursor cursor(&document);
    QTextList* list = nullptr;
    bool first = true;
    for (const TDirectionsParagraph& paragraph : directions) {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(QtAlign(paragraph.Align));
        if (first)
            cursor.setBlockFormat(blockFormat);
        else
            cursor.insertBlock(blockFormat, QTextCharFormat());
        first = false;
        // createList makes the current block the first item of a new disc list; a plain paragraph
        // ends the list, so the next bullet starts another.
        if (paragraph.Bullet) {
            // Neighbouring bullet paragraphs make one list.
            if (list)
                list->add(cursor.block());
            else
                list = cursor.createList(QTextListFormat::ListDisc);
        } else {
            list = nullptr;
        }
        for (const TDirectionsRun& run : paragraph.Runs) {
            QTextCharFormat format;
            format.setFontWeight(run.Bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.Italic);
            format.setFontUnderline(run.Underline);
            cursor.insertText(run.Text, format);
        }
    }
    // Filling the document is not counted as an edit.
    document.setModified(false);
}

TDirectionsEditor::TDirectionsEditor(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    // Tab is typed into the text instead of moving the focus.
    setTabChangesFocus(false);
}

void TDirectionsEditor::SetDescription(const QString& description)
{
    ShowDirections(*document(), DirectionsFromRtf(description));
    moveCursor(QTextCursor::Start);
}

QString TDirectionsEditor::Description() const { return DirectionsToRtf(DirectionsOf(*document())); }

void TDirectionsEditor::ToggleBold()
{
    QTextCharFormat format;
    // The toggle follows the format at the cursor; merging changes only this property, of the
    // selection or of what is typed next.
    format.setFontWeight(fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    mergeCurrentCharFormat(format);
}

void TDirectionsEditor::ToggleItalic()
{
    QTextCharFormat format;
    format.setFontItalic(!fontItalic());
    mergeCurrentCharFormat(format);
}

void TDirectionsEditor::ToggleUnderline()
{
    QTextCharFormat format;
    format.setFontUnderline(!fontUnderline());
    mergeCurrentCharFormat(format);
}

void TDirectionsEditor::ToggleBullets()
{
    QTextCursor cursor = textCursor();
    // In a list, every block from the selection's start to its end leaves its list and gets indent
    // 0, back at the margin; otherwise a disc list is created at the cursor.
    if (cursor.currentList()) {
        // Out of the list: every selected paragraph becomes plain.
        const int end = cursor.selectionEnd();
        QTextBlock block = document()->findBlock(cursor.selectionStart());
        while (block.isValid() && block.position() <= end) {
            if (QTextList* l = block.textList())
                l->remove(block);
            QTextCursor blockCursor(block);
            QTextBlockFormat format = block.blockFormat();
            format.setIndent(0);
            blockCursor.setBlockFormat(format);
            block = block.next();
        }
    } else {
        cursor.createList(QTextListFormat::ListDisc);
    }
    setTextCursor(cursor);
}

void TDirectionsEditor::Align(Qt::Alignment alignment) { setAlignment(alignment); }

void TDirectionsEditor::AppendLines(const QStringList& lines)
{
    // A new block is inserted before each line, so the lines always follow the last paragraph,
    // each with plain formats.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    for (const QString& line : lines) {
        QTextBlockFormat plain;
        cursor.insertBlock(plain, QTextCharFormat());
        cursor.insertText(line);
    }
    setTextCursor(cursor);
}

QUrl TDirectionsEditor::AddressAt(const QPoint& viewportPoint) const
{
    const QTextCursor cursor = cursorForPosition(viewportPoint);
    const QTextBlock block = cursor.block();
    const QString text = block.text();
    int at = cursor.positionInBlock();
    // The character under the point, not the gap after it.
    if (at >= text.size() || (at > 0 && text[at].isSpace()))
        --at;
    if (at < 0 || at >= text.size() || text[at].isSpace())
        return {};
    int start = at;
    while (start > 0 && !text[start - 1].isSpace())
        --start;
    int end = at;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    QString word = text.mid(start, end - start);
    // Sentence punctuation after an address is not part of it.
    while (!word.isEmpty() && QStringLiteral(".,;:!?)]\"'").contains(word.back()))
        word.chop(1);
    if (!IsAddressStart(word))
        return {};
    return QUrl::fromUserInput(word);
}

void TDirectionsEditor::mousePressEvent(QMouseEvent* event)
{
    // Only a left press is recorded; other buttons store (-1, -1).
    m_pressedAt = event->button() == Qt::LeftButton ? event->position().toPoint() : QPoint(-1, -1);
    QTextEdit::mousePressEvent(event);
}

void TDirectionsEditor::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs first so the selection reflects the release; a move of more than 3
    // pixels, Manhattan, counts as a drag.
    QTextEdit::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // A click, not a drag that selects text.
    if (event->button() != Qt::LeftButton || (at - m_pressedAt).manhattanLength() > 3 || textCursor().hasSelection())
        return;
    const QUrl url = AddressAt(at);
    if (url.isValid() && !url.isEmpty())
        emit LinkClicked(url);
}
