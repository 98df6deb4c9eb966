#pragma once

#include "core/editing/ITrimDraft.h"

#include <set>

namespace qv::orvela::core
{

/** The one ITrimDraft. Zero is always stored as +0.0: dry file names hash the trim values' bit
    patterns, and a -0.0 reaching a gesture would name a file that a saved and reloaded room no
    longer finds. Message thread. */
class TrimDraft : public ITrimDraft
{
public:
    void setTrim(float a, float b) override;
    void setFades(float fadeIn, float fadeOut) override;
    void setView(float a, float b) override;
    void zoomIn() override;
    void zoomOut() override;
    void scrollView(float start) override;
    bool canZoomIn() const override;
    bool canZoomOut() const override;
    void loadFrom(const GestureTrim& trim) override;
    float getTrimStart() const override { return trimStart; }
    float getTrimEnd() const override { return trimEnd; }
    float getFadeIn() const override { return fadeIn; }
    float getFadeOut() const override { return fadeOut; }
    float getViewStart() const override { return viewStart; }
    float getViewEnd() const override { return viewEnd; }
    float toViewFraction(float x) const override;
    float fromViewFraction(float x) const override;
    std::pair<float, float> getTrimRange() const override { return {trimStart, trimEnd}; }
    bool hasSelection() const override { return trimEnd > trimStart; }
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    void scaleView(float factor);
    void storeView(float start, float width);

    std::set<Listener*> listeners;
    float trimStart = 0.0f;
    float trimEnd = 1.0f;
    float fadeIn = 0.0f;
    float fadeOut = 0.0f;
    float viewStart = 0.0f;
    float viewEnd = 1.0f;
};

/** value with -0.0 turned into +0.0 and every other value, NaN included, unchanged. */
float withPositiveZero(float value);

} // namespace qv::orvela::core
