// The message boxes themselves, with no test handler in between.
#include "shell/ui/Prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct TShownBox {
    QString Title;
    QString Text;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::StandardButton Default = QMessageBox::NoButton;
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
        shown = {box->windowTitle(), box->text(), box->standardButtons(),
                 box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton};
        if (button == QMessageBox::Escape)
            box->reject();
        else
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

TEST(Prompt, TheDuplicateQuestionOffersEachOrAllWithNoAsItsDefault)
{
    const struct {
        QMessageBox::StandardButton Pressed;
        Prompt::Answer Expected;
    } cases[] = {
        {QMessageBox::Yes, Prompt::Answer::Yes},
        {QMessageBox::No, Prompt::Answer::No},
        {QMessageBox::YesToAll, Prompt::Answer::YesToAll},
        {QMessageBox::NoToAll, Prompt::Answer::NoToAll},
        {QMessageBox::Escape, Prompt::Answer::No}, // closed without an answer: nothing is taken
    };
    for (const auto& c : cases) {
        Prompt::Answer answer = Prompt::Answer::Cancel;
        const TShownBox box = AnswerNextBox(c.Pressed, [&answer] {
            answer = Prompt::Message(nullptr, Prompt::Kind::Warning, QStringLiteral("Import it now?"),
                                     Prompt::Buttons::YesNoEachOrAll, Prompt::Answer::No);
        });
        EXPECT_EQ(box.Buttons,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll | QMessageBox::NoToAll);
        EXPECT_EQ(box.Default, QMessageBox::No);
        EXPECT_EQ(answer, c.Expected) << int(c.Pressed);
    }
}

TEST(Prompt, TheSaveQuestionOffersAWayBack)
{
    const struct {
        QMessageBox::StandardButton Pressed;
        Prompt::Answer Expected;
    } cases[] = {
        {QMessageBox::Save, Prompt::Answer::Save},
        {QMessageBox::Discard, Prompt::Answer::Discard},
        {QMessageBox::Cancel, Prompt::Answer::Cancel},
        {QMessageBox::Escape, Prompt::Answer::Cancel}, // Esc keeps the work and the window
    };
    for (const auto& c : cases) {
        Prompt::Answer answer = Prompt::Answer::Ok;
        const TShownBox box = AnswerNextBox(c.Pressed, [&answer] { answer = Prompt::SaveChanges(nullptr); });
        EXPECT_EQ(box.Text, QStringLiteral("Save changes?"));
        EXPECT_EQ(box.Buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        EXPECT_EQ(box.Default, QMessageBox::Save);
        EXPECT_EQ(answer, c.Expected) << int(c.Pressed);
    }
}

namespace {

// Types `name` into the next file dialog and accepts it; says whether a message box (a
// "replace?" question, answered Yes) came up on the way.
bool ChooseInNextFileDialog(const QString& name, const std::function<void()>& ask)
{
    bool questioned = false;
    bool typed = false;
    QTimer timer;
    const QDeadlineTimer deadline(5000);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
            questioned = true;
            box->button(QMessageBox::Yes)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && dialog->isVisible() && !typed) {
            typed = true;
            dialog->selectFile(name);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else if (deadline.hasExpired() && modal) {
            modal->close();
        }
    });
    timer.start(5);
    ask();
    return questioned;
}

} // namespace

TEST(Prompt, AFileToOpenOrCreateIsTakenWhetherItExistsOrNotWithoutAQuestion)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString existing = folder.filePath(QStringLiteral("items.KVT"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString fresh = folder.filePath(QStringLiteral("new.KVT"));

    for (const QString& name : {existing, fresh}) {
        QString chosen;
        const bool questioned = ChooseInNextFileDialog(name, [&] {
            chosen = Prompt::OpenOrNewFileName(nullptr, QStringLiteral("Create/Open"), folder.path(),
                                               QStringLiteral("Packages (*.KVT)"));
        });
        EXPECT_FALSE(questioned) << name.toStdString();
        EXPECT_EQ(QDir::cleanPath(chosen), QDir::cleanPath(name));
    }
    EXPECT_FALSE(QFile::exists(fresh)); // choosing creates nothing

    // Where a file is to be written, an existing one is questioned.
    QString chosen;
    EXPECT_TRUE(ChooseInNextFileDialog(existing, [&] {
        chosen = Prompt::SaveFileName(nullptr, QStringLiteral("Save"), folder.path(), QStringLiteral("Packages (*.KVT)"));
    }));
    EXPECT_EQ(QDir::cleanPath(chosen), QDir::cleanPath(existing));
}
