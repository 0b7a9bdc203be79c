// The batched path draws exactly what the unbatched path draws: one scene
// of sprites in many states (textures, vertex colours, fading material
// colours over straight and premultiplied textures, blend modes, strips,
// fans, indexed meshes, transforms, a clip plane, large and unbatchable
// calls in between) is drawn both ways and compared pixel by pixel.
#include "BatcherTestRig.h"

#include "ZUtil/IMatrixStack.h"

#include <cmath>

using namespace ZRenderer;
using BatcherTest::Mesh;
using BatcherTest::Rgba;
using BatcherTest::Rig;
using BatcherTest::Sprite;

namespace
{
    // One entry of the scene: a mesh and the model transform it is submitted
    // with, or a state change between submissions.
    struct Step
    {
        // Set only for a draw step; it stays empty when the step is an action.
        std::unique_ptr<Mesh> mesh;
        // The model transform wrapped around the mesh's submission: translate by x and y, then
        // rotate about z by degrees when it is nonzero, then scale x and y when scale is not 1.
        float x = 0, y = 0, degrees = 0, scale = 1;
        // A non-empty action marks a state-change step. Draw runs it instead of submitting and
        // ignores the other fields.
        std::function<void(IRenderer&)> action;
    };

    // Builds the whole scene once as an ordered list of steps, so the same submissions in the same
    // order can be drawn with batching on and off. It owns the materials the meshes point to, so
    // it must live as long as it draws.
    class Scene
    {
    public:
        explicit Scene(Rig& rig) : m_Rig(rig)
        {
            // Four by four texels whose channels vary with x and y, and whose alpha falls in steps
            // of 50 with (x*y)%4. For example, texel (3,3) has alpha 255-50*1=205.
            ITexture2D* checker = rig.Texture(4, 4, [](uint32_t x, uint32_t y) {
                return Rgba(uint8_t(60 * x + 20), uint8_t(200 - 40 * y), uint8_t(90 + 30 * ((x + y) % 3)),
                            uint8_t(255 - 50 * ((x * y) % 4)));
            });
            // Two columns: opaque on x == 0 and alpha 160 on x == 1.
            ITexture2D* stripes = rig.Texture(2, 2, [](uint32_t x, uint32_t) {
                return x == 0 ? Rgba(250, 240, 10, 255) : Rgba(30, 60, 240, 160);
            });
            // Premultiplied texels: colour channels never above alpha.
            ITexture2D* premultiplied = rig.PremultipliedTexture(
                2, 2, {200, 100, 50, 200, 90, 90, 0, 128, 0, 40, 60, 64, 255, 255, 255, 255});

            // Each Material call makes a new batchable material. blended and striped are left as
            // the rig makes them.
            auto blended = Material(checker);
            auto striped = Material(stripes);
            // An untextured material with blending off and an opaque colour.
            auto opaque = Material(nullptr);
            opaque->DisableBlending();
            opaque->SetColour(ZUtil::Colour<float>(0.3f, 0.6f, 0.9f, 1.0f));
            auto additive = Material(stripes);
            additive->SetBlendMode(3);
            // The false argument gives the material that BatcherTest expects to be drawn on its
            // own. It is stored in m_Materials directly rather than through Material.
            auto plain = m_Rig.Material(false);
            plain->SetTexture(checker);
            m_Materials.push_back(std::move(plain));
            // The pointer stays valid as m_Materials grows, because the vector holds unique_ptrs
            // and moves only those.
            IStandardMaterial* plainMaterial = m_Materials.back().get();

            // Runs of sprites with one texture, with vertex colours.
            for (int i = 0; i < 30; ++i)
            {
                // A per-sprite vertex colour; at i=29 it is (52, 244, 214, 110).
                const Rgba tint(uint8_t(255 - 7 * i), uint8_t(128 + 4 * i), uint8_t(40 + 6 * i), uint8_t(255 - 5 * i));
                // Ten sprites per row, 12 apart, with rows 9 apart. The first 20 use blended and
                // the last 10 use striped, so a texture change splits the run. For example, i=23
                // lands at (39, 20).
                Add(Sprite(0, 0, 9, 7, tint), i < 20 ? blended : striped, float(3 + (i % 10) * 12),
                    float(2 + (i / 10) * 9));
            }
            // Fading sprites: material alpha and tint over premultiplied and
            // straight textures, with the premultiplying switch on and off.
            const float fades[] = {0.9f, 0.75f, 0.5f, 0.3f, 0.15f};
            for (int i = 0; i < 10; ++i)
            {
                // Even i draws over the premultiplied texture and odd i over checker, each with a
                // material of its own.
                IStandardMaterial* m = Material(i % 2 == 0 ? premultiplied : checker);
                const float a = fades[i % 5];
                // The first five are white with falling alpha; the next five are tinted with the
                // same alphas.
                m->SetColour(i < 5 ? ZUtil::Colour<float>(1, 1, 1, a) : ZUtil::Colour<float>(0.5f, 1.0f, 0.8f, a));
                // Only i == 7, a checker sprite, turns the premultiplying switch off.
                if (i == 7)
                    m->SetAutoPremultipliedAlpha(false);
                // Two sprites per material, offset by 6, so the second blends over part of the
                // first.
                Add(Sprite(0, 0, 11, 11), m, float(2 + 12 * i), 30.0f);
                Add(Sprite(0, 0, 11, 11), m, float(8 + 12 * i), 36.0f);
            }
            // A premultiplied texture with the switch off and its alpha set by SetAlpha rather
            // than SetColour.
            IStandardMaterial* unswitched = Material(premultiplied);
            unswitched->SetAutoPremultipliedAlpha(false);
            unswitched->SetAlpha(0.6f);
            Add(Sprite(0, 0, 10, 10), unswitched, 100, 100);
            Add(Sprite(0, 0, 10, 10), unswitched, 106, 104);

            // Untextured solid quads without blending, and additive ones.
            for (int i = 0; i < 4; ++i)
                Add(BatcherTest::Quad(0, 0, 8, 8), opaque, float(4 + 10 * i), 50.0f);
            // Four additive sprites, 10 apart, all with one vertex colour.
            for (int i = 0; i < 4; ++i)
                Add(Sprite(0, 0, 12, 6, Rgba(120, 60, 200, 255)), additive, float(6 + 10 * i), 54.0f);

            // A plain-script draw between batchable ones keeps its place.
            Add(Sprite(0, 0, 20, 20), blended, 50, 60);
            // A non-batchable draw between two blended ones. All three overlap, so drawing it out
            // of order would change pixels.
            Add(Sprite(0, 0, 20, 20), plainMaterial, 56, 64);
            Add(Sprite(0, 0, 20, 20), blended, 62, 68);

            // Strips, fans, indexed triangles.
            const std::vector<VertexPosCol> strip = {{b2Vec2(0, 0), Rgba(255, 0, 0, 255)},
                                                     {b2Vec2(0, 10), Rgba(0, 255, 0, 255)},
                                                     {b2Vec2(8, 2), Rgba(0, 0, 255, 255)},
                                                     {b2Vec2(9, 12), Rgba(255, 255, 0, 200)},
                                                     {b2Vec2(17, 0), Rgba(0, 255, 255, 255)}};
            // The same five vertices are used as a strip, as a fan, and under two index lists:
            // three listed triangles, then a four-index strip.
            AddMesh(std::make_unique<Mesh>(m_Rig, PrimitiveType::TriangleStrip, strip, opaque), 4, 70);
            AddMesh(std::make_unique<Mesh>(m_Rig, PrimitiveType::TriangleFan, strip, opaque), 24, 70);
            AddMesh(std::make_unique<Mesh>(m_Rig, PrimitiveType::Triangles, strip, blended,
                                           std::vector<uint16_t>{0, 2, 1, 2, 4, 3, 1, 3, 2}),
                    44, 70);
            AddMesh(std::make_unique<Mesh>(m_Rig, PrimitiveType::TriangleStrip, strip, blended,
                                           std::vector<uint16_t>{4, 3, 2, 1}),
                    64, 70);

            // Rotated and scaled sprites.
            for (int i = 0; i < 3; ++i)
            {
                // The sprite is centred on the origin, so Draw's rotation and scale turn it about
                // its own centre. The three get 25, 45 and 65 degrees and scales 1, 1.25 and 1.5.
                auto step = Make(Sprite(-6, -4, 6, 4, Rgba(255, 255, 255, 230)), blended);
                step.x = float(90 + 12 * i);
                step.y = 76;
                step.degrees = 25.0f + 20.0f * i;
                step.scale = 1.0f + 0.25f * i;
                m_Steps.push_back(std::move(step));
            }

            // Sprites under a clip plane keeping x >= 40 (in model space).
            Action([](IRenderer& r) { r.SetClipRect(0, 1, 0, 0, -40); });
            // Six sprites with alternating textures, drawn while the clip is on.
            for (int i = 0; i < 6; ++i)
                Add(Sprite(0, 0, 14, 10), i % 2 == 0 ? blended : striped, float(26 + 5 * i), float(86 + 2 * i));
            Action([](IRenderer& r) { r.DisableClip(0); });

            // A call too large to merge, between batchable ones.
            std::vector<VertexPosUvsCol> big;
            // 80 quads of 2 by 2 in a 20 by 4 grid give 320 vertices in one call, more than the
            // 301-vertex call that BatcherTest expects to be drawn directly.
            for (int i = 0; i < 80; ++i)
            {
                const auto quad = Sprite(float(i % 20) * 3.0f, float(i / 20) * 3.0f, float(i % 20) * 3.0f + 2.0f,
                                         float(i / 20) * 3.0f + 2.0f, Rgba(200, 255, 200, 255));
                big.insert(big.end(), quad.begin(), quad.end());
            }
            // Striped sprites before and after the big call overlap it, so its place in the order
            // shows in the pixels.
            Add(Sprite(0, 0, 16, 16), striped, 60, 100);
            AddMesh(std::make_unique<Mesh>(m_Rig, PrimitiveType::Quads, big, blended), 62, 104);
            Add(Sprite(0, 0, 16, 16), striped, 64, 108);
        }

