/*
 * Catches any exception that escapes an event handler in notify and turns it into a message plus
 * the receiver's class name. The first such error goes to the reporter, which by default is a
 * modal error screen. After that, the event loop is told to end with kUnexpectedErrorExitCode.
 */
#include "BrelvaneApplication.h"

#include "FErrorScreen.h"
#include "storage/Exceptions.h"

#include <cstdio>
#include <exception>

namespace {

void ShowErrorScreen(const QString& message, const QString& senderClass)
{
    TFErrorScreen screen(message, senderClass);
    screen.exec();
}

} // namespace

TBrelvaneApplication::TBrelvaneApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_reporter(ShowErrorScreen)
{
}

bool TBrelvaneApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EBrelvaneError& e) {
        ReportAndEnd(e.Message(), receiver);
    } catch (const std::exception& e) {
        ReportAndEnd(QString::fromLocal8Bit(e.what()), receiver);
    } catch (...) {
        ReportAndEnd(QStringLiteral("An error of an unknown kind."), receiver);
    }
    // Reached only after an exception was reported; the event counts as not handled.
    return false;
}

void TBrelvaneApplication::ReportAndEnd(const QString& message, const QObject* receiver)
{
    const QString sender = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QString();
    // Errors raised while the program is already ending are not shown again.
    if (m_ending) {
        // Later errors, such as those raised while the reporter's dialog runs its own event loop,
        // go only to stderr.
        std::fprintf(stderr, "Brelvane: %s (%s)\n", qPrintable(message), qPrintable(sender));
        return;
    }
    m_ending = true;
    m_reporter(message, sender);
    // Makes the running event loop return this code once control gets back to it.
    exit(kUnexpectedErrorExitCode);
}
