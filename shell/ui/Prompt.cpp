#include "Prompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace Prompt {
namespace {

Handler* g_handler = nullptr;

// The program's name, fixed: the application's own name is the file the program runs from.
QString Title() { return QStringLiteral("Brelvane"); }

QMessageBox::StandardButtons ToStandard(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon ToIcon(Kind kind)
{
    switch (kind) {
    case Kind::Warning: return QMessageBox::Warning;
    case Kind::Information: return QMessageBox::Information;
    case Kind::Error: return QMessageBox::Critical;
    case Kind::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

Answer FromStandard(int button)
{
    switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

} // namespace

void SetHandler(Handler* handler) { g_handler = handler; }

Answer Message(QWidget* parent, Kind kind, const QString& text, Buttons buttons, Answer defaultAnswer)
{
    if (g_handler)
        return g_handler->ShowMessage(kind, text, buttons, defaultAnswer);
    QMessageBox box(ToIcon(kind), Title(), text, ToStandard(buttons), parent);
    if (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel)
        box.setDefaultButton(defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes);
    const int pressed = box.exec();
    if (pressed == QMessageBox::Cancel && buttons == Buttons::YesNo)
        return Answer::No;
    return FromStandard(pressed);
}

void Warning(QWidget* parent, const QString& text) { Message(parent, Kind::Warning, text, Buttons::Ok); }
void Information(QWidget* parent, const QString& text) { Message(parent, Kind::Information, text, Buttons::Ok); }
void Error(QWidget* parent, const QString& text) { Message(parent, Kind::Error, text, Buttons::Ok); }

Answer Question(QWidget* parent, const QString& text, Buttons buttons, Answer defaultAnswer)
{
    return Message(parent, Kind::Question, text, buttons, defaultAnswer);
}

QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    if (g_handler)
        return g_handler->ChooseFile(FileKind::Open, caption, folder, filter);
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    if (g_handler)
        return g_handler->ChooseFile(FileKind::Save, caption, folder, filter);
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

QString ExistingFolder(QWidget* parent, const QString& caption, const QString& folder)
{
    if (g_handler)
        return g_handler->ChooseFile(FileKind::Folder, caption, folder, {});
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

} // namespace Prompt
