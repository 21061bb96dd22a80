/*
 * Shows the program's message boxes and its file and folder dialogs. Each one first hands the
 * request to an installed Handler when one is set, and otherwise builds the real Qt dialog.
 * Message is the core of the box family: Warning, Information, Error, Question and SaveChanges all
 * call it with a fixed kind and button set. The private converters map the module's Buttons, Kind
 * and Answer enums to QMessageBox values and back.
 */
#include "Prompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace Prompt {
namespace {

// Not owned: SetHandler only stores the pointer, so the handler must stay alive for as long as it
// is installed.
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
    case Buttons::YesNoEachOrAll:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::YesToAll;
    case Buttons::SaveDiscardCancel: return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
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
    case QMessageBox::YesToAll: return Answer::YesToAll;
    case QMessageBox::NoToAll: return Answer::NoToAll;
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    // Cancel, and any value not listed above, becomes Cancel.
    default: return Answer::Cancel;
    }
}

QMessageBox::StandardButton ToStandard(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::YesToAll: return QMessageBox::YesToAll;
    case Answer::NoToAll: return QMessageBox::NoToAll;
    case Answer::Save: return QMessageBox::Save;
    case Answer::Discard: return QMessageBox::Discard;
    }
    return QMessageBox::NoButton;
}

} // namespace

void SetHandler(Handler* handler) { g_handler = handler; }

Answer Message(QWidget* parent, Kind kind, const QString& text, Buttons buttons, Answer defaultAnswer)
{
    // A handler replaces the box entirely: the parent and the default-button choice below are not
    // applied, and it receives defaultAnswer exactly as given.
    if (g_handler)
        return g_handler->ShowMessage(kind, text, buttons, defaultAnswer);
    QMessageBox box(ToIcon(kind), Title(), text, ToStandard(buttons), parent);
    // Ok and OkCancel keep QMessageBox's own default button; only the other sets get an explicit
    // one.
    if (buttons != Buttons::Ok && buttons != Buttons::OkCancel) {
        const QMessageBox::StandardButton wanted = ToStandard(defaultAnswer);
        const QMessageBox::StandardButton fallback =
            buttons == Buttons::SaveDiscardCancel ? QMessageBox::Save : QMessageBox::Yes;
        // A default answer that is not among the buttons falls back. YesNo with Answer::Save
        // defaults to Yes, and SaveDiscardCancel with Answer::Yes defaults to Save.
        box.setDefaultButton(ToStandard(buttons).testFlag(wanted) ? wanted : fallback);
    }
    // exec returns the StandardButton value of the button that was pressed.
    const int pressed = box.exec();
    // A box without Cancel that is closed all the same answers No.
    if (!ToStandard(buttons).testFlag(QMessageBox::StandardButton(pressed)) &&
        (buttons == Buttons::YesNo || buttons == Buttons::YesNoEachOrAll))
        return Answer::No;
    // For the other button sets, an unlisted result goes through FromStandard and so becomes
    // Cancel.
    return FromStandard(pressed);
}

// These three show only OK, so the answer is discarded.
void Warning(QWidget* parent, const QString& text) { Message(parent, Kind::Warning, text, Buttons::Ok); }
void Information(QWidget* parent, const QString& text) { Message(parent, Kind::Information, text, Buttons::Ok); }
void Error(QWidget* parent, const QString& text) { Message(parent, Kind::Error, text, Buttons::Ok); }

Answer Question(QWidget* parent, const QString& text, Buttons buttons, Answer defaultAnswer)
{
    return Message(parent, Kind::Question, text, buttons, defaultAnswer);
}

Answer SaveChanges(QWidget* parent, const QString& text)
{
    // Enter answers Save.
    return Message(parent, Kind::Question, text, Buttons::SaveDiscardCancel, Answer::Save);
}

QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    // Each chooser passes the FileKind of the real dialog it stands in for, so a single ChooseFile
    // serves all four.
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

QString OpenOrNewFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    if (g_handler)
        return g_handler->ChooseFile(FileKind::OpenOrNew, caption, folder, filter);
    // A save dialog takes a name that does not exist yet on every platform's own dialog; an
    // existing one is the file to open, so there is nothing to confirm.
    return QFileDialog::getSaveFileName(parent, caption, folder, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

QString ExistingFolder(QWidget* parent, const QString& caption, const QString& folder)
{
    // A folder has no filter, so the handler gets an empty one.
    if (g_handler)
        return g_handler->ChooseFile(FileKind::Folder, caption, folder, {});
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

} // namespace Prompt
