/*
 * Owns one scene from either table: created from the options on construction, destroyed on
 * destruction, and stepped and read through the table's functions.
 */
#include "Box2DScenes.h"

namespace FenmoorTest
{
    Box2DScene::Box2DScene(const FenmoorBox2DScenes& scenes, const FenmoorBox2DSceneOptions& options)
        : m_Scenes(scenes), m_Scene(scenes.create(&options))
    {
    }

    Box2DScene::~Box2DScene()
    {
        m_Scenes.destroy(m_Scene);
    }

    std::unique_ptr<float[]> Box2DScene::State() const
    {
        std::unique_ptr<float[]> out(new float[size_t(BodyCount()) * Box2DStateFloats]);
        m_Scenes.state(m_Scene, out.get());
        return out;
    }
}
