// Reading whole level files written by the data builder: what a level holds
// after loading, and how damaged files are refused.
#include "FrameworkTestSupport.h"
#include "LevelSketch.h"
#include "LogCapture.h"
#include "TestFolders.h"
#include "Framework/Assets/TextureGroup.h"
#include "Framework/Components/CameraComponent.h"
#include "Framework/Data/LevelFileFormat.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Level/LevelStaticGeometry.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/BinaryWriter.h"
#include "ZUtil/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Two layouts, three layers, a backdrop of two quads in two tile sets
    // (the second on a layer the level does not have) over an inline group
    // of two textures, two collision shapes and fifty objects.
    FenmoorTest::LevelSketch SampleLevel()
    {
        // Layouts 10 and 11; layers 100 and 101 in layout 10 and 102 in layout 11, with z 3, 1 and
        // 2, so the file order differs from the sorted order.
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(10, {{"name", "Main"}, {"width", "640"}, {"height", "480"}});
        sketch.AddLayout(11, {{"name", "Hud"}});
        sketch.AddLayer(100, 10, {{"name", "Back"}, {"z", "3"}});
        sketch.AddLayer(101, 10, {{"name", "Front"}, {"z", "1"}});
        sketch.AddLayer(102, 11, {{"name", "Hud"}, {"z", "2"}});
        // Odd i go to layer 100 and even i to layer 101, giving 25 objects on each, with ids 1000
        // to 1049.
        for (uint64_t i = 0; i < 50; ++i)
            sketch.AddInstance(1000 + i, i % 2 ? 100 : 101, {{"name", "Thing" + std::to_string(i)}});

        DB::StaticGeometryRecord& geometry = sketch.staticGeometry;
        geometry.group = DB::InlineGroup({DB::SolidTexture(2, 2, 255, 0, 0, 255), DB::SolidTexture(2, 2, 0, 255, 0, 255)});
        // Eight vertices make two quads at four vertices a quad; the tile sets' quad ranges are
        // checked against this count of 2.
        geometry.vertices.resize(8);
        DB::TileSetRecord tiles;
        tiles.layerId = 101;
        tiles.quadCount = 2;
        tiles.bounds = {0.0f, 0.0f, 64.0f, 32.0f};
        geometry.tileSets.push_back(tiles);
        // The second tile set is a copy of the first, then changed: layer 999 is not in the level,
        // texture 1 is the group's second, and it covers only quad 1.
        tiles.layerId = 999;
        tiles.texture = 1;
        tiles.firstQuad = 1;
        tiles.quadCount = 1;
        geometry.tileSets.push_back(tiles);

        // One shape with three points and one with none. The empty one comes last, and the
        // point-count byte patch below relies on that.
        sketch.collisionShapes.push_back({1, 42, true, {{0, 0}, {10, 0}, {10, 10}}});
        sketch.collisionShapes.push_back({0, 0, false, {}});
        return sketch;
    }

    class LevelFileTest : public ::testing::Test
    {
    protected:
        // Loads uncompressed level bytes against this fixture's project; any exception the loader
        // throws reaches the caller.
        std::unique_ptr<App::LevelRuntime> Load(const std::vector<char>& bytes)
        {
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            return std::make_unique<App::LevelRuntime>(nullptr, m_Project.get(), *reader);
        }

        // The message of the exception loading bytes throws; empty when none.
        std::string LoadError(const std::vector<char>& bytes)
        {
            // Only InvalidDataException is caught. Any other exception escapes and fails the test,
            // so a case expecting a refusal also requires this type.
            try
            {
                Load(bytes);
            }
            catch (const ZUtil::InvalidDataException& e)
            {
                // The prefix keeps the result non-empty even for a refusal whose message is empty.
                return std::string("refused: ") + e.what();
            }
            return std::string();
        }

        // Declared before m_Project, so it is constructed before the project is read and destroyed
        // after it.
        FenmoorTest::RegistryReset m_Registry;
        std::unique_ptr<App::ProjectRuntime> m_Project = FenmoorTest::ReadProject(DB::ProjectRecord());
    };

    // Overwrites four bytes in place in the host's byte order; at + 4 must not pass the end of
    // bytes.
    void PatchInt32(std::vector<char>& bytes, std::size_t at, int32_t value)
    {
        std::memcpy(bytes.data() + at, &value, sizeof value);
    }

    // Where the layer count lies in a level of one layout.
    std::size_t LayerCountOffset(const DB::LayoutRecord& main)
    {
        // Writes the layout alone to measure it. The result is 16 bytes ahead of the layout, plus
        // the layout's size, plus the 4-byte count that follows it. For example, a 60-byte layout
        // puts the layer count at 16 + 60 + 4 = 80.
        std::vector<char> bytes;
        {
            const auto out = ZUtil::BinaryWriter::ToVector(bytes);
            DB::WriteLayout(*out, main);
            // Flushed inside the inner scope so every byte has reached the vector before its size
            // is taken.
            out->Flush();
        }
        return 16 + bytes.size() + 4;
    }
}

