#pragma once
#include "Framework/Assets/AnimationFrame.h"
#include "Framework/Runtime/MemObject.h"
#include "Framework/SaveState/StateSaveable.h"

#include <cstdint>
#include <string>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class Animation;
    class InstanceEntity;
    class LevelRuntime;

    // The playback state of one animation for one user: time, speed,
    // direction and what happens at the ends. Whoever draws it advances it
    // once a frame and then asks for the current frame; the finished, looped
    // and bounced flags tell what happened during that latest update.
    // Made through the level runtime's factories; lives as long as the level.
    class AnimationInstance : public MemObject, public StateSaveable
    {
    public:
        static constexpr int32_t SaveOrder = -3000;

        enum Direction : int32_t
        {
            Forward = 0,
            Backward = 1,
        };
        enum LoopMode : int32_t
        {
            Loop = 0,
            Stop = 1,
            PingPong = 2,
        };

        // animation must not be null. The save mask is the owner's (3
        // without one).
        AnimationInstance(LevelRuntime* runtime, InstanceEntity* owner, Animation* animation);

        // Advances the time by the step's scaled delta times the speed, with
        // at most one wrap or reflection; true when the time moved by more
        // than 100 representable floats.
        bool Update(const ZUtil::TimeStep& step);
        AnimationFrame GetCurrentFrame() const;

        // Clears the flags; the time goes to the start of the direction of
        // play (the duration when backward).
        void Restart();
        void Play(float speed, Direction direction, LoopMode loopMode);
        // A different animation takes its duration and restarts.
        void SetAnimation(Animation* animation);
        Animation* GetAnimation() const { return m_Animation; }
        std::string GetAnimationName() const;
        InstanceEntity* GetOwner() const { return m_Owner; }

        void SetLoopMode(LoopMode mode) { m_LoopMode = mode; }
        void SetDirection(Direction direction) { m_Direction = direction; }
        void SetSpeed(float speed) { m_Speed = speed; }
        void SetTime(float time) { m_Time = time; }
        LoopMode GetLoopMode() const { return m_LoopMode; }
        Direction GetDirection() const { return m_Direction; }
        float GetSpeed() const { return m_Speed; }
        float GetTime() const { return m_Time; }
        float GetDuration() const { return m_Duration; }

        bool IsFinished() const { return m_Finished != 0; }
        bool HasLooped() const { return m_Looped != 0; }
        bool HasBounced() const { return m_Bounced != 0; }

        // Frame numbers take the frames as equally long: frame count x time
        // / duration, truncated; 0 without a positive duration.
        int32_t GetFrameNumber() const;
        void SetFrameNumber(int32_t frame);

        void SaveState(SaveStateWriter& writer, uint32_t mask) override;
        void RestoreState(SaveStateReader& reader, uint32_t mask) override;

    private:
        LevelRuntime* m_Runtime;
        InstanceEntity* m_Owner;
        Animation* m_Animation;
        float m_Duration = 0.0f;
        float m_Speed = 1.0f;
        Direction m_Direction = Forward;
        LoopMode m_LoopMode = Loop;
        float m_Time = 0.0f;
        uint8_t m_Finished = 0;
        uint8_t m_Looped = 0;
        uint8_t m_Bounced = 0;
    };
}