        // Draws the scene with batching as given and answers the window.
        std::vector<uint8_t> Draw(bool batching)
        {
            IRenderer& renderer = *m_Rig.GetRenderer();
            // Batching is set before clearing, so every draw of this frame goes the chosen way.
            renderer.SetBatching(batching);
            m_Rig.Clear(0.2f, 0.3f, 0.4f, 1.0f);
            ZUtil::IMatrixStack& model = renderer.GetModelStack();
            // Steps run in list order, and actions change renderer state between submissions.
            for (Step& step : m_Steps)
            {
                if (step.action)
                {
                    step.action(renderer);
                    continue;
                }
                // Push and Pop keep each step's transform from reaching the next step.
                model.Push();
                model.Translate(step.x, step.y, 0);
                if (step.degrees != 0)
                    model.Rotate(step.degrees, 0, 0, 1);
                if (step.scale != 1)
                    model.Scale(step.scale, step.scale, 1);
                renderer.Submit(step.mesh->Call());
                model.Pop();
            }
            // EndFrame draws whatever the batcher still queues, so the window read after it holds
            // the whole scene.
            renderer.EndFrame(0);
            return m_Rig.Window();
        }

    private:
        // Makes a batchable material with the given texture and keeps it owned by the scene; a
        // null texture gives an untextured material.
        IStandardMaterial* Material(const ITexture2D* texture)
        {
            m_Materials.push_back(m_Rig.Material(true));
            m_Materials.back()->SetTexture(texture);
            return m_Materials.back().get();
        }

