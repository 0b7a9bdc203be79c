#pragma once
#include <filesystem>
#include <functional>

namespace ZUtil
{
    class BinaryWriter;
}

namespace Fenmoor::DataBuilder
{
    // Creates (or truncates) one output file, lets write fill it, then
    // flushes it and checks that every byte reached the file: the writer's
    // destructor cannot report a failed final flush, so a file cut short by
    // a full disk would otherwise count as built. Any failure, opening,
    // writing or flushing, throws std::runtime_error naming the file.
    void WriteOutputFile(const std::filesystem::path& path, const std::function<void(ZUtil::BinaryWriter&)>& write);
}
