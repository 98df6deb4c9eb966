# The two deliverables, the VST3 instrument and the standalone application, both around one
# PluginProcessor. JUCE's modules stay compiled once in orvela_juce; only the plug-in client,
# which needs the JucePlugin_* settings below, is compiled for these targets: its shared part
# into the Orvela static library, each format's wrapper into Orvela_VST3 and Orvela_Standalone.
juce_add_plugin(Orvela
    PRODUCT_NAME "Orvela"
    COMPANY_NAME "Kestrune"
    PLUGIN_MANUFACTURER_CODE Kstr
    PLUGIN_CODE Orv1
    VERSION 1.0.3
    FORMATS VST3 Standalone
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Instrument Synth
    COPY_PLUGIN_AFTER_BUILD FALSE)

# Linked privately, as JUCE expects: the wrappers get the module settings through the shared
# code's re-exported definitions, and the processor (with the plug-in client's factory
# function) comes from the audio layer.
target_link_libraries(Orvela PRIVATE orvela_audio orvela_editor orvela_juce)
target_compile_options(Orvela PRIVATE -Wno-dangling-pointer)
foreach(wrapper Orvela_VST3 Orvela_Standalone)
    target_compile_options(${wrapper} PRIVATE -Wno-dangling-pointer)
endforeach()

# The processor makes the instrument's own editor through a factory that this source installs
# while the program starts; the audio layer never links the editor. The source goes into each
# deliverable itself: nothing refers to it, so a static library would leave it out.
set(ORVELA_EDITOR_ENTRY ${CMAKE_SOURCE_DIR}/editor/entry/InstallPluginEditor.cpp)
foreach(wrapper Orvela_VST3 Orvela_Standalone)
    target_sources(${wrapper} PRIVATE ${ORVELA_EDITOR_ENTRY})
    target_link_libraries(${wrapper} PRIVATE orvela_editor)
endforeach()

# The standalone program also writes its settings whenever the open room changes and quits on
# SIGINT and SIGTERM through its close button's path; its window asks before a quit would lose
# changes that could not be written, so the program brings the framework's standalone application
# with that window in place of the stock one. The sources use the framework's standalone window,
# which only that deliverable compiles.
set(ORVELA_QUIT_SIGNAL_PIPE ${CMAKE_SOURCE_DIR}/editor/entry/QuitSignalPipe.cpp)
target_sources(Orvela_Standalone PRIVATE ${CMAKE_SOURCE_DIR}/editor/entry/StandaloneSession.cpp
    ${CMAKE_SOURCE_DIR}/editor/entry/StandaloneWindow.cpp ${CMAKE_SOURCE_DIR}/editor/entry/StandaloneApplication.cpp
    ${ORVELA_QUIT_SIGNAL_PIPE})
target_compile_definitions(Orvela_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1)

# The module exports only its entry points: JUCE and our layers come from static libraries, and
# their symbols, left visible, could bind to another plug-in's copies in the same host process.
target_link_options(Orvela_VST3 PRIVATE -Wl,--exclude-libs,ALL)

# The instrument answers only note-on and note-off. Left on, the wrapper's stand-in parameters for
# MIDI controllers (2080 of them) would fill every host's automation list with controls that do
# nothing here.
target_compile_definitions(Orvela_VST3 PRIVATE JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=0)
