/*
 * Serialises a project record into the engine's project-file layout, and writes any byte buffer as
 * a gzip file. WriteProject checks ids, then writes the signature and the project's own id and
 * properties. After those come its lists of classes, level entries, samples, music, voices and
 * modules, each prefixed by a count. The per-record writers here are also used by the level
 * writers, so their field order is shared with level files. ProjectBytes and WriteProjectFile
 * build the whole file in memory before compressing it.
 */
#include "DataBuilder/ProjectFileWriter.h"

#include "DataBuilder/RecordIds.h"
#include "Framework/Data/ProjectFileFormat.h"
#include "ZUtil/BinaryWriter.h"

#include <zlib.h>

#include <stdexcept>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        template <class T>
        void WriteCount(ZUtil::BinaryWriter& out, const std::vector<T>& items, int32_t emptyCount)
        {
            // An empty list writes emptyCount rather than 0, so a file can carry a chosen count
            // for none, e.g. -1.
            out.WriteInt32(items.empty() ? emptyCount : static_cast<int32_t>(items.size()));
        }

        // The id-then-properties prefix shared by behaviours, objects, level entries and every
        // project list entry.
        void WriteHead(ZUtil::BinaryWriter& out, uint64_t id, const Properties& properties)
        {
            out.WriteUInt64(id);
            WriteProperties(out, properties);
        }

        // The project's records all share one index of ids in the engine.
        void CheckIds(const ProjectRecord& project)
        {
            // The project itself holds one of the ids, so a class or entry may not reuse the
            // project's id.
            RecordIds ids("the project");
            ids.Add(project.id, DescribeRecord("project", project.properties));
            for (const ObjectRecord& object : project.classes)
                ids.Add(object.id, DescribeRecord("class", object.properties));
            for (const LevelEntryRecord& level : project.levels)
                ids.Add(level.id, DescribeRecord("level entry", level.properties));
            for (const FileEntryRecord& sample : project.samples)
                ids.Add(sample.id, DescribeRecord("sample", sample.properties));
            for (const FileEntryRecord& music : project.music)
                ids.Add(music.id, DescribeRecord("music", music.properties));
            for (const VoiceRecord& voice : project.voices)
                ids.Add(voice.id, DescribeRecord("voice", voice.properties));
            for (const FileEntryRecord& module : project.modules)
                ids.Add(module.id, DescribeRecord("module", module.properties));
        }
    }

    void WriteProperties(ZUtil::BinaryWriter& out, const Properties& properties)
    {
        out.WriteInt32(static_cast<int32_t>(properties.size()));
        // Each property writes name, flags, tag, then value, so the value comes last although the
        // struct lists it second.
        for (const Property& property : properties)
        {
            out.WriteString(property.name);
            out.WriteUInt64(property.flags);
            out.WriteInt32(property.tag);
            out.WriteString(property.value);
        }
    }

    void WriteBehaviour(ZUtil::BinaryWriter& out, const BehaviourRecord& behaviour)
    {
        WriteHead(out, behaviour.id, behaviour.properties);
        out.WriteString(behaviour.name);
        out.WriteString(behaviour.secondString);
    }

    void WriteObject(ZUtil::BinaryWriter& out, const ObjectRecord& object)
    {
        WriteHead(out, object.id, object.properties);
        out.WriteUInt64(object.classId);
        out.WriteUInt64(object.typeId);
        out.WriteString(object.animationSet);
        out.WriteString(object.loFiAnimationSet);
        out.WriteInt32(object.unusedValue);
        out.WriteFloat(object.angleDegrees);
        // Behaviours are counted with their true size; emptyListCount does not apply to them.
        out.WriteInt32(static_cast<int32_t>(object.behaviours.size()));
        for (const BehaviourRecord& behaviour : object.behaviours)
            WriteBehaviour(out, behaviour);
    }

    void WriteLevelEntry(ZUtil::BinaryWriter& out, const LevelEntryRecord& level)
    {
        WriteHead(out, level.id, level.properties);
        out.WriteString(level.levelFile);
        out.WriteString(level.loFiLevelFile);
        out.WriteString(level.textureGroupTag);
        out.WriteString(level.textureGroupName);
        out.WriteString(level.loFiTextureGroupName);
        // The override replaces only the count. Every preload is still written, so a damaged
        // file's count can differ from the entries that follow.
        out.WriteInt32(level.preloadCountOverride.value_or(static_cast<int32_t>(level.preloads.size())));
        for (const auto& preload : level.preloads)
        {
            out.WriteUInt64(preload.first);
            out.WriteString(preload.second);
        }
        out.WriteInt32(static_cast<int32_t>(level.fonts.size()));
        for (const auto& font : level.fonts)
        {
            out.WriteString(font.first);
            out.WriteInt32(font.second);
        }
    }

    void WriteProject(ZUtil::BinaryWriter& out, const ProjectRecord& project)
    {
        CheckIds(project);
        out.Write(App::ProjectFileFormat::Signature, static_cast<int>(sizeof(App::ProjectFileFormat::Signature)));
        WriteHead(out, project.id, project.properties);
        const int32_t empty = project.emptyListCount;
        WriteCount(out, project.classes, empty);
        for (const ObjectRecord& object : project.classes)
            WriteObject(out, object);
        WriteCount(out, project.levels, empty);
        for (const LevelEntryRecord& level : project.levels)
            WriteLevelEntry(out, level);
        // Samples and music share one entry layout, so one loop writes both in turn.
        for (const auto* list : {&project.samples, &project.music})
        {
            WriteCount(out, *list, empty);
            for (const FileEntryRecord& entry : *list)
            {
                WriteHead(out, entry.id, entry.properties);
                out.WriteString(entry.file);
            }
        }
        WriteCount(out, project.voices, empty);
        for (const VoiceRecord& voice : project.voices)
        {
            WriteHead(out, voice.id, voice.properties);
            out.WriteString(voice.file);
            out.WriteFloat(voice.unusedValue);
        }
        WriteCount(out, project.modules, empty);
        for (const FileEntryRecord& module : project.modules)
        {
            WriteHead(out, module.id, module.properties);
            out.WriteString(module.file);
        }
    }

    std::vector<char> ProjectBytes(const ProjectRecord& project)
    {
        std::vector<char> bytes;
        {
            const auto out = ZUtil::BinaryWriter::ToVector(bytes);
            WriteProject(*out, project);
            out->Flush();
        }
        return bytes;
    }

    void WriteProjectFile(const std::filesystem::path& path, const ProjectRecord& project)
    {
        WriteGzipFile(path, ProjectBytes(project));
    }

    void WriteGzipFile(const std::filesystem::path& path, const std::vector<char>& bytes)
    {
        // Missing parent directories are created; a bare file name has an empty parent and skips
        // this step.
        if (!path.parent_path().empty())
            std::filesystem::create_directories(path.parent_path());
        // Mode "wb6": write, binary, zlib compression level 6.
        gzFile file = gzopen(path.c_str(), "wb6");
        if (file == nullptr)
            throw std::runtime_error("cannot write " + path.string());
        // An empty buffer counts as written without calling gzwrite; otherwise gzwrite must report
        // the full length.
        const bool written =
            bytes.empty() || gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())) == static_cast<int>(bytes.size());
        // gzclose runs even after a short write, and its result also reports a failure in the
        // final compressed flush.
        if (gzclose(file) != Z_OK || !written)
            throw std::runtime_error("cannot write " + path.string());
    }
}
