// Arbitrary saved states loaded into a small level read from builder-written
// records: only the documented errors may come out, and a load that fails
// leaves every object, layer and layout as it was.
//
// An input whose first byte is even is loaded as it is; otherwise the rest
// is laid over a genuine saved state of the level (XOR, and cut to the
// input's length), so that the fuzzer reaches the records deep inside.
#include "LevelSketch.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateManager.h"
#include "Framework/SaveState/SaveStateStore.h"
#include "ZUtil/Exceptions.h"

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
    struct Fixture
    {
        std::unique_ptr<App::LevelRuntime> level;
        App::SaveStateStore* genuine = nullptr;
        App::SaveStateStore* input = nullptr;
        App::SaveStateStore* check = nullptr;
    };

    Fixture& GetFixture()
    {
        static Fixture fixture = [] {
            Fixture f;
            f.level = std::make_unique<App::LevelRuntime>(nullptr, nullptr);
            FenmoorTest::LevelSketch sketch;
            sketch.AddLayout(1, {{"width", "64"}, {"height", "64"}});
            sketch.AddLayer(2, 1);
            sketch.AddLayer(3, 1, {{"saveMask", "7"}});
            sketch.AddInstance(10, 2, {{"x", "1"}});
            sketch.AddInstance(11, 3, {{"saveMask", "5"}});
            sketch.AddInstance(12, 3, {{"alive", "0"}});
            sketch.ReadInto(*f.level);
            f.genuine = f.level->CreateSaveStateStore(0);
            f.input = f.level->CreateSaveStateStore(0);
            f.check = f.level->CreateSaveStateStore(0);
            f.level->GetSaveStateManager()->Save(f.genuine, 3);
            return f;
        }();
        return fixture;
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    GetFixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Fixture& f = GetFixture();
    App::SaveStateManager* manager = f.level->GetSaveStateManager();
    std::vector<char>& bytes = f.input->GetBuffer();
    if ((data[0] & 1) == 0)
        bytes.assign(data + 1, data + size);
    else
    {
        bytes = f.genuine->GetBuffer();
        bytes.resize(std::min(bytes.size(), size - 1));
        for (size_t i = 1; i < size && i - 1 < bytes.size(); ++i)
            bytes[i - 1] = static_cast<char>(bytes[i - 1] ^ data[i]);
    }

    bool failed = false;
    try
    {
        manager->Load(f.input);
    }
    catch (const ZUtil::DeserializationException&)
    {
        failed = true;
    }
    catch (const ZUtil::InvalidDataException&)
    {
        failed = true;
    }
    // After a failure the level must be exactly as it was.
    manager->Save(f.check, 3);
    if (failed && f.check->GetBuffer() != f.genuine->GetBuffer())
        std::abort();
    // A load that succeeded may have changed it: back to the genuine state.
    manager->Load(f.genuine);
    return 0;
}
