#pragma once
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/ComponentHolder.h"
#include "Framework/Runtime/ListenerMap.h"
#include "Framework/Runtime/Runtime.h"
#include "ZEngine/ApplicationStateChangeListener.h"
#include "ZUtil/Random.h"
#include "ZUtil/TimeStep.h"

#include <boost/format/format_fwd.hpp>
#include <boost/shared_ptr.hpp>
#include <box2d/b2_math.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ZRenderer
{
    class IRenderer;
    class IRenderTexture;
}
class b2Body;
class b2Joint;

namespace App
{
    class BufferedJoystickInput;
    class BufferedKeyboardInput;
    class BufferedPointerInput;
    class BufferedTouchpadInput;
    class CameraComponent;
    class ChildTransformBehaviour;
    class ComponentBase;
    class Animation;
    class ActletMatrixComponent;
    class AnimationInstance;
    class SpacingBehaviour;
    class SpriteComponent;
    class TextComponent;
    class AnimationSet;
    class ClassEntity;
    class SharedAnimationSetData;
    class Entity;
    class InstanceEntity;
    class LevelLayerEntity;
    class LevelLayoutEntity;
    class LevelPhysicsWorld;
    class LevelStaticPhysics;
    class PhysicsComponent;
    class PrismaticJoint;
    class RevoluteJoint;
    class WeldJoint;
    class LevelStaticGeometry;
    class LevelTimerManager;
    class ParticleEffectComponent;
    class TextureGroupCache;
    class ProjectRuntime;
    class PersistentData;
    class SaveStateManager;
    class SaveStateStore;
    class SharedBehaviourData;
    class SoundSetCache;

    // The runtime of the level being played: it owns everything the level
    // made, runs the objects' deferred set-up calls and their per-frame
    // update listeners in key order, and creates behaviours by name.
    //
    // The class is spread over several files by concern: construction here,
    // deferred calls, listeners, components and behaviours each in a file of
    // their own (LevelRuntime*.cpp).
    class LevelRuntime : public Runtime, public ZEngine::ApplicationStateChangeListener
    {
    public:
        // Opened by every factory while it constructs: no deferred call runs
        // while one is open; when it closes (also through an exception) the
        // flushing flag comes back and the deferred calls are flushed.
        class CreationScope
        {
        public:
            explicit CreationScope(LevelRuntime* runtime);
            ~CreationScope() noexcept(false);
            CreationScope(const CreationScope&) = delete;
            CreationScope& operator=(const CreationScope&) = delete;

        private:
            LevelRuntime* m_Runtime;
            bool m_WasEnabled;
            int m_UncaughtOnEntry;
        };

        using UpdateCallback = std::function<void(const ZUtil::TimeStep&)>;
        using ScreenResizeCallback = std::function<void(const b2Vec2&)>;

        // An empty level of the project runtime.
        LevelRuntime(ZEngine::Application* application, ProjectRuntime* projectRuntime);
        // The level a level file holds (LevelRuntimeRead.cpp); deferred calls
        // wait for StartDeferredCalls. Damaged data throws, the objects read so
        // far deleted.
        LevelRuntime(ZEngine::Application* application, ProjectRuntime* projectRuntime, ZUtil::BinaryReader& reader);
        ~LevelRuntime() override;

        PlatformFlags GetPlatformFlags() const override;
        ProjectRuntime* GetProjectRuntime() const { return m_ProjectRuntime; }

        // The project's settings, inputs and sound sets, so that the level's
        // objects need not reach through the project runtime
        // (LevelRuntime.cpp). Null without a project, and where the project
        // has none (inputs and settings need an application).
        PersistentData* GetPersistentData() const;
        BufferedJoystickInput* GetJoystickInput() const;
        BufferedKeyboardInput* GetKeyboardInput() const;
        BufferedPointerInput* GetPointerInput() const;
        BufferedTouchpadInput* GetTouchpadInput() const;
        SoundSetCache* GetSoundSetCache() const;

