#pragma once

#include "MyEdit.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class TConfigurator;

// A labelled edit field: the caption to the left of the field, 10 design pixels apart (see
// ControlScale.h), on the parent's background; the field itself white. The widget takes part
// in layouts as one piece and passes the focus to its field.
//
// Making one throws EInternalError "Configurator is not running!" once the settings object
// is gone (see SettingsLink.h).
class TMyCoolLEdit : public QWidget {
    Q_OBJECT
public:
    explicit TMyCoolLEdit(QWidget* parent = nullptr);

    QString LabelText() const;
    // An empty caption hides the label.
    void SetLabelText(const QString& text);

    QString Text() const;
    void SetText(const QString& text);

    TMyAlign Align() const { return m_edit->Align(); }
    void SetAlign(TMyAlign align) { m_edit->SetAlign(align); }

    QLabel* Label() const { return m_label; }
    TMyEdit* Edit() const { return m_edit; }

protected:
    // The row holding caption and field; subclasses append to it.
    QHBoxLayout* Row() const { return m_row; }
    TConfigurator& Settings() const { return m_settings; }

private:
    TConfigurator& m_settings;
    QHBoxLayout* m_row;
    QLabel* m_label;
    TMyEdit* m_edit;
};
