#pragma once

#include "nutrition/RecipeDirections.h"

#include <QTextEdit>
#include <QUrl>

class QTextDocument;

// The paragraphs of the directions in a Qt text document, and back.
TDirections DirectionsOf(const QTextDocument& document);
void ShowDirections(QTextDocument& document, const TDirections& directions);

// The recipe directions editor: rich text with bold, italic, underline, bullets and
// alignment, read from and stored as the recipe's rich text format markup. A left click on a
// web or mail address in the text announces it (the recipe book opens it with the desktop's
// own program).
class TDirectionsEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit TDirectionsEditor(QWidget* parent = nullptr);

    void SetDescription(const QString& description);
    QString Description() const;

    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void ToggleBullets();
    void Align(Qt::Alignment alignment);
    // Lines added at the end, each its own paragraph.
    void AppendLines(const QStringList& lines);
    // The address at a point of the viewport, or an empty one.
    QUrl AddressAt(const QPoint& viewportPoint) const;

signals:
    void LinkClicked(const QUrl& url);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_pressedAt{-1, -1};
};
