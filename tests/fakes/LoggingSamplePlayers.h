#pragma once

#include "core/model/Gesture.h"
#include "core/model/PlayerNotFoundException.h"
#include "core/ports/ISamplePlayer.h"
#include "core/ports/ISamplePlayerProvider.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** An engine player that writes the transport commands posted to it into a log shared with
    its siblings, as "<name> play", "<name> stop" and so on, so tests can check their order. */
class LoggingSamplePlayer : public core::ISamplePlayer
{
public:
    LoggingSamplePlayer(std::string playerName, std::vector<std::string>& sharedLog)
        : name(std::move(playerName)),
          log(sharedLog)
    {
    }

    bool setBinauralClip(const core::AudioClip*) override { return true; }
    bool setDryClip(const core::AudioClip*) override { return true; }
    void startAt(std::size_t) override { log.push_back(name + " startAt"); }
    void play() override { log.push_back(name + " play"); }
    void togglePlay() override { log.push_back(name + " togglePlay"); }
    void stopAt(std::size_t) override { log.push_back(name + " stopAt"); }
    void stop() override { log.push_back(name + " stop"); }
    bool isPlaying() const override { return false; }
    float getPlayhead() const override { return 0.0f; }

private:
    std::string name;
    std::vector<std::string>& log;
};

/** Binds gestures to logging players the way the gesture pool does: each bound gesture gets a
    player of its own, named by the test; an unbound gesture throws PlayerNotFoundException. */
class LoggingPlayerProvider : public core::ISamplePlayerProvider
{
public:
    /** Gives gesture a player named name. */
    void bind(const core::Gesture& gesture, const std::string& name)
    {
        players[&gesture] = std::make_unique<LoggingSamplePlayer>(name, log);
    }

    core::ISamplePlayer& playerFor(const core::Gesture* gesture) override
    {
        const auto found = players.find(gesture);
        if (found == players.end())
            throw core::PlayerNotFoundException("no player is bound to the gesture");
        return *found->second;
    }

    /** Every command posted to any player, in order. */
    std::vector<std::string> log;

private:
    std::map<const core::Gesture*, std::unique_ptr<LoggingSamplePlayer>> players;
};

} // namespace qv::orvela::testing
