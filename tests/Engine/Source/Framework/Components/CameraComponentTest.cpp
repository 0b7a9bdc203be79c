// The camera component in a level of a real application: the view it sees
// for a screen size and zoom, where it stands for each kind of layer, the
// transform it pushes and the conversions it offers, and how layers and
// layouts find their camera.
#include "LevelRenderRig.h"
#include "LogCapture.h"
#include "Framework/Components/CameraComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "ZLog/LogLevel.h"
#include "ZUtil/IMatrixStack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

using FenmoorTest::AddCamera;
using FenmoorTest::LevelSketch;

namespace
{
    // Compares a box edge by edge, as left, bottom, right and top.
    void ExpectRect(const b2AABB& rect, float left, float bottom, float right, float top)
    {
        EXPECT_FLOAT_EQ(rect.lowerBound.x, left);
        EXPECT_FLOAT_EQ(rect.lowerBound.y, bottom);
        EXPECT_FLOAT_EQ(rect.upperBound.x, right);
        EXPECT_FLOAT_EQ(rect.upperBound.y, top);
    }

    // The camera of the object with this id, or null when that object has none.
    App::CameraComponent* CameraOf(App::LevelRuntime& level, uint64_t id)
    {
        return level.FindCameraComponent(App::EntityId::FromValue(id));
    }

    class CameraTest : public ::testing::Test
    {
    protected:
        // These tests draw through a real renderer, so the display requirement is checked before
        // the rig starts.
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            m_Rig.Start();
        }

        // A 1280 x 720 screen: UI scale 2, a view of 640 x 360 world units.
        void UseWideScreen() { m_Rig.App().Resize(1280.0f, 720.0f); }

        // Declared before the rig, so the registry reset is constructed first and destroyed last.
        FenmoorTest::RegistryReset m_Registry;
        FenmoorTest::LevelRenderRig m_Rig;
    };
}

TEST_F(CameraTest, TheViewFollowsTheScreenTheUIScaleAndTheZoom)
{
    LevelSketch sketch;
    sketch.AddLayout(10, {{"width", "1000"}, {"height", "500"}, {"mainCamera", "50"}});
    sketch.AddLayer(100, 10);
    // Camera object 50 on layer 100, at (0, 0).
    AddCamera(sketch, 50, 100, 0.0f, 0.0f);
    App::LevelRuntime& level = m_Rig.Load(sketch);
    App::CameraComponent* camera = CameraOf(level, 50);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(level.GetMainCamera(), camera);
    ExpectRect(camera->GetViewRect(nullptr), -32, -32, 32, 32); // 64 x 64 at scale 1

    // The level hears of the new size through its screen-resize listeners.
    UseWideScreen();
    EXPECT_FLOAT_EQ(camera->GetPixelScale(), 2.0f);
    // 1280 / 2 = 640 by 720 / 2 = 360 world units, centred on the camera at (0, 0).
    ExpectRect(camera->GetViewRect(nullptr), -320, -180, 320, 180);
    // Screen y grows upward: the view's top-right corner is pixel (1280, 720), and pixel (640, 0)
    // is the bottom middle, (0, -180).
    const b2Vec2 corner = camera->WorldToScreen(b2Vec2(320.0f, 180.0f), nullptr);
    EXPECT_FLOAT_EQ(corner.x, 1280.0f);
    EXPECT_FLOAT_EQ(corner.y, 720.0f);
    const b2Vec2 world = camera->ScreenToWorld(b2Vec2(640.0f, 0.0f), nullptr);
    EXPECT_FLOAT_EQ(world.x, 0.0f);
    EXPECT_FLOAT_EQ(world.y, -180.0f);
    // Viewport coordinates run from 0 to 1 across the view: (160 + 320) / 640 = 0.75.
    const b2Vec2 viewport = camera->WorldToViewport(b2Vec2(160.0f, 0.0f), nullptr);
    EXPECT_FLOAT_EQ(viewport.x, 0.75f);
    EXPECT_FLOAT_EQ(viewport.y, 0.5f);

    camera->SetZoom(2.0f);
    // Zoom 2 halves the view to 320 × 180 world units.
    ExpectRect(camera->GetViewRect(nullptr), -160, -90, 160, 90);
    // At zoom 2, 32 units are 32 / 320 = 0.1 of the view's width.
    EXPECT_FLOAT_EQ(camera->WorldToViewportScale(b2Vec2(32.0f, 18.0f)).x, 0.1f);

    // Within 100 representable floats the zoom is stored, the view kept.
    float nudged = 2.0f;
    uint32_t bits;
    std::memcpy(&bits, &nudged, sizeof bits);
    // Adding 50 to the bit pattern gives the float 50 steps above 2.
    bits += 50;
    std::memcpy(&nudged, &bits, sizeof bits);
    camera->SetZoom(nudged);
    EXPECT_EQ(camera->GetZoomSetting(), nudged);
    EXPECT_EQ(camera->GetZoom(), 2.0f);
}

