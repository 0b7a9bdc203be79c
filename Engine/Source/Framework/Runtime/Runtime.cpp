/*
 * Owns the memory objects registered with a runtime and deletes them newest first, and indexes
 * entities by id through a single pending slot. RecordScope switches the index to
 * first-record-wins for one file and has the refused repeats reported when the file ends, nesting
 * with outer scopes. Resource and user-data paths are built by joining a relative name below the
 * application's folders.
 */
#include "Framework/Runtime/Runtime.h"

#include "Framework/Entities/Entity.h"
#include "Framework/Entities/EntitySet.h"
#include "Framework/Entities/SharedBehaviourData.h"
#include "Framework/Entities/SharedObjectData.h"
#include "Framework/Runtime/MemObject.h"
#include "ZEngine/Application.h"
#include "ZUtil/Utf8.h"

#include <algorithm>
#include <exception>
#include <filesystem>

namespace App
{
    Runtime::Runtime(ZEngine::Application* application, Runtime* parent) : m_Application(application), m_Parent(parent)
    {
    }

    // The index is cleared only after the objects are gone, so their destructors can still reach
    // it.
    Runtime::~Runtime()
    {
        DeleteMemObjects();
        m_EntityIndex.Clear();
    }

    void Runtime::DeleteMemObjects()
    {
        // Objects created by destructors join the end of the list and die in
        // turn, so the loop runs until nothing is left.
        while (!m_MemObjects.empty())
        {
            MemObject* object = m_MemObjects.back();
            // The object is popped before deletion, and marking it as the one being deleted makes
            // RemoveMemObject, called from its destructor, ignore it.
            m_DeletingMemObject = object;
            MemObject::AssertFlag(object->m_Runtime == this, "m_DeletingMemObject->m_Runtime == this");
            MemObject::AssertFlag(!object->m_Deleting, "!m_DeletingMemObject->m_Deleting");
            MemObject::AssertFlag(!object->m_Deleted, "!m_DeletingMemObject->m_Deleted");
            object->m_SafeToDelete = true;
            object->m_Deleting = true;
            m_MemObjects.pop_back();
            delete object;
            m_DeletingMemObject = nullptr;
        }
    }

    void Runtime::AddMemObject(MemObject* object) { m_MemObjects.push_back(object); }

    void Runtime::RemoveMemObject(MemObject* object)
    {
        if (object == m_DeletingMemObject)
            return;
        // Searched from the newest end: a deletable object is usually recent.
        const auto found = std::find(m_MemObjects.rbegin(), m_MemObjects.rend(), object);
        if (found != m_MemObjects.rend())
            m_MemObjects.erase(std::next(found).base());
    }

    void Runtime::RegisterEntity(Entity* entity) { m_EntityIndex.Register(entity); }

    EntitySet* Runtime::CreateEntitySet() { return new EntitySet(this); }

    SharedBehaviourData* Runtime::CreateSharedBehaviourData(ZUtil::BinaryReader& reader)
    {
        return new SharedBehaviourData(this, reader);
    }

    SharedObjectData* Runtime::CreateSharedObjectData(ZUtil::BinaryReader& reader)
    {
        return new SharedObjectData(this, reader);
    }

    namespace
    {
        // A leading "/" would make std::filesystem drop the base folder.
        std::wstring JoinBelow(const std::filesystem::path& base, const std::string& relative)
        {
            // "//Media/x" becomes "Media/x", and "/" or "" becomes an empty tail, which gives the
            // base folder itself.
            const std::size_t skip = relative.find_first_not_of('/');
            const std::string tail = skip == std::string::npos ? std::string() : relative.substr(skip);
            return (base / std::filesystem::path(ZUtil::FromUtf8(tail))).wstring();
        }
    }

    std::wstring Runtime::GetResourcePath(const std::string& relative) const
    {
        // Without an application the base is empty, so the result is just the relative tail.
        return JoinBelow(m_Application ? m_Application->GetResourceDirectory() : std::filesystem::path(), relative);
    }

