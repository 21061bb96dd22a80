#pragma once

#include "shell/ui/Prompt.h"

#include <QStringList>
#include <deque>

// Stands in for the message boxes and file dialogs while a GUI test runs: records every
// text shown and answers from queues (Ok / Yes by default, an empty file name when none is
// queued). Installed for its lifetime.
class RecordingPrompts : public Prompt::Handler {
public:
    struct Shown {
        Prompt::Kind kind;
        QString text;
        Prompt::Answer defaultAnswer = Prompt::Answer::Yes; // what Enter would have pressed
    };

    RecordingPrompts() { Prompt::SetHandler(this); }
    ~RecordingPrompts() override { Prompt::SetHandler(nullptr); }

    Prompt::Answer ShowMessage(Prompt::Kind kind, const QString& text, Prompt::Buttons buttons,
                               Prompt::Answer defaultAnswer) override
    {
        shown.push_back({kind, text, defaultAnswer});
        if (!answers.empty()) {
            const Prompt::Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        return (buttons == Prompt::Buttons::YesNo || buttons == Prompt::Buttons::YesNoCancel) ? Prompt::Answer::Yes
                                                                                            : Prompt::Answer::Ok;
    }

    QString ChooseFile(Prompt::FileKind, const QString& caption, const QString&, const QString&) override
    {
        captions << caption;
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
};
