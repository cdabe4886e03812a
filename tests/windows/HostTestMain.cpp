// The Windows module's host tests, run under Wine: HostTestMain --module=PATH [gtest options].
#include "WindowsModule.h"

#include <gtest/gtest.h>

#include <cstring>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    const char* const option = "--module=";

    for (int i = 1; i < argc; ++i)
        if (std::strncmp (argv[i], option, std::strlen (option)) == 0)
            WindowsModule::setPath (argv[i] + std::strlen (option));

    if (WindowsModule::path().empty())
    {
        std::fprintf (stderr, "usage: %s --module=PATH\n", argv[0]);
        return 2;
    }

    return RUN_ALL_TESTS();
}
