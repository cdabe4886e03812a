#pragma once

#include "ComObject.h"
#include "ParameterValueQueue.h"

#include "pluginterfaces/base/smartpointer.h"

// The parameter changes of one block: one queue per changed parameter.
class ParameterChanges : public ComObject<Steinberg::Vst::IParameterChanges>
{
public:
    // Adds a change at the start of the block.
    void set (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalisedValue);

    Steinberg::int32 PLUGIN_API getParameterCount() override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
                                                                   Steinberg::int32& index) override;

private:
    std::vector<Steinberg::IPtr<ParameterValueQueue>> queues;
};