TEST_F(CameraTest, AZoomThatWouldMakeTheViewInfiniteIsRefusedWithOneWarning)
{
    LevelSketch sketch;
    sketch.AddLayout(10, {{"mainCamera", "50"}});
    sketch.AddLayer(100, 10);
    // Layer 101 has scale 0.
    sketch.AddLayer(101, 10, {{"scale", "0"}});
    // Camera 50 starts at zoom 2.
    AddCamera(sketch, 50, 100, 0.0f, 0.0f, {{"zoom", "2"}});
    AddCamera(sketch, 51, 101, 0.0f, 0.0f);
    FenmoorTest::LogCapture log;
    App::LevelRuntime& level = m_Rig.Load(sketch);

    // A camera on a layer of scale 0 keeps zoom 1 from its start.
    App::CameraComponent* flat = CameraOf(level, 51);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->GetZoom(), 1.0f);
    ExpectRect(flat->GetViewRect(nullptr), -32, -32, 32, 32);

    App::CameraComponent* camera = CameraOf(level, 50);
    ASSERT_NE(camera, nullptr);
    // Warnings logged while loading are left out of the count.
    const int warningsBefore = log.Count(ZLog::LOG_WARNING);
    // Zero, negative, NaN and infinite zooms are all refused. The setting and the zoom stay at 2,
    // and the half view stays at 64 / 2 / 2 = 16.
    for (const float zoom : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(zoom);
        camera->SetZoom(zoom);
        EXPECT_EQ(camera->GetZoomSetting(), 2.0f);
        EXPECT_EQ(camera->GetZoom(), 2.0f);
        ExpectRect(camera->GetViewRect(nullptr), -16, -16, 16, 16);
    }
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), warningsBefore + 1) << "one warning per camera";
    // A valid zoom still takes effect after the refusals: 64 / 2 / 4 = 8.
    camera->SetZoom(4.0f);
    ExpectRect(camera->GetViewRect(nullptr), -8, -8, 8, 8);
}

TEST_F(CameraTest, EachLayerSeesItsOwnCameraPosition)
{
    UseWideScreen(); // half view 320 x 180
    LevelSketch sketch;
    sketch.AddLayout(10, {{"width", "1000"}, {"height", "500"}, {"mainCamera", "50"}});
    sketch.AddLayout(11, {{"width", "0"}, {"height", "0"}});
    sketch.AddLayer(100, 10);                                              // follows the camera
    sketch.AddLayer(101, 10, {{"scrollX", "0"}, {"scrollY", "0"}});        // pinned at the start
    sketch.AddLayer(102, 10, {{"scrollX", "0"}, {"scrollOriginX", "1"}});  // pinned at the end
    sketch.AddLayer(103, 10, {{"scrollX", "0.5"}});                        // parallax
    sketch.AddLayer(104, 10, {{"autoScrollX", "3000"}});                   // a long strip
    sketch.AddLayer(105, 10, {{"offsetX", "10"}, {"offsetY", "-4"}});
    AddCamera(sketch, 50, 100, 500.0f, 100.0f);
    App::LevelRuntime& level = m_Rig.Load(sketch);
    App::CameraComponent* camera = CameraOf(level, 50);
    ASSERT_NE(camera, nullptr);
    App::InstanceEntity* entity = camera->GetOwner();

    const auto x = [&](uint64_t layer) {
        // The x of the camera position as seen from layer 10/<layer>.
        return camera->GetCameraPosition(level.FindLayerByName("10/" + std::to_string(layer))).x;
    };
    EXPECT_FLOAT_EQ(x(100), 500.0f);
    // A layer that does not scroll sees the camera half a view from its origin, at (320, 180).
    EXPECT_FLOAT_EQ(x(101), 320.0f);
    EXPECT_FLOAT_EQ(camera->GetCameraPosition(level.FindLayerByName("10/101")).y, 180.0f);
    EXPECT_FLOAT_EQ(x(102), 680.0f); // layout width 1000 - 320
    // Scroll 0.5 mixes the pinned 320 and the camera's 500 half and half, giving 410.
    EXPECT_FLOAT_EQ(x(103), 0.5f * 320.0f + 0.5f * 500.0f);
    // The offset (10, -4) is taken from the camera position, giving (490, 104).
    EXPECT_FLOAT_EQ(x(105), 490.0f);
    EXPECT_FLOAT_EQ(camera->GetCameraPosition(level.FindLayerByName("10/105")).y, 104.0f);

    const struct
    {
        float cameraX, layerX;
    } strip[] = {{-50.0f, 320.0f}, {0.0f, 320.0f}, {500.0f, 1500.0f}, {1000.0f, 2680.0f}, {4000.0f, 2680.0f}};
    for (const auto& c : strip)
    {
        SCOPED_TRACE(c.cameraX);
        entity->SetPosition(c.cameraX, 100.0f);
        EXPECT_FLOAT_EQ(x(104), c.layerX);
    }

    // Offsets shrink with the zoom unless the layer says otherwise.
    entity->SetPosition(500.0f, 100.0f);
    camera->SetZoom(2.0f);
    // At zoom 2 the offset of 10 counts as 5: 500 - 5 = 495.
    EXPECT_FLOAT_EQ(x(105), 495.0f);

    // A main layout without width leaves an auto-scroll strip at its start.
    level.GetMainLayout()->SetSize(0.0f, 0.0f);
    // The strip then stays at its start, half a view in, and its view rectangle stays finite.
    const float halfWidth = camera->GetHalfViewSize().x;
    EXPECT_FLOAT_EQ(x(104), halfWidth);
    EXPECT_TRUE(std::isfinite(camera->GetViewRect(level.FindLayerByName("10/104")).upperBound.x));
}

