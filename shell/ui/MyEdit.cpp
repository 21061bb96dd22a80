/*
 * Maps the three TMyAlign values to Qt alignments that are always vertically centred, and keeps
 * the stored alignment and the QLineEdit's own alignment in step.
 */
#include "MyEdit.h"

Qt::Alignment ToQtAlignment(TMyAlign align)
{
    switch (align) {
    case myLeft: return Qt::AlignLeft | Qt::AlignVCenter;
    case myCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case myRight: return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

TMyEdit::TMyEdit(QWidget* parent) : QLineEdit(parent) { setAlignment(ToQtAlignment(m_align)); }

void TMyEdit::SetAlign(TMyAlign align)
{
    m_align = align;
    setAlignment(ToQtAlignment(align));
}
