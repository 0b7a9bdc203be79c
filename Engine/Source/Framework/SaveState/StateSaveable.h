#pragma once
#include <cstdint>

namespace App
{
    class LevelRuntime;
    class SaveStateManager;
    class SaveStateReader;
    class SaveStateWriter;

    // An object of a level whose state the level's save-state manager can
    // capture and put back. The derived class writes its values in a fixed
    // sequence in SaveState and reads the same sequence in RestoreState.
    // A saveable stays registered for the life of its level runtime.
    class StateSaveable
    {
    public:
        // Takes the next id of the level's manager and registers with it;
        // throws InvalidOperationException once the level has been saved.
        StateSaveable(LevelRuntime* runtime, int32_t order);
        virtual ~StateSaveable() = default;
        StateSaveable(const StateSaveable&) = delete;
        StateSaveable& operator=(const StateSaveable&) = delete;

        virtual void SaveState(SaveStateWriter& writer, uint32_t mask) = 0;
        virtual void RestoreState(SaveStateReader& reader, uint32_t mask) = 0;

        int32_t GetOrder() const { return m_Order; }
        int32_t GetId() const { return m_Id; }
        uint32_t GetSaveMask() const { return m_SaveMask; }
        // Takes effect in the manager's category lists at its next sort.
        void SetSaveMask(uint32_t mask) { m_SaveMask = mask; }

        // The framed state, for the manager: markers, id and order around
        // the state, which is written only when the masks share a bit.
        void SaveFramed(SaveStateWriter& writer, uint32_t mask);
        void RestoreFramed(SaveStateReader& reader, uint32_t mask);

    private:
        void ReadFrameMark(SaveStateReader& reader, uint32_t marker);

        int32_t m_Order;
        int32_t m_Id;
        uint32_t m_SaveMask = 255;
    };
}
