#pragma once

#include "core/views/widgets/ITextEditor.h"
#include "tests/fakes/ListenerSet.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** A one-line text field adapter that records setText calls and lets the test type. Like the
    real field, setText with a different text is announced later, from the message loop: each
    change queues one delivery, which the test runs with deliverPending(); every delivery reads
    the text current at that moment. An equal text changes nothing and queues nothing. Typing
    delivers at once (as if the message loop ran right after the keystroke). Several adapters may
    sit on one field (makeAdapterOnSameField): each delivery reaches the listeners of every one. */
class FakeTextEditor : public core::ITextEditor
{
public:
    explicit FakeTextEditor(std::string initialText = {}) : field(std::make_shared<Field>())
    {
        field->text = std::move(initialText);
        field->adapters.push_back(this);
    }

    ~FakeTextEditor() override { std::erase(field->adapters, this); }

    FakeTextEditor(const FakeTextEditor&) = delete;
    FakeTextEditor& operator=(const FakeTextEditor&) = delete;

    /** Another adapter over the same field, with listeners of its own. */
    std::unique_ptr<FakeTextEditor> makeAdapterOnSameField()
    {
        return std::unique_ptr<FakeTextEditor>(new FakeTextEditor(field));
    }

    std::string getText() const override { return field->text; }

    void setText(const std::string& text) override
    {
        field->setTextCalls.push_back(text);
        change(text);
    }

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** The user types until the field holds text; the change is delivered at once. */
    void type(const std::string& text)
    {
        change(text);
        deliverPending();
    }

    /** Runs the queued change deliveries, one textChanged per queued change to every listener of
        every adapter on this field. */
    void deliverPending()
    {
        while (field->pendingDeliveries > 0)
        {
            --field->pendingDeliveries;
            const auto adapters = field->adapters;
            for (auto* adapter : adapters)
                if (std::find(field->adapters.begin(), field->adapters.end(), adapter) != field->adapters.end())
                    adapter->listeners.notify([this](Listener& l) { l.textChanged(field->text); });
        }
    }

    /** Number of deliveries queued and not yet run. */
    int getPendingDeliveryCount() const { return field->pendingDeliveries; }
    /** Every setText argument made through any adapter of this field, in call order. */
    const std::vector<std::string>& getSetTextCalls() const { return field->setTextCalls; }
    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    struct Field
    {
        std::string text;
        int pendingDeliveries = 0;
        std::vector<std::string> setTextCalls;
        std::vector<FakeTextEditor*> adapters;
    };

    explicit FakeTextEditor(std::shared_ptr<Field> sharedField) : field(std::move(sharedField))
    {
        field->adapters.push_back(this);
    }

    void change(const std::string& text)
    {
        if (text == field->text)
            return;
        field->text = text;
        ++field->pendingDeliveries;
    }

    std::shared_ptr<Field> field;
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
