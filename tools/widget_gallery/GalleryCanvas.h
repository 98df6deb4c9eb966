#pragma once

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

/** One tall component holding every widget of the library, each in the states worth seeing,
    under a caption per section. Built once; the gallery program snapshots it. */
class GalleryCanvas : public juce::Component
{
public:
    GalleryCanvas();
    ~GalleryCanvas() override;

    void paint(juce::Graphics& g) override;

private:
    template <typename Widget>
    Widget& place(std::unique_ptr<Widget> widget, juce::Rectangle<int> bounds)
    {
        auto& ref = *widget;
        ref.setBounds(bounds);
        addAndMakeVisible(ref);
        widgets.push_back(std::move(widget));
        return ref;
    }

    void caption(const std::string& text, int x, int y, int width = 300);
    int section(const std::string& title);
    void addLabels();
    void addIconButtons();
    void addKnobs();
    void addChoosers();
    void addMeters();
    void addKeyboards();
    void addWaveforms();
    void addScrollBars();
    void addPathEnvelope();

    juce::MidiKeyboardState keyboardState;
    std::vector<std::unique_ptr<juce::Component>> widgets;
    int cursorY = 10;
};