        // Deferred calls: run once, lowest key first (equal keys in the order
        // queued), only while flushing is enabled. A flush started inside a
        // running call runs only the calls that sort before it.
        void AddDeferredCall(std::function<void()> callback, int32_t key);
        void FlushDeferredCalls();
        // Enables flushing (off from construction) and flushes.
        void StartDeferredCalls();
        bool IsFlushingEnabled() const { return m_FlushingEnabled; }
        std::size_t GetDeferredCallCount() const { return m_DeferredCallCount; }

        // Update listeners run each update with the dispatch mask 1, so only
        // those whose category mask has bit 0 set ever run.
        void AddUpdateListener(UpdateCallback callback, int32_t key, bool once = false, uint32_t categoryMask = 1);
        void AddScreenResizeListener(ScreenResizeCallback callback, int32_t key);
        void OnScreenResized(const b2Vec2& size) override;
        // One update of the level: its update listeners.
        void Update(const ZUtil::TimeStep& step);

        // Every component and behaviour of the level, in creation order.
        void AddComponent(ComponentBase* component);
        const std::vector<ComponentBase*>& GetComponents() const { return m_Components; }
        // The level's first component that is a T (remembered once found);
        // null when none. A miss is remembered too, until the next component
        // is added: a scan of every component costs far more than a lookup.
        template <class T>
        T* GetComponent()
        {
            const std::type_index type(typeid(T));
            const auto cached = m_ComponentCache.find(type);
            if (cached != m_ComponentCache.end())
                return cached->second ? dynamic_cast<T*>(cached->second) : nullptr;
            for (ComponentBase* component : m_Components)
                if (T* found = dynamic_cast<T*>(component))
                {
                    m_ComponentCache.emplace(type, component);
                    return found;
                }
            m_ComponentCache.emplace(type, nullptr);
            m_ComponentCacheHasMisses = true;
            return nullptr;
        }

        // The behaviour the data names, attached to owner (and to holder when
        // given); null, with a warning, when the name is unknown or the
        // behaviour does not fit the owner.
        ComponentBase* CreateBehaviour(ComponentHolder* holder, Entity* owner, SharedBehaviourData* data);

        // Layouts, layers and instances (LevelRuntimeEntities.cpp). The
        // first layout read is the level's main layout.
        LevelLayoutEntity* ReadLevelLayoutEntity(ZUtil::BinaryReader& reader);
        LevelLayerEntity* ReadLevelLayerEntity(ZUtil::BinaryReader& reader);
        LevelLayerEntity* CreateLevelLayerEntity(LevelLayoutEntity* layout);
        InstanceEntity* ReadInstanceEntity(ZUtil::BinaryReader& reader);
        // A new object sharing source's data and class; without a source an
        // object without data.
        InstanceEntity* CreateInstance(InstanceEntity* source, LevelLayerEntity* layer);
        InstanceEntity* CreateEmptyInstance(LevelLayerEntity* layer);
        // Null for a null class.
        InstanceEntity* CreateInstanceOfClass(ClassEntity* classEntity, LevelLayerEntity* layer);
        LevelLayoutEntity* GetMainLayout() const { return m_MainLayout; }
        // In file and creation order until the render pass sorts them by z.
        const std::vector<LevelLayerEntity*>& GetLayers() const { return m_Layers; }
        bool AreLayersUnsorted() const { return m_LayersNeedSorting; }
        void MarkLayersUnsorted() { m_LayersNeedSorting = true; }
        // When marked unsorted: the layers by ascending z, layers of equal z
        // in their present order (LevelRuntimeLayers.cpp).
        void SortLayers();
        // The first object filed under the class; null for a null class.
        InstanceEntity* FindInstanceOfClass(ClassEntity* classEntity) const;
        InstanceEntity* GetOrCreateInstanceOfClass(ClassEntity* classEntity, LevelLayerEntity* layer);
        // The last layer, in the current order, of exactly that name.
        LevelLayerEntity* FindLayerByName(const std::string& name) const;
        // A point of one layer's world seen at the same place of the screen
        // in another layer's world (through each layer's camera and
        // offsets); (0, 0) when either layer is null
        // (LevelRuntimeLayers.cpp).
        static b2Vec2 ConvertBetweenLayers(const b2Vec2& point, const LevelLayerEntity* from,
                                           const LevelLayerEntity* to);
        // The objects filed under the layer they were made on.
        const std::multimap<LevelLayerEntity*, InstanceEntity*>& GetInstancesByLayer() const { return m_InstancesByLayer; }

