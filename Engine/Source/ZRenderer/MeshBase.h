#pragma once
#include "ZRenderer/IDrawCall.h"

#include <cstdint>
#include <memory>

namespace ZRenderer
{
    class IMaterialScript;
    class IRenderer;
    class IStandardMaterial;

    // A mesh's material: shared with its owner, or referred to weakly when
    // someone else owns it.
    struct MaterialHandle
    {
        std::shared_ptr<IStandardMaterial> owner;
        std::weak_ptr<IStandardMaterial> weak;
    };

    // What every mesh has: a draw call (made by the derived mesh), the
    // renderer it draws with, its primitive type and its material.
    class MeshBase
    {
    public:
        MeshBase(IRenderer* renderer, int32_t primitiveType);
        virtual ~MeshBase();

        // A new material of the script from the renderer's factory (an
        // empty handle when the factory gives none or not a standard one).
        void CreateMaterial(IMaterialScript* script);
        // The same with the factory's batchable standard material.
        void CreateDefaultMaterial();
        // Shares another handle's material.
        void SetMaterial(const MaterialHandle& material);
        // The material, or null when only a weak reference is left and its
        // material is gone. Does not keep the material alive.
        IStandardMaterial* GetMaterial() const;
        const MaterialHandle& GetMaterialHandle() const { return m_Material; }

        // Submits the draw call to the renderer.
        void Draw();

        IDrawCall* GetDrawCall() const { return m_DrawCall.get(); }
        int32_t GetPrimitiveType() const { return m_PrimitiveType; }
        IRenderer* GetRenderer() const { return m_Renderer; }

    protected:
        std::unique_ptr<IDrawCall> m_DrawCall;

    private:
        IRenderer* m_Renderer;
        int32_t m_PrimitiveType;
        MaterialHandle m_Material;
    };
}
