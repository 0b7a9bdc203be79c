/*
 * Builds a layout from its level-file record. The constructor reads the id, the properties
 * filtered by the runtime's platform flags, both file names and the behaviour data, then queues
 * InitProperties as a deferred call at InitOrder. That call copies the properties into fields,
 * picks the camera and creates the behaviours; until it runs, the name stays empty, the size zero
 * and the camera null. The view rectangle and the screen/world conversions go through that camera.
 * SaveState and RestoreState write and read the same three values in one fixed order.
 */
#include "Framework/Entities/LevelLayoutEntity.h"

#include "Framework/Components/CameraComponent.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZEngine/Application.h"
#include "ZLog/Log.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/ShownText.h"

namespace App
{
    LevelLayoutEntity::LevelLayoutEntity(LevelRuntime* runtime, ZUtil::BinaryReader& reader)
        : Entity(runtime), MemObject(runtime), StateSaveable(runtime, SaveOrder), m_Runtime(runtime)
    {
        m_Id.Read(reader);
        m_Properties.SetOwner("layout", m_Id.GetValue());
        m_Properties.Read(runtime->GetPlatformFlags(), reader);
        reader.ReadString(m_LevelFileName);
        reader.ReadString(m_LoFiLevelFileName);
        // Grows as records arrive: a huge count runs into the end of the data.
        const int32_t count = reader.ReadInt32();
        for (int32_t i = 0; i < count; ++i)
            m_Behaviours.push_back(runtime->CreateSharedBehaviourData(reader));
        // The lambda captures this, so the layout must outlive the queued call.
        runtime->AddDeferredCall([this] { InitProperties(); }, InitOrder);
    }

    std::string LevelLayoutEntity::GetLevelFileName() const
    {
        const ZEngine::Application* application = m_Runtime->Runtime::GetApplication();
        // With no application, or an empty lo-fi name, the regular file is returned whatever the
        // fidelity.
        if (!m_LoFiLevelFileName.empty() && application && application->IsLowFidelity())
            return m_LoFiLevelFileName;
        return m_LevelFileName;
    }

    b2AABB LevelLayoutEntity::GetViewRect() const
    {
        if (m_Camera)
            return m_Camera->GetViewRect(nullptr);
        // b2AABB does not initialise its corners, so both are zeroed explicitly.
        b2AABB empty;
        empty.lowerBound.SetZero();
        empty.upperBound.SetZero();
        return empty;
    }

    b2Vec2 LevelLayoutEntity::ScreenToWorld(const b2Vec2& point) const
    {
        return m_Camera ? m_Camera->ScreenToWorld(point, nullptr) : point;
    }

    b2Vec2 LevelLayoutEntity::WorldToScreen(const b2Vec2& point) const
    {
        return m_Camera ? m_Camera->WorldToScreen(point, nullptr) : point;
    }

    void LevelLayoutEntity::InitProperties()
    {
        m_LayoutName = m_Properties.GetString("name", "");
        // Absent properties fall back to the same defaults the members start with, so a layout
        // without "width" and "height" has a scaled size of zero at any scale.
        m_SaveMask = m_Properties.GetUInt32("saveMask", 3);
        m_Width = m_Properties.GetFloat("width", 0.0f);
        m_Height = m_Properties.GetFloat("height", 0.0f);
        m_Paused = m_Properties.GetBool("paused", false);
        m_Visible = m_Properties.GetBool("visible", true);
        m_Alpha = m_Properties.GetFloat("alpha", 1.0f);
        m_Offset.Set(m_Properties.GetFloat("offsetX", 0.0f), m_Properties.GetFloat("offsetY", 0.0f));
        m_Scale = m_Properties.GetFloat("scale", 1.0f);

        // The main camera: "mainCamera" of this layout, then of the main
        // layout, then the level's first camera.
        m_Camera = m_Runtime->FindCameraComponent(m_Properties.GetEntityId("mainCamera"));
        const LevelLayoutEntity* main = m_Runtime->GetMainLayout();
        // The main-layout step is skipped for the main layout itself, since it would repeat the
        // lookup just made.
        if (!m_Camera && main && main != this)
            m_Camera = m_Runtime->FindCameraComponent(main->GetProperties()->GetEntityId("mainCamera"));
        if (!m_Camera)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            "Layout " + ZUtil::QuoteDataName(m_LayoutName) + " has no camera set!");
            // If this also yields null, the conversions return points unchanged and GetViewRect
            // gives the zero rectangle.
            m_Camera = m_Runtime->GetComponent<CameraComponent>();
        }

        // The behaviours are records of the level file, built only now: of
        // two with one id (a behaviour listed twice, a layout given twice),
        // the first keeps it, as for the file's other records.
        {
            const std::string& source = m_Runtime->GetSourceName();
            // Behaviour records created inside this block are attributed to the level's source
            // name, or to "the level" when it has none; the scope ends at the closing brace.
            Runtime::RecordScope records(*m_Runtime, source.empty() ? std::string("the level") : source);
            for (SharedBehaviourData* data : m_Behaviours)
                m_Runtime->CreateBehaviour(this, this, data);
        }
        // Applied last, after the behaviours exist; the value is the "saveMask" property, 3 when
        // absent.
        SetSaveMask(m_SaveMask);
    }

    // The mask is ignored, and RestoreState must read these three values in exactly this order.
    void LevelLayoutEntity::SaveState(SaveStateWriter& writer, uint32_t /*mask*/)
    {
        writer.WriteBool(m_Paused);
        writer.WriteBool(m_Visible);
        writer.WriteFloat(m_Alpha);
    }

    void LevelLayoutEntity::RestoreState(SaveStateReader& reader, uint32_t /*mask*/)
    {
        reader.ReadBool(m_Paused);
        reader.ReadBool(m_Visible);
        reader.ReadFloat(m_Alpha);
    }
}