        // Objects by class and by creation order, and run-time child
        // transforms (LevelRuntimeChildTransforms.cpp).
        // Appends the objects filed under exactly that class, in creation
        // order; nothing for a null class.
        void GetInstancesOfClass(ClassEntity* classEntity, std::vector<InstanceEntity*>& out) const;
        // Every object the level filed, in creation order.
        const std::vector<InstanceEntity*>& GetInstancesInCreationOrder() const { return m_InstancesInOrder; }
        // The object's place in that list; -1 for null or an object the
        // level did not file.
        int32_t GetInstanceIndex(const InstanceEntity* instance) const;
        // The object at that place; null for -1. Any other index outside the
        // list throws DeserializationException naming what was read.
        InstanceEntity* GetInstanceAtIndex(int32_t index, const char* what) const;
        // A child transform without data for the object, listed with its
        // components and the level's, set up (every property at its
        // default, no parent) before it returns.
        ChildTransformBehaviour* CreateChildTransformBehaviour(InstanceEntity* instance);

        // Localised texts of the project's string library
        // (LevelRuntimeStrings.cpp); the default without a project or key.
        std::string GetLocalisedString(const std::string& key, const std::string& defaultText) const;
        // The same for a text the player is shown: a key the project's table
        // lacks is logged once per key.
        std::string GetLocalisedText(const std::string& key, const std::string& defaultText) const;
        // A label made of the key's localised format fed with the
        // arguments, the one way a formatted label is made: too few or too
        // many arguments raise nothing; a text that does not parse, that
        // ZUtil::CheckFormatText refuses, or that Boost fails on however
        // else while it is fed and made, gives the empty label (logged once
        // per key); a label longer than ZUtil::MaxFormattedLength is cut
        // there (logged once per key): its arguments are not bounded by its
        // format.
        template <typename... Arguments>
        std::string GetFormattedText(const std::string& key, const std::string& defaultText,
                                     const Arguments&... arguments) const
        {
            return MakeFormattedText(key, defaultText, [&](boost::format& format) { (format % ... % arguments); });
        }
        std::string MakeFormattedText(const std::string& key, const std::string& defaultText,
                                      const std::function<void(boost::format&)>& feed) const;
        std::string GetLanguageCode() const;

        // Saved state and timers (LevelRuntimeSaveState.cpp). The first
        // manager created is the level's; a level that has none when a
        // saveable registers creates it then.
        SaveStateManager* CreateSaveStateManager();
        SaveStateStore* CreateSaveStateStore(std::size_t reserve);
        SaveStateManager* GetSaveStateManager();
        // The first timer manager created is the level's.
        LevelTimerManager* CreateLevelTimerManager();
        LevelTimerManager* GetTimerManager() const { return m_TimerManager; }

        // The level's Box2D world (LevelRuntimePhysics.cpp), made after the
        // layouts: its gravity comes from the main layout. The first world
        // created is the level's.
        LevelPhysicsWorld* CreateLevelPhysicsWorld();
        LevelPhysicsWorld* GetPhysicsWorld() const { return m_PhysicsWorld; }

        // Physics objects (LevelRuntimePhysicsComponents.cpp). A body from the
        // instance's physics properties, or its detector box when detector.
        PhysicsComponent* CreatePhysicsComponent(InstanceEntity* instance, bool detector);
        PhysicsComponent* CreatePhysicsComponentForBody(InstanceEntity* instance, b2Body* body);
        // Wrappers in world units; the world keeps the joints themselves.
        PrismaticJoint* CreatePrismaticJoint(b2Joint* joint);
        RevoluteJoint* CreateRevoluteJoint(b2Joint* joint);
        WeldJoint* CreateWeldJoint(b2Joint* joint);
        // The static collision shapes block; the first one read is the
        // level's.
        LevelStaticPhysics* ReadLevelStaticPhysics(ZUtil::BinaryReader& reader);
        LevelStaticPhysics* GetStaticPhysics() const { return m_StaticPhysics; }

