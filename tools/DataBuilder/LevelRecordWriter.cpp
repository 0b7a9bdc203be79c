/*
 * Writes a level's layouts, layers and placed objects field by field. Their shared parts use the
 * property, behaviour and object writers of ProjectFileWriter.
 */
#include "DataBuilder/LevelRecordWriter.h"

#include "ZUtil/BinaryWriter.h"

namespace Fenmoor::DataBuilder
{
    namespace
    {
        void WriteBehaviours(ZUtil::BinaryWriter& out, const std::vector<BehaviourRecord>& behaviours)
        {
            // Unlike the project's lists, an empty behaviour list always writes a count of 0 here.
            out.WriteInt32(static_cast<int32_t>(behaviours.size()));
            for (const BehaviourRecord& behaviour : behaviours)
                WriteBehaviour(out, behaviour);
        }
    }

    void WriteLayout(ZUtil::BinaryWriter& out, const LayoutRecord& layout)
    {
        out.WriteUInt64(layout.id);
        WriteProperties(out, layout.properties);
        out.WriteString(layout.levelFile);
        out.WriteString(layout.loFiLevelFile);
        WriteBehaviours(out, layout.behaviours);
    }

    void WriteLayer(ZUtil::BinaryWriter& out, const LayerRecord& layer)
    {
        out.WriteUInt64(layer.id);
        WriteProperties(out, layer.properties);
        out.WriteUInt64(layer.layoutId);
        WriteBehaviours(out, layer.behaviours);
    }

    void WriteInstance(ZUtil::BinaryWriter& out, const InstanceRecord& instance)
    {
        WriteObject(out, instance.object);
        // The layer id follows the whole object record.
        out.WriteUInt64(instance.layerId);
    }
}