TEST_F(CameraTest, PixelPerfectLayersSnapTheTranslationToThePixelGrid)
{
    UseWideScreen(); // pixel scale 2
    LevelSketch sketch;
    sketch.AddLayout(10, {{"mainCamera", "50"}});
    sketch.AddLayer(100, 10);
    sketch.AddLayer(101, 10, {{"pixelPerfect", "0"}});
    AddCamera(sketch, 50, 100, 10.3f, -10.3f);
    App::LevelRuntime& level = m_Rig.Load(sketch);
    App::CameraComponent* camera = CameraOf(level, 50);
    ASSERT_NE(camera, nullptr);
    ZRenderer::IRenderer& renderer = m_Rig.Renderer();

    const struct
    {
        const char* layer;
        float x, y;
    } cases[] = {{"10/100", -10.5f, 10.5f}, {"10/101", -10.3f, 10.3f}, {nullptr, -10.5f, 10.5f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.layer ? c.layer : "no layer");
        const b2Mat44 viewBefore = renderer.GetViewStack().GetMatrix();
        camera->PushCameraTransform(renderer, c.layer ? level.FindLayerByName(c.layer) : nullptr);
        const b2Mat44& view = renderer.GetViewStack().GetMatrix();
        // m[12] and m[13] hold the matrix's x and y translation.
        EXPECT_NEAR(view.m[12], c.x, 1e-5f);
        EXPECT_NEAR(view.m[13], c.y, 1e-5f);
        // The pop must leave the view matrix exactly as it was before the push, byte for byte.
        camera->PopCameraTransform(renderer);
        EXPECT_EQ(std::memcmp(renderer.GetViewStack().GetMatrix().m, viewBefore.m, sizeof viewBefore.m), 0);
    }
}

TEST_F(CameraTest, LayersAndLayoutsFindTheirCameraOrFallBack)
{
    LevelSketch sketch;
    sketch.AddLayout(10, {{"name", "Main"}, {"mainCamera", "50"}});
    sketch.AddLayout(11, {{"name", "Hud"}});                         // takes the main layout's camera
    sketch.AddLayout(12, {{"name", "Pause"}, {"mainCamera", "51"}}); // its own
    sketch.AddLayer(100, 10);
    sketch.AddLayer(101, 10, {{"camera", "51"}});
    sketch.AddLayer(102, 11);
    sketch.AddLayer(103, 12);
    sketch.AddLayer(104, 10, {{"camera", "1000"}}); // an object that is no camera
    AddCamera(sketch, 50, 100, 0.0f, 0.0f);
    AddCamera(sketch, 51, 100, 0.0f, 0.0f);
    sketch.AddInstance(1000, 100);
    FenmoorTest::LogCapture log;
    App::LevelRuntime& level = m_Rig.Load(sketch);
    App::CameraComponent* main = CameraOf(level, 50);
    App::CameraComponent* other = CameraOf(level, 51);
    ASSERT_TRUE(main && other);
    // Object 1000 has no camera component.
    EXPECT_EQ(CameraOf(level, 1000), nullptr);

    EXPECT_EQ(level.FindLayerByName("10/100")->GetCamera(), main);
    EXPECT_EQ(level.FindLayerByName("10/101")->GetCamera(), other);
    EXPECT_EQ(level.FindLayerByName("11/102")->GetCamera(), main);
    EXPECT_EQ(level.FindLayerByName("12/103")->GetCamera(), other);
    // A layer whose camera id names an object without a camera falls back to the layout's main
    // camera, and no missing-camera warning is logged.
    EXPECT_EQ(level.FindLayerByName("10/104")->GetCamera(), main);
    EXPECT_FALSE(log.Contains("has no camera set!"));

    // A main layout without "mainCamera" warns and takes the first camera.
    LevelSketch menu;
    menu.AddLayout(7, {{"name", "Menu"}});
    menu.AddLayer(70, 7);
    AddCamera(menu, 60, 70, 0.0f, 0.0f);
    AddCamera(menu, 61, 70, 0.0f, 0.0f);
    App::LevelRuntime& menuLevel = m_Rig.Load(menu);
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "Layout \"Menu\" has no camera set!"));
    // Of the two cameras, the first added, 60, becomes the main layout's camera and its layer's.
    EXPECT_EQ(menuLevel.GetMainLayout()->GetCamera(), CameraOf(menuLevel, 60));
    EXPECT_EQ(menuLevel.FindLayerByName("7/70")->GetCamera(), CameraOf(menuLevel, 60));
}

