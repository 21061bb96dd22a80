#pragma once

#include "shell/HelpNavigator.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QTextBrowser;
class QUrl;

// The help window ("Brelvane Help System"): shows help topics rendered into the page file,
// follows "#N" links with a back/forward history, and prints. It hides itself when it loses
// activation; the next request shows it again. It is modal only when opened over a modal
// screen, which would otherwise block it.
class THelpForm : public QMainWindow {
    Q_OBJECT
public:
    explicit THelpForm(std::unique_ptr<THelpNavigator> navigator, QWidget* parent = nullptr);
    ~THelpForm() override;

    // Topic N with a fresh history.
    void ShowTopic(int topic);
    const THelpNavigator& Navigator() const { return *m_navigator; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void Refresh();
    void FollowLink(const QUrl& url);
    void Back();
    void Forward();
    void Print();
    void PrintPreview();

    std::unique_ptr<THelpNavigator> m_navigator;
    QTextBrowser* m_view;
    QAction* m_backAction;
    QAction* m_forwardAction;
    // A dialog of this window takes the activation without dismissing the window.
    bool m_dialogOpen = false;
};

// Opens the help window on topic N of the help file with a fresh history. The window is
// created on the first request and lives until the program ends.
void ShowHelpTopic(int topic);
// The topic of a screen's help number (F1 and the "Help" buttons).
void ShowScreenHelp(const QWidget* screen);
// A screen's help number, found by its class or the nearest base class that has one.
int HelpNumberOf(const QWidget* screen);
// The help window, or null before the first request.
THelpForm* HelpWindow();
