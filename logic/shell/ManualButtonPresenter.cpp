/*
 * Opens the manual on a click and, if it was not shown, picks a failure message from the result.
 * Nothing is remembered between clicks, so each one tries again.
 */
#include "logic/shell/ManualButtonPresenter.h"

#include "core/units/ProgramConstants.h"

#include <utility>

namespace qv::orvela::core
{

namespace
{

const std::string kManualNotOpenedTitle = "MANUAL NOT OPENED";
const std::string kNoBrowserText = "No web browser could be started to show it. Open this page in your browser:\n";
const std::string kNotWrittenText =
    "Its pages could not be written to the temporary folder. Please check that the disk has free space.";

} // namespace

ManualButtonPresenter::ManualButtonPresenter(std::unique_ptr<IButton> helpButton, std::unique_ptr<IManual> manualToOpen,
                                             std::unique_ptr<INotice> failureNotice)
    : button(std::move(helpButton)),
      manual(std::move(manualToOpen)),
      notice(std::move(failureNotice))
{
    button->addListener(this);
}

ManualButtonPresenter::~ManualButtonPresenter()
{
    button->removeListener(this);
}

void ManualButtonPresenter::buttonClicked()
{
    const ManualOpening opening = manual->open();
    if (opening.shown)
        return;
    // An empty path means that there is no page to point to, so the message speaks of disk space.
    // Otherwise the path is added after the line break that ends kNoBrowserText.
    const std::string message = opening.pagePath.empty() ? kNotWrittenText : kNoBrowserText + opening.pagePath;
    notice->notify(kManualNotOpenedTitle, message, kOkText);
}

} // namespace qv::orvela::core
