#pragma once
// Box2D scenes that tests and benchmarks run twice: on the game's Box2D (its
// own contact solver) and on stock Box2D 2.4.1, built unmodified into a module
// of its own (two copies of Box2D cannot link into one program). Both sides
// compile the same scene code and hand it out as the same table of C
// functions, so a caller drives either through one interface.
#include <cstdint>
#include <memory>
#include <string>

extern "C"
{
    struct FenmoorBox2DSceneOptions
    {
        // Rows of Box2D's classic pyramid of unit boxes on a static ground
        // (rows·(rows+1)/2 boxes).
        int32_t rows;
        // Nonzero: a small heavy circle, flagged as a bullet, is fired into
        // the pyramid's side, so time-of-impact sub-steps run.
        int32_t bullet;
        int32_t allowSleep;
        // Contact flag bits set on every contact when it begins (the game's
        // immovable bits; stock Box2D ignores them).
        uint32_t contactFlags;
    };

    // Bodies are reported in creation order: the ground, the pyramid's boxes
    // row by row from the bottom, then the bullet. Every step is 1/60 s with
    // 10 velocity and 10 position iterations, as the game steps its worlds.
    struct FenmoorBox2DScenes
    {
        void* (*create)(const FenmoorBox2DSceneOptions* options);
        void (*step)(void* scene, int32_t steps);
        int32_t (*bodyCount)(const void* scene);
        // x, y, angle, linear velocity x and y, angular velocity per body.
        void (*state)(const void* scene, float* out);
        void (*destroy)(void* scene);
    };

    typedef const FenmoorBox2DScenes* (*FenmoorBox2DScenesEntry)(void);
}

namespace FenmoorTest
{
    constexpr int Box2DStateFloats = 6;

    // The scenes on the game's Box2D (linked into the caller).
    const FenmoorBox2DScenes& OwnBox2DScenes();

    // The scenes on stock Box2D, loaded once from the module; throws
    // std::runtime_error when the module cannot be loaded.
    const FenmoorBox2DScenes& StockBox2DScenes();

    // One scene, freed with its owner.
    class Box2DScene
    {
    public:
        Box2DScene(const FenmoorBox2DScenes& scenes, const FenmoorBox2DSceneOptions& options);
        ~Box2DScene();
        Box2DScene(const Box2DScene&) = delete;
        Box2DScene& operator=(const Box2DScene&) = delete;

        void Step(int32_t steps) { m_Scenes.step(m_Scene, steps); }
        int32_t BodyCount() const { return m_Scenes.bodyCount(m_Scene); }
        // Box2DStateFloats floats per body.
        std::unique_ptr<float[]> State() const;

    private:
        const FenmoorBox2DScenes& m_Scenes;
        void* m_Scene;
    };
}
