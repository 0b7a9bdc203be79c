#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZUtil
{
    class BinaryWriter;
}

namespace Fenmoor::DataBuilder
{
    // Tag bits of the platform masks, as the engine's tag table gives them.
    namespace Tag
    {
        constexpr uint64_t Desktop = uint64_t(1) << 0;
        constexpr uint64_t Mobile = uint64_t(1) << 1;
        constexpr uint64_t Keyboard = uint64_t(1) << 17;
        constexpr uint64_t Windows = uint64_t(1) << 24;
        constexpr uint64_t Linux = uint64_t(1) << 26;
    }

    // One property value and the platforms it is meant for (0: everywhere).
    struct Property
    {
        std::string name;
        std::string value;
        uint64_t flags = 0;
        int32_t tag = 0;
    };
    using Properties = std::vector<Property>;

    // A behaviour attached to an object: its registered name and properties.
    struct BehaviourRecord
    {
        uint64_t id = 0;
        std::string name;
        Properties properties;
        std::string secondString;
    };

    // An object description (a project class, or a placed object's own).
    struct ObjectRecord
    {
        uint64_t id = 0;
        Properties properties;
        uint64_t classId = 0;
        uint64_t typeId = 0;
        std::string animationSet;
        std::string loFiAnimationSet;
        int32_t unusedValue = 0;
        float angleDegrees = 0.0f;
        std::vector<BehaviourRecord> behaviours;
    };

    struct LevelEntryRecord
    {
        uint64_t id = 0;
        Properties properties;
        std::string levelFile;
        std::string loFiLevelFile;
        std::string textureGroupTag;
        std::string textureGroupName;
        std::string loFiTextureGroupName;
        // Entries with a non-empty string are written and skipped by the engine.
        std::vector<std::pair<uint64_t, std::string>> preloads;
        std::vector<std::pair<std::string, int32_t>> fonts;
        // Written in place of the preload list's size, for damaged files.
        std::optional<int32_t> preloadCountOverride;
    };

    // Samples, music and modules: an id, properties and one string.
    struct FileEntryRecord
    {
        uint64_t id = 0;
        Properties properties;
        std::string file;
    };

    struct VoiceRecord
    {
        uint64_t id = 0;
        Properties properties;
        std::string file;
        float unusedValue = 0.0f;
    };

    struct ProjectRecord
    {
        uint64_t id = 0;
        Properties properties;
        std::vector<ObjectRecord> classes;
        std::vector<LevelEntryRecord> levels;
        std::vector<FileEntryRecord> samples;
        std::vector<FileEntryRecord> music;
        std::vector<VoiceRecord> voices;
        std::vector<FileEntryRecord> modules;
        // The count written for an empty list (the engine reads 0 or less as
        // none).
        int32_t emptyListCount = 0;
    };

    void WriteProperties(ZUtil::BinaryWriter& out, const Properties& properties);
    void WriteBehaviour(ZUtil::BinaryWriter& out, const BehaviourRecord& behaviour);
    void WriteObject(ZUtil::BinaryWriter& out, const ObjectRecord& object);
    void WriteLevelEntry(ZUtil::BinaryWriter& out, const LevelEntryRecord& level);

    // The whole project file, uncompressed, at the writer's position. A
    // project whose records share an id is refused before anything is
    // written: std::invalid_argument names the id and the two records.
    void WriteProject(ZUtil::BinaryWriter& out, const ProjectRecord& project);
    std::vector<char> ProjectBytes(const ProjectRecord& project);
    // The project file as the engine opens it: gzip-compressed. Throws on
    // any failure to write.
    void WriteProjectFile(const std::filesystem::path& path, const ProjectRecord& project);
    // Bytes as one gzip member.
    void WriteGzipFile(const std::filesystem::path& path, const std::vector<char>& bytes);
}
