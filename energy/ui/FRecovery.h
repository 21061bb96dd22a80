#pragma once

#include "energy/RecoveryStat.h"

#include "shell/ui/EditorDialog.h"

#include <QDate>
#include <QTime>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TMyDate;
class TTimeOfDay;

// "Track and evaluate my daily recovery status": sleep, wake-up time and six self-ratings of a
// day with their recovery score, in a private working list that "OK" stores. Never refuses
// input: what cannot be used is stored as not given. Closing it otherwise with changes made
// asks first.
class TFRecovery : public TEditorDialog {
    Q_OBJECT
public:
    explicit TFRecovery(const QDate& day, QWidget* parent = nullptr);

    const TRecoveryList& Entries() const { return m_entries; }
    TRecoveryStat& Current() const { return *m_current; }

    void accept() override;

    static const QString ColdsText;

protected:
    bool HasUnsavedWork() const override { return m_changed; }

private:
    void ShowDay(double day);
    void FieldChanged();
    void StoreFields();
    void ShowScore();
    // The wake-up time shown for an entry without one.
    double InheritedWakeUpTime(const TRecoveryStat& entry) const;

    TRecoveryList m_entries;
    TRecoveryStat* m_current = nullptr;
    QTime m_shownWakeUp;    // as ShowDay put it in the field: the day's own, or one it inherits
    bool m_wakeUpAlone = false; // the day held its wake-up time and nothing else
    bool m_showing = false; // ShowDay fills the fields: no change of the person's
    bool m_changed = false;
    TMyDate* m_date;
    TTimeOfDay* m_wakeUp;
    QLineEdit* m_hours;
    QCheckBox* m_colds;
    std::array<QComboBox*, 6> m_answers{};
    QLineEdit* m_score;
};
