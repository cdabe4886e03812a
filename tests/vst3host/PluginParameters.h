#pragma once

#include <string>

// The plug-in's parameters as a host addresses them by title, with the plain ranges that map a
// value to the normalised one VST3 hosts send (the plug-in's controller passes plain values
// through unconverted, so the host converts them itself).
namespace PluginParameters
{
    // Throws std::out_of_range for a title that is not one of the plug-in's parameters.
    double toNormalised (const std::string& title, double plainValue);
}