TEST_F(CameraTest, WithoutACameraConversionsAreIdentitiesAndViewsEmpty)
{
    LevelSketch sketch;
    sketch.AddLayout(10, {{"name", "Bare"}});
    sketch.AddLayer(100, 10);
    App::LevelRuntime& level = m_Rig.Load(sketch);
    App::LevelLayerEntity* layer = level.FindLayerByName("10/100");
    // With no camera at all, both the layer's camera and the main camera are null.
    EXPECT_EQ(layer->GetCamera(), nullptr);
    EXPECT_EQ(level.GetMainCamera(), nullptr);
    const b2Vec2 point(12.5f, -3.0f);
    // Every conversion returns the point unchanged, whether through the layer or the main layout.
    for (const b2Vec2& converted : {layer->ScreenToWorld(point), layer->WorldToScreen(point),
                                    layer->WorldToViewport(point), level.GetMainLayout()->ScreenToWorld(point),
                                    level.GetMainLayout()->WorldToScreen(point)})
    {
        EXPECT_EQ(converted.x, point.x);
        EXPECT_EQ(converted.y, point.y);
    }
    // View rectangles collapse to the zero box.
    ExpectRect(layer->GetViewRect(), 0, 0, 0, 0);
    ExpectRect(level.GetMainLayout()->GetViewRect(), 0, 0, 0, 0);
}

// A point of one layer goes through the screen into another layer seen by a
// camera of its own, each layer with its own offset.
TEST_F(CameraTest, PointsMoveBetweenLayersOfDifferentCamerasThroughTheScreen)
{
    UseWideScreen(); // half view 320 x 180 at zoom 1
    LevelSketch sketch;
    sketch.AddLayout(10, {{"width", "1000"}, {"height", "500"}, {"mainCamera", "50"}});
    sketch.AddLayer(100, 10, {{"offsetX", "10"}, {"offsetY", "-4"}});
    sketch.AddLayer(101, 10, {{"camera", "51"}, {"offsetX", "20"}});
    AddCamera(sketch, 50, 100, 500.0f, 100.0f);
    AddCamera(sketch, 51, 100, 0.0f, 0.0f, {{"zoom", "2"}});
    App::LevelRuntime& level = m_Rig.Load(sketch);
    const App::LevelLayerEntity* main = level.FindLayerByName("10/100");
    const App::LevelLayerEntity* zoomed = level.FindLayerByName("10/101");
    ASSERT_TRUE(main && zoomed);

    // The main layer's view is centred on (490, 104): (500, 150) shows at
    // pixel (660, 452). The zoomed layer sees 320 x 180 units centred on
    // (-10, 0) (its offset halved by the zoom), so that pixel is (-5, 23)
    // there.
    const b2Vec2 there = App::LevelRuntime::ConvertBetweenLayers(b2Vec2(500.0f, 150.0f), main, zoomed);
    EXPECT_FLOAT_EQ(there.x, -5.0f);
    EXPECT_FLOAT_EQ(there.y, 23.0f);
    // Converting back through the screen returns the point to within 1e-3.
    const b2Vec2 back = App::LevelRuntime::ConvertBetweenLayers(there, zoomed, main);
    EXPECT_NEAR(back.x, 500.0f, 1e-3f);
    EXPECT_NEAR(back.y, 150.0f, 1e-3f);

    using LayerPair = std::pair<const App::LevelLayerEntity*, const App::LevelLayerEntity*>;
    // A missing layer at either end gives (0, 0) instead of a conversion.
    for (const auto& [from, to] : {LayerPair(main, nullptr), LayerPair(nullptr, zoomed)})
    {
        const b2Vec2 none = App::LevelRuntime::ConvertBetweenLayers(b2Vec2(500.0f, 150.0f), from, to);
        EXPECT_EQ(none.x, 0.0f);
        EXPECT_EQ(none.y, 0.0f);
    }
}
