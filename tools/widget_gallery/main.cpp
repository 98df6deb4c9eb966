// Paints every widget of the library in its states into one PNG, so a person can look them over.
#include "GalleryCanvas.h"

#include <iostream>

int main(int argc, char* argv[])
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const juce::File output = juce::File::getCurrentWorkingDirectory().getChildFile(
        argc > 1 ? juce::String(argv[1]) : juce::String("widget-gallery.png"));

    juce::Image image;
    {
        GalleryCanvas canvas;
        image = canvas.createComponentSnapshot(canvas.getLocalBounds(), true, 1.0f);
    }

    output.deleteFile();
    juce::FileOutputStream stream(output);
    juce::PNGImageFormat png;
    if (!stream.openedOk() || !png.writeImageToStream(image, stream))
    {
        std::cerr << "could not write " << output.getFullPathName() << "\n";
        return 1;
    }
    std::cout << output.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return 0;
}
