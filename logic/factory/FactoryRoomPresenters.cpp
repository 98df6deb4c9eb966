// The presenters of the room menu and the room editor.
#include "logic/factory/Factory.h"

#include "logic/rooms/InitialRoomPresenter.h"
#include "logic/rooms/RoomCancelEnablePresenter.h"
#include "logic/rooms/RoomCommandsEnablePresenter.h"
#include "logic/rooms/RoomComponentVisibilityPresenter.h"
#include "logic/rooms/RoomDeletePresenter.h"
#include "logic/rooms/RoomListPresenter.h"
#include "logic/rooms/RoomModeLabelPresenter.h"
#include "logic/rooms/RoomNameLengthPresenter.h"
#include "logic/rooms/RoomPresetMaterialPresenter.h"
#include "logic/rooms/RoomRestoreNoticePresenter.h"
#include "logic/rooms/RoomSaveEnablePresenter.h"
#include "logic/rooms/RoomSavePresenter.h"
#include "logic/rooms/RoomSizePresenter.h"
#include "logic/rooms/RoomSizePresetPresenter.h"
#include "logic/rooms/SessionRoomPanelPresenter.h"
#include "logic/rooms/UnreadRoomFileNoticePresenter.h"
#include "logic/rooms/WallMaterialPresenter.h"

#include <memory>
#include <utility>

