#pragma once
#include "Framework/Runtime/MemObject.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ZUtil
{
    class BinaryReader;
    class BinaryWriter;
}

namespace App
{
    class LevelRuntime;

    // The bytes of one saved state of a level, kept in memory. Each save
    // into the store replaces them.
    class SaveStateStore : public MemObject
    {
    public:
        // Reserves reserve bytes (none when 0).
        SaveStateStore(LevelRuntime* runtime, std::size_t reserve);

        std::vector<char>& GetBuffer() { return m_Bytes; }
        const std::vector<char>& GetBuffer() const { return m_Bytes; }
        std::size_t GetSize() const { return m_Bytes.size(); }

        // Reads the bytes held, in place: the store must not change while
        // the reader is used.
        std::unique_ptr<ZUtil::BinaryReader> CreateReader() const;
        // Empties the store, then appends what is written.
        std::unique_ptr<ZUtil::BinaryWriter> CreateWriter();

    private:
        std::vector<char> m_Bytes;
    };
}
