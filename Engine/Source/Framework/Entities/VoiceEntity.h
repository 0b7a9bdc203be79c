#pragma once
#include "Framework/Entities/RecordEntity.h"

#include <string>

namespace App
{
    // A voice recording of the project; the float of its record is kept
    // without meaning.
    class VoiceEntity : public RecordEntity
    {
    public:
        VoiceEntity(Runtime* runtime, ZUtil::BinaryReader& reader);

        std::string GetFileName() const { return m_FileName; }
        float GetUnusedValue() const { return m_UnusedValue; }

    private:
        std::string m_FileName;
        float m_UnusedValue = 0.0f;
    };
}
