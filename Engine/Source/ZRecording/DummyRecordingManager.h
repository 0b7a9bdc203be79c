/*
 * A recording manager that reports recording as unavailable, never running and never finished, and
 * ignores every start and stop request whatever its options.
 */
#pragma once
#include "ZRecording/IRecordingManager.h"

namespace ZRecording
{
    // The PC records nothing.
    class DummyRecordingManager : public IRecordingManager
    {
    public:
        bool IsRecordingAvailable() const override { return false; }
        bool IsRecording() const override { return false; }
        bool HasRecording() const override { return false; }
        void StartRecording(int32_t) override {}
        void StopRecording(int32_t) override {}
    };
}
