// Animation playback objects of the level, and the 4-byte references that
// saved states use for the level's objects.
#include "Framework/Assets/Animation.h"
#include "Framework/Assets/AnimationSet.h"
#include "Framework/Components/AnimationInstance.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

#include <string>

namespace App
{
    AnimationInstance* LevelRuntime::CreateAnimationInstance(InstanceEntity* owner, Animation* animation)
    {
        // A null animation gives null before any creation scope is opened.
        if (!animation)
            return nullptr;
        // The scope holds back the deferred calls the constructor queues; they are flushed when
        // the scope closes after the return.
        CreationScope scope(this);
        return new AnimationInstance(this, owner, animation);
    }

    AnimationInstance* LevelRuntime::CreateAnimationInstanceLike(InstanceEntity* owner, const AnimationInstance* other)
    {
        // A null other gives null; otherwise its animation goes through the same null check.
        return other ? CreateAnimationInstance(owner, other->GetAnimation()) : nullptr;
    }

    AnimationInstance* LevelRuntime::CreateAnimationInstanceByName(InstanceEntity* owner, const std::string& name)
    {
        // An owner without an animation set gives null; the result of the name lookup is passed
        // on, and a null result gives null.
        if (!owner || !owner->GetAnimationSet())
            return nullptr;
        return CreateAnimationInstance(owner, owner->GetAnimationSet()->FindAnimationByName(name));
    }

    uint32_t LevelRuntime::GetObjectReference(const MemObject* object)
    {
        if (!object)
            return 0;
        const auto found = m_ObjectReferences.find(object);
        if (found != m_ObjectReferences.end())
            return found->second;
        m_ReferencedObjects.push_back(const_cast<MemObject*>(object));
        // References are 1-based positions in m_ReferencedObjects, with 0 kept for null: the third
        // object asked for gets 3.
        const auto reference = static_cast<uint32_t>(m_ReferencedObjects.size());
        m_ObjectReferences.emplace(object, reference);
        return reference;
    }

    MemObject* LevelRuntime::ResolveObjectReference(uint32_t reference, const char* what) const
    {
        if (reference == 0)
            return nullptr;
        // Valid references run from 1 to the list's size: with 3 objects, reference 4 throws and
        // reference 3 reads index 2.
        if (reference > m_ReferencedObjects.size())
            ZUtil::Throw<ZUtil::DeserializationException>(
                "Framework/Runtime/LevelRuntime", __LINE__,
                "Saved state names an unknown " + std::string(what) + " (reference " + std::to_string(reference) + ")");
        return m_ReferencedObjects[reference - 1];
    }

    void LevelRuntime::ThrowWrongReferenceType(uint32_t reference, const char* what)
    {
        // Called by the typed overload when the reference names an object that is not of the
        // requested type.
        ZUtil::Throw<ZUtil::DeserializationException>(
            "Framework/Runtime/LevelRuntime", __LINE__,
            "Saved state reference " + std::to_string(reference) + " is not a " + std::string(what));
    }
}
