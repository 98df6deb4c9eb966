#pragma once

#include "core/model/IGestureCollection.h"
#include "core/model/IGestureMapper.h"

namespace qv::orvela::core
{

class IFactory;

/** The room's gesture list with its selection, owned by the room model. */
class GestureCollection : public IGestureCollection
{
public:
    /** An empty collection whose selection value comes from the factory. */
    explicit GestureCollection(IFactory& factory);

    /** An empty collection with a plain selection value. */
    GestureCollection();

    ~GestureCollection() override;

    GestureCollection(const GestureCollection&) = delete;
    GestureCollection& operator=(const GestureCollection&) = delete;

    IValue<std::optional<std::uint64_t>>& getSelection() override;
    const IValue<std::optional<std::uint64_t>>& getSelection() const override;
    const std::vector<std::unique_ptr<Gesture>>& getGestures() const override;
    std::vector<int> getKeys() const override;
    std::size_t getCount() const override;
    Gesture& getGesture(std::size_t index) override;
    const Gesture& getGesture(std::size_t index) const override;
    void addGesture(const std::string& name, int key) override;
    void duplicateGesture(std::size_t index, const std::string& name, int key) override;
    void removeGesture(std::size_t index) override;
    void setGestures(std::vector<std::unique_ptr<Gesture>>&& gestures) override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    void notifyChanged();

    std::unique_ptr<IGestureMapper> mapper;
    std::unique_ptr<IValue<std::optional<std::uint64_t>>> selection;
    std::vector<std::unique_ptr<Gesture>> gestures;
    std::vector<Listener*> listeners;
};

} // namespace qv::orvela::core