        // Wraps the vertices in a quad mesh step placed at the origin; callers set the transform.
        template <class V>
        Step Make(const std::vector<V>& vertices, IStandardMaterial* material)
        {
            Step step;
            step.mesh = std::make_unique<Mesh>(m_Rig, PrimitiveType::Quads, vertices, material);
            return step;
        }

        template <class V>
        void Add(const std::vector<V>& vertices, IStandardMaterial* material, float x, float y)
        {
            Step step = Make(vertices, material);
            step.x = x;
            step.y = y;
            m_Steps.push_back(std::move(step));
        }

        // Takes a mesh of any primitive type and places it at x and y with no rotation or scale.
        void AddMesh(std::unique_ptr<Mesh> mesh, float x, float y)
        {
            Step step;
            step.mesh = std::move(mesh);
            step.x = x;
            step.y = y;
            m_Steps.push_back(std::move(step));
        }

        void Action(std::function<void(IRenderer&)> action)
        {
            Step step;
            step.action = std::move(action);
            m_Steps.push_back(std::move(step));
        }

        Rig& m_Rig;
        std::vector<std::unique_ptr<IStandardMaterial>> m_Materials;
        std::vector<Step> m_Steps;
    };

    // Compares two RGBA windows pixel by pixel. It answers an empty string when all pixels match,
    // and otherwise the count of differing pixels with up to eight listed as (x, y): a vs b. x and
    // y come from the pixel number and width; for example, pixel 260 at width 128 is (4, 2).
    std::string Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width)
    {
        std::string text;
        int count = 0;
        // Steps four bytes at a time, and the i + 3 bound stops at the last whole pixel. b is read
        // at the same offsets, so it must be at least as long as a.
        for (size_t i = 0; i + 3 < a.size(); i += 4)
        {
            if (std::equal(a.begin() + long(i), a.begin() + long(i) + 4, b.begin() + long(i)))
                continue;
            if (++count <= 8)
            {
                const int pixel = int(i / 4);
                text += "(" + std::to_string(pixel % width) + ", " + std::to_string(pixel / width) + "): " +
                        BatcherTest::ToText(Rgba(a[i], a[i + 1], a[i + 2], a[i + 3])) + " vs " +
                        BatcherTest::ToText(Rgba(b[i], b[i + 1], b[i + 2], b[i + 3])) + "\n";
            }
        }
        // The total counts every differing pixel, not only the eight listed.
        return count == 0 ? std::string() : std::to_string(count) + " pixels differ, first ones:\n" + text;
    }
}

TEST(BatcherPixels, BatchedSceneEqualsUnbatchedScene)
{
    FENMOOR_REQUIRE_DISPLAY();
    // A 128 by 128 window, matching the width passed to Differences.
    Rig rig(128, 128);
    Scene scene(rig);

    // The counter collects GL draws from here on. Reset clears it between the two frames, so each
    // count covers one frame.
    FenmoorTest::GLCallCounter unbatchedCalls;
    const std::vector<uint8_t> unbatched = scene.Draw(false);
    const size_t unbatchedDraws = unbatchedCalls.Draws().size();
    unbatchedCalls.Reset();
    const std::vector<uint8_t> batched = scene.Draw(true);
    const size_t batchedDraws = unbatchedCalls.Draws().size();

    // Equal windows give "", so a failure prints the differing pixels.
    EXPECT_EQ("", Differences(unbatched, batched, 128));
    // The scene really was merged: far fewer GL draws.
    EXPECT_LT(batchedDraws * 2, unbatchedDraws) << batchedDraws << " batched, " << unbatchedDraws << " unbatched";

    // A second batched frame reuses the batches and draws the same.
    EXPECT_EQ("", Differences(batched, scene.Draw(true), 128));
}
