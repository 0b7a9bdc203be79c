// The save-state manager: frames in (order, id) order, mask 4 visits its
// category alone, the first save locks registration, the ids hash catches
// levels built differently, and a load that fails puts everything back.
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateManager.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateStore.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "Framework/SaveState/StateSaveable.h"
#include "LogCapture.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/BinaryWriter.h"
#include "ZUtil/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    // A value and a name, saved as an Int32 and a String.
    class Counter : public App::MemObject, public App::StateSaveable
    {
    public:
        // Registers with the level both as a memory object and as a saveable with the given order;
        // the name is derived from the value, for example "c3". The default mask of 255 puts it in
        // every category up to bit 7.
        Counter(App::LevelRuntime* level, int32_t order, int32_t value, uint32_t saveMask = 255)
            : MemObject(level), StateSaveable(level, order), value(value), name("c" + std::to_string(value))
        {
            SetSaveMask(saveMask);
        }

        void SaveState(App::SaveStateWriter& writer, uint32_t) override
        {
            writer.WriteInt32(value);
            writer.WriteString(name);
        }
        // Reads in the order SaveState writes; restores counts how many times the manager visited
        // this object on a load.
        void RestoreState(App::SaveStateReader& reader, uint32_t) override
        {
            reader.ReadInt32(value);
            reader.ReadString(name);
            ++restores;
        }

        int32_t value;
        std::string name;
        int restores = 0;
    };

    std::string MessageOf(const std::function<void()>& f)
    {
        try
        {
            f();
        }
        catch (const std::exception& e)
        {
            const std::string text = e.what();
            return text.substr(text.find('\n') + 1);
        }
        return "<none>";
    }

    // The ids of the frames in a saved state, in stream order.
    std::vector<int32_t> FrameIds(const App::SaveStateStore& store, const std::vector<Counter*>& counters, uint32_t mask)
    {
        std::vector<int32_t> ids;
        const auto& bytes = store.GetBuffer();
        App::SaveStateReader reader(bytes.data(), bytes.data() + bytes.size());
        uint32_t word = 0;
        reader.ReadUInt32(word);
        reader.ReadUInt32(word);
        uint32_t counter = 0;
        while (reader.GetBytesLeft() != 0)
        {
            int32_t id = 0, order = 0;
            reader.ReadUInt32(word);
            reader.ReadInt32(id);
            reader.ReadInt32(order);
            ids.push_back(id);
            for (Counter* c : counters)
                if (c->GetId() == id && (c->GetSaveMask() & mask) != 0)
                {
                    int32_t v = 0;
                    std::string n;
                    reader.ReadInt32(v);
                    reader.ReadString(n);
                }
            reader.ReadUInt32(word);
            reader.ReadInt32(id);
            reader.ReadInt32(order);
            // The counter is passed in from outside the loop so that the barriers are read in the
            // same sequence they were written.
            reader.ReadBarrier(counter);
        }
        return ids;
    }
}

// The ids follow the creation order: a is 1, b 2, c 3 and d 4. Frames are sorted by order, then by
// id: b (-3, 2), d (-3, 4), a (5, 1), c (5, 3) gives 2, 4, 1, 3.
TEST(SaveStateManagerTest, FramesGoInOrderThenIdAndMaskFourVisitsItsCategory)
{
    App::LevelRuntime level(nullptr, nullptr);
    auto* a = new Counter(&level, 5, 1, 3);
    auto* b = new Counter(&level, -3, 2, 4 | 1);
    auto* c = new Counter(&level, 5, 3, 2);
    auto* d = new Counter(&level, -3, 4, 2);
    const std::vector<Counter*> all = {a, b, c, d};
    App::SaveStateManager* manager = level.GetSaveStateManager();
    EXPECT_EQ(a->GetId(), 1);
    EXPECT_EQ(d->GetId(), 4);

    // Mask 1 matches a (3) and b (5); mask 4 matches b alone.
    EXPECT_EQ(manager->CountSaveables(1), 2);
    EXPECT_EQ(manager->CountSaveables(4), 1);
    auto* store = level.CreateSaveStateStore(0);
    manager->Save(store, 1);
    EXPECT_EQ(FrameIds(*store, all, 1), (std::vector<int32_t>{2, 4, 1, 3}));
    // Overwrites the store. With mask 4 only b has a frame, so the others are not visited at all.
    manager->Save(store, 4);
    EXPECT_EQ(FrameIds(*store, all, 4), (std::vector<int32_t>{2}));

    // The load reads the mask from the store and visits the same list.
    b->value = 20;
    a->value = 10;
    // The load takes mask 4 from the store. It restores b to 2 and never visits a, which keeps 10
    // and counts no restores.
    manager->Load(store);
    EXPECT_EQ(b->value, 2);
    EXPECT_EQ(a->value, 10);
    EXPECT_EQ(a->restores, 0);
}

TEST(SaveStateManagerTest, MasksThatShareNoBitWriteTheFrameAlone)
{
    App::LevelRuntime level(nullptr, nullptr);
    auto* a = new Counter(&level, 0, 1, 2);
    auto* store = level.CreateSaveStateStore(64);
    level.GetSaveStateManager()->Save(store, 1);
    // Two header records, a frame of six records, a barrier: all 9 bytes.
    EXPECT_EQ(store->GetSize(), 9u * 9u);
    a->value = 5;
    level.GetSaveStateManager()->Load(store);
    // With no payload in the frame, the load leaves the changed value in place.
    EXPECT_EQ(a->value, 5);
}

