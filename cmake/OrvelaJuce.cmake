# Every JUCE module compiles once, into orvela_juce; the layers, the plug-in, the tools and the
# tests link it and inherit its include paths and definitions.
find_package(JUCE 7.0.5 CONFIG REQUIRED)

# Faults of the framework that reach the user are mended in patched copies of its modules.
include(OrvelaJucePatches)
# The framework's timers were run by a thread that woke for every tick (and every 100 ms with no
# timer running), posted a message to the message thread and waited for it to be handled: about
# four wake-ups per tick. On Linux they now run from a timerfd the message loop watches, armed
# for the first timer that falls due: one wake-up per tick, none while no timer runs. A thread
# that starts the first timer leaves the descriptor's registration to the message thread, which
# holds the loop's lock through its wait for events.
# A thread waiting for the message manager's lock could be woken by an abort from elsewhere (our
# bounded wait's watch) just as the message thread granted it, and went on with the lock while the
# message thread was still to write to the lock's event: the waiter could end its work and leave
# the frame holding the lock first, and those writes then landed in its stack (a host's state save
# crashed so, and a message thread could block for good on a mutex word in a dead frame). The
# waiter now waits until the grant is done.
orvela_patch_juce_module(juce_events
    PATCHES ${CMAKE_CURRENT_LIST_DIR}/juce-patches/juce_events-timers-on-the-message-loop.patch
            ${CMAKE_CURRENT_LIST_DIR}/juce-patches/juce_events-message-lock-grant-before-return.patch)
# The VST3 wrapper trusted the size in the trailer of a host's saved state and the counts of the
# tree inside it: a damaged session crashed the host before the plug-in could refuse the bytes.
# Without an editor, the plug-in's own message thread looked for work once a millisecond; it now
# sleeps until a message or an event arrives, so that an idle instance costs nothing.
# The VST3 editors' shared event handler keeps one entry per attached view of the host's run
# loop, which hosts hand to every view; removing one view erased all of them, and every other
# open editor of the host lost its timers, clicks and posted messages: one view takes one entry.
orvela_patch_juce_module(juce_audio_plugin_client
    PATCHES ${CMAKE_CURRENT_LIST_DIR}/juce-patches/juce_audio_plugin_client-vst3-saved-state.patch
            ${CMAKE_CURRENT_LIST_DIR}/juce-patches/juce_audio_plugin_client-idle-message-thread.patch
            ${CMAKE_CURRENT_LIST_DIR}/juce-patches/juce_audio_plugin_client-vst3-one-run-loop-entry-per-view.patch)
# A window's vertical-blank timer ticked at the display's rate for as long as the window lived;
# it now runs only while something is attached to it or waits to be painted. A text editor's
# caret blinked on a timer whether or not the editor had the focus, and every text editor kept a
# global mouse listener that it only reads for the virtual keyboard, which had the desktop poll
# the mouse ten times a second: both now rest while there is nothing for them to do.
# Window events that Xlib read into its own queue while the program waited for an answer from the
# X server (where the mouse is) were handed out only once something more came in on the
# connection: with the window idle, a click was lost until the next one.
# Every move or resize of a native window replaced its size hints with its place and size alone,
# so a window that can't be resized lost its least and greatest size whenever it was moved after
# they were set: they are now part of those hints.
orvela_patch_juce_module(juce_gui_basics
    PATCHES ${CMAKE_CURRENT_LIST_DIR}/juce-patches/juce_gui_basics-idle-vblank-timer.patch
            ${CMAKE_CURRENT_LIST_DIR}/juce-patches/juce_gui_basics-idle-text-editor-timers.patch
            ${CMAKE_CURRENT_LIST_DIR}/juce-patches/juce_gui_basics-queued-window-events.patch
            ${CMAKE_CURRENT_LIST_DIR}/juce-patches/juce_gui_basics-fixed-size-hints.patch)

# Debian builds JUCE's image loaders against the system libpng and libjpeg, but JUCE's CMake
# package does not link them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ORVELA_IMAGE_CODECS REQUIRED IMPORTED_TARGET libpng libjpeg)

add_library(orvela_juce STATIC)
target_link_libraries(orvela_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_opengl
        juce::juce_audio_basics
        juce::juce_audio_formats
        juce::juce_audio_devices
        juce::juce_audio_processors
        juce::juce_audio_utils
    PUBLIC
        juce::juce_recommended_config_flags
        PkgConfig::ORVELA_IMAGE_CODECS)

# Only WAV and AIFF are read and written; the other codecs, the browser and curl stay out.
target_compile_definitions(orvela_juce
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_USE_MP3AUDIOFORMAT=0
        JUCE_USE_LAME_AUDIO_FORMAT=0
        JUCE_USE_WINDOWS_MEDIA_FORMAT=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_PLUGINHOST_VST3=1
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)
target_compile_options(orvela_juce PUBLIC -Wno-dangling-pointer)

# Hand the modules' include paths and definitions on to everything that links the library.
target_include_directories(orvela_juce INTERFACE
    $<TARGET_PROPERTY:orvela_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(orvela_juce INTERFACE
    $<TARGET_PROPERTY:orvela_juce,COMPILE_DEFINITIONS>)
set_target_properties(orvela_juce PROPERTIES POSITION_INDEPENDENT_CODE ON)

# JACK support, so that the app can play through a JACK server (the tests run one on its dummy
# backend, which keeps real time without a sound card). JUCE loads libjack at run time and reads
# the flag only in the device module, so only that file gets it.
set_source_files_properties(${JUCE_MODULES_DIR}/juce_audio_devices/juce_audio_devices.cpp
    PROPERTIES COMPILE_DEFINITIONS JUCE_JACK=1)
