#pragma once

#include "core/editing/ISoundfileImportQueue.h"
#include "core/model/Gesture.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** An import queue whose imports the test ends: it records every start, refuses it with refusal
    when one is set, and lets the test finish or fail the imports it took. */
class ScriptedSoundfileImportQueue : public core::ISoundfileImportQueue
{
public:
    /** One startImport call as it was made. */
    struct Call
    {
        core::Gesture* gesture = nullptr;
        std::string path;
        float sampleRate = 0.0f;
        int numChannels = 0;
    };

    std::optional<core::SoundfileProblem> startImport(core::Gesture& gesture, const std::string& path, float sampleRate,
                                                      int numChannels) override
    {
        calls.push_back({&gesture, path, sampleRate, numChannels});
        if (refusal)
            return refusal;
        importing.push_back(calls.back());
        tellChanged();
        return std::nullopt;
    }

    std::string getImportingFile(const core::Gesture* gesture) const override
    {
        for (auto call = importing.rbegin(); call != importing.rend(); ++call)
            if (call->gesture == gesture)
                return call->path.substr(call->path.find_last_of('/') + 1);
        return {};
    }

    std::vector<core::SoundfileImportInProgress> getImportsInProgress() const override
    {
        std::vector<core::SoundfileImportInProgress> result;
        for (const Call& call : importing)
            result.push_back(
                {call.path.substr(call.path.find_last_of('/') + 1), call.gesture->getName().get(), roomName});
        return result;
    }

    void addListener(Listener* listener) override { listeners.insert(listener); }
    void removeListener(Listener* listener) override { listeners.erase(listener); }

    /** Ends the oldest import: the gesture gets importedName, or, when it fails with a problem, the
        listeners hear of it (as of an import whose room was left, when leftRoom is given). */
    void finishOldest(std::optional<core::SoundfileProblem> failure = std::nullopt,
                      const std::optional<core::SoundfileImportRoom>& leftRoom = std::nullopt)
    {
        const Call done = importing.front();
        importing.erase(importing.begin());
        if (!failure)
            done.gesture->getSoundfile().set(importedName);
        else
            for (auto* listener : std::set<Listener*>(listeners))
                listener->importFailed(done.path, *failure, leftRoom);
        tellChanged();
    }

    /** Why later starts are refused; nothing takes them. */
    std::optional<core::SoundfileProblem> refusal;
    /** The room every import goes into, as getImportsInProgress tells it. */
    std::string roomName;
    /** The sample file name a finished import gives its gesture. */
    std::string importedName = "imported.wav";
    /** Every start, in order. */
    std::vector<Call> calls;
    /** The imports under way, oldest first. */
    std::vector<Call> importing;
    std::set<Listener*> listeners;

private:
    void tellChanged()
    {
        for (auto* listener : std::set<Listener*>(listeners))
            listener->importsChanged();
    }
};

} // namespace qv::orvela::testing
