/*
 * Drives a plug-in the way a host does. create builds the component and its controller from the
 * factory, initialises both, connects their connection points in both directions and passes the
 * component's state to the controller. prepare sets the buses and starts processing, render feeds
 * audio through in blocks, and the destructor stops processing, disconnects the two sides and
 * terminates them.
 */
#include "Vst3Instance.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/utility/stringconvert.h"

#include <algorithm>

using namespace Steinberg;

namespace
{
    template <typename Interface>
    IPtr<Interface> queryInterface (FUnknown* object)
    {
        Interface* result = nullptr;

        // queryInterface adds a reference on success, so owned adopts that reference rather than
        // adding a second one.
        if (object != nullptr && object->queryInterface (Interface::iid, (void**) &result) == kResultOk)
            return owned (result);

        return {};
    }
}

Vst3Instance::~Vst3Instance()
{
    stopProcessing();

    // Both directions are disconnected, mirroring the two connect calls made in create.
    if (componentConnection != nullptr && controllerConnection != nullptr)
    {
        componentConnection->disconnect (controllerConnection);
        controllerConnection->disconnect (componentConnection);
    }

    if (controller != nullptr)
        controller->terminate();

    component->terminate();
}

std::unique_ptr<Vst3Instance> Vst3Instance::create (IPluginFactory& factory, const TUID componentClass,
                                                    FUnknown* hostContext, std::string& error)
{
    std::unique_ptr<Vst3Instance> instance (new Vst3Instance());
    Vst::IComponent* newComponent = nullptr;

    if (factory.createInstance (componentClass, Vst::IComponent::iid, (void**) &newComponent) != kResultOk)
    {
        error = "the factory made no component";
        return {};
    }

    instance->component = owned (newComponent);

    if (instance->component->initialize (hostContext) != kResultOk)
    {
        error = "the component did not initialise";
        return {};
    }

    TUID controllerClass {};
    Vst::IEditController* newController = nullptr;

    // The controller class comes from the component, so a component that names none makes create
    // fail.
    if (instance->component->getControllerClassId (controllerClass) != kResultOk
        || factory.createInstance (controllerClass, Vst::IEditController::iid, (void**) &newController) != kResultOk)
    {
        error = "the factory made no edit controller";
        return {};
    }

    instance->controller = owned (newController);

    if (instance->controller->initialize (hostContext) != kResultOk)
    {
        error = "the edit controller did not initialise";
        return {};
    }

    instance->componentConnection = queryInterface<Vst::IConnectionPoint> (instance->component);
    instance->controllerConnection = queryInterface<Vst::IConnectionPoint> (instance->controller);
    instance->processor = queryInterface<Vst::IAudioProcessor> (instance->component);

    if (instance->componentConnection == nullptr || instance->controllerConnection == nullptr
        || instance->processor == nullptr)
    {
        error = "the component or controller lacks a connection point or audio processor";
        return {};
    }

    // Each side connects to the other, so messages can pass in both directions.
    if (instance->componentConnection->connect (instance->controllerConnection) != kResultOk
        || instance->controllerConnection->connect (instance->componentConnection) != kResultOk)
    {
        error = "the component and controller did not connect";
        return {};
    }

    MemoryStream state;

    if (instance->component->getState (&state) == kResultOk)
    {
        // Writing leaves the stream positioned at its end, so it is rewound before the controller
        // reads it. A failing getState is not an error; the controller is simply not given any
        // state.
        state.seek (0, IBStream::kIBSeekSet, nullptr);
        instance->controller->setComponentState (&state);
    }

    return instance;
}

std::vector<Vst::ParameterInfo> Vst3Instance::getParameters()
{
    // Entries are default-constructed first, so a getParameterInfo call that fails leaves its
    // entry as constructed.
    std::vector<Vst::ParameterInfo> parameters ((size_t) controller->getParameterCount());

    for (size_t i = 0; i < parameters.size(); ++i)
        controller->getParameterInfo ((int32) i, parameters[i]);

    return parameters;
}

