/*
 * Drives a running game for tests as a player would. Drive builds a frame loop over a platform
 * session, key and mouse events go through that loop, and Frames advances the session's
 * application in fixed 1/60 s updates. Static lookups find the running project, its current level
 * and entities by id, and give null or empty when any link is missing. Pixel reads return the last
 * drawn frame, with world boxes mapped to GL pixels. Drive must come before any event or frame
 * call, and the loop must be dropped before the session's owner goes.
 */
#include "DemoGameRig.h"

#include "DataBuilder/DemoLevel.h"
#include "GLTestContext.h"

#include "Framework/Assets/Animation.h"
#include "Framework/Components/AnimationInstance.h"
#include "Framework/Components/CameraComponent.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/FadeTask.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/UI/UiScreenManager.h"
#include "ZEngine/Application.h"
#include "ZUtil/TimeStep.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace GameTest
{
    // Stores the session and the window size for later pixel reads and window points, then sends
    // GainedFocus through the new loop so that it takes the focus another window on the display
    // may hold.
    void DemoGameRig::Drive(Fenmoor::Platform::PlatformSession& session, uint32_t width, uint32_t height)
    {
        m_Session = &session;
        m_Width = width;
        m_Height = height;
        m_Loop = std::make_unique<Fenmoor::Platform::FrameLoop>(session, 20, false);
        sf::Event focus;
        focus.type = sf::Event::GainedFocus;
        m_Loop->HandleEvent(focus);
    }

    void DemoGameRig::Frames(int count)
    {
        const float delta = 1.0f / 60.0f;
        for (int i = 0; i < count; ++i)
        {
            // Every update uses the same 1/60 s step, so a test's frame counts stand for the same
            // game time on any machine.
            m_Session->Application()->Update(ZUtil::TimeStep(delta, 1, delta, 1.0f));
            if (m_EachFrame)
                m_EachFrame();
        }
    }

    // done is checked before each frame and once more after the last one, so this runs at most
    // limit frames and returns true without running a frame when done already holds.
    bool DemoGameRig::FramesUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }

    void DemoGameRig::Key(sf::Event::EventType type, sf::Keyboard::Key code)
    {
        sf::Event event;
        event.type = type;
        event.key = {code, false, false, false, false};
        m_Loop->HandleEvent(event);
    }

    void DemoGameRig::Tap(sf::Keyboard::Key code, int framesAfter)
    {
        Press(code);
        Frames(1);
        Release(code);
        Frames(framesAfter);
    }

    sf::Vector2i DemoGameRig::WindowPoint(const App::LevelLayerEntity* layer, const b2Vec2& world) const
    {
        // WorldToScreen gives GL pixels with y pointing up, while the window's mouse y counts down
        // from the top; for example, GL y 100 in a 480-high window becomes 380.
        const b2Vec2 gl = layer->GetCamera()->WorldToScreen(world, layer);
        return {int(std::lround(gl.x)), int(m_Height) - int(std::lround(gl.y))};
    }

    sf::Vector2i DemoGameRig::WindowPoint(const App::InstanceEntity* object) const
    {
        return WindowPoint(object->GetLayer(), object->GetPosition());
    }

    void DemoGameRig::Mouse(sf::Event::EventType type, sf::Vector2i at)
    {
        sf::Event event;
        event.type = type;
        // For a move the event's union takes the move fields; for a press or release it takes the
        // left button with the point.
        if (type == sf::Event::MouseMoved)
            event.mouseMove = {at.x, at.y};
        else
            event.mouseButton = {sf::Mouse::Left, at.x, at.y};
        m_Loop->HandleEvent(event);
    }

    void DemoGameRig::ClickAt(sf::Vector2i at)
    {
        Mouse(sf::Event::MouseButtonPressed, at);
        Frames(1);
        Mouse(sf::Event::MouseButtonReleased, at);
        Frames(1);
    }

    void DemoGameRig::Click(uint64_t id)
    {
        const App::InstanceEntity* object = Object(id);
        // When the object is missing, the failed assertion returns from Click before any event is
        // sent.
        ASSERT_NE(object, nullptr) << id;
        const sf::Vector2i at = WindowPoint(object);
        Mouse(sf::Event::MouseMoved, at);
        ClickAt(at);
    }

    void DemoGameRig::Draw() { m_Session->Application()->Render(); }

    std::vector<uint8_t> DemoGameRig::Pixels(int x0, int y0, int x1, int y1, int& w, int& h) const
    {
        // Clamping keeps the read inside the window: x0 = -5 with x1 = 10 reads columns 0 to 9,
        // and a rectangle wholly outside gives w or h of 0, an empty vector and no GL read.
        x0 = std::clamp(x0, 0, int(m_Width));
        x1 = std::clamp(x1, 0, int(m_Width));
        y0 = std::clamp(y0, 0, int(m_Height));
        y1 = std::clamp(y1, 0, int(m_Height));
        w = std::max(0, x1 - x0);
        h = std::max(0, y1 - y0);
        std::vector<uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
        if (w > 0 && h > 0)
        {
            // Rows come back packed end to end, w * 4 bytes each, as the vector's size assumes.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
        return pixels;
    }

    b2AABB DemoGameRig::ScreenBox(const App::LevelLayerEntity* layer, const b2AABB& box)
    {
        b2AABB screen;
        screen.lowerBound = layer->GetCamera()->WorldToScreen(box.lowerBound, layer);
        screen.upperBound = layer->GetCamera()->WorldToScreen(box.upperBound, layer);
        return screen;
    }

    b2AABB DemoGameRig::ScreenBox(const App::InstanceEntity* object)
    {
        return ScreenBox(object->GetLayer(), object->GetBounds());
    }

    b2AABB DemoGameRig::Window() const
    {
        b2AABB all;
        all.lowerBound.Set(0.0f, 0.0f);
        all.upperBound.Set(float(m_Width), float(m_Height));
        return all;
    }

    bool DemoGameRig::Near(const uint8_t* p, Rgb colour, int within)
    {
        // Alpha is left out: only red, green and blue must each lie within the tolerance.
        return std::abs(p[0] - colour.r) <= within && std::abs(p[1] - colour.g) <= within &&
               std::abs(p[2] - colour.b) <= within;
    }

    int DemoGameRig::CountIn(const b2AABB& box, Rgb colour, int margin, int within) const
    {
        int w = 0, h = 0;
        // Lower edges round up and upper edges round down, so only pixels wholly inside the box
        // count; a box from 10.2 to 20.8 reads columns 11 to 19, nine wide, before the margin
        // grows it.
        const std::vector<uint8_t> pixels =
            Pixels(int(std::ceil(box.lowerBound.x)) - margin, int(std::ceil(box.lowerBound.y)) - margin,
                   int(std::floor(box.upperBound.x)) + margin, int(std::floor(box.upperBound.y)) + margin, w, h);
        int count = 0;
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
            count += Near(&pixels[i], colour, within);
        return count;
    }

    App::ProjectRuntime* DemoGameRig::Project() { return App::GetRunningProject(); }

    // Null when no project is running, so every lookup below gives null or empty before a game is
    // up or while no level is loaded.
    App::LevelRuntime* DemoGameRig::Level() { return Project() ? Project()->GetCurrentLevel() : nullptr; }

    App::InstanceEntity* DemoGameRig::Object(uint64_t id)
    {
        return Level() ? Level()->FindEntity<App::InstanceEntity>(App::EntityId::FromValue(id)) : nullptr;
    }

    App::LevelLayoutEntity* DemoGameRig::Layout(uint64_t id)
    {
        return Level() ? Level()->FindEntity<App::LevelLayoutEntity>(App::EntityId::FromValue(id)) : nullptr;
    }

    App::LevelLayerEntity* DemoGameRig::Layer(uint64_t id)
    {
        return Level() ? Level()->FindEntity<App::LevelLayerEntity>(App::EntityId::FromValue(id)) : nullptr;
    }

    bool DemoGameRig::Shown(uint64_t layout) { return Layout(layout) && Layout(layout)->IsVisible(); }

    std::string DemoGameRig::LevelName()
    {
        return Level() ? Level()->GetMainLayout()->GetProperties()->GetString("name", "") : std::string();
    }

    std::string DemoGameRig::AnimationShown(const App::InstanceEntity* object)
    {
        const App::SpriteComponent* sprite = object ? object->GetSpriteComponent() : nullptr;
        const App::AnimationInstance* shown = sprite ? sprite->GetAnimationInstance() : nullptr;
        return shown ? shown->GetAnimation()->GetName() : std::string();
    }

    App::UiScreenManager* DemoGameRig::Manager()
    {
        return Level() ? Level()->GetComponent<App::UiScreenManager>() : nullptr;
    }

    // A fade whose colour alpha is 0 or below no longer covers the level; the project is read
    // directly, so one must be running.
    bool DemoGameRig::FadedIn() { return Project()->GetFadeTask()->GetColour().a <= 0.0f; }

    bool DemoGameRig::NoFade()
    {
        return Project()->GetFadeTask()->GetCurrentState() == App::FadeTask::Idle || FadedIn();
    }

    void DemoGameRig::LoadLevel(uint64_t id)
    {
        Project()->LoadLevelById(App::EntityId::FromValue(id), true, 0.0f, 0.0f,
                                 ZUtil::Colour<float>(0.0f, 0.0f, 0.0f, 1.0f));
    }

    // m_Noted is set from m_MainLayout, which is declared before it and so already holds the
    // reference; with no level at construction, both stay empty and the check never reports a
    // replacement.
    LevelReplaced::LevelReplaced()
        : m_MainLayout(DemoGameRig::Level() ? DemoGameRig::Level()->GetMainLayout() : nullptr),
          m_Noted(m_MainLayout.Get() != nullptr)
    {
    }

    // True only once the noted layout's reference has expired and some level is current again, so
    // the gap between unloading one level and building the next reads false.
    bool LevelReplaced::operator()() const { return m_Noted && !m_MainLayout && DemoGameRig::Level(); }

    void DemoFirstLevelTest::SetUp()
    {
        FENMOOR_REQUIRE_DISPLAY();
        m_Rig = std::make_unique<GameRig>(SmallWindow(GetParam().width, GetParam().height));
        Drive(m_Rig->Session(), GetParam().width, GetParam().height);
        Frames(1);
        // The game starts on its start-up level; these tests begin in the first level.
        LoadLevel(Fenmoor::DataBuilder::DemoLevel1Id);
    }

    void DemoFirstLevelTest::TearDown()
    {
        // The loop goes before the rig, whose session the loop points at.
        StopDriving();
        m_Rig.reset();
    }
}
