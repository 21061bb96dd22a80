#pragma once

#include <QLineEdit>

// Horizontal text alignment of the program's edit fields.
enum TMyAlign { myLeft, myCenter, myRight };

Qt::Alignment ToQtAlignment(TMyAlign align);

// An edit field whose text alignment is one of TMyAlign (left by default).
class TMyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMyEdit(QWidget* parent = nullptr);

    TMyAlign Align() const { return m_align; }
    void SetAlign(TMyAlign align);

private:
    TMyAlign m_align = myLeft;
};
