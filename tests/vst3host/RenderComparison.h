#pragma once

#include <string>

class PluginModule;

// Renders the comparison input through each console type with the given module and compares it
// with the renders of another build found in the folder (the Windows module's, made under Wine):
// the difference must stay at least 60 dB below the signal. Prints the figure for each type.
bool matchesRendersIn (PluginModule& module, const std::string& folder);
