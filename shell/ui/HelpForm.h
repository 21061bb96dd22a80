#pragma once

#include "shell/HelpNavigator.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QAction;
class QTextBrowser;
class QUrl;

// The help window ("Brelvane Help System"): shows help topics rendered into the page file,
// follows "#N" links with a back/forward history, and prints. It hides itself when it loses
// activation, and with Esc or its "Close" action; the next request shows it again. It is never
// modal: over a modal screen it stands as that screen's own window, so that neither blocks the
// other, and it lets go of the screen when the screen closes.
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The modal screen the window stands over, or null over the main window.
    void StandOver(QWidget* screen);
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
    QPointer<QWidget> m_screen;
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
