// The presenters of the window's frame: views, header, status line, overlays and demo sounds.
#include "logic/factory/Factory.h"

#include "core/json/IJsonConverter.h"
#include "core/ports/IJsonSerializer.h"
#include "logic/shell/GestureEditorMountPresenter.h"
#include "logic/shell/MainShowablePresenter.h"
#include "logic/shell/ManualButtonPresenter.h"
#include "logic/shell/ObserveShowablePresenter.h"
#include "logic/shell/QuitConfirmationPresenter.h"
#include "logic/shell/RoomInUseVisibilityPresenter.h"
#include "logic/shell/SampleGesturePresenter.h"
#include "logic/shell/StatusLabelPresenter.h"
#include "logic/shell/ToggleButtonPresenter.h"
#include "logic/shell/TooltipLabelPresenter.h"
#include "logic/shell/ViewModeButtonPresenter.h"

#include <memory>
#include <utility>

namespace qv::orvela::core
{

// Assembles the presenters for the parts of the window around the editors, joining a widget,
// passed in as an interface, to the model values it deals with. Widgets given as unique_ptr belong
// to the presenter from then on, while views, overlays and mounts given by reference stay with the
// window. Several presenters can share one view mode or one in-use flag, because those values are
// lent by reference and not copied here. Most results come back as IPresenter, but the sample
// gesture and quit confirmation presenters keep their concrete type.
std::unique_ptr<IPresenter> Factory::createViewModeButtonPresenter(std::unique_ptr<IButton> button,
                                                                   IValue<ViewMode>& viewMode, ViewMode buttonMode)
{
    return std::make_unique<ViewModeButtonPresenter>(std::move(button), viewMode, buttonMode);
}

// Works for any on/off setting, since the value is simply an IValue<bool>. Passing the same value
// to two buttons gives both presenters the same setting to work on.
std::unique_ptr<IPresenter> Factory::createToggleButtonPresenter(std::unique_ptr<IButton> button, IValue<bool>& value)
{
    return std::make_unique<ToggleButtonPresenter>(std::move(button), value);
}

// All three collaborators are handed over, so nothing has to be kept alive by the caller on this
// presenter's behalf.
std::unique_ptr<IPresenter> Factory::createManualButtonPresenter(std::unique_ptr<IButton> button,
                                                                 std::unique_ptr<IManual> manual,
                                                                 std::unique_ptr<INotice> notice)
{
    return std::make_unique<ManualButtonPresenter>(std::move(button), std::move(manual), std::move(notice));
}

// Borrows six model values next to the label and tooltip source it owns. The three sizes are
// indistinguishable to the compiler, so they must stay in the order width, height, depth, both
// here and in the constructor call.
std::unique_ptr<IPresenter>
    Factory::createStatusLabelPresenter(std::unique_ptr<IStatusLine> label, std::unique_ptr<ITooltipSource> tooltips,
                                        IValue<ViewMode>& viewMode, IValue<std::string>& roomName,
                                        IValue<float>& roomWidthMetres, IValue<float>& roomHeightMetres,
                                        IValue<float>& roomDepthMetres, IValue<bool>& roomSaveFailing)
{
    return std::make_unique<StatusLabelPresenter>(std::move(label), std::move(tooltips), viewMode, roomName,
                                                  roomWidthMetres, roomHeightMetres, roomDepthMetres, roomSaveFailing);
}

// Needs its own tooltip source, as does the status label presenter: a unique_ptr can be given away
// once, so the same object cannot be passed to both.
std::unique_ptr<IPresenter> Factory::createTooltipLabelPresenter(std::unique_ptr<ILabel> label,
                                                                 std::unique_ptr<ITooltipSource> tooltips)
{
    return std::make_unique<TooltipLabelPresenter>(std::move(label), std::move(tooltips));
}

// The edit view is lent by reference, so the presenter can act on it but the window still decides
// when it is destroyed.
std::unique_ptr<IPresenter> Factory::createMainShowablePresenter(IShowable& editView, IValue<ViewMode>& viewMode)
{
    return std::make_unique<MainShowablePresenter>(editView, viewMode);
}

// Unlike the view and the view mode, the editor visibility value is handed over as a unique_ptr,
// so it lives and dies with this presenter and the caller can no longer reach it through that
// pointer.
std::unique_ptr<IPresenter> Factory::createObserveShowablePresenter(IShowable& observeView,
                                                                    std::unique_ptr<IValue<bool>> roomEditorVisible,
                                                                    IValue<ViewMode>& viewMode)
{
    return std::make_unique<ObserveShowablePresenter>(observeView, std::move(roomEditorVisible), viewMode);
}

// Returns the concrete class and not IPresenter, so the caller can use whatever that class offers
// beyond the common interface.
std::unique_ptr<SampleGesturePresenter>
    Factory::createSampleGesturePresenter(std::unique_ptr<IAppDataDirectory> directory,
                                          std::unique_ptr<ISampleContent> content,
                                          std::unique_ptr<ISoundfileImporter> importer, RoomModel& room)
{
    // The presenter receives this Factory while it is being constructed. The object is gone after
    // the return, so anything needed later has to be copied.
    Factory factory;
    return std::make_unique<SampleGesturePresenter>(std::move(directory), std::move(content), std::move(importer), room,
                                                    factory);
}

// Also returns the concrete class. It takes over the dialog, the saver, the directory and the
// serializer, but borrows the room, a read-only in-use flag and the import queue. The queue is a
// pointer to const, so the presenter can inspect it without changing it, and null is passed on as
// it is.
std::unique_ptr<QuitConfirmationPresenter> Factory::createQuitConfirmationPresenter(
    std::unique_ptr<IConfirmation> confirmation, std::unique_ptr<IRoomSaver> saver,
    std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IJsonSerializer> serializer, RoomModel& room,
    const IValue<bool>& roomInUse, const ISoundfileImportQueue* imports)
{
    // The serializer is wrapped in a JSON converter first, and the presenter then owns that
    // converter. No other argument reads the serializer, so the unspecified order in which
    // arguments are evaluated does no harm.
    return std::make_unique<QuitConfirmationPresenter>(std::move(confirmation), std::move(saver), std::move(directory),
                                                       createJsonConverter(std::move(serializer)), room, roomInUse,
                                                       imports);
}

std::unique_ptr<IPresenter> Factory::createRoomInUseVisibilityPresenter(IShowable& overlay, IValue<bool>& roomInUse)
{
    return std::make_unique<RoomInUseVisibilityPresenter>(overlay, roomInUse);
}

// Neither the mount nor the room changes hands, so both must exist for as long as the presenter
// may use them.
std::unique_ptr<IPresenter> Factory::createGestureEditorMountPresenter(IGestureEditorMount& mount, RoomModel& room)
{
    return std::make_unique<GestureEditorMountPresenter>(mount, room);
}

} // namespace qv::orvela::core
