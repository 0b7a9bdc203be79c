// A whole level read from builder-written records: saved, changed in every
// saved value, loaded back without a listener hearing of it; saves of
// category 4; objects made after the first save refused; every cut of a
// saved level refused with the level left as it was.
#include "LevelSketch.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateManager.h"
#include "Framework/SaveState/SaveStateStore.h"
#include "ZUtil/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    // Builds layout 1 with layers 2 and 3, then instance 10 on layer 2 and instances 11 and 12 on
    // layer 3. Layer 3 has save mask 7 and instance 11 has save mask 5; the category-four test
    // expects exactly these two to be in category 4.
    FenmoorTest::LevelSketch Sketch()
    {
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(1, {{"width", "640"}, {"height", "480"}});
        sketch.AddLayer(2, 1);
        sketch.AddLayer(3, 1, {{"saveMask", "7"}});
        sketch.AddInstance(10, 2, {{"x", "1"}, {"y", "2"}});
        sketch.AddInstance(11, 3, {{"x", "3"}, {"saveMask", "5"}});
        sketch.AddInstance(12, 3, {{"width", "8"}});
        return sketch;
    }

    // Builds a runtime with no outer objects and reads the sketch into it. It collects the
    // instances sorted by id, so objects[0], [1] and [2] are 10, 11 and 12, and gives each one a
    // listener that counts every change into heard.
    struct Level
    {
        App::LevelRuntime runtime{nullptr, nullptr};
        std::vector<App::InstanceEntity*> objects;
        int heard = 0;

        Level()
        {
            Sketch().ReadInto(runtime);
            runtime.GetEntitiesOfType(objects);
            std::sort(objects.begin(), objects.end(),
                      [](auto* a, auto* b) { return a->GetId().GetValue() < b->GetId().GetValue(); });
            for (App::InstanceEntity* object : objects)
                object->AddChangeListener([this](const uint32_t&) { ++heard; }, 0, 0xFFFFFFFFu);
        }

        App::LevelLayerEntity* Layer(uint64_t id)
        {
            return runtime.FindEntity<App::LevelLayerEntity>(App::EntityId::FromValue(id));
        }

        // Everything saved, as bytes, to compare levels.
        std::vector<char> Snapshot()
        {
            std::vector<char> bytes;
            auto append = [&bytes](const void* p, std::size_t n) {
                bytes.insert(bytes.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
            };
            for (App::InstanceEntity* object : objects)
            {
                append(&object->GetState(), sizeof(App::InstanceState));
                append(&object->GetBounds(), sizeof(b2AABB));
            }
            for (uint64_t id : {2, 3})
            {
                App::LevelLayerEntity* layer = Layer(id);
                const bool flags[] = {layer->IsPaused(), layer->IsVisible(), layer->IsOffsetUnscaled()};
                const float values[] = {layer->GetAlpha(), layer->GetTint().r, layer->GetTint().a,
                                        layer->GetOffset().x, layer->GetOffset().y};
                append(flags, sizeof(flags));
                append(values, sizeof(values));
            }
            App::LevelLayoutEntity* layout = runtime.GetMainLayout();
            const bool flags[] = {layout->IsPaused(), layout->IsVisible()};
            const float alpha = layout->GetAlpha();
            append(flags, sizeof(flags));
            append(&alpha, sizeof(alpha));
            return bytes;
        }

        // Sets every value that Snapshot reads to something other than what the sketch gave. X is
        // moved by 5, so instance 10 goes from 1 to 6, which the category-four test relies on.
        void ChangeEverything()
        {
            for (App::InstanceEntity* object : objects)
            {
                object->SetPositionAndAngle(object->GetX() + 5, 7, 1.0f);
                object->SetAlive(false);
                object->SetTint(ZUtil::Colour<float>(0.5f, 0.5f, 0.5f, 0.5f));
                object->SetScale(2.0f);
                object->SetHalfSize(3.0f, 4.0f);
                object->SetZ(9);
                object->SetAlpha(0.25f);
                object->SetPaused(true);
                object->SetVisible(false);
            }
            for (uint64_t id : {2, 3})
            {
                Layer(id)->SetAlpha(0.3f);
                Layer(id)->SetOffset(4.0f, 5.0f);
                Layer(id)->SetPaused(true);
                Layer(id)->SetVisible(false);
                Layer(id)->SetTint(ZUtil::Colour<float>(0, 0, 0, 0));
            }
            runtime.GetMainLayout()->SetPaused(true);
            runtime.GetMainLayout()->SetVisible(false);
            runtime.GetMainLayout()->SetAlpha(0.0f);
        }
    };
}

