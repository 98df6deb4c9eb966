// The VST3 wrapper's editors on Linux take their events from the host's run loop: once a view is
// attached, the host's thread is the message thread, and the module's one event handler has the
// host's run loop watch the framework's descriptors (posted messages, timers, the display) for
// every instance. Hosts hand all views the same run loop. This program is a host of its own:
// the wrapper and the instrument are linked in, the views get a run loop that the test turns
// itself, and what that loop watches and serves is what the editors live on.
#include "juce_patches/vst3_wrapper/HostWindow.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The wrapper's entry point, linked into this program.
extern "C" Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory();

namespace
{

using namespace Steinberg;
using orvela_vst3_wrapper_tests::HostWindow;

// What arrives at all arrives within moments; a loaded machine may take seconds. Only a failure
// waits this long.
constexpr juce::uint32 kEventuallyMs = 20000;

/** The instrument keeps its rooms in the user's application data folder: a fresh HOME for the
    program, removed at the end. */
class FreshHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        std::signal(SIGPIPE, SIG_IGN);
        std::string pattern = (std::filesystem::temp_directory_path() / "orvela-vst3-wrapper-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        home = pattern;
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("TMPDIR", home.c_str(), 1);
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }

private:
    std::string home;
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new FreshHome);

bool sameInterface(const TUID asked, const FUID& interface)
{
    return FUID::fromTUID(asked) == interface;
}

/** A host's run loop: the descriptors its event handlers registered, served by turn() as a
    host's event loop serves them. */
class HostRunLoop final : public Linux::IRunLoop
{
public:
    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        if (handler == nullptr)
            return kInvalidArgument;
        watched.emplace_back(fd, handler);
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override
    {
        if (handler == nullptr)
            return kInvalidArgument;
        watched.erase(
            std::remove_if(watched.begin(), watched.end(), [&](const auto& w) { return w.second == handler; }),
            watched.end());
        return kResultTrue;
    }

    tresult PLUGIN_API registerTimer(Linux::ITimerHandler*, Linux::TimerInterval) override { return kNotImplemented; }
    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler*) override { return kNotImplemented; }

    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    tresult PLUGIN_API queryInterface(const TUID asked, void** obj) override
    {
        if (sameInterface(asked, Linux::IRunLoop::iid) || sameInterface(asked, FUnknown::iid))
        {
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }

    std::size_t watchedDescriptors() const { return watched.size(); }

    /** Turns the loop until done() holds; false when it still does not after the bound. */
    bool turnUntil(const std::function<bool()>& done)
    {
        const auto end = juce::Time::getMillisecondCounter() + kEventuallyMs;
        while (!done())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            turn();
        }
        return true;
    }

private:
    // Waits up to 10 ms for a watched descriptor, then tells the handlers of those that are ready.
    // A handler may change what is watched while it is told: each is told only while it is still
    // registered for its descriptor.
    void turn()
    {
        std::vector<pollfd> fds;
        for (const auto& w : watched)
            fds.push_back({w.first, POLLIN, 0});
        if (::poll(fds.data(), static_cast<nfds_t>(fds.size()), 10) <= 0)
            return;
        const auto told = watched;
        for (std::size_t i = 0; i < fds.size(); ++i)
            if ((fds[i].revents & (POLLIN | POLLERR | POLLHUP)) != 0 &&
                std::find(watched.begin(), watched.end(), told[i]) != watched.end())
                told[i].second->onFDIsSet(told[i].first);
    }

    std::vector<std::pair<int, Linux::IEventHandler*>> watched;
};

/** The host's frame around a view: it hands out the host's run loop and grants every size. */
class HostFrame final : public IPlugFrame
{
public:
    explicit HostFrame(HostRunLoop& loop) : runLoop(loop) {}

    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* size) override
    {
        return view != nullptr && size != nullptr ? view->onSize(size) : kInvalidArgument;
    }

    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    tresult PLUGIN_API queryInterface(const TUID asked, void** obj) override
    {
        if (sameInterface(asked, Linux::IRunLoop::iid))
        {
            *obj = &runLoop;
            return kResultOk;
        }
        if (sameInterface(asked, IPlugFrame::iid) || sameInterface(asked, FUnknown::iid))
        {
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }

private:
    HostRunLoop& runLoop;
};

template <typename Interface>
Interface* queried(FUnknown* object)
{
    void* result = nullptr;
    if (object == nullptr || object->queryInterface(Interface::iid, &result) != kResultOk)
        return nullptr;
    return static_cast<Interface*>(result);
}

