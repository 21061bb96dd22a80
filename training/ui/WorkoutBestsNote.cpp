/*
 * Shows a warm-up line and a list of new bests in two labels. Redraw rebuilds both from stored
 * state whenever either input changes. ShowNewBests resets every made flag, so m_made always has
 * one entry per best. Each listed best carries a link whose target is its index; activating it
 * calls MakeRecord, which stores the record, marks the line and emits RecordMade. Redraw also
 * keeps a plain-text copy of the bests for Text().
 */
#include "WorkoutBestsNote.h"

#include "training/PersonalRecords.h"
#include "training/WarmUpSets.h"

#include "shell/Configurator.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kMakeRecord = QStringLiteral("make it a record");
const QString kMadeRecord = QStringLiteral("made a record");

// The unit follows the application's metric setting and is read again on every Redraw.
TWeightType DisplayUnit() { return AppConfigurator().MetricSystem() == msMetric ? tdtKG : tdtLBS; }

} // namespace

TWorkoutBestsNote::TWorkoutBestsNote(QWidget* parent)
    : QWidget(parent), m_warmUps(new QLabel(this)), m_bestsLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("workoutBestsNote"));
    m_warmUps->setObjectName(QStringLiteral("warmUpNote"));
    m_bestsLabel->setObjectName(QStringLiteral("newBestsNote"));
    m_warmUps->setStyleSheet(QStringLiteral("color: #555555; font-style: italic;"));
    m_bestsLabel->setWordWrap(true);
    m_bestsLabel->setTextFormat(Qt::RichText);
    m_bestsLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link target is the best's index written as text, and toInt turns it back into that
    // index.
    connect(m_bestsLabel, &QLabel::linkActivated, this, [this](const QString& link) { MakeRecord(link.toInt()); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->setSpacing(1);
    layout->addWidget(m_warmUps);
    layout->addWidget(m_bestsLabel);
    // Drawn once at construction, so the empty note starts hidden.
    Redraw();
}

void TWorkoutBestsNote::ShowWarmUps(const TWorkout* W)
{
    const QString text = W ? WarmUpNote(*W) : QString();
    // Unchanged text skips the redraw. A null workout gives empty text, which hides the warm-up
    // line.
    if (text == m_warmUpText)
        return;
    m_warmUpText = text;
    Redraw();
}

void TWorkoutBestsNote::ShowNewBests(std::vector<TNewBest> bests)
{
    m_bests = std::move(bests);
    // Every new list starts with no best made into a record.
    m_made.assign(m_bests.size(), false);
    Redraw();
}

bool TWorkoutBestsNote::MakeRecord(int i)
{
    // An index out of range, or a best already made into a record, gives false, so a second click
    // on the same link stores nothing.
    if (i < 0 || i >= int(m_bests.size()) || m_made[std::size_t(i)])
        return false;
    const TNewBest& best = m_bests[std::size_t(i)];
    StorePR(RecordOfBest(best.DrillID, best.Limb, best.Now));
    // The line is marked only after StorePR returns, so a throw leaves it unmarked and its link
    // still live.
    m_made[std::size_t(i)] = true;
    Redraw();
    emit RecordMade();
    return true;
}

void TWorkoutBestsNote::Redraw()
{
    m_warmUps->setText(m_warmUpText);
    m_warmUps->setVisible(!m_warmUpText.isEmpty());
    const TWeightType unit = DisplayUnit();
    QStringList lines;
    QStringList plain;
    QStringList all;
    for (std::size_t i = 0; i < m_bests.size(); ++i) {
        const QString text = NewBestText(m_bests[i], unit);
        all << text;
        if (int(i) >= MaxShown)
            continue;
        const QString action = m_made[i] ? kMadeRecord
                                         : QStringLiteral("<a href=\"%1\">%2</a>").arg(i).arg(kMakeRecord);
        // The text is HTML-escaped for the rich-text label. The plain copy below keeps it raw.
        lines << QStringLiteral("<b>New best</b> ") + text.toHtmlEscaped() + QStringLiteral(" \u2014 ") + action;
        plain << QStringLiteral("New best ") + text + QStringLiteral(" \u2014 ") +
                     (m_made[i] ? kMadeRecord : kMakeRecord);
    }
    if (int(m_bests.size()) > MaxShown) {
        const int more = int(m_bests.size()) - MaxShown;
        lines << (more == 1 ? QStringLiteral("and 1 more new best (point here for all)")
                            : QStringLiteral("and %1 more new bests (point here for all)").arg(more));
        // The count line holds no markup, so it is copied as is into the plain text.
        plain << lines.back();
    }
    m_bestsLabel->setText(lines.join(QStringLiteral("<br>")));
    // The tool tip is set only when some bests are left out of the lines.
    m_bestsLabel->setToolTip(int(m_bests.size()) > MaxShown ? all.join(u'\n') : QString());
    m_bestsLabel->setVisible(!lines.isEmpty());
    m_plainBests = plain.join(u'\n');
    // The whole note is hidden when there is neither a warm-up line nor a best.
    setVisible(!m_warmUpText.isEmpty() || !lines.isEmpty());
}

QString TWorkoutBestsNote::Text() const
{
    QStringList lines;
    if (!m_warmUpText.isEmpty())
        lines << m_warmUpText;
    if (!m_plainBests.isEmpty())
        lines << m_plainBests;
    return lines.join(u'\n');
}
