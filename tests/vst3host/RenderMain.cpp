// tallowmere_render render MODULE FOLDER: renders the comparison input through each console type
//     and writes one raw float file per type (channels one after the other) into the folder.
// tallowmere_render compare MODULE FOLDER: renders the same with this module and compares the
//     result with the files in the folder.
#include "ConsoleRenders.h"
#include "PluginModule.h"
#include "RenderComparison.h"

#include <cstdio>

namespace
{
    bool renderInto (PluginModule& module, const std::string& folder)
    {
        std::string error;

        for (int type = 0; type < ConsoleRenders::numTypes; ++type)
        {
            auto output = ConsoleRenders::render (module, type, error);

            if (! output || ! ConsoleRenders::write (folder + "/" + ConsoleRenders::fileName (type), *output))
            {
                std::fprintf (stderr, "console type %d: %s\n", type, output ? "cannot write the file" : error.c_str());
                return false;
            }
        }

        return true;
    }
}

int main (int argc, char** argv)
{
    const std::string mode = argc == 4 ? argv[1] : "";

    if (mode != "render" && mode != "compare")
    {
        std::fprintf (stderr, "usage: %s render|compare MODULE FOLDER\n", argv[0]);
        return 2;
    }

    std::string error;
    auto module = PluginModule::loadAndEnter (argv[2], error);

    if (module == nullptr)
    {
        std::fprintf (stderr, "%s\n", error.c_str());
        return 1;
    }

    const bool succeeded = mode == "render" ? renderInto (*module, argv[3]) : matchesRendersIn (*module, argv[3]);
    return module->exit() && succeeded ? 0 : 1;
}
