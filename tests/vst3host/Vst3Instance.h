#pragma once

#include "ParameterChanges.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using AudioChannels = std::vector<std::vector<float>>;

// One plug-in instance as a VST3 host drives it: the component and its edit controller, created
// from the factory, initialised with the host's context, connected to each other and given the
// component's state, then prepared for and run through 32-bit processing.
class Vst3Instance
{
public:
    ~Vst3Instance();

    // Creates the component of the given class and its controller; null with an error otherwise.
    static std::unique_ptr<Vst3Instance> create (Steinberg::IPluginFactory& factory,
                                                 const Steinberg::TUID componentClass,
                                                 Steinberg::FUnknown* hostContext,
                                                 std::string& error);

    Steinberg::Vst::IComponent& getComponent() { return *component; }
    Steinberg::Vst::IEditController& getController() { return *controller; }
    Steinberg::Vst::IAudioProcessor& getProcessor() { return *processor; }

    std::vector<Steinberg::Vst::ParameterInfo> getParameters();
    std::optional<Steinberg::Vst::ParamID> findParameter (const std::string& title);

    // Sets the bus layout (mono or stereo both ways) and starts processing.
    bool prepare (double sampleRate, int maximumBlockSize, int numChannels);

    // Runs the input through the plug-in in blocks, the changes going with the first block.
    AudioChannels render (const AudioChannels& input, int blockSize, ParameterChanges& firstBlockChanges);

    bool saveState (Steinberg::IBStream& stream);
    bool restoreState (Steinberg::IBStream& stream);

private:
    Vst3Instance() = default;
    void stopProcessing();

    Steinberg::IPtr<Steinberg::Vst::IComponent> component;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controller;
    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processor;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> componentConnection, controllerConnection;
    int preparedBlockSize = 0;
    bool processing = false;
};
