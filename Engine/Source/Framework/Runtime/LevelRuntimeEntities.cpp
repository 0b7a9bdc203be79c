/*
 * Builds layouts, layers and instances, either read from a level file or created at run time, and
 * files each where the level finds it again. Instances go through FileInstance into the by-class
 * and by-layer maps and the creation-order list. Layers are appended to m_Layers and mark it for
 * sorting again. The first layout becomes the main one. Each constructor runs inside a
 * CreationScope, so its deferred calls run only after the object is filed.
 */
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    // Only the first layout read becomes m_MainLayout; later layouts are returned but not stored
    // here.
    LevelLayoutEntity* LevelRuntime::ReadLevelLayoutEntity(ZUtil::BinaryReader& reader)
    {
        CreationScope scope(this);
        auto* layout = new LevelLayoutEntity(this, reader);
        if (!m_MainLayout)
            m_MainLayout = layout;
        return layout;
    }

    // Appending may break z order, so the flag makes the next SortLayers sort again.
    LevelLayerEntity* LevelRuntime::ReadLevelLayerEntity(ZUtil::BinaryReader& reader)
    {
        CreationScope scope(this);
        auto* layer = new LevelLayerEntity(this, reader);
        m_Layers.push_back(layer);
        m_LayersNeedSorting = true;
        return layer;
    }

    LevelLayerEntity* LevelRuntime::CreateLevelLayerEntity(LevelLayoutEntity* layout)
    {
        CreationScope scope(this);
        auto* layer = new LevelLayerEntity(this, layout);
        m_Layers.push_back(layer);
        m_LayersNeedSorting = true;
        return layer;
    }

    // An instance without a class or layer is left out of that map, but it always gets a place in
    // creation order, which saved-state indices count.
    void LevelRuntime::FileInstance(InstanceEntity* instance)
    {
        if (instance->GetClassEntity())
            m_InstancesByClass.emplace(instance->GetClassEntity(), instance);
        if (instance->GetLayer())
            m_InstancesByLayer.emplace(instance->GetLayer(), instance);
        m_InstancesInOrder.push_back(instance);
    }

    InstanceEntity* LevelRuntime::ReadInstanceEntity(ZUtil::BinaryReader& reader)
    {
        CreationScope scope(this);
        auto* instance = new InstanceEntity(this, reader);
        FileInstance(instance);
        return instance;
    }

    // source may be null, as CreateEmptyInstance passes it.
    InstanceEntity* LevelRuntime::CreateInstance(InstanceEntity* source, LevelLayerEntity* layer)
    {
        CreationScope scope(this);
        auto* instance = new InstanceEntity(this, source, layer);
        FileInstance(instance);
        return instance;
    }

    InstanceEntity* LevelRuntime::CreateEmptyInstance(LevelLayerEntity* layer) { return CreateInstance(nullptr, layer); }

    // A null class gives null and files nothing.
    InstanceEntity* LevelRuntime::CreateInstanceOfClass(ClassEntity* classEntity, LevelLayerEntity* layer)
    {
        if (!classEntity)
            return nullptr;
        CreationScope scope(this);
        auto* instance = new InstanceEntity(this, classEntity, layer);
        FileInstance(instance);
        return instance;
    }

    // When several instances share a class, multimap find returns one of them, not necessarily the
    // first made.
    InstanceEntity* LevelRuntime::FindInstanceOfClass(ClassEntity* classEntity) const
    {
        if (!classEntity)
            return nullptr;
        const auto found = m_InstancesByClass.find(classEntity);
        return found != m_InstancesByClass.end() ? found->second : nullptr;
    }

    // Creates only when no instance of the class is filed; a null class gives null either way.
    InstanceEntity* LevelRuntime::GetOrCreateInstanceOfClass(ClassEntity* classEntity, LevelLayerEntity* layer)
    {
        InstanceEntity* found = FindInstanceOfClass(classEntity);
        return found ? found : CreateInstanceOfClass(classEntity, layer);
    }

    // Every layer is scanned and the last match kept, so with duplicate names the one latest in
    // m_Layers' current order wins; null when none matches.
    LevelLayerEntity* LevelRuntime::FindLayerByName(const std::string& name) const
    {
        LevelLayerEntity* found = nullptr;
        for (LevelLayerEntity* layer : m_Layers)
            if (layer->GetName() == name)
                found = layer;
        return found;
    }
}
