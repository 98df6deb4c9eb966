#pragma once

#include "core/views/widgets/IConfirmation.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv::orvela::testing
{

/** The confirmation overlay: records every notice and question shown and lets the test press
    confirm or cancel. Like the real overlay, showing anything replaces an earlier question whose
    callback has not run (that callback is dropped), confirm runs the callback at most once, and
    cancel runs nothing. */
class FakeConfirmation : public core::IConfirmation
{
public:
    /** One notice as it was shown. */
    struct Notice
    {
        std::string title;
        std::string message;
        std::string buttonText;
    };

    /** One question as it was shown. */
    struct Question
    {
        std::string title;
        std::string message;
        std::string confirmText;
        std::string cancelText;
    };

    void notify(const std::string& title, const std::string& message, const std::string& buttonText) override
    {
        notices.push_back({title, message, buttonText});
        onConfirm = nullptr;
        showing = true;
        lastShownWasNotice = true;
    }

    void confirm(const std::string& title, const std::string& message, const std::string& confirmText,
                 const std::string& cancelText, std::function<void()> callback) override
    {
        questions.push_back({title, message, confirmText, cancelText});
        onConfirm = std::move(callback);
        showing = true;
        lastShownWasNotice = false;
    }

    /** The user presses the confirm button (the only button of a notice): the overlay closes,
        then the question's callback, if any, runs. Nothing happens while hidden. */
    void pressConfirm()
    {
        if (!showing)
            return;
        auto callback = std::exchange(onConfirm, nullptr);
        showing = false;
        if (callback)
            callback();
    }

    /** Hides the last notice, running nothing, while it is still the one shown. */
    void withdraw() override
    {
        if (showing && !onConfirm && lastShownWasNotice)
            showing = false;
    }

    /** The user presses cancel: the overlay closes and nothing runs. */
    void pressCancel()
    {
        onConfirm = nullptr;
        showing = false;
    }

    bool isShowing() const { return showing; }
    /** True while a question is shown whose confirm would run a callback. */
    bool isAsking() const { return showing && static_cast<bool>(onConfirm); }
    /** Every notice shown, in order. */
    const std::vector<Notice>& getNotices() const { return notices; }
    /** Every question shown, in order. */
    const std::vector<Question>& getQuestions() const { return questions; }

private:
    bool showing = false;
    bool lastShownWasNotice = false;
    std::function<void()> onConfirm;
    std::vector<Notice> notices;
    std::vector<Question> questions;
};

} // namespace qv::orvela::testing
