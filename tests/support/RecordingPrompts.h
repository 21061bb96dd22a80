#pragma once

#include "shell/ui/Prompt.h"

#include <QStringList>
#include <deque>
#include <vector>

// Stands in for the message boxes and file dialogs while a GUI test runs: records every
// text shown and answers from queues (Ok / Yes by default, an empty file name when none is
// queued). Installed for its lifetime.
class RecordingPrompts : public Prompt::Handler {
public:
    struct Shown {
        Prompt::Kind kind;
        QString text;
        Prompt::Answer defaultAnswer = Prompt::Answer::Yes; // what Enter would have pressed
        Prompt::Buttons buttons = Prompt::Buttons::Ok;
    };

    RecordingPrompts() { Prompt::SetHandler(this); }
    ~RecordingPrompts() override { Prompt::SetHandler(nullptr); }

    Prompt::Answer ShowMessage(Prompt::Kind kind, const QString& text, Prompt::Buttons buttons,
                               Prompt::Answer defaultAnswer) override
    {
        shown.push_back({kind, text, defaultAnswer, buttons});
        if (!answers.empty()) {
            const Prompt::Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        if (buttons == Prompt::Buttons::SaveDiscardCancel)
            return Prompt::Answer::Save;
        return (buttons == Prompt::Buttons::Ok || buttons == Prompt::Buttons::OkCancel) ? Prompt::Answer::Ok
                                                                                      : Prompt::Answer::Yes;
    }

    QString ChooseFile(Prompt::FileKind kind, const QString& caption, const QString&, const QString&) override
    {
        captions << caption;
        fileKinds.push_back(kind);
        if (files.empty())
            return {};
        const QString f = files.front();
        files.pop_front();
        return f;
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (const Shown& s : shown)
            texts << s.text;
        return texts;
    }
    QString LastText() const { return shown.empty() ? QString() : shown.back().text; }

    std::vector<Shown> shown;
    std::deque<Prompt::Answer> answers;
    std::deque<QString> files;
    QStringList captions;
    std::vector<Prompt::FileKind> fileKinds; // what each chooser asked for, in order
};
