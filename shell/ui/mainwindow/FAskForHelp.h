#pragma once

#include <QDialog>

// "Ask us a question.": where to find answers, and the support address for the rest.
class TFAskForHelp : public QDialog {
    Q_OBJECT
public:
    explicit TFAskForHelp(QWidget* parent = nullptr);
};

// The about screen: the program's picture and version.
class TFAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFAbout(QWidget* parent = nullptr);
};
