#pragma once

#include "core/views/ITrimNavigator.h"
#include "tests/fakes/ListenerSet.h"

#include <string>
#include <utility>
#include <vector>

namespace qv::orvela::testing
{

/** The trim editor's overview: records what presenters show (silently, like the real one) and
    lets the test move the lit band. */
class FakeTrimNavigator : public core::ITrimNavigator
{
public:
    using Range = std::pair<float, float>;

    void showSoundfile(const std::string& path) override
    {
        shownPath = path;
        showing = true;
        shownPaths.push_back(path);
    }

    void clear() override
    {
        shownPath.clear();
        showing = false;
        ++clearCount;
    }

    void setVisibleRange(float start, float end) override { visibleRangeCalls.emplace_back(start, end); }
    void setSelection(float start, float end) override { selectionCalls.emplace_back(start, end); }

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** The user moves or resizes the lit band. */
    void moveBand(float start, float end)
    {
        listeners.notify([=](Listener& l) { l.visibleRangeChanged(start, end); });
    }

    /** True while a file is shown (after showSoundfile, until clear). */
    bool isShowingFile() const { return showing; }
    const std::string& getShownPath() const { return shownPath; }
    const std::vector<std::string>& getShownPaths() const { return shownPaths; }
    int getClearCount() const { return clearCount; }
    /** The lit band now ({0, 1} before the first call). */
    Range getVisibleRange() const { return visibleRangeCalls.empty() ? Range{0.0f, 1.0f} : visibleRangeCalls.back(); }
    /** The selection now ({0, 1} before the first call). */
    Range getSelection() const { return selectionCalls.empty() ? Range{0.0f, 1.0f} : selectionCalls.back(); }
    const std::vector<Range>& getVisibleRangeCalls() const { return visibleRangeCalls; }
    const std::vector<Range>& getSelectionCalls() const { return selectionCalls; }
    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    std::string shownPath;
    bool showing = false;
    std::vector<std::string> shownPaths;
    int clearCount = 0;
    std::vector<Range> visibleRangeCalls;
    std::vector<Range> selectionCalls;
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
