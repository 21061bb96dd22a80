#include "EditorDialog.h"

#include "Prompt.h"

void TEditorDialog::reject()
{
    if (!HasUnsavedWork()) {
        Discard();
        return;
    }
    switch (Prompt::SaveChanges(this)) {
    case Prompt::Answer::Save: accept(); break;
    case Prompt::Answer::Discard: Discard(); break;
    default: break; // Cancel: the window and its work stay
    }
}