        // The backdrop (LevelRuntimeRead.cpp); the first one read is the
        // level's.
        LevelStaticGeometry* ReadLevelStaticGeometry(ZUtil::BinaryReader& reader);
        LevelStaticGeometry* GetStaticGeometry() const { return m_StaticGeometry; }
        // The project's texture groups; a level without a project has a
        // parse-only cache of its own.
        TextureGroupCache* GetTextureGroupCache();

        // Animation sets (LevelRuntimeAnimations.cpp): the set of that name
        // below "Media/Anims", read once per level through the project's
        // cache; null for an empty name, a refused name or a file that is
        // missing or damaged. Such a set is warned about once and remembered
        // for the level, null at once for every later object that asks (the
        // next level reads it again).
        AnimationSet* LoadAnimationSet(const std::string& name);
        Animation* CreateAnimation(boost::shared_ptr<SharedAnimationSetData> data, int32_t index);

        // Playback of an animation for an owner (which may be null)
        // (LevelRuntimeAnimationInstances.cpp): null for a null animation;
        // ...Like plays the other instance's animation; ...ByName the
        // owner's animation of that name.
        AnimationInstance* CreateAnimationInstance(InstanceEntity* owner, Animation* animation);
        AnimationInstance* CreateAnimationInstanceLike(InstanceEntity* owner, const AnimationInstance* other);
        AnimationInstance* CreateAnimationInstanceByName(InstanceEntity* owner, const std::string& name);

        // The drawing components of an object (LevelRuntimeDrawing.cpp),
        // listed with the level's components; and the spacing behaviour that
        // objects of spaced layers get (also held by the object).
        SpriteComponent* CreateSpriteComponent(InstanceEntity* owner);
        ActletMatrixComponent* CreateActletMatrixComponent(InstanceEntity* owner);
        TextComponent* CreateTextComponent(InstanceEntity* owner);
        SpacingBehaviour* CreateSpacingBehaviour(InstanceEntity* owner);

        // 4-byte references to the level's memory objects, for saved states
        // (valid while the level runs): 0 for null, else the same number
        // for the same object every time it is asked.
        uint32_t GetObjectReference(const MemObject* object);
        // The object a reference names; null for 0. A reference this level
        // never handed out, or one to an object of another type, throws
        // DeserializationException naming what was read.
        MemObject* ResolveObjectReference(uint32_t reference, const char* what) const;
        template <class T>
        T* ResolveObjectReference(uint32_t reference, const char* what) const
        {
            MemObject* object = ResolveObjectReference(reference, what);
            T* typed = dynamic_cast<T*>(object);
            if (object && !typed)
                ThrowWrongReferenceType(reference, what);
            return typed;
        }

        // The particle effect of an instance of built-in type 5
        // (LevelRuntimeParticles.cpp).
        ParticleEffectComponent* CreateParticleEffectComponent(InstanceEntity* owner);

        // The screen in pixels and the UI scale for it (the application's;
        // a level without one sees an empty screen at scale 1).
        b2Vec2 GetScreenSize() const;
        float GetUIScale() const;

        // Cameras (LevelRuntimeCameras.cpp). The camera component of the
        // object with that id; null when either is missing.
        CameraComponent* CreateCameraComponent(InstanceEntity* instance);
        CameraComponent* FindCameraComponent(const EntityId& id);
        // The main layout's camera.
        CameraComponent* GetMainCamera() const;

        // Drawing (LevelRuntimeRender.cpp): the layers by z, each through its
        // camera and render-node tree or its custom strategy, into the
        // screen; layers below a layer that reads the screen go into a
        // capture first.
        void Render(ZRenderer::IRenderer* renderer);
        void RenderPass(ZRenderer::IRenderer& renderer);
        // While a layer that reads the screen draws: the capture of
        // everything below it (its materials sample it); null otherwise.
        ZRenderer::IRenderTexture* GetScreenCapture() const;

        // The level's random numbers, seeded from the clock unless a seed is
        // given for the levels made from now on (tests; nullopt ends it).
        ZUtil::Random& GetRandomGenerator() { return m_Random; }
        static void SetSeedForNewLevels(std::optional<uint32_t> seed);

