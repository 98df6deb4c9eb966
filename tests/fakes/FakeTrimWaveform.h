#pragma once

#include "core/views/ITrimWaveform.h"
#include "tests/fakes/ListenerSet.h"

#include <string>
#include <utility>
#include <vector>

namespace qv::orvela::testing
{

/** The trim editor's zoomed waveform: records what presenters show (silently, like the real
    one) and lets the test drag the selection or the fades. */
class FakeTrimWaveform : public core::ITrimWaveform
{
public:
    using Range = std::pair<float, float>;

    /** One showSoundfile call. */
    struct Shown
    {
        std::string path;
        float start = 0.0f;
        float end = 1.0f;
    };

    void showSoundfile(const std::string& path, float start, float end) override
    {
        shownCalls.push_back({path, start, end});
        showing = true;
    }

    void clear() override
    {
        showing = false;
        ++clearCount;
    }

    void setSelectable(bool selectable) override { selectableCalls.push_back(selectable); }
    void setFadesEnabled(bool enabled) override { fadesEnabledCalls.push_back(enabled); }
    void setSelection(float start, float end) override { selectionCalls.emplace_back(start, end); }
    void setFades(float fadeIn, float fadeOut) override { fadesCalls.emplace_back(fadeIn, fadeOut); }

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** One drag step of the selection, in fractions of the visible part. */
    void dragSelection(float start, float end)
    {
        listeners.notify([=](Listener& l) { l.selectionChanged(start, end); });
    }

    /** One drag step of the fades, in fractions of the selected part. */
    void dragFades(float fadeIn, float fadeOut)
    {
        listeners.notify([=](Listener& l) { l.fadesChanged(fadeIn, fadeOut); });
    }

    /** True while a file is shown (after showSoundfile, until clear). */
    bool isShowingFile() const { return showing; }
    /** The last showSoundfile call (default values before the first). */
    Shown getShown() const { return shownCalls.empty() ? Shown{} : shownCalls.back(); }
    const std::vector<Shown>& getShownCalls() const { return shownCalls; }
    int getClearCount() const { return clearCount; }
    bool isSelectable() const { return !selectableCalls.empty() && selectableCalls.back(); }
    bool areFadesEnabled() const { return !fadesEnabledCalls.empty() && fadesEnabledCalls.back(); }
    const std::vector<bool>& getSelectableCalls() const { return selectableCalls; }
    const std::vector<bool>& getFadesEnabledCalls() const { return fadesEnabledCalls; }
    /** The selection now ({0, 1} before the first call). */
    Range getSelection() const { return selectionCalls.empty() ? Range{0.0f, 1.0f} : selectionCalls.back(); }
    /** The fades now ({0, 0} before the first call). */
    Range getFades() const { return fadesCalls.empty() ? Range{0.0f, 0.0f} : fadesCalls.back(); }
    const std::vector<Range>& getSelectionCalls() const { return selectionCalls; }
    const std::vector<Range>& getFadesCalls() const { return fadesCalls; }
    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    std::vector<Shown> shownCalls;
    bool showing = false;
    int clearCount = 0;
    std::vector<bool> selectableCalls;
    std::vector<bool> fadesEnabledCalls;
    std::vector<Range> selectionCalls;
    std::vector<Range> fadesCalls;
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
