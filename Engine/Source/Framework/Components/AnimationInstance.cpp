/*
 * Keeps the playback clock of one animation for one owner and turns it into frames. Update moves
 * m_Time by the step's delta times the speed in the current direction and, at an end, wraps, stops
 * or reflects according to the loop mode. It sets the finished, looped and bounced flags for that
 * step only. Play, SetAnimation and Restart clear the flags and put the time at the start of the
 * direction of play, and the frame queries read m_Time against the cached duration. SaveState and
 * RestoreState share one layout: an animation reference, a flags byte, then only the fields that
 * differ from their defaults.
 */
#include "Framework/Components/AnimationInstance.h"

#include "Framework/Assets/Animation.h"
#include "Framework/Entities/AlmostEqual.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"
#include "ZUtil/TimeStep.h"

namespace App
{
    namespace
    {
        // Bits of the saved presence-and-flags byte.
        constexpr uint8_t SpeedBit = 1;
        constexpr uint8_t DirectionBit = 2;
        constexpr uint8_t LoopModeBit = 4;
        constexpr uint8_t TimeBit = 8;
        constexpr uint8_t FinishedBit = 16;
        constexpr uint8_t LoopedBit = 32;
        constexpr uint8_t BouncedBit = 64;
    }

    AnimationInstance::AnimationInstance(LevelRuntime* runtime, InstanceEntity* owner, Animation* animation)
        : MemObject(runtime), StateSaveable(runtime, SaveOrder), m_Runtime(runtime), m_Owner(owner),
          m_Animation(animation), m_Duration(animation->GetDuration())
    {
        SetSaveMask(owner ? owner->GetSaveMask() : 3);
    }

    bool AnimationInstance::Update(const ZUtil::TimeStep& step)
    {
        // A zero or negative duration cannot be played: the instance reports finished at time 0
        // and no change, whatever the speed.
        if (m_Duration <= 0.0f)
        {
            m_Finished = 1;
            m_Time = 0.0f;
            return false;
        }
        // The flags are cleared every step, so they describe only this update; a caller that skips
        // a step misses the event.
        m_Finished = 0;
        m_Looped = 0;
        m_Bounced = 0;

        const float advance = step.GetDelta() * m_Speed;
        float t;
        if (m_Direction == Backward)
        {
            // Backward play counts down, and reaching exactly 0 already counts as the end.
            t = m_Time - advance;
            if (t <= 0.0f)
            {
                switch (m_LoopMode)
                {
                case Loop:
                    m_Looped = 1;
                    // Wraps around from the end: duration 2, time 0.1, advance 0.3 gives -0.2 + 2
                    // = 1.8.
                    t += m_Duration;
                    break;
                case Stop:
                    m_Finished = 1;
                    t = 0.0f;
                    break;
                case PingPong:
                    m_Bounced = 1;
                    m_Direction = Forward;
                    // Reflects off the start: time 0.2, advance 0.5 gives -0.3, which becomes 0.3
                    // played forward.
                    t = -t;
                    break;
                }
            }
        }
        else
        {
            t = m_Time + advance;
            if (t >= m_Duration)
            {
                m_Finished = 1;
                switch (m_LoopMode)
                {
                case Loop:
                    m_Looped = 1;
                    // Duration 1, time 0.8, advance 0.5: 1.3 - 1 = 0.3.
                    t -= m_Duration;
                    break;
                case Stop:
                    // Clamps at the end, so later updates keep producing the duration and return
                    // false.
                    t = m_Duration;
                    break;
                case PingPong:
                    m_Bounced = 1;
                    m_Direction = Backward;
                    // Reflects off the end: duration 1, time 0.8, advance 0.5 gives 1.3, then 1 -
                    // 0.3 = 0.7 going backward.
                    t = m_Duration - (t - m_Duration);
                    break;
                }
            }
        }
        const float previous = m_Time;
        m_Time = t;
        return !AlmostEqual(previous, t);
    }

    AnimationFrame AnimationInstance::GetCurrentFrame() const
    {
        return m_Animation->GetFrameAt(m_Time);
    }

    void AnimationInstance::Restart()
    {
        m_Finished = 0;
        m_Looped = 0;
        m_Bounced = 0;
        m_Time = m_Direction == Backward ? m_Duration : 0.0f;
    }

    void AnimationInstance::Play(float speed, Direction direction, LoopMode loopMode)
    {
        m_Speed = speed;
        m_Direction = direction;
        m_LoopMode = loopMode;
        // Restart runs after the direction is stored, so Backward play starts at the duration.
        Restart();
    }