    std::wstring Runtime::GetUserDataPath(const std::string& relative) const
    {
        return JoinBelow(m_Application ? std::filesystem::path(m_Application->GetDataDirectory()) : std::filesystem::path(),
                         relative);
    }

    // The previous entity is flushed first, so at most one entity is ever pending.
    void Runtime::EntityIndex::Register(Entity* entity)
    {
        FlushPending();
        m_Pending = entity;
    }

    void Runtime::EntityIndex::FlushPending()
    {
        Entity* entity = m_Pending;
        if (!entity)
            return;
        m_Pending = nullptr;
        const EntityId id = entity->GetId();
        // An entity with a null id is dropped from pending without being indexed, and its
        // m_IndexedId is left as it was.
        if (id.IsNull())
            return;
        if (m_ReadingRecords)
        {
            // Under the record rule, Insert gives back the entity already holding the id. A
            // different holder means the new entity is a repeat: it is counted, and its
            // m_IndexedId is never set.
            Entity* holder = m_Entities.Insert(id, entity);
            if (holder && holder != entity)
            {
                m_Repeats.Add(id.GetValue(), *holder, *entity);
                return;
            }
        }
        else if (Entity* replaced = m_Entities.Assign(id, entity); replaced && replaced != entity)
            replaced->m_IndexedId.Clear();
        entity->m_IndexedId = id;
    }

    void Runtime::EntityIndex::SetReadingRecords(bool reading, const std::string& source)
    {
        // The repeats are reported only when reading turns off. The source is kept only while
        // reading.
        if (m_ReadingRecords && !reading)
            m_Repeats.Report(m_RecordSource);
        m_ReadingRecords = reading;
        m_RecordSource = reading ? source : std::string();
    }

    // The count of exceptions in flight is saved so the destructor can tell whether it runs during
    // unwinding.
    Runtime::RecordScope::RecordScope(Runtime& runtime, const std::string& source)
        : m_Index(runtime.m_EntityIndex), m_UncaughtExceptions(std::uncaught_exceptions()),
          m_OuterReading(m_Index.IsReadingRecords()), m_OuterSource(m_Index.GetRecordSource())
    {
        // What was registered before the file's records keeps the old rule.
        m_Index.FlushPending();
        // The outer file's repeats are its own: reported when it ends, under
        // its name.
        if (m_OuterReading)
            m_Index.SwapRepeats(m_OuterRepeats);
        m_Index.SetReadingRecords(true, source);
    }

    Runtime::RecordScope::~RecordScope()
    {
        // The pending record is indexed only when no new exception is unwinding.
        if (std::uncaught_exceptions() == m_UncaughtExceptions)
            m_Index.FlushPending();
        // The repeats found before a failure are reported too; an outer
        // scope's rule holds again.
        m_Index.SetReadingRecords(false, std::string());
        if (m_OuterReading)
        {
            // Reading is already off at this point, so turning it back on reports nothing.
            // Swapping back restores the outer file's repeats and leaves the emptied inner set in
            // m_OuterRepeats.
            m_Index.SetReadingRecords(true, m_OuterSource);
            m_Index.SwapRepeats(m_OuterRepeats);
        }
    }

    Entity* Runtime::EntityIndex::Find(const EntityId& id) const
    {
        return m_Entities.Find(id);
    }

    // Clearing the pending slot keeps a destroyed entity from being indexed later. A refused
    // repeat has no indexed id, so forgetting it leaves the holder's entry in place.
    void Runtime::EntityIndex::Forget(Entity* entity)
    {
        if (m_Pending == entity)
            m_Pending = nullptr;
        if (!entity->m_IndexedId.IsNull())
        {
            m_Entities.Erase(entity->m_IndexedId, entity);
            entity->m_IndexedId.Clear();
        }
    }

    // Entities keep their m_IndexedId; only the index itself and the pending slot are emptied.
    void Runtime::EntityIndex::Clear()
    {
        m_Pending = nullptr;
        m_Entities.Clear();
    }
}
