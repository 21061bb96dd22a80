#pragma once

#include <QString>

class QWidget;

// Every message box and file or folder question of the program goes through here, so
// that tests can answer them and assert the exact text a screen showed.
namespace Prompt {

enum class Kind { Warning, Information, Error, Question };
enum class Answer { Ok, Cancel, Yes, No, YesToAll, NoToAll, Save, Discard };
// YesNoEachOrAll: Yes / No for this one, Yes to All / No to All for it and every one after it.
// SaveDiscardCancel: the question of a window closed with unsaved work.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoEachOrAll, SaveDiscardCancel };
// OpenOrNew: a file that may exist (it is opened) or not yet (it is created); neither is
// questioned.
enum class FileKind { Open, Save, Folder, OpenOrNew };

// Input errors: a warning with one OK button.
void Warning(QWidget* parent, const QString& text);
void Information(QWidget* parent, const QString& text);
void Error(QWidget* parent, const QString& text);
// A confirmation box; returns the button pressed (Cancel/No when the box is closed). Enter
// presses `defaultAnswer`: No where a slip of the finger would destroy data.
Answer Question(QWidget* parent, const QString& text, Buttons buttons = Buttons::YesNo,
                Answer defaultAnswer = Answer::Yes);
Answer Message(QWidget* parent, Kind kind, const QString& text, Buttons buttons,
               Answer defaultAnswer = Answer::Yes);
// Asked when an editor window with unsaved work is closed by its title bar or Esc: Save,
// Discard, or Cancel (closing the box any other way) to keep the window open. `text` says what
// is unsaved; the default is "Save changes?".
Answer SaveChanges(QWidget* parent, const QString& text = QStringLiteral("Save changes?"));

// File and folder choosers; an empty result means the user cancelled.
QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
QString OpenOrNewFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
QString ExistingFolder(QWidget* parent, const QString& caption, const QString& folder);

// Replaces the real dialogs (tests). Pass nullptr to restore them.
class Handler {
public:
    virtual ~Handler() = default;
    virtual Answer ShowMessage(Kind kind, const QString& text, Buttons buttons, Answer defaultAnswer) = 0;
    virtual QString ChooseFile(FileKind kind, const QString& caption, const QString& folder,
                               const QString& filter) = 0;
};
void SetHandler(Handler* handler);

} // namespace Prompt
