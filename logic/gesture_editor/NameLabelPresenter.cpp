/*
 * Copies the name into the label at construction and again on each notification, where the text
 * comes from the notified argument.
 */
#include "logic/gesture_editor/NameLabelPresenter.h"

#include <utility>

namespace qv::orvela::core
{

NameLabelPresenter::NameLabelPresenter(std::unique_ptr<ILabel> nameLabel, IValue<std::string>& gestureName)
    : label(std::move(nameLabel)),
      name(gestureName)
{
    name.addListener(this);
    label->setText(name.get());
}

NameLabelPresenter::~NameLabelPresenter()
{
    name.removeListener(this);
}

void NameLabelPresenter::valueChanged(std::string newName)
{
    label->setText(newName);
}

} // namespace qv::orvela::core
