/*
 * Holds one saved state's bytes in a vector, which SaveStateManager fills and reads through
 * GetBuffer, and which ZUtil binary readers and writers can wrap.
 */
#include "Framework/SaveState/SaveStateStore.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/BinaryWriter.h"

namespace App
{
    SaveStateStore::SaveStateStore(LevelRuntime* runtime, std::size_t reserve) : MemObject(runtime)
    {
        if (reserve != 0)
            m_Bytes.reserve(reserve);
    }

    std::unique_ptr<ZUtil::BinaryReader> SaveStateStore::CreateReader() const
    {
        return ZUtil::BinaryReader::FromVector(m_Bytes);
    }

    std::unique_ptr<ZUtil::BinaryWriter> SaveStateStore::CreateWriter()
    {
        // Clearing first makes each writer start from an empty store rather than append to an
        // earlier state.
        m_Bytes.clear();
        return ZUtil::BinaryWriter::ToVector(m_Bytes);
    }
}