TEST(LevelSaveStateTest, EverythingComesBackAndNobodyIsTold)
{
    Level level;
    App::SaveStateManager* manager = level.runtime.GetSaveStateManager();
    // Mask 3 covers the sketch's default categories, so the save takes in every saved value.
    auto* store = level.runtime.CreateSaveStateStore(0);
    const std::vector<char> before = level.Snapshot();
    manager->Save(store, 3);
    level.ChangeEverything();
    // Guards the test: if the changes left the snapshot as it was, the restore below would prove
    // nothing.
    ASSERT_NE(level.Snapshot(), before);
    // Reset after the changes, which do notify the listeners, so only what the load reports is
    // counted.
    level.heard = 0;
    // Taken after the changes, which do not touch the size; the load must leave it as it is.
    const b2Vec2 layoutSize = level.runtime.GetMainLayout()->GetSize();
    manager->Load(store);
    EXPECT_EQ(level.Snapshot(), before) << "state and bounds back";
    EXPECT_EQ(level.heard, 0);
    EXPECT_EQ(level.runtime.GetMainLayout()->GetSize(), layoutSize);

    // A second load of the same store changes nothing further.
    EXPECT_NO_THROW(manager->Load(store));
    EXPECT_EQ(level.Snapshot(), before);
}

TEST(LevelSaveStateTest, ASaveOfCategoryFourTouchesOnlyItsObjects)
{
    Level level;
    App::SaveStateManager* manager = level.runtime.GetSaveStateManager();
    // Layer 3 (save mask 7) and object 11 (save mask 5).
    EXPECT_EQ(manager->CountSaveables(4), 2);
    auto* store = level.runtime.CreateSaveStateStore(0);
    manager->Save(store, 4);
    level.ChangeEverything();
    manager->Load(store);
    // Instance 11, at x 3 in the sketch, is restored along with its alive flag; instance 10 keeps
    // x 1 + 5 = 6, and layer 2 keeps the alpha of 0.3 that the changes set.
    EXPECT_EQ(level.objects[1]->GetX(), 3.0f);
    EXPECT_TRUE(level.objects[1]->IsAlive());
    EXPECT_FLOAT_EQ(level.Layer(3)->GetAlpha(), 1.0f);
    EXPECT_EQ(level.objects[0]->GetX(), 6.0f) << "not in category 4";
    EXPECT_FLOAT_EQ(level.Layer(2)->GetAlpha(), 0.3f);
}

TEST(LevelSaveStateTest, ObjectsMadeAfterTheSaveAreRefusedAndLevelsBuiltDifferentlyDoNotMix)
{
    Level level;
    auto* store = level.runtime.CreateSaveStateStore(0);
    level.runtime.GetSaveStateManager()->Save(store, 3);
    // The first save locks registration, so even an empty instance is refused.
    EXPECT_THROW(level.runtime.CreateEmptyInstance(level.Layer(2)), ZUtil::InvalidOperationException);

    // A second level built from the same sketch but with one extra instance, loaded with a copy of
    // the first level's bytes.
    Level other;
    other.runtime.CreateEmptyInstance(other.Layer(2));
    auto* copy = other.runtime.CreateSaveStateStore(0);
    copy->GetBuffer() = store->GetBuffer();
    // Sorted first, because the manager refuses to load while its saveables still need sorting.
    other.runtime.GetSaveStateManager()->SortIfNeeded();
    try
    {
        other.runtime.GetSaveStateManager()->Load(copy);
        FAIL() << "loaded into a level with an extra object";
    }
    catch (const ZUtil::DeserializationException& e)
    {
        EXPECT_NE(std::string(e.what()).find("Mismatched hash of IDs of StateSaveables"), std::string::npos);
    }
}

TEST(LevelSaveStateTest, EveryCutOfASavedLevelIsRefusedAndChangesNothing)
{
    Level level;
    App::SaveStateManager* manager = level.runtime.GetSaveStateManager();
    auto* store = level.runtime.CreateSaveStateStore(0);
    manager->Save(store, 3);
    const std::vector<char> saved = store->GetBuffer();
    level.ChangeEverything();
    const std::vector<char> changed = level.Snapshot();
    level.heard = 0;
    // Tries every prefix, from no bytes up to one byte short of the whole save. Each one must
    // throw and leave the level exactly as the changes left it, and none may notify a listener.
    for (std::size_t size = 0; size < saved.size(); ++size)
    {
        store->GetBuffer().assign(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_ANY_THROW(manager->Load(store)) << size;
        ASSERT_EQ(level.Snapshot(), changed) << size;
    }
    EXPECT_EQ(level.heard, 0);
}
