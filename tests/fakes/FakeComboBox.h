#pragma once

#include "core/views/widgets/IComboBox.h"
#include "tests/fakes/ListenerSet.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace qv::orvela::testing
{

/** A combo box adapter that records what presenters select and lets the test pick entries.
    Several adapters may sit on one box (makeAdapterOnSameBox): a pick reaches the listeners of
    every adapter, and all of them read the same selection and call record. Like the real box,
    setSelectedId is silent and picking the entry already selected reports nothing. */
class FakeComboBox : public core::IComboBox
{
public:
    FakeComboBox() : box(std::make_shared<Box>()) { box->adapters.push_back(this); }

    ~FakeComboBox() override { std::erase(box->adapters, this); }

    FakeComboBox(const FakeComboBox&) = delete;
    FakeComboBox& operator=(const FakeComboBox&) = delete;

    /** Another adapter over the same box, with listeners of its own. */
    std::unique_ptr<FakeComboBox> makeAdapterOnSameBox()
    {
        return std::unique_ptr<FakeComboBox>(new FakeComboBox(box));
    }

    void setSelectedId(int id) override
    {
        box->selectedId = id;
        box->setSelectedIdCalls.push_back(id);
    }

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** The user picks an entry from the popup; reports nothing when it is already selected. */
    void pick(int id)
    {
        if (id == box->selectedId)
            return;
        box->selectedId = id;
        notifyAll();
    }

    /** The user opens a menu that is rebuilt with nothing selected (the header's room menu) and
        picks an entry: always reported, so the same command can be picked again. */
    void openAndPick(int id)
    {
        box->selectedId = 0;
        pick(id);
    }

    int getSelectedId() const { return box->selectedId; }
    /** Every setSelectedId argument made through any adapter of this box, in call order. */
    const std::vector<int>& getSetSelectedIdCalls() const { return box->setSelectedIdCalls; }
    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    struct Box
    {
        int selectedId = 0;
        std::vector<int> setSelectedIdCalls;
        std::vector<FakeComboBox*> adapters;
    };

    explicit FakeComboBox(std::shared_ptr<Box> sharedBox) : box(std::move(sharedBox)) { box->adapters.push_back(this); }

    void notifyAll()
    {
        const auto adapters = box->adapters;
        for (auto* adapter : adapters)
            if (std::find(box->adapters.begin(), box->adapters.end(), adapter) != box->adapters.end())
                adapter->listeners.notify([this](Listener& l) { l.selectionChanged(box->selectedId); });
    }

    std::shared_ptr<Box> box;
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
