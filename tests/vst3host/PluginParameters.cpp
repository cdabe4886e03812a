/*
 * Converts a parameter's plain value to a normalised one by mapping it linearly over a fixed range
 * per title.
 */
#include "PluginParameters.h"

#include <stdexcept>

namespace PluginParameters
{
namespace
{
    struct Range
    {
        const char* title;
        double start, end;
    };

    const Range ranges[] = {
        { "Channel", 0.0, 35.0 }, { "Drive", 0.0, 12.0 },   { "Type", 0.0, 4.0 },       { "Noise", 0.0, 100.0 },
        { "Output", -36.0, 0.0 }, { "Oversample", 0.0, 4.0 }, { "Mix", 0.0, 100.0 }, { "Bypass", 0.0, 1.0 }
    };
}

double toNormalised (const std::string& title, double plainValue)
{
    // Titles must match exactly and the first match wins. For example, Output at -18 gives (-18 +
    // 36) / 36 = 0.5. Values outside a range are not clamped.
    for (auto& range : ranges)
        if (title == range.title)
            return (plainValue - range.start) / (range.end - range.start);

    throw std::out_of_range ("no parameter titled " + title);
}
}
