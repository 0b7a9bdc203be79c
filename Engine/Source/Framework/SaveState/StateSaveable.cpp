/*
 * Registers each saveable with its level's manager on construction and frames its state for that
 * manager. A frame is a marker, the id and the order as records, then the derived state, then the
 * end marker, id and order again. Restoring checks both marks, so a stream from a different
 * saveable fails at its start.
 */
#include "Framework/SaveState/StateSaveable.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateManager.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

namespace App
{
    StateSaveable::StateSaveable(LevelRuntime* runtime, int32_t order) : m_Order(order)
    {
        SaveStateManager* manager = runtime->GetSaveStateManager();
        // The id is taken before AddSaveable, so a saveable refused by a locked manager still uses
        // up an id.
        m_Id = manager->NextSaveableId();
        manager->AddSaveable(this);
    }

    void StateSaveable::SaveFramed(SaveStateWriter& writer, uint32_t mask)
    {
        writer.WriteUInt32(SaveStateFormat::StartMarker);
        writer.WriteInt32(m_Id);
        writer.WriteInt32(m_Order);
        // When the masks share no bit, the frame is still written, and RestoreFramed reads an
        // empty one.
        if ((mask & m_SaveMask) != 0)
            SaveState(writer, mask);
        writer.WriteUInt32(SaveStateFormat::EndMarker);
        writer.WriteInt32(m_Id);
        writer.WriteInt32(m_Order);
    }

    void StateSaveable::RestoreFramed(SaveStateReader& reader, uint32_t mask)
    {
        ReadFrameMark(reader, SaveStateFormat::StartMarker);
        if ((mask & m_SaveMask) != 0)
            RestoreState(reader, mask);
        ReadFrameMark(reader, SaveStateFormat::EndMarker);
    }

    void StateSaveable::ReadFrameMark(SaveStateReader& reader, uint32_t marker)
    {
        uint32_t storedMarker = 0;
        int32_t storedId = 0;
        int32_t storedOrder = 0;
        reader.ReadUInt32(storedMarker);
        reader.ReadInt32(storedId);
        reader.ReadInt32(storedOrder);
        // Marker, id and order must all match; InvalidDataException is thrown otherwise.
        if (storedMarker != marker || storedId != m_Id || storedOrder != m_Order)
            ZUtil::Throw<ZUtil::InvalidDataException>("Framework/SaveState/StateSaveable", __LINE__, "bad load");
    }
}
