#pragma once

#include <QApplication>
#include <functional>

// The program's application object. Every event goes through notify, so an exception that no
// screen handled ends here: the error screen shows it and the program then ends with
// kUnexpectedErrorExitCode. Only the first such error is shown.
class TBrelvaneApplication : public QApplication {
    Q_OBJECT
public:
    static constexpr int kUnexpectedErrorExitCode = 3;

    TBrelvaneApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the report (tests replace the error screen); the program ends once it returns.
    using TReporter = std::function<void(const QString& message, const QString& senderClass)>;
    void SetReporter(TReporter reporter) { m_reporter = std::move(reporter); }

private:
    void ReportAndEnd(const QString& message, const QObject* receiver);

    TReporter m_reporter;
    bool m_ending = false;
};
