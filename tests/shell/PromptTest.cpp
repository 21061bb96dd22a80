// The message boxes themselves, with no test handler in between.
#include "shell/ui/Prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct TShownBox {
    QString Title;
    QString Text;
};

// Presses `button` on the next message box once it is shown and says what it showed.
TShownBox AnswerNextBox(QMessageBox::StandardButton button, const std::function<void()>& ask)
{
    TShownBox shown;
    QTimer timer;
    const QDeadlineTimer deadline(5000);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (deadline.hasExpired() && QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            return;
        }
        timer.stop();
        shown = {box->windowTitle(), box->text()};
        box->button(button)->click();
    });
    timer.start(5);
    ask();
    return shown;
}

} // namespace

TEST(Prompt, EveryBoxIsTitledWithTheProgramsNameAlone)
{
    // What the program file happens to be called plays no part.
    QCoreApplication::setApplicationName(QStringLiteral("some-file-name"));
    const TShownBox warning = AnswerNextBox(QMessageBox::Ok, [] {
        Prompt::Warning(nullptr, QStringLiteral("Invalid serving size"));
    });
    EXPECT_EQ(warning.Title, QStringLiteral("Brelvane"));
    EXPECT_EQ(warning.Text, QStringLiteral("Invalid serving size"));

    Prompt::Answer answer = Prompt::Answer::Cancel;
    const TShownBox question = AnswerNextBox(QMessageBox::No, [&answer] {
        answer = Prompt::Question(nullptr, QStringLiteral("Do you want to save it now?"));
    });
    EXPECT_EQ(question.Title, QStringLiteral("Brelvane"));
    EXPECT_EQ(answer, Prompt::Answer::No);
}
