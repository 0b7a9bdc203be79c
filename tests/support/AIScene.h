#pragma once
// The gameplay scene with scripted characters: each a player character
// whose input is an AICharacter, walking the scene's flat ground among
// command objects and layer switches (detector boxes) on layers of their
// own. The user's character stands far to the left unless a test brings it
// in. Optional object classes come with the test's own project.
#include "GameplayScene.h"

#include "Game/Behaviours/AICharacter.h"
#include "Game/Behaviours/AITrigger.h"

#include <string>
#include <utility>
#include <vector>

namespace FenmoorTest
{
    struct AIScene : PlayerScene
    {
        // The script's layers: the one it starts on, and two more.
        static constexpr uint64_t InitialLayer = 21;
        static constexpr uint64_t SecondLayer = 22;
        static constexpr uint64_t ThirdLayer = 23;
        // Bottom of a character standing on the ground, and its centre.
        static constexpr float CharacterY = GroundY + 16.0f;

        // Characters reach 10 units beyond their sides for crates.
        static DB::Properties Reaching()
        {
            DB::Properties player = DefaultJump();
            player.push_back({"grabRange", "10"});
            return player;
        }

        explicit AIScene(bool withInitialLayer = true) : PlayerScene(Reaching())
        {
            sketch.AddLayer(InitialLayer, Layout, {{"name", withInitialLayer ? "InitialAI" : "Start"}});
            sketch.AddLayer(SecondLayer, Layout, {{"name", "Second"}});
            sketch.AddLayer(ThirdLayer, Layout, {{"name", "Third"}});
            SetHeroProperty("x", "-2000");
        }

        // The project's object classes, by id.
        void SetClasses(const std::vector<uint64_t>& ids)
        {
            DB::ProjectRecord project;
            for (uint64_t id : ids)
            {
                DB::ObjectRecord record;
                record.id = id;
                record.properties = {{"name", "Class" + std::to_string(id)}};
                project.classes.push_back(record);
            }
            fixture.SetProject(project);
        }

        // A 32 x 32 scripted character standing on the ground at x; its
        // Player listed before its AICharacter, or after.
        void AddCharacter(uint64_t id, float x, uint64_t classId = 0, bool playerFirst = true)
        {
            sketch.AddInstance(id, Layer,
                               DB::PlayerBodyProperties(x, CharacterY, {{"width", "32"}, {"height", "32"}}), 1);
            DB::ObjectRecord& object = sketch.instances.back().object;
            object.animationSet = "Hero";
            object.classId = classId;
            object.behaviours = {Behaviour(BehaviourId(id, 1), "Player", Reaching()),
                                 Behaviour(BehaviourId(id, 2), "AICharacter")};
            if (!playerFirst)
                std::swap(object.behaviours[0], object.behaviours[1]);
        }

        // A command object: a detector box centred at (x, y) on a layer.
        void AddTrigger(uint64_t id, uint64_t layer, float x, float y, float width, float height,
                        const std::string& command, DB::Properties more = {})
        {
            more.push_back({"Behaviour", command});
            AddDetector(id, layer, x, y, width, height, {Behaviour(BehaviourId(id, 1), "AITrigger", std::move(more))});
        }

        // A "Right" or "Left" strip along the ground from x0 to x1, as tall
        // as a character.
        void AddStrip(uint64_t id, uint64_t layer, float x0, float x1, const std::string& command)
        {
            AddTrigger(id, layer, 0.5f * (x0 + x1), CharacterY, x1 - x0, 40.0f, command);
        }

        // A layer switch ("Layer", "DisableLayer", "TriggerType" as ids).
        void AddCondition(uint64_t id, uint64_t layer, float x, float y, float width, float height,
                          DB::Properties properties)
        {
            AddDetector(id, layer, x, y, width, height,
                        {Behaviour(BehaviourId(id, 1), "AICondition", std::move(properties))});
        }

        // A dynamic box of a class, with more properties and behaviours.
        void AddBox(uint64_t id, uint64_t layer, float x, float y, float width, float height, uint64_t classId,
                    DB::Properties more = {}, std::vector<DB::BehaviourRecord> behaviours = {})
        {
            DB::Properties properties = {{"x", std::to_string(x)},
                                         {"y", std::to_string(y)},
                                         {"width", std::to_string(width)},
                                         {"height", std::to_string(height)},
                                         {"physics", "Box"},
                                         {"physicsType", "Dynamic"},
                                         {"physicsRestitution", "0"},
                                         {"physicsAllowSleep", "0"}};
            // Later entries of a key override earlier ones.
            for (DB::Property& property : more)
            {
                bool replaced = false;
                for (DB::Property& existing : properties)
                    if (existing.name == property.name)
                    {
                        existing.value = property.value;
                        replaced = true;
                    }
                if (!replaced)
                    properties.push_back(property);
            }
            sketch.AddInstance(id, layer, std::move(properties));
            sketch.instances.back().object.classId = classId;
            sketch.instances.back().object.behaviours = std::move(behaviours);
        }

        // A grabbable 32 x 32 crate resting on the ground at x.
        void AddCrate(uint64_t id, float x)
        {
            sketch.AddInstance(id, Layer,
                               {{"x", std::to_string(x)},
                                {"y", std::to_string(GroundY + 16.0f)},
                                {"width", "32"},
                                {"height", "32"},
                                {"physics", "Box"},
                                {"physicsType", "Dynamic"},
                                {"physicsRestitution", "0"},
                                {"physicsAllowSleep", "0"}},
                               1);
            sketch.instances.back().object.behaviours = {
                Behaviour(BehaviourId(id, 1), "GrabbableBlock", {{"grabbable", "1"}})};
        }

        App::AICharacter* AI(uint64_t id) const { return Object(id)->FindComponent<App::AICharacter>(); }
        App::Player* PlayerOf(uint64_t id) const { return Object(id)->FindComponent<App::Player>(); }
        App::LevelLayerEntity* LayerById(uint64_t id) const
        {
            return level->FindEntity<App::LevelLayerEntity>(App::EntityId::FromValue(id));
        }

        // The ids of the command objects a character obeyed in, in the
        // order it obeyed them in its last sub-step.
        std::vector<uint64_t> ObeyingOrder(uint64_t character) const
        {
            std::vector<uint64_t> ids;
            for (const App::AITrigger* trigger : AI(character)->GetObeyingOrder())
                ids.push_back(trigger->GetOwner()->GetId().GetValue());
            return ids;
        }

        static uint64_t BehaviourId(uint64_t object, uint64_t index) { return 1000000 + object * 10 + index; }

    private:
        void AddDetector(uint64_t id, uint64_t layer, float x, float y, float width, float height,
                         std::vector<DB::BehaviourRecord> behaviours)
        {
            sketch.AddInstance(id, layer,
                               {{"x", std::to_string(x)},
                                {"y", std::to_string(y)},
                                {"width", std::to_string(width)},
                                {"height", std::to_string(height)}},
                               6);
            sketch.instances.back().object.behaviours = std::move(behaviours);
        }
    };
}
