/*
 * Keeps one value queue per parameter ID for a block's input changes. set and the plug-in's
 * addParameterData share the same lookup, so every change to an ID lands in that ID's single
 * queue.
 */
#include "ParameterChanges.h"

using namespace Steinberg;

void ParameterChanges::set (Vst::ParamID id, Vst::ParamValue normalisedValue)
{
    int32 index = 0;

    // The point goes at sample offset 0. A second set for the same ID appends another point to
    // that queue rather than replacing the first one.
    if (auto* queue = addParameterData (id, index))
        queue->addPoint (0, normalisedValue, index);
}

int32 PLUGIN_API ParameterChanges::getParameterCount() { return (int32) queues.size(); }

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
    if (index < 0 || index >= getParameterCount())
        return nullptr;

    return queues[(size_t) index];
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const Vst::ParamID& id, int32& index)
{
    for (size_t i = 0; i < queues.size(); ++i)
    {
        if (queues[i]->getParameterId() == id)
        {
            index = (int32) i;
            return queues[i];
        }
    }

    index = (int32) queues.size();
    queues.push_back (owned (new ParameterValueQueue (id)));
    return queues.back();
}