    void AnimationInstance::SetAnimation(Animation* animation)
    {
        // Passing the same animation or null leaves everything, time included, unchanged.
        if (animation == m_Animation || !animation)
            return;
        m_Animation = animation;
        // The cached duration must follow the animation, because Update and the frame queries read
        // only m_Duration.
        m_Duration = animation->GetDuration();
        Restart();
    }

    std::string AnimationInstance::GetAnimationName() const
    {
        return m_Animation->GetName();
    }

    int32_t AnimationInstance::GetFrameNumber() const
    {
        if (m_Duration <= 0.0f)
            return 0;
        // Eight frames over duration 2 at time 0.75: 8 x 0.75 / 2 = 3, so frame 3.
        return static_cast<int32_t>(static_cast<float>(m_Animation->GetFrameCount()) * m_Time / m_Duration);
    }

    void AnimationInstance::SetFrameNumber(int32_t frame)
    {
        const float count = static_cast<float>(m_Animation->GetFrameCount());
        // Inverse of GetFrameNumber: frame 3 of 8 over duration 2 sets 3 / 8 x 2 = 0.75; if
        // rounding makes the truncation give 2, the nudge below moves the time into frame 3.
        m_Time = static_cast<float>(frame) / count * m_Duration;
        // The division can land a hair before the frame's start.
        if (GetFrameNumber() != frame)
            m_Time += 0.0001f;
    }

    void AnimationInstance::SaveState(SaveStateWriter& writer, uint32_t /*mask*/)
    {
        // The animation is stored as a runtime object reference and resolved again on restore.
        writer.WriteRecord(m_Runtime->GetObjectReference(m_Animation));
        uint8_t bits = 0;
        // Each bit marks a value that differs from its default, and only those values are written.
        // At speed 1, forward, Loop, time 0.5 and no flags, the byte is 8 and one float follows.
        bits |= m_Speed != 1.0f ? SpeedBit : 0;
        bits |= m_Direction != Forward ? DirectionBit : 0;
        bits |= m_LoopMode != Loop ? LoopModeBit : 0;
        bits |= m_Time != 0.0f ? TimeBit : 0;
        bits |= m_Finished ? FinishedBit : 0;
        bits |= m_Looped ? LoopedBit : 0;
        bits |= m_Bounced ? BouncedBit : 0;
        writer.WriteUInt8(bits);
        // Optional fields follow in the order speed, direction, loop mode, time, and RestoreState
        // reads them in that same order.
        if (bits & SpeedBit)
            writer.WriteFloat(m_Speed);
        if (bits & DirectionBit)
            writer.WriteRecord(static_cast<int32_t>(m_Direction));
        if (bits & LoopModeBit)
            writer.WriteRecord(static_cast<int32_t>(m_LoopMode));
        if (bits & TimeBit)
            writer.WriteFloat(m_Time);
    }

    void AnimationInstance::RestoreState(SaveStateReader& reader, uint32_t /*mask*/)
    {
        uint32_t reference = 0;
        reader.ReadRecord(reference);
        Animation* animation = m_Runtime->ResolveObjectReference<Animation>(reference, "animation");
        // An unresolved reference throws before any member is touched.
        if (!animation)
            ZUtil::Throw<ZUtil::DeserializationException>("Framework/Components/AnimationInstance", __LINE__,
                                                          "Saved animation instance without an animation");
        uint8_t bits = 0;
        reader.ReadUInt8(bits);
        // Absent fields take the defaults that SaveState left out.
        float speed = 1.0f;
        int32_t direction = Forward;
        int32_t loopMode = Loop;
        float time = 0.0f;
        if (bits & SpeedBit)
            reader.ReadFloat(speed);
        if (bits & DirectionBit)
            reader.ReadRecord(direction);
        if (bits & LoopModeBit)
            reader.ReadRecord(loopMode);
        if (bits & TimeBit)
            reader.ReadFloat(time);

        // Members are assigned only after every field has been read.
        m_Animation = animation;
        m_Duration = animation->GetDuration();
        m_Speed = speed;
        m_Direction = static_cast<Direction>(direction);
        m_LoopMode = static_cast<LoopMode>(loopMode);
        m_Time = time;
        // The flags come back from the byte alone and carry no payload.
        m_Finished = (bits & FinishedBit) ? 1 : 0;
        m_Looped = (bits & LoopedBit) ? 1 : 0;
        m_Bounced = (bits & BouncedBit) ? 1 : 0;
    }
}
