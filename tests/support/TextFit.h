#pragma once

// Finding the texts of a screen that do not fit the room they were given: labels, buttons,
// tabs, drop-downs, the visible cells of grids and lists, words a text page breaks in the
// middle, and parts that reach past the edge of what holds them. Each finding names the part
// and its text.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

namespace textfit {

inline QString Named(const QWidget& part, const QString& text)
{
    const QString name = part.objectName().isEmpty() ? QString::fromLatin1(part.metaObject()->className())
                                                     : part.objectName();
    return name + QStringLiteral(": ") + text;
}

// A caption as drawn: "&&" shows one ampersand, a single one marks the shortcut and shows nothing.
inline QString Drawn(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    return caption.replace(u'\x01', u'&');
}

inline int TextWidth(const QWidget& part, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, part.fontMetrics().horizontalAdvance(line));
    return widest;
}

inline bool LabelFits(const QLabel& label)
{
    return label.wordWrap() ? label.heightForWidth(label.width()) <= label.height()
                            : label.sizeHint().width() <= label.width();
}

inline bool ButtonFits(const QAbstractButton& button)
{
    const QString text = Drawn(button.text());
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = text;
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        contents = QStyle::SE_RadioButtonContents;
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    const int iconWidth = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
    return TextWidth(button, text) + iconWidth <= room.width();
}

inline bool ComboFits(const QComboBox& combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QRect room = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                     &combo);
    return TextWidth(combo, combo.currentText()) <= room.width();
}

// The shown text of a spin box or date field within its edit line.
inline bool SpinBoxFits(const QAbstractSpinBox& spin)
{
    const auto* line = spin.findChild<QLineEdit*>();
    if (!line)
        return true;
    const QMargins margins = line->textMargins();
    return TextWidth(*line, line->text()) + 4 <= line->contentsRect().width() - margins.left() - margins.right();
}

inline void AddCutTabs(const QTabBar& bar, QStringList& cut)
{
    for (const QToolButton* scroller : bar.findChildren<QToolButton*>()) {
        if (scroller->isVisibleTo(&bar)) {
            cut << Named(bar, QStringLiteral("scroll arrows"));
            break;
        }
    }
    const int padding = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    for (int i = 0; i < bar.count(); ++i) {
        if (bar.isTabVisible(i) && bar.tabRect(i).width() < TextWidth(bar, Drawn(bar.tabText(i))) + padding)
            cut << Named(bar, bar.tabText(i));
    }
}

// The cells of a grid or list in view whose text is wider than the cell; a cell whose tip
// carries its whole text may show it cut short.
inline void AddCutCells(const QAbstractItemView& view, QStringList& cut)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    const QRect shown = view.viewport()->rect();
    const int margin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(view.rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view.rootIndex());
            const QRect cell = view.visualRect(index);
            if (cell.isEmpty() || !shown.intersects(cell))
                continue;
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty() || index.data(Qt::ToolTipRole).toString() == text.trimmed())
                continue;
            QFont font = view.font();
            if (const QVariant own = index.data(Qt::FontRole); own.isValid())
                font = own.value<QFont>();
            int needed = QFontMetrics(font).horizontalAdvance(text) + margin;
            if (!index.data(Qt::DecorationRole).isNull())
                needed += view.iconSize().isValid() ? view.iconSize().width() : 16;
            if (index.data(Qt::CheckStateRole).isValid())
                needed += view.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view);
            if (needed > cell.width())
                cut << Named(view, text);
        }
    }
}

// Words a text page breaks between two lines.
inline void AddBrokenWords(const QTextEdit& page, QStringList& cut)
{
    QTextDocument& document = *page.document();
    document.size(); // lays the whole page out
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int i = 0; layout && i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int end = line.textStart() + line.textLength();
            if (end > 0 && end < text.size() && text[end - 1].isLetterOrNumber() && text[end].isLetterOrNumber())
                cut << Named(page, text.left(end) + u'|' + text.mid(end));
        }
    }
}

// Whether the part sits inside a scroll area's viewport, where reaching past an edge is scrolled to.
inline bool Scrolled(const QWidget& part)
{
    for (const QWidget* up = part.parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
        if (area && area->viewport() == up)
            return true;
    }
    return false;
}

// Whether a part inside a scroll area without a horizontal scroll bar reaches past the side of
// the area's view, where nothing brings it into sight.
inline bool PastScrolledSide(const QWidget& part)
{
    for (const QWidget* up = part.parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
        if (!area || area->viewport() != up)
            continue;
        if (area->horizontalScrollBar()->isVisible())
            return false;
        const QRect inView(part.mapTo(up, QPoint(0, 0)), part.size());
        return inView.left() < 0 || inView.right() > up->rect().right();
    }
    return false;
}

} // namespace textfit

// The labels whose text does not fit the room they were given, or that sit past the side of a
// scrolled view that cannot be scrolled sideways.
inline QStringList CutLabels(const QWidget& area)
{
    QStringList cut;
    for (const QLabel* label : area.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&area) || label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        if (!textfit::LabelFits(*label) || textfit::PastScrolledSide(*label))
            cut << textfit::Named(*label, label->text());
    }
    return cut;
}

// Every text of a screen, as it is shown now, that is cut or squeezed, and every part that
// reaches past the edge of the part holding it.
inline QStringList CutTexts(const QWidget& screen)
{
    using namespace textfit;
    QStringList cut = CutLabels(screen);
    for (const QWidget* part : screen.findChildren<QWidget*>()) {
        if (!part->isVisibleTo(&screen))
            continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(part)) {
            const auto* tool = qobject_cast<const QToolButton*>(part);
            const bool textShown =
                !tool || (tool->toolButtonStyle() != Qt::ToolButtonIconOnly && tool->arrowType() == Qt::NoArrow);
            if (textShown && !button->text().isEmpty() && !qobject_cast<const QTabBar*>(part->parentWidget())
                && (!ButtonFits(*button) || PastScrolledSide(*button)))
                cut << Named(*button, button->text());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(part)) {
            if (!ComboFits(*combo))
                cut << Named(*combo, combo->currentText());
        } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(part)) {
            if (!SpinBoxFits(*spin))
                cut << Named(*spin, spin->text());
        } else if (const auto* bar = qobject_cast<const QTabBar*>(part)) {
            AddCutTabs(*bar, cut);
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(part)) {
            AddCutCells(*view, cut);
        } else if (const auto* page = qobject_cast<const QTextBrowser*>(part)) {
            AddBrokenWords(*page, cut);
        }
        // A menu or tool bar too narrow for its items shows Qt's "more" button and hides the rest.
        const QString name = part->objectName();
        if (name == QLatin1String("qt_menubar_ext_button") || name == QLatin1String("qt_toolbar_ext_button"))
            cut << Named(*part->parentWidget(), QStringLiteral("hides items behind its extension button"));
        const QWidget* holder = part->parentWidget();
        if (holder && !part->isWindow() && !Scrolled(*part) && !holder->rect().contains(part->geometry()))
            cut << Named(*part, QStringLiteral("reaches past the edge of ") + Named(*holder, QString()));
    }
    return cut;
}
