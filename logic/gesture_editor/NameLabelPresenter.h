#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/ILabel.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

/** The transport bar's gesture-name label: shows the mounted gesture's name and follows every
    rename. Message thread. */
class NameLabelPresenter : public IPresenter, public IValue<std::string>::Listener
{
public:
    /** Takes the label; name must outlive the presenter. Shows the name at once. */
    NameLabelPresenter(std::unique_ptr<ILabel> label, IValue<std::string>& name);
    /** Unregisters from the name. */
    ~NameLabelPresenter() override;

    NameLabelPresenter(const NameLabelPresenter&) = delete;
    NameLabelPresenter& operator=(const NameLabelPresenter&) = delete;

    void valueChanged(std::string newName) override;

private:
    std::unique_ptr<ILabel> label;
    IValue<std::string>& name;
};

} // namespace qv::orvela::core