// Loads SampleLevel and checks what it built: layout 10 is main, three layers in file order, 25
// objects on layer 100, and both tile sets, the stray one kept without a layer.
TEST_F(LevelFileTest, ABuilderLevelLoadsWithItsLayoutsLayersBackdropAndObjects)
{
    const FenmoorTest::LevelSketch sketch = SampleLevel();
    const auto level = Load(sketch.FileBytes());

    ASSERT_NE(level->GetMainLayout(), nullptr);
    EXPECT_EQ(level->GetMainLayout()->GetId().GetValue(), 10u);
    ASSERT_EQ(level->GetLayers().size(), 3u);
    EXPECT_EQ(level->GetLayers()[0]->GetName(), "10/100"); // file order until sorted
    EXPECT_EQ(level->GetLayers()[2]->GetName(), "11/102");
    EXPECT_TRUE(level->AreLayersUnsorted());
    EXPECT_EQ(level->GetInstancesByLayer().size(), 50u);
    // The index is keyed by layer, so counting layer 100's entries gives the 25 odd-numbered
    // objects.
    EXPECT_EQ(level->GetInstancesByLayer().count(level->FindLayerByName("10/100")), 25u);
    EXPECT_NE(level->GetTimerManager(), nullptr);
    EXPECT_NE(level->GetSaveStateManager(), nullptr);

    const App::LevelStaticGeometry* geometry = level->GetStaticGeometry();
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->GetVertexBlock().GetVertexCount(), 8);
    ASSERT_EQ(geometry->GetTileSets().size(), 2u);
    EXPECT_EQ(geometry->GetTileSets()[0]->layer, level->FindLayerByName("10/101"));
    // Layer 999 is not in the level, so this tile set loads with a null layer instead of being
    // refused.
    EXPECT_EQ(geometry->GetTileSets()[1]->layer, nullptr);
    EXPECT_EQ(geometry->GetTileSetsOfLayer(level->FindLayerByName("10/101")).size(), 1u);
    EXPECT_EQ(geometry->GetTextureGroup()->GetCount(), 2);
}

// Loading queues the level's set-up calls but runs none of them. A call added afterwards runs only
// once StartDeferredCalls is called, and runs exactly once then.
TEST_F(LevelFileTest, NoSetUpCallRunsBeforeTheLevelStartsThem)
{
    const auto level = Load(SampleLevel().FileBytes());
    EXPECT_FALSE(level->IsFlushingEnabled());
    int ran = 0;
    level->AddDeferredCall([&] { ++ran; }, 0);
    EXPECT_EQ(ran, 0);
    level->StartDeferredCalls();
    EXPECT_EQ(ran, 1);
}

// A file with one bare layout and no layers, objects or tile sets still loads, and still gets
// timers and an empty backdrop.
TEST_F(LevelFileTest, AnEmptyLevelHasItsLayoutTimersAndBackdrop)
{
    FenmoorTest::LevelSketch sketch;
    sketch.AddLayout(1);
    const auto level = Load(sketch.FileBytes());
    EXPECT_NE(level->GetMainLayout(), nullptr);
    EXPECT_TRUE(level->GetLayers().empty());
    EXPECT_NE(level->GetTimerManager(), nullptr);
    ASSERT_NE(level->GetStaticGeometry(), nullptr);
    EXPECT_TRUE(level->GetStaticGeometry()->GetTileSets().empty());
}

