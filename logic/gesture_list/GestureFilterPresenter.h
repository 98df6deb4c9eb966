#pragma once

#include "core/editing/ISubStringFilter.h"
#include "core/factory/IPresenter.h"
#include "core/model/IGestureCollection.h"
#include "core/values/IValue.h"
#include "core/views/IGestureVisibility.h"
#include "core/views/widgets/ITextEditor.h"

#include <memory>
#include <string>
#include <vector>

namespace qv::orvela::core
{

class IFactory;
class RoomModel;

/** The gesture list's search field: shows only the cards whose names contain the search text,
    re-applied when the text, the list or a name changes. Message thread. */
class GestureFilterPresenter : public IPresenter,
                               public ITextEditor::Listener,
                               public IGestureCollection::Listener,
                               public IValue<std::string>::Listener
{
public:
    /** Registers on the field, the room's gestures and their names, then applies the filter.
        visibility and room must outlive the presenter; the filter comes from factory. */
    GestureFilterPresenter(std::unique_ptr<ITextEditor> searchField, IGestureVisibility& visibility, RoomModel& room,
                           IFactory& factory);
    /** Unregisters from the names, the collection and the field. */
    ~GestureFilterPresenter() override;

    GestureFilterPresenter(const GestureFilterPresenter&) = delete;
    GestureFilterPresenter& operator=(const GestureFilterPresenter&) = delete;

    void textChanged(const std::string& text) override;
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(std::string newValue) override;

private:
    void follow(const std::vector<std::unique_ptr<Gesture>>& gestures);
    void unfollowAll();
    void apply();

    std::unique_ptr<ITextEditor> searchField;
    IGestureVisibility& visibility;
    RoomModel& room;
    std::unique_ptr<ISubStringFilter> filter;
    std::vector<Gesture*> followed;
};

} // namespace qv::orvela::core
