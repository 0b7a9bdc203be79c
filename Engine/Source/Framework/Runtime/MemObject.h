#pragma once

namespace App
{
    class Runtime;
    class MemObjectWeakRef;

    // Something the framework builds from data and that lives exactly as long
    // as the runtime it was made for: the constructor hands it to the runtime,
    // which deletes it, newest first, when the runtime ends. Objects are never
    // deleted one by one (see DeletableMemObject for the exception).
    class MemObject
    {
    public:
        // With no runtime the object belongs to nobody: a warning says it
        // will leak.
        explicit MemObject(Runtime* runtime);
        virtual ~MemObject();
        MemObject(const MemObject&) = delete;
        MemObject& operator=(const MemObject&) = delete;

        Runtime* GetOwningRuntime() const { return m_Runtime; }

        // Logs "Assertion Failed: " and the text at level 3 when condition is
        // false; never stops the program.
        static void AssertFlag(bool condition, const char* text);

    protected:
        // For DeletableMemObject, made safe to delete by its holder.
        void SetSafeToDelete() { m_SafeToDelete = true; }
        void SetDeleting() { m_Deleting = true; }
        bool IsSafeToDelete() const { return m_SafeToDelete; }

    private:
        friend class Runtime;
        friend class MemObjectWeakRef;

        MemObjectWeakRef* m_WeakRefs = nullptr;
        Runtime* m_Runtime;
        bool m_SafeToDelete;
        bool m_Deleting = false;
        bool m_Deleted = false;
    };
}
