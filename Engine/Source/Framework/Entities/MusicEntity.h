#pragma once
#include "Framework/Entities/RecordEntity.h"

#include <string>

namespace App
{
    // A music track, played from "Media/Music/" and its file name.
    class MusicEntity : public RecordEntity
    {
    public:
        MusicEntity(Runtime* runtime, ZUtil::BinaryReader& reader);

        std::string GetFileName() const { return m_FileName; }

    private:
        std::string m_FileName;
    };
}
