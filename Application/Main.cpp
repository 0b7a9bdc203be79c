// Fenmoor's entry point: opens the game window and runs the frame loop.
#include "Platform/CommandLine.h"
#include "Platform/CrashHandlers.h"
#include "Platform/PlatformFolders.h"
#include "Platform/PlatformIdentity.h"

#include <SFML/Graphics.hpp>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace Fenmoor::Platform;
    // First of all, so every later failure leaves a crash report.
    InstallCrashHandlers(GetTempFolder(), ProgramName);

    const CommandLineResult commandLine =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), LaunchOptions{});
    SetFullDump(commandLine.options.fullDump);

    sf::RenderWindow window(sf::VideoMode(1280, 720), ProgramName);
    while (window.isOpen())
    {
        sf::Event event;
        while (window.pollEvent(event))
        {
            if (event.type == sf::Event::Closed)
                window.close();
        }
        window.clear(sf::Color::Black);
        window.display();
    }
    return 0;
}
