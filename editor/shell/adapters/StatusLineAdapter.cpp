/*
 * Hands a label its UTF-8 text converted, keeping the name apart from the words around it so that
 * the label can shorten the name alone.
 */
#include "editor/shell/adapters/StatusLineAdapter.h"

#include "editor/shell/adapters/Utf8Text.h"

namespace qv::orvela
{

StatusLineAdapter::StatusLineAdapter(uicore::NameFittingLabel& l) : label(&l) {}

void StatusLineAdapter::setText(const std::string& text)
{
    label->showText(toJuceString(text));
}

void StatusLineAdapter::setTextWithName(const std::string& before, const std::string& name, const std::string& after)
{
    label->showText(toJuceString(before), toJuceString(name), toJuceString(after));
}

} // namespace qv::orvela
