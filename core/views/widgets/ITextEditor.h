#pragma once

#include <string>

namespace qv::orvela::core
{

/** A one-line text field. setText is announced to the listeners like typing; the widget does so
    later from the message loop and only when the text differs, so a presenter must not rely on
    hearing its own write inside setText. Message thread only. */
class ITextEditor
{
public:
    /** Hears every change of the text. Not owned by the field. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The text changed; receives the whole new text as UTF-8. */
        virtual void textChanged(const std::string& text) = 0;
    };

    virtual ~ITextEditor() = default;

    /** The current text as UTF-8. */
    virtual std::string getText() const = 0;
    /** Replaces the text and, when it differs, tells every listener as typing would. */
    virtual void setText(const std::string& text) = 0;
    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
