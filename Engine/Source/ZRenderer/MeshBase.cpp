/*
 * Holds a mesh's material handle and draw call. Materials come from the renderer's factory and are
 * kept only when they are standard materials. Draw hands the draw call that the derived mesh built
 * to the renderer.
 */
#include "ZRenderer/MeshBase.h"

#include "ZRenderer/IMaterialScript.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"

namespace ZRenderer
{
    namespace
    {
        std::shared_ptr<IStandardMaterial> AsStandard(std::unique_ptr<IMaterial> material)
        {
            auto* standard = dynamic_cast<IStandardMaterial*>(material.get());
            if (standard == nullptr)
                return nullptr;
            // Ownership moves to the shared pointer only after the cast succeeds; otherwise the
            // unique_ptr deletes the non-standard material when the function returns.
            material.release();
            return std::shared_ptr<IStandardMaterial>(standard);
        }
    }

    MeshBase::MeshBase(IRenderer* renderer, int32_t primitiveType)
        : m_Renderer(renderer), m_PrimitiveType(primitiveType)
    {
    }

    MeshBase::~MeshBase()
    {
        m_Material.weak.reset();
        m_Material.owner.reset();
        m_DrawCall.reset();
    }

    void MeshBase::CreateMaterial(IMaterialScript* script)
    {
        m_Material.owner = AsStandard(m_Renderer->GetFactory()->CreateStandardMaterial(script));
        // Clearing the weak reference leaves the handle holding only the new owned material.
        m_Material.weak.reset();
    }

    void MeshBase::CreateDefaultMaterial()
    {
        m_Material.owner = AsStandard(m_Renderer->GetFactory()->CreateMaterial(false));
        m_Material.weak.reset();
    }

    void MeshBase::SetMaterial(const MaterialHandle& material) { m_Material = material; }

    IStandardMaterial* MeshBase::GetMaterial() const
    {
        // An owned material takes precedence over the weak reference when both are set.
        if (m_Material.owner)
            return m_Material.owner.get();
        return m_Material.weak.lock().get();
    }

    void MeshBase::Draw()
    {
        // A mesh whose derived class has not built a draw call draws nothing.
        if (m_DrawCall)
            m_Renderer->Submit(m_DrawCall.get());
    }
}
