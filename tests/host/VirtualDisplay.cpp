#include "host/VirtualDisplay.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

VirtualDisplay::VirtualDisplay()
{
    if (const auto* display = std::getenv ("DISPLAY"); display != nullptr && *display != '\0')
        return;

    // Well away from :0, which JUCE programs without DISPLAY fall back to: they must not find
    // this short-lived server there. Parallel runs start at different numbers and move on
    // when a number is taken; the server itself refuses a taken one, so they never share.
    const auto first = 100 + static_cast<int> (getpid() % 800);

    for (int attempt = 0; attempt < 50; ++attempt)
    {
        const auto number = first + attempt;

        if (startServer (number))
        {
            setenv ("DISPLAY", (":" + std::to_string (number)).c_str(), 1);
            return;
        }
    }

    std::fprintf (stderr, "No DISPLAY and no Xvfb could be started: tests that open windows will fail\n");
}

VirtualDisplay::~VirtualDisplay()
{
    stopServer();
}

bool VirtualDisplay::startServer (int number)
{
    int pipeEnds[2];

    if (pipe (pipeEnds) != 0)
        return false;

    const auto testProcess = getpid();
    server = fork();

    if (server == 0)
    {
        // A test run that crashes or is killed must not leave its server behind.
        prctl (PR_SET_PDEATHSIG, SIGTERM);

        if (getppid() != testProcess)
            _exit (1);

        close (pipeEnds[0]);

        if (const auto quiet = open ("/dev/null", O_WRONLY); quiet >= 0)
        {
            dup2 (quiet, STDOUT_FILENO);
            dup2 (quiet, STDERR_FILENO);
        }

        // The server writes its display number to this pipe once it accepts clients.
        const auto display = ":" + std::to_string (number);
        const auto fd = std::to_string (pipeEnds[1]);
        execlp ("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-nolisten", "tcp",
                "-screen", "0", "1280x800x24", static_cast<char*> (nullptr));
        _exit (127);
    }

    close (pipeEnds[1]);
    std::string written;
    char c = 0;

    while (server > 0 && read (pipeEnds[0], &c, 1) == 1 && c != '\n')
        written += c;

    close (pipeEnds[0]);

    if (written == std::to_string (number))
        return true;

    stopServer();
    return false;
}

void VirtualDisplay::stopServer()
{
    if (server > 0)
    {
        kill (server, SIGTERM);
        waitpid (server, nullptr, 0);
    }

    server = -1;
}
