#pragma once

#include <QString>
#include <vector>

// A recipe's directions are kept as rich text format markup ("{\rtf1 ..."), the form the
// recipe file has always held. The editor works on paragraphs of formatted runs; these turn
// one into the other without any widget. Only what the directions editor can make is kept:
// bold, italic and underline runs, paragraph alignment and bullets. Whatever else a stored
// text carries (fonts, colours, pictures) is skipped, its words kept.

struct TDirectionsRun {
    QString Text; // U+2028 for a line break inside the paragraph
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const TDirectionsRun&) const = default;
};

enum class TDirectionsAlign { Left, Center, Right };

struct TDirectionsParagraph {
    std::vector<TDirectionsRun> Runs;
    TDirectionsAlign Align = TDirectionsAlign::Left;
    bool Bullet = false;
    bool operator==(const TDirectionsParagraph&) const = default;

    QString PlainText() const;
};
using TDirections = std::vector<TDirectionsParagraph>;

// The markup of the paragraphs; characters outside ASCII are written as \u escapes.
QString DirectionsToRtf(const TDirections& directions);
// The paragraphs of a stored description. A text that is not rich text format markup (a
// description typed elsewhere) is taken as plain lines. Never fails: unknown or broken markup
// yields the words it holds.
TDirections DirectionsFromRtf(const QString& description);
