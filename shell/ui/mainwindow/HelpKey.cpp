/*
 * Installs one application-wide event filter that takes every F1 press and opens the help topic of
 * the active screen, if it has one.
 */
#include "HelpKey.h"

#include "shell/ui/HelpForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

class THelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return QObject::eventFilter(watched, event);
        if (const int topic = HelpNumberOf(ActiveScreen()); topic > 0)
            ShowHelpTopic(topic);
        // F1 is consumed even when the screen has no topic, so no widget sees it.
        return true;
    }
};

} // namespace

QWidget* ActiveScreen()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void InstallHelpKey()
{
    // QPointer turns null if the filter is destroyed, so a later call installs a new one;
    // otherwise repeated calls add nothing.
    static QPointer<THelpKeyFilter> filter;
    if (!filter) {
        filter = new THelpKeyFilter(qApp);
        qApp->installEventFilter(filter);
    }
}
