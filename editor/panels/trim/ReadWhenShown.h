#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qv::orvela
{
/** Holds a view's sound read back while the overlay it belongs to is hidden. The trim editor's
    views follow the selected gesture even while the editor is closed; decoding a long sound on
    every selection would freeze the window for an editor nobody opened. A read asked for while
    the scope is hidden waits (a later one replaces it) and runs when the scope is next shown.
    Message thread only. The scope must outlive this object. */
class ReadWhenShown : private juce::ComponentListener
{
public:
    /** Watches scope's own visible flag; with no scope every read runs at once. */
    explicit ReadWhenShown(juce::Component* scope);
    /** Stops watching; a read still held back is dropped. */
    ~ReadWhenShown() override;

    ReadWhenShown(const ReadWhenShown&) = delete;
    ReadWhenShown& operator=(const ReadWhenShown&) = delete;

    /** Runs read now while the scope is visible, otherwise keeps it in place of any held one. */
    void request(std::function<void()> read);

    /** Drops a held-back read. */
    void cancel();

    /** Whether a read is waiting for the scope to be shown. */
    bool isHolding() const noexcept { return static_cast<bool>(pending); }

private:
    void componentVisibilityChanged(juce::Component& component) override;
    void runPendingIfShown();

    juce::Component* scope;
    std::function<void()> pending;
};
} // namespace qv::orvela
