#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace ZUtil
{
    // Reads the engine's binary data: native little-endian values with no
    // padding, strings as a signed 32-bit length and the bytes, lists and
    // maps as a signed 32-bit count and the items. No length or count above
    // 0x100000 is accepted. A short read throws UnexpectedEndOfFileException
    // ("eof"), a bad count or length InvalidDataException ("count = " and the
    // signed number); after a failure every later read fails too.
    class BinaryReader
    {
    public:
        static const uint32_t MaxCount = 0x100000;

        // A plain file; throws std::ios_base::failure when it cannot be
        // opened, InvalidDataException naming it when it is there but is not
        // a regular file (a FIFO, a folder...: FileStreamBuf.h).
        static std::unique_ptr<BinaryReader> OpenFile(const std::wstring& path);
        // A gzip-compressed file; damaged data surfaces as "eof" on reading.
        static std::unique_ptr<BinaryReader> OpenGzipFile(const std::wstring& path);
        // Bytes in memory, read in place: the caller keeps them alive and
        // unchanged for the reader's life.
        static std::unique_ptr<BinaryReader> FromMemory(const char* data, std::size_t size);
        static std::unique_ptr<BinaryReader> FromVector(const std::vector<char>& bytes);

        // Reads from any stream buffer, which the reader takes over.
        explicit BinaryReader(std::unique_ptr<std::streambuf> source);

        BinaryReader(const BinaryReader&) = delete;
        BinaryReader& operator=(const BinaryReader&) = delete;

        // What the bytes come from, for messages about their records: the
        // file's path (UTF-8) when opened from a file, else "data in memory".
        const std::string& GetSourceName() const { return m_SourceName; }

        // Exactly count (> 0) bytes into buffer.
        void Read(void* buffer, int count);
        std::vector<char> ReadBytes(int count);

        // Inlined whole, never split: see ReadValue.
        [[gnu::always_inline]] int8_t ReadInt8() { return ReadValue<int8_t>(); }
        [[gnu::always_inline]] uint8_t ReadUInt8() { return ReadValue<uint8_t>(); }
        [[gnu::always_inline]] int16_t ReadInt16() { return ReadValue<int16_t>(); }
        [[gnu::always_inline]] uint16_t ReadUInt16() { return ReadValue<uint16_t>(); }
        [[gnu::always_inline]] int32_t ReadInt32() { return ReadValue<int32_t>(); }
        [[gnu::always_inline]] uint32_t ReadUInt32() { return ReadValue<uint32_t>(); }
        [[gnu::always_inline]] int64_t ReadInt64() { return ReadValue<int64_t>(); }
        [[gnu::always_inline]] uint64_t ReadUInt64() { return ReadValue<uint64_t>(); }
        [[gnu::always_inline]] float ReadFloat() { return ReadValue<float>(); }

        // Returns the string's length.
        uint32_t ReadString(std::string& out);
        std::string ReadFixedString(uint32_t size);
        // Appends the list's strings to out, in file order.
        void ReadStringVector(std::vector<std::string>& out);
        // Merges the map into out; a later value of a key wins.
        void ReadStringMap(std::map<std::string, std::string>& out);
        std::map<std::string, std::string> ReadStringMap();

        // For a reader over a whole file, once its last record has been read:
        // reads what is left. Compressed data that ends early, or whose
        // trailer does not vouch for it, is damage of the file and throws
        // (UnexpectedEndOfFileException or InvalidDataException, naming the
        // source) as damage inside the records does. Bytes after the last
        // record are warned about in one line naming the source and
        // otherwise ignored, so that files which read before still do.
        // Returns how many such bytes there were; reading stops after
        // MaxTrailingBytes of them, leaving the rest unread and unchecked.
        std::size_t CheckEnd();
        static constexpr std::size_t MaxTrailingBytes = 16 * 1024 * 1024;

    private:
        struct Window
        {
            const char* next;
            const char* end;
        };

        // One check of the bytes left in the window and a copy: records are
        // made of small values, and going to the stream buffer for each
        // costs several times the copy. The check adds in integers so that
        // no pointer past the end is formed; the fast path's value is never
        // address-taken, so it stays in a register.
        //
        // When the window is short, ReadFromSource reads and hands back the
        // window, which is stored here again: the compiler then knows what
        // the window holds after either path, and a loop of reads keeps it
        // in registers instead of loading it back on every read from the
        // store of the read before. Inlined whole for that (the compiler
        // would otherwise split the cold part off, stores and all).
        template <class T>
        [[gnu::always_inline]] T ReadValue()
        {
            const char* const next = m_Next;
            if (reinterpret_cast<std::uintptr_t>(next) + sizeof(T) <= reinterpret_cast<std::uintptr_t>(m_End))
            {
                T value;
                std::memcpy(&value, next, sizeof(T));
                m_Next = next + sizeof(T);
                return value;
            }
            T value;
            const Window window = ReadFromSource(&value, static_cast<int>(sizeof(T)));
            m_Next = window.next;
            m_End = window.end;
            return value;
        }

        // Read, then the window as Read leaves it. Cold, so that a loop of
        // reads holds only the fast path.
        [[gnu::cold]] Window ReadFromSource(void* buffer, int count);

        // The window [m_Next, m_End) is what is left of the bytes the source
        // has handed over in its get area (for memory, all of them). Reads
        // take from it without telling the source; before the source is
        // asked for anything, GiveBackWindow moves its get area up to
        // m_Next, and TakeWindow takes the get area again afterwards. Once
        // a read has failed the window stays empty, so that every later read
        // comes to the failure check.
        void GiveBackWindow();
        void TakeWindow();

        // Reads size bytes after out's present contents, growing out only as
        // the bytes arrive, so a corrupt length cannot claim memory the input
        // does not hold.
        template <class Container>
        void AppendBytes(Container& out, std::size_t size);

        std::unique_ptr<std::streambuf> m_Source;
        const char* m_Next = nullptr;
        const char* m_End = nullptr;
        bool m_Failed = false;
        std::string m_SourceName = "data in memory";
    };
}