TEST(SaveStateManagerTest, AnEmptyLevelSavesItsHeaderAndLoadsIt)
{
    App::LevelRuntime level(nullptr, nullptr);
    auto* store = level.CreateSaveStateStore(0);
    level.GetSaveStateManager()->Save(store, 3);
    // An empty level writes only the two 9-byte header records.
    EXPECT_EQ(store->GetSize(), 18u);
    EXPECT_NO_THROW(level.GetSaveStateManager()->Load(store));
}

TEST(SaveStateManagerTest, LifecycleMessages)
{
    FenmoorTest::LogCapture log;
    App::LevelRuntime level(nullptr, nullptr);
    new Counter(&level, 0, 1);
    App::SaveStateManager* manager = level.GetSaveStateManager();
    auto* store = level.CreateSaveStateStore(0);
    // Before the first save the saveables are not yet sorted, and the load is refused. After the
    // save, the load succeeds.
    EXPECT_EQ(MessageOf([&] { manager->Load(store); }), "saveables need sort but trying to load");
    manager->Save(store, 3);
    const std::size_t objects = level.GetMemObjectCount();
    // The first save has locked registration: constructing a new Counter throws, the object is
    // removed from the runtime again, and the refusal is logged at level 3.
    EXPECT_EQ(MessageOf([&] { new Counter(&level, 0, 2); }), "SaveStateManager is locked");
    EXPECT_EQ(level.GetMemObjectCount(), objects) << "the refused object leaves the runtime";
    EXPECT_TRUE(log.Contains(3, "SaveStateManager is locked"));
    EXPECT_NO_THROW(manager->Load(store));
}

TEST(SaveStateManagerTest, AnObjectMadeInOnlyOneOfTwoLevelsFailsTheIdsHash)
{
    App::LevelRuntime first(nullptr, nullptr);
    App::LevelRuntime second(nullptr, nullptr);
    new Counter(&first, 0, 1);
    new Counter(&second, 0, 1);
    auto* saved = first.CreateSaveStateStore(0);
    first.GetSaveStateManager()->Save(saved, 3);

    // Copied out and back through the store's binary reader and writer.
    auto* copy = second.CreateSaveStateStore(0);
    {
        const auto in = saved->CreateReader();
        const std::vector<char> bytes = in->ReadBytes(static_cast<int>(saved->GetSize()));
        const auto out = copy->CreateWriter();
        out->Write(bytes.data(), static_cast<int>(bytes.size()));
        // Flushed so that the bytes are in the copy before the load reads it.
        out->Flush();
    }
    second.GetSaveStateManager()->SortIfNeeded();
    EXPECT_NO_THROW(second.GetSaveStateManager()->Load(copy));

    // The extra object changes the ids hash, so the same bytes that loaded a moment ago are now
    // refused.
    new Counter(&second, 0, 2);
    second.GetSaveStateManager()->SortIfNeeded();
    EXPECT_EQ(MessageOf([&] { second.GetSaveStateManager()->Load(copy); }),
              "Mismatched hash of IDs of StateSaveables, an object has been created or destroyed between the save "
              "and the load.");
}

TEST(SaveStateManagerTest, ListenersHearTheMaskInOrderAndAFailedLoadUndoesItself)
{
    App::LevelRuntime level(nullptr, nullptr);
    auto* a = new Counter(&level, 0, 1);
    auto* b = new Counter(&level, 1, 2);
    App::SaveStateManager* manager = level.GetSaveStateManager();
    std::vector<std::string> heard;
    auto note = [&heard](const char* what) {
        return [&heard, what](const uint32_t& mask) { heard.push_back(std::string(what) + std::to_string(mask)); };
    };
    // A listener hears a save only when its mask shares a bit with the save's mask, so "never"
    // (mask 8) stays silent for mask 3. Listeners are called by their second argument in ascending
    // order: "pre-save a" (1) comes before "pre-save b" (2), although "b" was added first.
    manager->AddPostSaveListener(note("post-save"), 0, 0xFFFFFFFFu);
    manager->AddPreSaveListener(note("pre-save b"), 2, 1);
    manager->AddPreSaveListener(note("pre-save a"), 1, 1);
    manager->AddPreSaveListener(note("never"), 0, 8);
    manager->AddPreLoadListener(note("pre-load"), 0, 0xFFFFFFFFu);
    manager->AddPostLoadListener(note("post-load"), 0, 0xFFFFFFFFu);
    auto* store = level.CreateSaveStateStore(0);
    manager->Save(store, 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"pre-save a3", "pre-save b3", "post-save3"}));

    // The second saveable's frame is damaged: the first, already restored,
    // goes back to what it held before the load.
    std::vector<char> damaged = store->GetBuffer();
    // Flips one byte 20 bytes from the end, inside the frame of b, which is saved last because of
    // its order of 1.
    damaged[damaged.size() - 20] ^= 0x55;
    store->GetBuffer() = damaged;
    a->value = 11;
    a->name = "eleven";
    b->value = 22;
    heard.clear();
    // The load throws after restoring a. Afterwards a holds its pre-load value and name again, b
    // is unchanged, and only the pre-load listener has been heard.
    EXPECT_ANY_THROW(manager->Load(store));
    EXPECT_EQ(a->value, 11);
    EXPECT_EQ(a->name, "eleven");
    EXPECT_EQ(b->value, 22);
    EXPECT_EQ(heard, (std::vector<std::string>{"pre-load3"}));
}
