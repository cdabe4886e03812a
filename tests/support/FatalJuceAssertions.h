#pragma once

// Included ahead of every C++ file of the checked test builds. A JUCE assertion (and so the leak
// detector's report at exit) is logged as JUCE logs it and then ends the process: a test cannot
// pass while something in the plug-in, the host or JUCE itself asserts.
#include <cstdlib>

#define JUCE_LOG_CURRENT_ASSERTION  juce::logAssertion (__FILE__, __LINE__); std::abort();