TEST_F(LevelFileTest, DamagedLevelsAreRefusedNamingWhatIsWrong)
{
    struct Case
    {
        const char* name;
        // damageSketch changes the records before they are written, and damageBytes patches the
        // written bytes. A case without damageSketch gets the cut-down level that the byte offsets
        // assume.
        std::function<void(FenmoorTest::LevelSketch&)> damageSketch;
        std::function<void(std::vector<char>&, const FenmoorTest::LevelSketch&)> damageBytes;
        const char* message; // part of the refusal; null: any refusal
    };
    // Wraps a change to the backdrop record into a damageSketch, so each geometry case states only
    // the field it breaks.
    const auto geometry = [](std::function<void(DB::StaticGeometryRecord&)> change) {
        return [change](FenmoorTest::LevelSketch& sketch) { change(sketch.staticGeometry); };
    };
    // Each case breaks one thing. For example, "quads past the vertices" gives tile set 1, which
    // starts at quad 1, two quads. That asks for quads 1 and 2 of a backdrop holding only quads 0
    // and 1, so the message reads 1 + 2 against 2 quads.
    const Case cases[] = {
        {"level signature", nullptr, [](std::vector<char>& b, const auto&) { b[3] ^= 1; },
         "Supplied file is not a level for this platform."},
        {"stride 0", geometry([](auto& g) { g.stride = 0; }), nullptr, "stride 0 is not positive"},
        {"negative stride", geometry([](auto& g) { g.stride = -20; }), nullptr, "stride -20 is not positive"},
        {"position past the vertex", geometry([](auto& g) { g.positionOffset = 16; }), nullptr, "position offset 16"},
        {"negative colour offset", geometry([](auto& g) { g.colourOffset = -1; }), nullptr, "colour offset -1"},
        {"uv offset that would wrap", geometry([](auto& g) { g.uvOffset = INT_MAX; }), nullptr,
         "texture-coordinate offset"},
        {"bytes not whole vertices", geometry([](auto& g) { g.rawVertexBytes = std::vector<char>(30); }), nullptr,
         "vertex byte count 30 is not a multiple"},
        {"quads past the vertices", geometry([](auto& g) { g.tileSets[1].quadCount = 2; }), nullptr,
         "tile set 1: quads 1 + 2 run past the 2 quads"},
        {"first quad past the vertices", geometry([](auto& g) { g.tileSets[0].firstQuad = UINT32_MAX; }), nullptr,
         "tile set 0: quads"},
        {"negative quad count", geometry([](auto& g) { g.tileSets[0].quadCount = -1; }), nullptr, "tile set 0: quads"},
        {"texture past the group", geometry([](auto& g) { g.tileSets[1].texture = 2; }), nullptr,
         "tile set 1: texture 2 is not one of the group's 2"},
        {"missing shared group", geometry([](auto& g) { g.group = DB::SharedGroup("Nowhere"); }), nullptr,
         "texture group cannot be opened"},
        {"negative texture", geometry([](auto& g) { g.tileSets[0].texture = -1; }), nullptr, "texture -1"},
        {"negative collision point count", nullptr,
         [](std::vector<char>& b, const auto& sketch) {
             // The last shape's point count (it has no points) lies just
             // before the instance count and the instances.
             std::vector<char> instances;
             {
                 // Re-encodes the instances to measure them. With the instances cleared for byte
                 // cases this measures zero bytes, so the patch lands 8 bytes from the end: the
                 // last shape's 4-byte point count, then the 4-byte instance count.
                 const auto out = ZUtil::BinaryWriter::ToVector(instances);
                 for (const auto& instance : sketch.instances)
                     DB::WriteInstance(*out, instance);
                 out->Flush();
             }
             PatchInt32(b, b.size() - instances.size() - 8, -3);
         },
         "negative point count -3"},
        {"negative layer count", nullptr,
         [](std::vector<char>& b, const auto& sketch) {
             // A level of one layout: the layer count follows the layout count.
             (void)sketch;
             // A count of -1 is refused by its sign. INT_MAX in the next case passes that check
             // and fails only when the data runs out, so that case accepts any refusal message.
             PatchInt32(b, LayerCountOffset(sketch.layouts[0]), -1);
         },
         "layer count -1 is negative"},
        {"layer count beyond the data", nullptr,
         [](std::vector<char>& b, const auto& sketch) { PatchInt32(b, LayerCountOffset(sketch.layouts[0]), INT_MAX); },
         nullptr},
        {"instance count beyond the data", nullptr,
         [](std::vector<char>& b, const auto&) {
             // Only the one-layout level ends in its instance count here.
             PatchInt32(b, b.size() - 4, INT_MAX);
         },
         nullptr},
    };
    for (const Case& c : cases)
    {
        // Names the case in any failure raised inside this iteration.
        SCOPED_TRACE(c.name);
        FenmoorTest::LevelSketch sketch = SampleLevel();
        // Cases that damage records keep the full sample level; byte patches need the cut-down
        // level whose offsets LayerCountOffset and the end-relative patches compute.
        if (!c.damageSketch)
        {
            // Byte patches work on a level with one layout and no objects.
            sketch.layouts.resize(1);
            sketch.instances.clear();
            // Layout 11 is dropped, so its layer 102 is moved into layout 10 to keep every layer's
            // layout id present.
            for (auto& layer : sketch.layers)
                layer.layoutId = 10;
        }
        else
            c.damageSketch(sketch);
        std::vector<char> bytes = sketch.FileBytes();
        if (c.damageBytes)
            c.damageBytes(bytes, sketch);
        // Every case must be refused with InvalidDataException; a case with a message also needs
        // that text somewhere in the refusal.
        const std::string error = LoadError(bytes);
        EXPECT_FALSE(error.empty());
        if (c.message)
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(LevelFileTest, SignaturesOfTheBlocksAreChecked)
{
    // The backdrop and the collision shapes each begin with a signature of
    // their own, found by looking for it in the bytes.
    const std::vector<char> good = SampleLevel().FileBytes();
    const struct
    {
        const uint8_t* signature;
        const char* message;
    } blocks[] = {
        {App::LevelFileFormat::StaticGeometrySignature, "Supplied file is not a level backdrop for this platform."},
        {App::LevelFileFormat::StaticCollisionSignature, "Supplied file is not a level for this platform."},
    };
    for (const auto& block : blocks)
    {
        std::vector<char> bytes = good;
        // Finds the block by searching for its 16 signature bytes in the written file, comparing
        // each char as an unsigned byte because char may be signed.
        const auto at = std::search(bytes.begin(), bytes.end(), block.signature, block.signature + 16,
                                    [](char byte, uint8_t expected) { return static_cast<uint8_t>(byte) == expected; });
        ASSERT_NE(at, bytes.end());
        // Flipping one bit of the signature's last byte breaks only that block. The collision
        // block's refusal reuses the level's own message, while the backdrop has its own.
        at[15] ^= 0x40;
        EXPECT_NE(LoadError(bytes).find(block.message), std::string::npos) << block.message;
    }
}

// Every proper prefix of the file, from empty to one byte short, must be refused, and the whole
// file must load. Three objects instead of fifty leave fewer prefixes to try.
TEST_F(LevelFileTest, ALevelCutShortAnywhereIsRefused)
{
    FenmoorTest::LevelSketch sketch = SampleLevel();
    sketch.instances.resize(3);
    const std::vector<char> whole = sketch.FileBytes();
    for (std::size_t size = 0; size < whole.size(); ++size)
    {
        const std::vector<char> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(LoadError(cut).empty()) << "cut at " << size;
    }
    EXPECT_TRUE(LoadError(whole).empty());
}

TEST_F(LevelFileTest, LayersSortByZKeepingFileOrderForEqualZ)
{
    FenmoorTest::LevelSketch sketch;
    sketch.AddLayout(10);
    // The z values of layers 100 to 105. An ascending sort that keeps file order on ties gives
    // 101, 103 and 105 (z 1), then 102 (z 2), then 100 and 104 (z 3).
    const int z[] = {3, 1, 2, 1, 3, 1};
    for (uint64_t i = 0; i < 6; ++i)
        sketch.AddLayer(100 + i, 10, {{"z", std::to_string(z[i])}});
    const auto level = Load(sketch.FileBytes());
    level->StartDeferredCalls(); // the layers read their properties

    level->SortLayers();
    std::vector<uint64_t> order;
    for (const App::LevelLayerEntity* layer : level->GetLayers())
        order.push_back(layer->GetId().GetValue());
    EXPECT_EQ(order, (std::vector<uint64_t>{101, 103, 105, 102, 100, 104}));
    EXPECT_FALSE(level->AreLayersUnsorted());

    // A change of z marks the order stale; the next sort moves the layer.
    level->FindLayerByName("10/104")->SetZ(0);
    EXPECT_TRUE(level->AreLayersUnsorted());
    level->SortLayers();
    EXPECT_EQ(level->GetLayers().front()->GetId().GetValue(), 104u);
}

TEST_F(LevelFileTest, ABuilderLevelSetsItselfUpInKeyOrder)
{
    // The sample level with a camera of zoom 2 as the main layout's camera.
    FenmoorTest::LevelSketch sketch = SampleLevel();
    sketch.layouts[0].properties.push_back({"mainCamera", "1050"});
    // Object 1050 on layer 101 has properties x 100 and zoom 2, which take effect only when its
    // deferred calls run.
    sketch.AddInstance(1050, 101, {{"x", "100"}, {"zoom", "2"}}, 4);
    const auto level = Load(sketch.FileBytes());
    App::LevelLayoutEntity* main = level->GetMainLayout();
    App::LevelLayerEntity* front = level->FindLayerByName("10/101");
    auto* cameraObject = level->FindEntity<App::InstanceEntity>(App::EntityId::FromValue(1050));
    ASSERT_TRUE(front && cameraObject && cameraObject->GetCameraComponent());
    const App::LevelStaticGeometry::TileSet& tiles = *level->GetStaticGeometry()->GetTileSets()[0];

    // Probes queued after the file, so each runs after the level's own calls
    // of the key before it: layouts -8000, layers -7000, tile sets -6999,
    // objects -6000, cameras -5000.
    std::vector<std::string> seen;
    // Lower keys run first, so the probe at -7999 runs after the layouts' calls at -8000 and
    // before the layers' calls at -7000.
    const auto probe = [&](int32_t key, std::function<std::string()> look) {
        // seen is captured by reference, but key and look by copy, because probe returns long
        // before StartDeferredCalls runs the call.
        level->AddDeferredCall([&seen, key, look] { seen.push_back(std::to_string(key) + " " + look()); }, key);
    };
    const auto yesNo = [](bool value) { return std::string(value ? "yes" : "no"); };
    probe(-7999, [&] { return "layout camera " + yesNo(main->GetCamera()) + ", layer camera " + yesNo(front->GetCamera()); });
    probe(-6999, [&] { return "layer camera " + yesNo(front->GetCamera()) + ", tile node " + yesNo(tiles.GetRenderNode()); });
    // At -5999 the object has read x 100, but its camera component still shows zoom 1 until the
    // camera calls at -5000 apply the 2.
    probe(-5999, [&] {
        return "object x " + std::to_string(int(cameraObject->GetX())) + ", zoom " +
               std::to_string(int(cameraObject->GetCameraComponent()->GetZoomSetting()));
    });
    probe(-4999, [&] { return "zoom " + std::to_string(int(cameraObject->GetCameraComponent()->GetZoomSetting())); });
    level->StartDeferredCalls();
    EXPECT_EQ(seen, (std::vector<std::string>{"-7999 layout camera yes, layer camera no",
                                              "-6999 layer camera yes, tile node yes", "-5999 object x 100, zoom 1",
                                              "-4999 zoom 2"}));

    // Names, counts and the indexes the walks use.
    EXPECT_EQ(main->GetCamera(), cameraObject->GetCameraComponent());
    // 51 objects: the sample's 50 plus the camera object.
    EXPECT_EQ(level->GetInstancesByLayer().size(), 51u);
    std::vector<uint64_t> onFront;
    level->ForEachInstanceOnLayer(front, [&](App::InstanceEntity* instance) { onFront.push_back(instance->GetId().GetValue()); });
    // 26 on the front layer: the 25 even-numbered sample objects plus 1050, which comes last
    // because it was created last.
    ASSERT_EQ(onFront.size(), 26u);
    EXPECT_TRUE(std::is_sorted(onFront.begin(), onFront.end())) << "creation order";
    EXPECT_EQ(onFront.back(), 1050u);
    // Object names are "<layout id>/<layer id>/<object id>".
    EXPECT_EQ(cameraObject->GetName(), "10/101/1050");

    level->SortLayers(); // z 3, 1 in layout 10 and z 2 in layout 11
    std::vector<std::string> layers;
    level->ForEachLayerOfLayout(main, [&](App::LevelLayerEntity* layer) { layers.push_back(layer->GetName()); });
    // Within layout 10, 101 (z 1) now comes before 100 (z 3); layer 102 belongs to layout 11 and
    // is not visited.
    EXPECT_EQ(layers, (std::vector<std::string>{"10/101", "10/100"}));
    std::size_t ofMain = 0;
    uint64_t firstOfMain = 0;
    // Counts every object of the main layout and keeps the first id. Object 1000 is on layer 101,
    // which the sort put first.
    level->ForEachInstanceOfLayout(main, [&](App::InstanceEntity* instance) {
        if (ofMain++ == 0)
            firstOfMain = instance->GetId().GetValue();
    });
    EXPECT_EQ(ofMain, 51u);
    EXPECT_EQ(firstOfMain, 1000u) << "the first object of the first layer in layer order";
    std::size_t ofHud = 0;
    level->ForEachInstanceOfLayout(level->FindEntity<App::LevelLayoutEntity>(App::EntityId::FromValue(11)),
                                   [&](App::InstanceEntity*) { ++ofHud; });
    // Layout 11's only layer, 102, holds no objects, so the callback never runs.
    EXPECT_EQ(ofHud, 0u);
}

TEST_F(LevelFileTest, ASeedGivenForNewLevelsMakesTheirRandomNumbersRepeat)
{
    // Clears the seed for new levels when the test ends, even after a failed assertion, so later
    // levels in the run are not seeded.
    struct SeedReset
    {
        ~SeedReset() { App::LevelRuntime::SetSeedForNewLevels(std::nullopt); }
    } reset;
    const std::vector<char> bytes = SampleLevel().FileBytes();
    // Loads a fresh level from the same bytes and takes its first four random numbers.
    const auto draws = [&] {
        const auto level = Load(bytes);
        std::vector<uint32_t> numbers;
        for (int i = 0; i < 4; ++i)
            numbers.push_back(level->GetRandomGenerator().Next());
        return numbers;
    };
    App::LevelRuntime::SetSeedForNewLevels(1234u);
    const std::vector<uint32_t> first = draws();
    EXPECT_EQ(draws(), first);
    App::LevelRuntime::SetSeedForNewLevels(1235u);
    EXPECT_NE(draws(), first);
}

// Records the level still loads but cannot use as the data meant: one
// warning each, naming the file and the record.
TEST_F(LevelFileTest, LooseRecordsAreKeptWithOneWarningEach)
{
    FenmoorTest::LevelSketch sketch = SampleLevel(); // its second tile set names layer 999
    sketch.AddLayer(103, 77, {{"name", "Lost"}});     // no layout 77
    sketch.collisionShapes.clear();                   // warned of on their own
    // A NaN position in vertex 5 and an infinite texture coordinate in vertex 6 make two bad
    // vertices. They are reported in one warning that names the first and the total.
    sketch.staticGeometry.vertices[5].y = std::numeric_limits<float>::quiet_NaN();
    sketch.staticGeometry.vertices[6].u = std::numeric_limits<float>::infinity();
    const auto file = FenmoorTest::MakeTempDir("loose-level") / "Loose.plevel";
    // Written to a gzip file so the warnings carry its path; a level loaded from bytes is named
    // "data in memory" instead.
    DB::WriteLevelFileTo(file, sketch.ToLevelFile());

    FenmoorTest::LogCapture log;
    const auto reader = ZUtil::BinaryReader::OpenGzipFile(file.wstring());
    const auto level = std::make_unique<App::LevelRuntime>(nullptr, m_Project.get(), *reader);
    EXPECT_EQ(level->FindLayerByName("10/103"), level->FindEntity<App::LevelLayerEntity>(App::EntityId(103, 0)))
        << "the layer joins the main layout";
    // Three warnings: the lost layer, the stray tile set and the bad vertices.
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 3);
    const std::string name = file.string();
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, name + ": layer 103 names layout 77, which the level does not hold"));
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, name + ": tile set 1 names layer 999, which the level does not hold"));
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, name + ": backdrop vertex 5 has a position or texture coordinate that "
                                                       "is not a finite number (2 such vertices in all)."));
}