        // Walks of the level's objects (layers may be null entries).
        // Objects made on a layer, in creation order.
        template <class Function>
        void ForEachInstanceOnLayer(LevelLayerEntity* layer, Function&& function) const
        {
            const auto range = m_InstancesByLayer.equal_range(layer);
            for (auto it = range.first; it != range.second; ++it)
                function(it->second);
        }
        // Layers of the layout, in the current layer order.
        template <class Function>
        void ForEachLayerOfLayout(LevelLayoutEntity* layout, Function&& function) const
        {
            for (LevelLayerEntity* layer : m_Layers)
                if (layer && layer->GetLayout() == layout)
                    function(layer);
        }
        // Objects of the layout's layers, layer by layer, each in creation
        // order.
        template <class Function>
        void ForEachInstanceOfLayout(LevelLayoutEntity* layout, Function&& function) const
        {
            ForEachLayerOfLayout(layout,
                                 [this, &function](LevelLayerEntity* layer) { ForEachInstanceOnLayer(layer, function); });
        }

        // The level file's name as its reader gave it, for what is built
        // from its records later (a layout's behaviours).
        const std::string& GetSourceName() const { return m_SourceName; }

    private:
        static uint32_t ChooseSeed();
        [[noreturn]] static void ThrowWrongReferenceType(uint32_t reference, const char* what);
        void ReadLevelFile(ZUtil::BinaryReader& reader);

        // Calls of one key in the order queued, the ones before head already
        // run. A running call is always the one at head of its key (later ones
        // of its key queue behind it, and a flush it starts stops at its key);
        // it runs from a local copy, so queueing may move the list.
        struct DeferredBucket
        {
            std::vector<std::function<void()>> calls;
            std::size_t head = 0;
        };
        using DeferredCalls = std::map<int32_t, DeferredBucket>;
        struct DeferredPosition
        {
            bool running = false;
            int32_t key = 0;
        };

        void PopDeferredCall(DeferredCalls::iterator bucket);

        ProjectRuntime* m_ProjectRuntime;

        DeferredCalls m_DeferredCalls;
        std::size_t m_DeferredCallCount = 0;
        bool m_FlushingEnabled = false;
        // The call the innermost running flush is running, if any.
        DeferredPosition m_CurrentDeferredCall;

        ListenerMap<ZUtil::TimeStep> m_UpdateListeners;
        ListenerMap<b2Vec2> m_ScreenResizeListeners;

        std::vector<ComponentBase*> m_Components;
        // Hits, and misses (null) until a component is added.
        std::unordered_map<std::type_index, ComponentBase*> m_ComponentCache;
        bool m_ComponentCacheHasMisses = false;

        // Enters a new object in the by-class and by-layer indexes.
        void FileInstance(InstanceEntity* instance);

        LevelLayoutEntity* m_MainLayout = nullptr;
        std::vector<LevelLayerEntity*> m_Layers;
        bool m_LayersNeedSorting = false;
        std::multimap<ClassEntity*, InstanceEntity*> m_InstancesByClass;
        std::multimap<LevelLayerEntity*, InstanceEntity*> m_InstancesByLayer;
        std::vector<InstanceEntity*> m_InstancesInOrder;
        SaveStateManager* m_SaveStateManager = nullptr;
        LevelTimerManager* m_TimerManager = nullptr;
        LevelPhysicsWorld* m_PhysicsWorld = nullptr;
        LevelStaticPhysics* m_StaticPhysics = nullptr;
        LevelStaticGeometry* m_StaticGeometry = nullptr;
        TextureGroupCache* m_OwnTextureGroupCache = nullptr;
        // By name; null for a set that could not be read.
        std::unordered_map<std::string, AnimationSet*> m_AnimationSets;
        std::string m_SourceName;
        std::unordered_map<const MemObject*, uint32_t> m_ObjectReferences;
        std::vector<MemObject*> m_ReferencedObjects;
        ZUtil::Random m_Random;

        // One drawn layer of the render pass and where it draws.
        struct LayerRenderRecord
        {
            LevelLayerEntity* layer = nullptr;
            bool toOutput = false;
            bool pooledCapture = false;
            bool blitFirst = false;
            bool clearFirst = false;
        };
        // Kept between frames so that a frame allocates nothing.
        std::vector<LayerRenderRecord> m_RenderRecords;
    };
}

