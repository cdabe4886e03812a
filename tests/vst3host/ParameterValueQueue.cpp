/*
 * Stores a parameter's timed value points in the order they were added, with no sorting and no
 * check for duplicate offsets.
 */
#include "ParameterValueQueue.h"

using namespace Steinberg;

ParameterValueQueue::ParameterValueQueue (Vst::ParamID parameterId) : id (parameterId) {}

Vst::ParamID PLUGIN_API ParameterValueQueue::getParameterId() { return id; }

int32 PLUGIN_API ParameterValueQueue::getPointCount() { return (int32) points.size(); }

tresult PLUGIN_API ParameterValueQueue::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
    // An out-of-range index returns an error and leaves both outputs untouched.
    if (index < 0 || index >= getPointCount())
        return kInvalidArgument;

    sampleOffset = points[(size_t) index].first;
    value = points[(size_t) index].second;
    return kResultOk;
}

tresult PLUGIN_API ParameterValueQueue::addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index)
{
    // The index is read before the append, so it equals the position of the point being added.
    index = getPointCount();
    points.emplace_back (sampleOffset, value);
    return kResultOk;
}