// Layouts, layers, objects and behaviours share the level's ids. Bytes the
// builder refuses to write, put together record by record: object 1001
// twice, an object with the id of layer 100, a behaviour with the id of the
// main layout, behaviour 20 listed twice by the main layout, and layout 11
// given twice with its behaviour 21 (a layout's behaviours are built when
// it starts, after the file was read).
TEST_F(LevelFileTest, OfTwoRecordsWithOneIdTheFirstKeepsIt)
{
    FenmoorTest::LevelSketch sketch;
    sketch.AddLayout(10, {{"name", "Main"}});
    sketch.layouts[0].behaviours = {{20, "LevelRestrictions", {{"tag", "first"}}, ""},
                                    {20, "LevelRestrictions", {{"tag", "second"}}, ""}};
    sketch.AddLayout(11, {{"name", "Other"}});
    sketch.layouts[1].behaviours = {{21, "LevelRestrictions", {}, ""}};
    sketch.AddLayer(100, 10, {{"name", "Front"}});
    sketch.AddInstance(1001, 100, {{"name", "Crate"}});
    sketch.AddInstance(1001, 100, {{"name", "Barrel"}});
    sketch.AddInstance(100, 100);
    sketch.AddInstance(1002, 100);
    sketch.instances.back().object.behaviours = {{10, "EmptyBehaviour", {}, ""}};
    // Assembled by hand: the signature, the main layout, a count of 2 further layouts, layout 11
    // twice, one layer, an empty backdrop, no collision shapes, then the four objects.
    const std::vector<char> bytes = FenmoorTest::RecordBytes([&](ZUtil::BinaryWriter& out) {
        out.Write(App::LevelFileFormat::Signature, sizeof App::LevelFileFormat::Signature);
        DB::WriteLayout(out, sketch.layouts[0]);
        out.WriteInt32(2);
        DB::WriteLayout(out, sketch.layouts[1]);
        DB::WriteLayout(out, sketch.layouts[1]);
        out.WriteInt32(1);
        DB::WriteLayer(out, sketch.layers[0]);
        DB::WriteStaticGeometry(out, DB::StaticGeometryRecord());
        DB::WriteCollisionShapes(out, {});
        out.WriteInt32(static_cast<int32_t>(sketch.instances.size()));
        for (const DB::InstanceRecord& instance : sketch.instances)
            DB::WriteInstance(out, instance);
    });

    FenmoorTest::LogCapture log;
    const auto level = Load(bytes);
    // Starts the deferred calls so the layouts build their behaviours, which adds the per-layout
    // warning lines counted below.
    level->StartDeferredCalls();
    const auto id = [](uint64_t value) { return App::EntityId::FromValue(value); };
    auto* crate = level->FindEntity<App::InstanceEntity>(id(1001));
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetProperties()->GetString("name", ""), "Crate");
    EXPECT_NE(level->FindEntity<App::LevelLayerEntity>(id(100)), nullptr);
    // Object 100 loses its id to layer 100, which was read first, so looking it up as an object
    // gives null.
    EXPECT_EQ(level->FindEntity<App::InstanceEntity>(id(100)), nullptr);
    EXPECT_EQ(level->FindEntity<App::LevelLayoutEntity>(id(10)), level->GetMainLayout());
    EXPECT_EQ(level->GetInstancesInCreationOrder().size(), 4u) << "the later records are still built";

    // Both the file-wide warning and the per-layout ones contain "records have", so all three are
    // counted here.
    const auto shared = std::count_if(log.entries.begin(), log.entries.end(), [](const ZLog::LogEntry& entry) {
        return entry.message.find("records have") != std::string::npos;
    });
    const App::Entity* kept = level->FindEntity<App::Entity>(id(20));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetProperties()->GetString("tag", ""), "first");
    // One line for the file's records as read; the layouts' behaviours are
    // built when their layouts start, each layout's with a line of its own.
    EXPECT_EQ(shared, 3);
    // The four clashing ids are 11, 1001, 100, and 10 (behaviour 10 against the main layout). The
    // line spells out the first three and sums up the last as "1 more id".
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING,
                             "data in memory: 4 records have an id that an earlier record holds (4 ids): the id 11, "
                             "layout 'Other' and layout 'Other'; the id 1001, object 'Crate' and object 'Barrel'; the "
                             "id 100, layer 'Front' and object; and 1 more id."));
    for (const char* pair : {"20, behaviour '10/App::LevelRestrictions' and behaviour '10/App::LevelRestrictions'",
                             "21, behaviour '11/App::LevelRestrictions' and behaviour '11/App::LevelRestrictions'"})
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, std::string("data in memory: two records have the id ") + pair +
                                                        "; the id stays with the first, and the second is left out "
                                                        "of lookups by id."))
            << pair;
}

