#pragma once
#include "Framework/EntityId.h"
#include "Framework/Entities/PlatformFlags.h"
#include "Framework/Runtime/EntityIdTable.h"
#include "Framework/Runtime/RepeatedRecordIds.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ZEngine
{
    class Application;
}

namespace ZUtil
{
    class BinaryReader;
}

namespace App
{
    class Entity;
    class EntitySet;
    class MemObject;
    class SharedBehaviourData;
    class SharedObjectData;

    // The owner of everything the framework builds from data: the project
    // runtime and, below it, the runtime of the current level. Memory objects
    // registered with a runtime die with it, newest first; entities are found
    // by id here and then in the parent runtimes.
    class Runtime
    {
    public:
        // Entities by id. An entity's id exists only once its own constructor
        // has finished, so a new entity waits as the pending one and is
        // indexed at the next registration or lookup. Null ids are never
        // indexed. A later entity with an id replaces an earlier one, but
        // for the records of a file (RecordScope).
        class EntityIndex
        {
        public:
            void Register(Entity* entity);
            void FlushPending();
            // While reading is set, the entities registered are the records
            // of the file source names: one whose id another entity holds
            // already is not indexed (the first keeps the id). When reading
            // ends, one warning names the file and the records refused (see
            // RepeatedRecordIds), however many there were.
            void SetReadingRecords(bool reading, const std::string& source);
            bool IsReadingRecords() const { return m_ReadingRecords; }
            // Hands the repeats gathered so far over for other's: a scope
            // nested in another sets the outer file's repeats aside.
            void SwapRepeats(RepeatedRecordIds& other) { std::swap(m_Repeats, other); }
            const std::string& GetRecordSource() const { return m_RecordSource; }
            // Without flushing; null for an unknown (or null) id.
            Entity* Find(const EntityId& id) const;
            // An entity that goes away before its runtime leaves the index.
            void Forget(Entity* entity);
            void Clear();

            // In the order indexed, but that an entity leaving the index
            // hands its place to the newest one.
            const std::vector<EntityIdTable::Entry>& GetEntities() const { return m_Entities.GetEntries(); }

        private:
            Entity* m_Pending = nullptr;
            EntityIdTable m_Entities;
            bool m_ReadingRecords = false;
            std::string m_RecordSource;
            RepeatedRecordIds m_Repeats;
        };

        // While it exists, the entities registered with the runtime are the
        // records of one file, read by a project or level reader (or built
        // from them later, as a layout's behaviours are at activation): two
        // records with one id are a fault of the file, and the second is
        // refused as the index says. Objects made while the game runs are
        // not records: those that one class makes share its behaviours' ids,
        // and the newest takes them over. Scopes nest: the outer one's rule
        // holds again when an inner one ends, and each reports the repeats
        // of its own file only.
        class RecordScope
        {
        public:
            RecordScope(Runtime& runtime, const std::string& source);
            // Indexes the last record still pending, under the file's rule,
            // when the file was read to its end (after a failure the pending
            // record's owner may be gone already).
            ~RecordScope();
            RecordScope(const RecordScope&) = delete;
            RecordScope& operator=(const RecordScope&) = delete;

        private:
            EntityIndex& m_Index;
            int m_UncaughtExceptions;
            bool m_OuterReading;
            std::string m_OuterSource;
            RepeatedRecordIds m_OuterRepeats;
        };

        Runtime(ZEngine::Application* application, Runtime* parent);
        virtual ~Runtime();
        Runtime(const Runtime&) = delete;
        Runtime& operator=(const Runtime&) = delete;

        ZEngine::Application* GetApplication() const { return m_Application; }
        Runtime* GetParent() const { return m_Parent; }
        // The flags of the running platform, against which data records are
        // chosen.
        virtual PlatformFlags GetPlatformFlags() const = 0;

        // Called by the memory object's constructor: the runtime owns it now.
        void AddMemObject(MemObject* object);
        // Called by a deletable object's destructor: forgets it undeleted.
        void RemoveMemObject(MemObject* object);
        std::size_t GetMemObjectCount() const { return m_MemObjects.size(); }

        // Called by the entity's constructor.
        void RegisterEntity(Entity* entity);
        EntityIndex& GetEntityIndex() { return m_EntityIndex; }

        // The entity of that id and type in this runtime or, failing that, in
        // the nearest parent that has one; null when none does.
        template <class T>
        T* FindEntity(const EntityId& id)
        {
            for (Runtime* runtime = this; runtime; runtime = runtime->m_Parent)
            {
                runtime->m_EntityIndex.FlushPending();
                if (T* found = dynamic_cast<T*>(runtime->m_EntityIndex.Find(id)))
                    return found;
            }
            return nullptr;
        }

        // Appends every indexed entity of that type, this runtime's first.
        template <class T>
        void GetEntitiesOfType(std::vector<T*>& out)
        {
            for (Runtime* runtime = this; runtime; runtime = runtime->m_Parent)
            {
                runtime->m_EntityIndex.FlushPending();
                for (const auto& entry : runtime->m_EntityIndex.GetEntities())
                    if (T* entity = dynamic_cast<T*>(entry.entity))
                        out.push_back(entity);
            }
        }

        EntitySet* CreateEntitySet();
        SharedBehaviourData* CreateSharedBehaviourData(ZUtil::BinaryReader& reader);
        SharedObjectData* CreateSharedObjectData(ZUtil::BinaryReader& reader);

        // The relative name below the program folder (which holds "Media");
        // "/Media/x" and "Media/x" are the same path. For fixed names only:
        // names that come from data go through ZUtil::ResolveDataName.
        std::wstring GetResourcePath(const std::string& relative) const;
        // The same below the writable data folder.
        std::wstring GetUserDataPath(const std::string& relative) const;

    protected:
        // Deletes the memory objects, newest first, including any that their
        // destructors create. The base destructor runs it; a derived runtime
        // may run it earlier, while its own parts still exist.
        void DeleteMemObjects();

    private:
        ZEngine::Application* m_Application;
        Runtime* m_Parent;
        // In registration order.
        std::vector<MemObject*> m_MemObjects;
        MemObject* m_DeletingMemObject = nullptr;
        EntityIndex m_EntityIndex;
    };
}
