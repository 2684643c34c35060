#pragma once
// Answers the module's dialogs from a script for as long as it lives, and
// puts the previous prompt service back afterwards.

#include "platform/ui/prompt.h"

#include <memory>

namespace tavolin::test {

// What was shown, without the questions and file dialogs.
inline QStringList messagesShown(const ui::ScriptedPrompts &prompts)
{
    QStringList texts;
    for (const auto &a : prompts.asked())
        if (a.kind != ui::MessageKind::Confirmation)
            texts << a.text;
    return texts;
}

// The last message, or none when nothing was shown: an expectation on it
// then fails instead of reading past an empty list.
inline QString lastOf(const QStringList &messages)
{
    return messages.isEmpty() ? QString() : messages.last();
}

class ScriptedPromptsScope {
public:
    ScriptedPromptsScope()
    {
        auto scripted = std::make_unique<ui::ScriptedPrompts>();
        prompts_ = scripted.get();
        previous_ = ui::setPromptBackend(std::move(scripted));
    }
    ~ScriptedPromptsScope() { ui::setPromptBackend(std::move(previous_)); }
    ScriptedPromptsScope(const ScriptedPromptsScope &) = delete;
    ScriptedPromptsScope &operator=(const ScriptedPromptsScope &) = delete;

    ui::ScriptedPrompts *operator->() const { return prompts_; }
    ui::ScriptedPrompts &operator*() const { return *prompts_; }

private:
    ui::ScriptedPrompts *prompts_;
    std::unique_ptr<ui::PromptBackend> previous_;
};

} // namespace tavolin::test