// A level file cut inside its gzip trailer is damaged, as one cut inside its
// records is; bytes after the last object are one warning.
TEST_F(LevelFileTest, TheEndOfTheFileIsChecked)
{
    const std::filesystem::path file = FenmoorTest::MakeTempDir("level-end") / "End.plevel";
    const auto load = [&] {
        const auto reader = ZUtil::BinaryReader::OpenGzipFile(file.wstring());
        return std::make_unique<App::LevelRuntime>(nullptr, m_Project.get(), *reader);
    };
    DB::WriteLevelFileTo(file, SampleLevel().ToLevelFile());
    const std::string whole = FenmoorTest::ReadFile(file);
    // Cutting 8 bytes removes a gzip file's whole 8-byte trailer, and cutting 3 removes part of
    // it. Both must raise UnexpectedEndOfFileException naming the file.
    for (const std::size_t cut : {8, 3})
    {
        FenmoorTest::WriteFile(file, whole.substr(0, whole.size() - cut));
        try
        {
            load();
            // Reached only if loading the cut file did not throw.
            ADD_FAILURE() << "read without complaint, cut by " << cut;
        }
        catch (const ZUtil::UnexpectedEndOfFileException& e)
        {
            EXPECT_NE(std::string(e.what()).find(file.string() + ": the compressed data ends early"), std::string::npos)
                << e.what();
        }
    }

    // Four zero bytes are added to the uncompressed level and then compressed, so the gzip is
    // whole and only the records are followed by extra data.
    std::vector<char> longer = SampleLevel().FileBytes();
    longer.insert(longer.end(), {0, 0, 0, 0});
    DB::WriteGzipFile(file, longer);
    FenmoorTest::LogCapture log;
    const auto level = load();
    // Object 1049 is the last object, so finding it shows loading finished despite the extra
    // bytes.
    EXPECT_NE(level->FindEntity<App::InstanceEntity>(App::EntityId::FromValue(1049)), nullptr) << "the last object";
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, file.string() + ": 4 bytes follow the last record"));
}