std::optional<Vst::ParamID> Vst3Instance::findParameter (const std::string& title)
{
    // Titles are converted from UTF-16 and compared exactly. The first match wins, and the list is
    // fetched anew on every call.
    for (auto& info : getParameters())
        if (Vst::StringConvert::convert (info.title) == title)
            return info.id;

    return {};
}

bool Vst3Instance::prepare (double sampleRate, int maximumBlockSize, int numChannels)
{
    // Processing is stopped first so the buses and setup are changed while the component is
    // inactive.
    stopProcessing();

    // Any channel count other than 1 is treated as stereo, for both input and output.
    Vst::SpeakerArrangement arrangement = numChannels == 1 ? Vst::SpeakerArr::kMono : Vst::SpeakerArr::kStereo;

    if (processor->setBusArrangements (&arrangement, 1, &arrangement, 1) != kResultTrue)
        return false;

    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maximumBlockSize, sampleRate };

    if (processor->setupProcessing (setup) != kResultOk)
        return false;

    component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
    component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);

    if (component->setActive (true) != kResultOk)
        return false;

    // The result of setProcessing is ignored. The processing flag lets stopProcessing undo the
    // activation exactly once.
    processor->setProcessing (true);
    processing = true;
    preparedBlockSize = maximumBlockSize;
    return true;
}

void Vst3Instance::stopProcessing()
{
    if (! processing)
        return;

    processor->setProcessing (false);
    component->setActive (false);
    processing = false;
}

AudioChannels Vst3Instance::render (const AudioChannels& input, int blockSize, ParameterChanges& firstBlockChanges)
{
    const auto numChannels = input.size();
    const auto numSamples = input.empty() ? size_t {} : input.front().size();
    AudioChannels output (numChannels, std::vector<float> (numSamples));
    ParameterChanges noChanges;

    // The block size is capped at the size given to prepare. For example, asking for 512 with 256
    // prepared gives 256-sample blocks, so 1000 samples take four blocks, the last of 232 samples.
    blockSize = std::min (blockSize, preparedBlockSize);

    for (size_t start = 0; start < numSamples; start += (size_t) blockSize)
    {
        const auto length = std::min ((size_t) blockSize, numSamples - start);
        std::vector<float*> inputPointers, outputPointers;

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            // The buffer structure takes non-const pointers, so the const input is cast only to
            // fit that signature.
            inputPointers.push_back (const_cast<float*> (input[channel].data() + start));
            outputPointers.push_back (output[channel].data() + start);
        }

        Vst::AudioBusBuffers inputBus, outputBus;
        inputBus.numChannels = outputBus.numChannels = (int32) numChannels;
        inputBus.channelBuffers32 = inputPointers.data();
        outputBus.channelBuffers32 = outputPointers.data();

        Vst::ProcessData data;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = (int32) length;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &inputBus;
        data.outputs = &outputBus;
        // Only the first block carries the caller's changes. Later blocks get an empty list, so
        // the same points are not applied again.
        data.inputParameterChanges = start == 0 ? &firstBlockChanges : &noChanges;

        // A block that fails discards the whole render and returns no channels at all.
        if (processor->process (data) != kResultOk)
            return {};
    }

    return output;
}

bool Vst3Instance::saveState (IBStream& stream)
{
    return component->getState (&stream) == kResultOk;
}

bool Vst3Instance::restoreState (IBStream& stream)
{
    // The stream is rewound before each reader, so the component and then the controller both
    // parse the same bytes from the start. If either step fails, the method returns false.
    if (stream.seek (0, IBStream::kIBSeekSet, nullptr) != kResultOk || component->setState (&stream) != kResultOk)
        return false;

    return stream.seek (0, IBStream::kIBSeekSet, nullptr) == kResultOk
        && controller->setComponentState (&stream) == kResultOk;
}
