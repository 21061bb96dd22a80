/*
 * Builds a row of a hidden caption label and a TMyEdit that takes all spare width, makes the label
 * the field's buddy and forwards focus to the field. Subclasses extend the row and reach the
 * settings taken at construction.
 */
#include "MyCoolLEdit.h"

#include "ControlScale.h"
#include "SettingsLink.h"

#include <QHBoxLayout>
#include <QLabel>

TMyCoolLEdit::TMyCoolLEdit(QWidget* parent)
    : QWidget(parent),
      m_settings(SettingsLink::Running()),
      m_row(new QHBoxLayout(this)),
      m_label(new QLabel(this)),
      m_edit(new TMyEdit(this))
{
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->addWidget(m_label);
    // Stretch 1 gives the field every pixel the caption and any appended widgets leave.
    m_row->addWidget(m_edit, 1);
    // The gap belongs to the caption, so that a field without one starts at the left edge.
    m_label->setContentsMargins(0, 0, ControlScale::Px(10, ControlScale::Factor(*this)), 0);
    m_label->hide();
    m_label->setBuddy(m_edit);

    QPalette white = m_edit->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    m_edit->setPalette(white);
    setFocusProxy(m_edit);
}

QString TMyCoolLEdit::LabelText() const { return m_label->text(); }

void TMyCoolLEdit::SetLabelText(const QString& text)
{
    m_label->setText(text);
    m_label->setVisible(!text.isEmpty());
}

QString TMyCoolLEdit::Text() const { return m_edit->text(); }

void TMyCoolLEdit::SetText(const QString& text) { m_edit->setText(text); }
