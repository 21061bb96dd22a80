#pragma once

#include <QSplashScreen>

class QLabel;
class QProgressBar;

// The borderless start-up picture, on top of everything and centred on the desktop, with a
// progress bar that advances as each dictionary loads.
class TSplashScreen : public QSplashScreen {
    Q_OBJECT
public:
    explicit TSplashScreen(int steps);

    // Says what loads next; the bar advances when the next step starts or Finish is called.
    void Step(const QString& what);
    void Finish();
    QProgressBar* Progress() const { return m_progress; }

private:
    QProgressBar* m_progress;
    QLabel* m_message;
    bool m_started = false;
};