namespace qv::orvela::core
{

// Creates the presenters of the room menu and the room editor. They cooperate through shared
// values: roomMode for what the editor is being used for, roomId for the current room, which may
// be absent, and sessionRoomProblem for a problem text. Controls are moved in, so a slider used by
// several presenters needs a separate wrapper for each of them, while the editor panel itself is
// borrowed as an IShowable. Most functions pass controls of equal type next to each other, where
// the argument order is the one thing that keeps them apart.
std::unique_ptr<IPresenter> Factory::createRoomComponentVisibilityPresenter(
    std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField, std::unique_ptr<ISlider> width,
    std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
    std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60,
    IShowable& roomEditor, RoomModel& room, IValue<RoomMode>& roomMode)
{
    Factory factory;
    // The seven sliders are bundled into one RoomEditorSliders value. They share a type, so this
    // order, width, height, depth, absorption, hfDamping, scattering, rt60, must match the order
    // of the struct's members; a swap would compile and tie a slider to the wrong property.
    return std::make_unique<RoomComponentVisibilityPresenter>(
        std::move(roomMenu), std::move(nameField),
        RoomEditorSliders{std::move(width), std::move(height), std::move(depth), std::move(absorption),
                          std::move(hfDamping), std::move(scattering), std::move(rt60)},
        roomEditor, room, roomMode, factory);
}

// Takes the same seven sliders as the visibility presenter, in wrappers of its own, plus what
// saving needs: directory, name registry and confirmation. roomInUse is mutable here, whereas
// createSoundfileImportQueue gets it as const.
std::unique_ptr<IPresenter> Factory::createRoomSavePresenter(
    std::unique_ptr<IButton> saveButton, std::unique_ptr<ITextEditor> nameField, std::unique_ptr<ISlider> width,
    std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
    std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60,
    std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IRoomNameRegistry> names,
    std::unique_ptr<IConfirmation> confirmation, IShowable& roomEditor, RoomModel& room, IValue<RoomMode>& roomMode,
    IValue<bool>& roomInUse)
{
    // The slider bundle uses the same member order as in createRoomComponentVisibilityPresenter,
    // so a slider added to the struct has to be added here and in the delete presenter too. No
    // factory is passed.
    return std::make_unique<RoomSavePresenter>(
        std::move(saveButton), std::move(nameField),
        RoomEditorSliders{std::move(width), std::move(height), std::move(depth), std::move(absorption),
                          std::move(hfDamping), std::move(scattering), std::move(rt60)},
        std::move(directory), std::move(names), std::move(confirmation), roomEditor, room, roomMode, roomInUse);
}

// Covers the three dimensions and a preview. The preview is owned, so this presenter also decides
// how long that wrapper lives.
std::unique_ptr<IPresenter> Factory::createRoomSizePresenter(std::unique_ptr<ISlider> width,
                                                             std::unique_ptr<ISlider> height,
                                                             std::unique_ptr<ISlider> depth,
                                                             std::unique_ptr<IRoomVisual> preview)
{
    return std::make_unique<RoomSizePresenter>(std::move(width), std::move(height), std::move(depth),
                                               std::move(preview));
}

// Groups the material menu with the four acoustic sliders. The parameter list is the same as that
// of createRoomPresetMaterialPresenter, so the compiler will not notice one being called for the
// other.
std::unique_ptr<IPresenter> Factory::createWallMaterialPresenter(std::unique_ptr<IComboBox> materialBox,
                                                                 std::unique_ptr<ISlider> absorption,
                                                                 std::unique_ptr<ISlider> hfDamping,
                                                                 std::unique_ptr<ISlider> scattering,
                                                                 std::unique_ptr<ISlider> rt60)
{
    Factory factory;
    return std::make_unique<WallMaterialPresenter>(std::move(materialBox), std::move(absorption), std::move(hfDamping),
                                                   std::move(scattering), std::move(rt60), factory);
}

// Connects the preset menu to the three dimension sliders. The acoustic sliders of the same preset
// are left to createRoomPresetMaterialPresenter, so a preset reaches all seven sliders only when
// both presenters exist.
std::unique_ptr<IPresenter> Factory::createRoomSizePresetPresenter(std::unique_ptr<IComboBox> presetBox,
                                                                   std::unique_ptr<ISlider> width,
                                                                   std::unique_ptr<ISlider> height,
                                                                   std::unique_ptr<ISlider> depth)
{
    Factory factory;
    return std::make_unique<RoomSizePresetPresenter>(std::move(presetBox), std::move(width), std::move(height),
                                                     std::move(depth), factory);
}

// The other half of a preset: the menu is the preset box, as in createRoomSizePresetPresenter, but
// the sliders are the acoustic ones. Each of the two presenters owns a wrapper of that menu.
std::unique_ptr<IPresenter> Factory::createRoomPresetMaterialPresenter(std::unique_ptr<IComboBox> presetBox,
                                                                       std::unique_ptr<ISlider> absorption,
                                                                       std::unique_ptr<ISlider> hfDamping,
                                                                       std::unique_ptr<ISlider> scattering,
                                                                       std::unique_ptr<ISlider> rt60)
{
    Factory factory;
    return std::make_unique<RoomPresetMaterialPresenter>(std::move(presetBox), std::move(absorption),
                                                         std::move(hfDamping), std::move(scattering), std::move(rt60),
                                                         factory);
}

// Reads the mode from the shared value, so it has to be the same roomMode object that the
// visibility, save and delete presenters are given.
std::unique_ptr<IPresenter> Factory::createRoomModeLabelPresenter(std::unique_ptr<ILabel> title,
                                                                  IValue<RoomMode>& roomMode)
{
    return std::make_unique<RoomModeLabelPresenter>(std::move(title), roomMode);
}

// Needs a catalog and a loader besides the editor controls, because deleting the current room
// raises the question of which room comes next. The wrappers are used up by the call.
std::unique_ptr<IPresenter> Factory::createRoomDeletePresenter(
    std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField, std::unique_ptr<ISlider> width,
    std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
    std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60,
    std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IRoomCatalog> catalog,
    std::unique_ptr<IRoomLoader> loader, std::unique_ptr<INotice> notice, IShowable& roomEditor,
    IValue<RoomMode>& roomMode, RoomModel& room)
{
    Factory factory;
    // roomMode comes before room here, while the save presenter takes room first. The types
    // differ, so a mix-up is a compile error, unlike one among the sliders.
    return std::make_unique<RoomDeletePresenter>(
        std::move(roomMenu), std::move(nameField),
        RoomEditorSliders{std::move(width), std::move(height), std::move(depth), std::move(absorption),
                          std::move(hfDamping), std::move(scattering), std::move(rt60)},
        std::move(directory), std::move(catalog), std::move(loader), std::move(notice), roomEditor, roomMode, room,
        factory);
}

// sessionRoomProblem is a const reference, so this presenter cannot alter the problem text through
// it. roomMode and roomId are mutable, which lets it set the starting state. reopen may be empty
// when there is nothing to reopen.
std::unique_ptr<IPresenter> Factory::createInitialRoomPresenter(
    IShowable& roomEditor, std::unique_ptr<IRoomCreator> creator, std::unique_ptr<IRoomNameRegistry> names,
    IValue<RoomMode>& roomMode, IValue<std::optional<std::string>>& roomId,
    const IValue<std::string>& sessionRoomProblem, std::optional<RoomsToReopen> reopen)
{
    // Moving the optional keeps its state: an empty one arrives empty, and a filled one hands over
    // its contents without a copy.
    return std::make_unique<InitialRoomPresenter>(roomEditor, std::move(creator), std::move(names), roomMode, roomId,
                                                  sessionRoomProblem, std::move(reopen));
}

// Depends on the room id alone, whose empty state stands for no room. The reason is a separate
// wrapper and has to be kept in step with the enabled state.
std::unique_ptr<IPresenter> Factory::createRoomCommandsEnablePresenter(std::unique_ptr<IEnableable> roomCommands,
                                                                       std::unique_ptr<IDisabledReason> reason,
                                                                       IValue<std::optional<std::string>>& roomId)
{
    return std::make_unique<RoomCommandsEnablePresenter>(std::move(roomCommands), std::move(reason), roomId);
}

// Looks at the problem text as well as the room id, which createRoomCommandsEnablePresenter does
// not, so cancelling can follow a different rule from the room commands.
std::unique_ptr<IPresenter> Factory::createRoomCancelEnablePresenter(std::unique_ptr<IEnableable> cancelButton,
                                                                     IValue<std::optional<std::string>>& roomId,
                                                                     IValue<std::string>& sessionRoomProblem)
{
    return std::make_unique<RoomCancelEnablePresenter>(std::move(cancelButton), roomId, sessionRoomProblem);
}

// The panel is borrowed and the message label owned. Both depend on the one problem text, so the
// panel and its wording can change together.
std::unique_ptr<IPresenter> Factory::createSessionRoomPanelPresenter(IShowable& panel, std::unique_ptr<ILabel> message,
                                                                     IValue<std::string>& sessionRoomProblem)
{
    return std::make_unique<SessionRoomPanelPresenter>(panel, std::move(message), sessionRoomProblem);
}

// Gets the name field but no room, so its decision can rest on the typed text and not on the saved
// data.
std::unique_ptr<IPresenter> Factory::createRoomSaveEnablePresenter(std::unique_ptr<IEnableable> saveButton,
                                                                   std::unique_ptr<ITextEditor> nameField)
{
    return std::make_unique<RoomSaveEnablePresenter>(std::move(saveButton), std::move(nameField));
}

// Owns a name field wrapper separate from those of the save, enabling, visibility and delete
// presenters. They agree on the text only if all wrap the same field.
std::unique_ptr<IPresenter> Factory::createRoomNameLengthPresenter(std::unique_ptr<ILabel> hint,
                                                                   std::unique_ptr<ITextEditor> nameField)
{
    return std::make_unique<RoomNameLengthPresenter>(std::move(hint), std::move(nameField));
}

// Takes six owned collaborators and two shared values, but no RoomModel: the current room is known
// here by its id. The roomInUse object should be the one given to the save presenter and the
// import queue, or they would disagree on whether the room is in use.
std::unique_ptr<IPresenter>
    Factory::createRoomListPresenter(std::unique_ptr<IRoomMenu> menu, std::unique_ptr<IRoomCatalog> catalog,
                                     std::unique_ptr<IRoomLoader> loader, std::unique_ptr<IRoomSaver> saver,
                                     std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<INotice> notice,
                                     IValue<std::optional<std::string>>& roomId, IValue<bool>& roomInUse)
{
    return std::make_unique<RoomListPresenter>(std::move(menu), std::move(catalog), std::move(loader), std::move(saver),
                                               std::move(directory), std::move(notice), roomId, roomInUse);
}

// Needs the room id along with the problem text. The id may be empty, so the presenter has to
// allow for a problem without a current room.
std::unique_ptr<IPresenter> Factory::createRoomRestoreNoticePresenter(std::unique_ptr<INotice> notice,
                                                                      IValue<std::string>& problem,
                                                                      IValue<std::optional<std::string>>& roomId)
{
    return std::make_unique<RoomRestoreNoticePresenter>(std::move(notice), problem, roomId);
}

// unreadFileCopy is an optional, which keeps having no copy distinct from an empty string. The
// value is borrowed and the notice owned, and the value comes first, the reverse of
// createRoomRestoreNoticePresenter.
std::unique_ptr<IPresenter>
    Factory::createUnreadRoomFileNoticePresenter(IValue<std::optional<std::string>>& unreadFileCopy,
                                                 std::unique_ptr<INotice> notice)
{
    return std::make_unique<UnreadRoomFileNoticePresenter>(unreadFileCopy, std::move(notice));
}

} // namespace qv::orvela::core
