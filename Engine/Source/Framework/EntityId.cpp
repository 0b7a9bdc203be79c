/*
 * Text, stream and binary conversions of EntityId, each going through the single 64-bit value that
 * FromValue splits into its two halves.
 */
#include "Framework/EntityId.h"

#include "ZUtil/BinaryReader.h"
#include "ZUtil/ToString.h"
#include "ZUtil/TryParse.h"

#include <ostream>

namespace App
{
    EntityId::EntityId(const std::string& text)
    {
        // When parsing fails the id is left null, because the members keep their default zeros.
        unsigned long long value = 0;
        if (ZUtil::TryParse(text, value))
            *this = FromValue(value);
    }

    void EntityId::Read(ZUtil::BinaryReader& reader) { *this = FromValue(reader.ReadUInt64()); }

    std::string EntityId::ToString() const { return std::to_string(GetValue()); }

    std::ostream& operator<<(std::ostream& stream, const EntityId& id)
    {
        // For example, the value 42 is written as '42'.
        return stream << '\'' << id.GetValue() << '\'';
    }

    bool TryParse(const std::string& text, EntityId& out)
    {
        unsigned long long value = 0;
        // out is assigned only after a successful parse.
        if (!ZUtil::TryParse(text, value))
            return false;
        out = EntityId::FromValue(value);
        return true;
    }

    bool ToString(const EntityId& value, std::string& out)
    {
        return ZUtil::ToString(static_cast<unsigned long long>(value.GetValue()), out);
    }
}