/** One instance of the instrument as a VST3 host makes it: component and controller, connected. */
class Instance
{
public:
    Instance()
    {
        auto* factory = GetPluginFactory();
        for (int32 i = 0; factory != nullptr && i < factory->countClasses(); ++i)
        {
            PClassInfo info{};
            if (factory->getClassInfo(i, &info) == kResultOk && std::strcmp(info.category, kVstAudioEffectClass) == 0)
                factory->createInstance(info.cid, Vst::IComponent::iid, reinterpret_cast<void**>(&component));
        }
        if (component == nullptr || component->initialize(nullptr) != kResultOk)
            return;
        TUID controllerId{};
        if (component->getControllerClassId(controllerId) != kResultOk ||
            factory->createInstance(controllerId, Vst::IEditController::iid, reinterpret_cast<void**>(&controller)) !=
                kResultOk ||
            controller->initialize(nullptr) != kResultOk)
            return;
        componentPoint = queried<Vst::IConnectionPoint>(component);
        controllerPoint = queried<Vst::IConnectionPoint>(controller);
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->connect(controllerPoint);
            controllerPoint->connect(componentPoint);
        }
    }

    ~Instance()
    {
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->disconnect(controllerPoint);
            controllerPoint->disconnect(componentPoint);
        }
        for (auto* point : {componentPoint, controllerPoint})
            if (point != nullptr)
                point->release();
        if (controller != nullptr)
        {
            controller->terminate();
            controller->release();
        }
        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }
    }

    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    /** Opens the editor in window, as a host does when the user opens it: null when it can't. */
    IPlugView* openEditor(HostFrame& frame, const HostWindow& window)
    {
        if (controller == nullptr)
            return nullptr;
        auto* view = controller->createView(Vst::ViewType::kEditor);
        if (view == nullptr)
            return nullptr;
        view->setFrame(&frame);
        if (view->attached(reinterpret_cast<void*>(window.id()), kPlatformTypeX11EmbedWindowID) != kResultTrue)
        {
            view->setFrame(nullptr);
            view->release();
            return nullptr;
        }
        return view;
    }

private:
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
};

/** Closes a view as hosts do: removed, frame taken away, released. */
void closeEditor(IPlugView* view)
{
    view->removed();
    view->setFrame(nullptr);
    view->release();
}

struct Ticks : juce::Timer
{
    std::atomic<int> count{0};
    void timerCallback() override { ++count; }
};

/** On the host's thread, which an attached view made the message thread: a timer started there
    keeps ticking, and a message posted from another thread arrives, while the host turns its
    loop. */
void expectTimersAndMessagesServed(HostRunLoop& loop, const char* when)
{
    SCOPED_TRACE(when);
    ASSERT_TRUE(juce::MessageManager::getInstance()->isThisTheMessageThread());
    EXPECT_GT(loop.watchedDescriptors(), 0u) << "the host's run loop watches none of the plug-in's descriptors";
    Ticks timer;
    timer.startTimer(10);
    std::atomic<bool> delivered{false};
    std::atomic<bool> onMessageThread{false};
    std::thread poster(
        [&]
        {
            juce::MessageManager::callAsync(
                [&]
                {
                    onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
                    delivered = true;
                });
        });
    poster.join();
    EXPECT_TRUE(loop.turnUntil([&] { return timer.count >= 3 && delivered; }))
        << "timer ticks: " << timer.count << ", posted message delivered: " << delivered;
    EXPECT_TRUE(onMessageThread);
    timer.stopTimer();
}

// Each attached view is one entry of the host's run loop: removing a view takes its entry alone,
// and the other views' events are served as before, also after the removed one is opened again.
// Once no view is left the handler leaves the host's loop, and the plug-in's own thread serves
// the events again.
TEST(Vst3EditorsOnOneRunLoop, RemovingOneViewLeavesTheOthersServed)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "the editors need a display";
    HostWindow firstWindow(0, 0, 960, 700);
    HostWindow secondWindow(40, 40, 960, 700);
    ASSERT_NE(firstWindow.id(), 0u);
    HostRunLoop loop;
    HostFrame frame(loop);
    Instance first;
    Instance second;

    auto* firstView = first.openEditor(frame, firstWindow);
    ASSERT_NE(firstView, nullptr);
    auto* secondView = second.openEditor(frame, secondWindow);
    ASSERT_NE(secondView, nullptr);
    expectTimersAndMessagesServed(loop, "both editors open");

    closeEditor(firstView);
    expectTimersAndMessagesServed(loop, "the first editor closed");

    firstView = first.openEditor(frame, firstWindow);
    ASSERT_NE(firstView, nullptr);
    closeEditor(secondView);
    expectTimersAndMessagesServed(loop, "the first editor opened again, the second closed");

    // The last view: removed, the handler leaves the loop; released, the plug-in's own thread
    // takes the messages over.
    firstView->removed();
    EXPECT_EQ(loop.watchedDescriptors(), 0u) << "the handler stayed on a run loop no view uses";
    firstView->setFrame(nullptr);
    firstView->release();
    juce::WaitableEvent served;
    juce::MessageManager::callAsync([&] { served.signal(); });
    EXPECT_TRUE(served.wait(static_cast<int>(kEventuallyMs)))
        << "no thread serves the messages once the views are gone";
}

} // namespace
