/*
 * Sets up the settings rig: English and German string tables, a plain further level, toggle
 * objects, a start that writes the toggle looks and records the sound and music switches at each
 * play, and a separate read of the persistent dictionary file. StartSettings writes the solid
 * animation sets through beforeStart, puts the menu level first in the level list and starts with
 * 0 settle frames. It then chains its recorder hook and settles. Committed opens its own read-only
 * connection, so it sees only what the game has written to the file.
 */
#include "SettingsRig.h"

#include "GameplayScene.h"

#include "Framework/Settings/PersistentDataStore.h"
#include "SQLite3/Db.h"
#include "SQLite3/SaveDatabaseKey.h"
#include "SQLite3/Statement.h"
#include "ZAudio/IMusicManager.h"
#include "ZAudio/ISoundManager.h"
#include "ZEngine/Application.h"

#include <sqlcipher/sqlite3.h>

#include <memory>

namespace FenmoorTest
{
    std::vector<DB::ObjectRecord> SettingsStringTables()
    {
        DB::ObjectRecord index;
        index.id = 90;
        index.properties = {{"en", "91"}, {"de", "92"}};
        DB::ObjectRecord english;
        english.id = 91;
        english.properties = {{"LANG_CODE", "en"},
                              {"GREETING", "Hello"},
                              {"WINDOW_RESOLUTION", "%1% x %2%"},
                              {"WINDOW_RESOLUTION_NATIVE", "%1% x %2% (native)"},
                              {"WINDOW_MODE_FULLSCREEN", "Full screen"},
                              {"WINDOW_MODE_WINDOWED", "Window"},
                              {"WINDOW_AA_MODE", "Anti-aliasing"},
                              {"WINDOW_VSYNC_MODE", "Vertical sync"},
                              {"ON", "on"},
                              {"OFF", "off"},
                              {"PC_TOGGLE_OPTION", "%1%: %3%%2%"},
                              {"LINK", "https://example.org/en"}};
        DB::ObjectRecord german;
        german.id = 92;
        german.properties = {{"LANG_CODE", "de"}, {"GREETING", "Hallo"}, {"LINK", "https://example.org/de"}};
        return {index, english, german};
    }

    RigLevel PlainRigLevel(uint64_t id, const std::string& file, const std::string& name)
    {
        MenuSketch level(400.0f, 400.0f, {});
        // The main layout's first property value becomes the given name, in a 400 x 400 level with
        // its camera at the centre and zoom 1.
        level.sketch.layouts.front().properties.front().value = name;
        level.AddCamera(200.0f, 200.0f, 1.0f);
        return RigLevel{id, file, level.sketch};
    }

    SettingsRig::SettingsRig()
    {
        sounds.insert(sounds.end(), {"toggle-on", "toggle-off", "flip-on", "flip-off"});
        classes = SettingsStringTables();
    }

    bool SettingsRig::StartSettings(const ButtonMenu& menu, std::vector<RigLevel> more, int settleFrames,
                                    uint64_t menuLevel)
    {
        // Runs with the media folder before the game starts, so these sets exist when the levels
        // load; each set is one solid colour under the listed animation names.
        beforeStart = [](const std::filesystem::path& media) {
            const std::filesystem::path anims = media / "Anims";
            WriteSolidAnimationSet(anims / "Button", 200, 200, 200, {"idle", "up", "down", "disabled"});
            WriteSolidAnimationSet(anims / "Toggle", 0, 200, 0,
                                   {"idle", "upOn", "upOff", "downOn", "downOff", "disabledOn", "disabledOff"});
            WriteSolidAnimationSet(anims / "Hyphen", 0, 0, 200,
                                   {"idle", "up-on", "up-off", "down-on", "down-off", "disabled-on", "disabled-off"});
            WriteSolidAnimationSet(anims / "Both", 200, 0, 0, {"idle", "up-on", "upOn", "up-off", "upOff"});
        };
        std::vector<RigLevel> levels{RigLevel{menuLevel, "menu.plevel", menu.sketch}};
        levels.insert(levels.end(), more.begin(), more.end());
        // "localizationIndex" 90 points at the index from SettingsStringTables; settling waits
        // until the recorder hook is in place.
        if (!Start(levels, {{"localizationIndex", "90"}}, 0))
            return false;
        if (RecordingSoundManager* recorder = RecordingSoundManager::Current())
        {
            // The earlier hook is copied into the new one and still runs first, so chaining keeps
            // what another rig installed.
            auto annotate = recorder->annotate;
            recorder->annotate = [this, annotate](SoundPlay& play) {
                if (annotate)
                    annotate(play);
                const ZAudio::ISoundManager* sound = App().App().GetSoundManager();
                const ZAudio::IMusicManager* music = App().App().GetMusicManager();
                // Each play adds one entry to both vectors, so entry i of each belongs to the i-th
                // play; a missing manager counts as off.
                soundOnAtPlay.push_back(sound && sound->IsSoundEnabled());
                musicOnAtPlay.push_back(music && music->IsMusicEnabled());
            };
        }
        Frames(settleFrames);
        return Level() != nullptr;
    }

    std::string SettingsRig::Committed(const std::string& key) const
    {
        const std::filesystem::path file = DataDir() / App::PersistentDataStore::FileName;
        // The key comes from the file path, as the game's own store makes it; the connection is
        // read-only.
        const auto db = std::make_shared<SQLite3::Db>(file, ZEngine::MakeSaveKey(file), SQLITE_OPEN_READONLY);
        const auto select = db->Prepare("SELECT value FROM persistent_dictionary WHERE key = ?;");
        select->Bind(1, key);
        std::string value = "<none>";
        if (select->Step() == SQLITE_ROW)
            value = select->GetString(0);
        return value;
    }

    void SettingsRig::AddToggle(ButtonMenu& menu, uint64_t id, float x, float y, const char* set,
                                std::vector<DB::BehaviourRecord> behaviours)
    {
        // The toggle button goes before the given behaviours, with id + 1.
        behaviours.insert(behaviours.begin(), Behaviour(id + 1, "UiToggleButtonBehaviour"));
        menu.AddButton(id, MenuSketch::MainLayer, x, y, 100.0f, 40.0f, std::move(behaviours));
        menu.sketch.instances.back().object.animationSet = set;
    }
}
