#include "ZRenderer/OpenGLES2/TextureFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <sstream>

#include "ZLog/Log.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

namespace ZRenderer::OpenGLES2
{
    namespace
    {
        // The file's own checks report under the texture's source name; the
        // signature check keeps the location that the texture's users know.
        const char* const TextureSource = "ZRenderer/OpenGLES2/Texture2D";
        constexpr int SignatureCheckLine = 804;
        const char* const FileSource = "ZRenderer/OpenGLES2/TextureFile";

        // A level's bytes arrive in slices, so a byte count that promises more
        // than the stream holds fails at its end instead of first reserving
        // the whole promised size.
        constexpr uint32_t ReadSlice = 1u << 20;

        std::string Hex(uint32_t v)
        {
            std::ostringstream s;
            s << "0x" << std::hex << v;
            return s.str();
        }

        std::vector<char> ReadLevelBytes(ZUtil::BinaryReader& reader, uint32_t count)
        {
            if (count == 0 || count > uint32_t(std::numeric_limits<int>::max()))
                return reader.ReadBytes(static_cast<int>(count)); // the reader refuses these counts
            std::vector<char> bytes;
            uint32_t done = 0;
            while (done < count)
            {
                const uint32_t n = std::min(count - done, ReadSlice);
                bytes.resize(size_t(done) + n);
                reader.Read(bytes.data() + done, static_cast<int>(n));
                done += n;
            }
            return bytes;
        }
    }

    TextureFile TextureFile::Read(ZUtil::BinaryReader& reader)
    {
        unsigned char signature[16];
        reader.Read(signature, sizeof signature);
        if (std::memcmp(signature, TextureFileFormat::Signature.data(), sizeof signature) != 0)
            ZUtil::Throw<ZUtil::InvalidDataException>(TextureSource, SignatureCheckLine,
                                                      "Supplied file is not a texture for this platform.");

        TextureFile file;
        TextureFileFormat::Header& h = file.header;
        h.compressed = reader.ReadUInt32();
        h.reserved = reader.ReadUInt32();
        h.levelCount = reader.ReadUInt32();
        h.headerFlag = reader.ReadUInt32();
        h.width = reader.ReadUInt32();
        h.height = reader.ReadUInt32();
        h.magFilter = reader.ReadUInt32();
        h.minFilter = reader.ReadUInt32();
        h.glFormat = reader.ReadUInt32();
        h.pixelType = reader.ReadUInt32();

        const bool raw = h.compressed == 0;
        // Accepted as the file says, but a raw pixel format is no compressed
        // one: the upload is refused and the texture shows nothing.
        if (!raw && TextureFileFormat::RawBytesPerPixel(h.glFormat, TextureFileFormat::GL::UnsignedByte) != 0)
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            reader.GetSourceName() + ": a " + std::to_string(h.width) + "x" +
                                                std::to_string(h.height) + " texture is marked compressed, but its "
                                                "format " + Hex(h.glFormat) + " is one of raw pixels; it shows nothing.");
        if (raw && TextureFileFormat::RawBytesPerPixel(h.glFormat, h.pixelType) == 0)
            ZUtil::Throw<ZUtil::InvalidDataException>(
                FileSource, __LINE__,
                "texture pixel format " + Hex(h.glFormat) + " with pixel type " + Hex(h.pixelType) +
                    " is not supported");

        for (uint32_t i = 0; i < h.levelCount; ++i)
        {
            const uint32_t count = reader.ReadUInt32();
            // Raw levels are uploaded with a size taken from the header: a short
            // block would let OpenGL read past the end of it.
            if (raw && count != 0 && count < TextureFileFormat::RawLevelSize(h, i))
                ZUtil::Throw<ZUtil::InvalidDataException>(
                    FileSource, __LINE__,
                    "texture level " + std::to_string(i) + " holds " + std::to_string(count) +
                        " bytes but its " + std::to_string(TextureFileFormat::LevelExtent(h.width, i)) + "x" +
                        std::to_string(TextureFileFormat::LevelExtent(h.height, i)) + " pixels need " +
                        std::to_string(TextureFileFormat::RawLevelSize(h, i)));
            file.levels.push_back(ReadLevelBytes(reader, count));
        }
        return file;
    }
}
