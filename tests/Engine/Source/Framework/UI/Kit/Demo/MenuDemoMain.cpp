// Shows the panel kit's demonstration menu over an empty level: it slides in
// from the right; drag the list or turn the wheel to scroll it; Close slides
// it out to the left and ends the program (so do Escape and closing the
// window). A blue backdrop lies between the empty level and the menu, so
// that the panel's translucent edge shows. Run it on a desktop or under Xvfb:
//
//   build/<preset>/tests/fenmoor-menu-demo [--scale S] [--size WxH] [--frames N] [--wheel N]
//                     [--screenshot FILE.png]
//
// --frames runs N frames of 1/60 s each, as fast as they come, then ends;
// --wheel turns the wheel by N notches once the menu has
// arrived; --screenshot writes the last frame drawn as a PNG. Without a
// display it ends at once with status 77.
#include "MenuDemo.h"

#include "GLTestContext.h"
#include "Framework/UI/Kit/Menu.h"
#include "ZEngine/Application.h"
#include "ZEngine/TaskManager.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/Window/Event.hpp>
#include <epoxy/gl.h>


#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    struct Options
    {
        float scale = 1.0f;
        unsigned width = 800;
        unsigned height = 600;
        int frames = -1;
        float wheel = 0.0f;
        std::string screenshot;
    };

    bool Parse(int argc, char** argv, Options& options)
    {
        for (int i = 1; i < argc; ++i)
        {
            const std::string arg = argv[i];
            const bool hasValue = i + 1 < argc;
            if (arg == "--scale" && hasValue)
                options.scale = std::strtof(argv[++i], nullptr);
            else if (arg == "--size" && hasValue && std::sscanf(argv[++i], "%ux%u", &options.width, &options.height) == 2)
                continue;
            else if (arg == "--frames" && hasValue)
                options.frames = std::atoi(argv[++i]);
            else if (arg == "--wheel" && hasValue)
                options.wheel = std::strtof(argv[++i], nullptr);
            else if (arg == "--screenshot" && hasValue)
                options.screenshot = argv[++i];
            else
                return false;
        }
        return options.scale > 0.0f && options.width > 0 && options.height > 0;
    }

    // The back buffer as drawn, top row first.
    bool WriteScreenshot(const std::string& file, unsigned width, unsigned height)
    {
        std::vector<sf::Uint8> pixels(std::size_t(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Opaque, as the window shows it (blending leaves other alphas behind).
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255;
        sf::Image image;
        image.create(width, height, pixels.data());
        image.flipVertically();
        return image.saveToFile(file);
    }
}

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options))
    {
        std::fprintf(stderr,
                     "usage: %s [--scale S] [--size WxH] [--frames N] [--wheel N] [--screenshot FILE.png]\n",
                     argv[0]);
        return 2;
    }

    // Without a display SFML would abort; 77 tells a test runner to skip.
    if (!FenmoorTest::GLTestContext::DisplayAvailable())
    {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 77;
    }

    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("fenmoor-menu-demo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    KitDemo::WriteProgramFolder(root / "program");
    std::filesystem::create_directories(root / "data");

    int status = 0;
    {
        sf::RenderWindow window(sf::VideoMode(options.width, options.height), "Fenmoor menu kit",
                                sf::Style::Titlebar | sf::Style::Close);
        window.setVerticalSyncEnabled(options.frames < 0);
        window.setActive(true);
        ZEngine::Application app;
        const std::wstring data = ZUtil::FromUtf8((root / "data").string());
        app.Initialise(0, float(options.width), float(options.height), 1.0f, "Linux",
                       ZUtil::FromUtf8((root / "program").string()), data, data, {"en"}, ",desktop,keyboard", false);
        app.Start();

        // A slate-blue backdrop, so that the panel's translucent edge shows.
        app.GetTaskManager()->AddTaskFirst(
            std::make_shared<KitDemo::Backdrop>(app, ZUtil::Colour<float>(0.25f, 0.35f, 0.5f, 1.0f)));
        bool running = true;
        KitDemo::DemoMenu demo = KitDemo::BuildDemoMenu(&app, options.scale, [&running] { running = false; });
        KitDemo::Show(&app, demo.menu);

        sf::Clock clock;      // event times
        sf::Clock frameClock; // frame lengths
        bool mouseDown = false;
        const int wheelFrame = 20; // the slide-in takes 8
        for (int frame = 0; running && (options.frames < 0 || frame < options.frames); ++frame)
        {
            const float now = clock.getElapsedTime().asSeconds();
            sf::Event event;
            while (window.pollEvent(event))
            {
                switch (event.type)
                {
                case sf::Event::Closed:
                    running = false;
                    break;
                case sf::Event::KeyPressed:
                    if (event.key.code == sf::Keyboard::Escape)
                        running = false;
                    break;
                case sf::Event::MouseButtonPressed:
                    if (event.mouseButton.button == sf::Mouse::Left)
                    {
                        mouseDown = true;
                        app.OnPointerPressed(1, 1, float(event.mouseButton.x), float(event.mouseButton.y), now);
                    }
                    break;
                case sf::Event::MouseButtonReleased:
                    if (event.mouseButton.button == sf::Mouse::Left && mouseDown)
                    {
                        mouseDown = false;
                        app.OnPointerReleased(1, 1, float(event.mouseButton.x), float(event.mouseButton.y), now);
                    }
                    break;
                case sf::Event::MouseMoved:
                    if (mouseDown)
                        app.OnPointerMoved(1, 1, float(event.mouseMove.x), float(event.mouseMove.y), now);
                    break;
                case sf::Event::MouseWheelScrolled:
                    if (event.mouseWheelScroll.wheel == sf::Mouse::VerticalWheel)
                        app.OnPointerScrolled(event.mouseWheelScroll.delta, now);
                    break;
                default:
                    break;
                }
            }
            if (frame == wheelFrame && options.wheel != 0.0f)
                app.OnPointerScrolled(options.wheel, now);
            // Fixed steps when counting frames, so a screenshot shows the
            // same moment every run.
            const float measured = std::min(frameClock.restart().asSeconds(), 0.1f);
            const float step = options.frames >= 0 ? 1.0f / 60.0f : measured;
            app.Update(ZUtil::TimeStep(step, 1, step, 1.0f));
            app.Render();
            const bool last = !running || frame + 1 == options.frames;
            if (last && !options.screenshot.empty() && !WriteScreenshot(options.screenshot, options.width, options.height))
                status = 1;
            window.display();
        }
        app.Stop();
        app.Shutdown();
    }
    std::filesystem::remove_all(root);
    return status;
}
