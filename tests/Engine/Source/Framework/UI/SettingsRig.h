#pragma once
// The options and action buttons in the running game: ButtonRig's menu
// (400 x 400, layer units are window pixels) with toggle looks, confirmation
// sounds, English and German string tables, further levels to go to, and a
// second connection to the persistent dictionary's file to see what was
// committed.
#include "ButtonRig.h"

#include <filesystem>
#include <string>
#include <vector>

namespace FenmoorTest
{
    // The project's string tables: index 90 names "en" (91) and "de" (92).
    std::vector<DB::ObjectRecord> SettingsStringTables();

    class SettingsRig : public ButtonRig
    {
    public:
        static constexpr uint64_t MenuLevel = 500;

        // Sounds "toggle-on", "toggle-off", "flip-on" and "flip-off" besides
        // the screen sounds; the string tables.
        SettingsRig();

        // Writes "Button" and the toggle looks: "Toggle" (upOn, upOff,
        // downOn, downOff, disabledOn, disabledOff), "Hyphen" (the same
        // hyphenated: up-on ...) and "Both" (both spellings); starts with
        // the menu as level menuLevel ("menu.plevel") and the further levels.
        bool StartSettings(const ButtonMenu& menu, std::vector<RigLevel> more = {}, int settleFrames = 2,
                           uint64_t menuLevel = MenuLevel);

        // What a fresh connection to the user-data folder's dictionary file
        // reads for the key ("<none>" without a row): what was committed.
        std::string Committed(const std::string& key) const;

        // A toggle object (type 1, looks of set) with a toggle button
        // (id + 1) and the behaviours given.
        static void AddToggle(ButtonMenu& menu, uint64_t id, float x, float y, const char* set,
                              std::vector<DB::BehaviourRecord> behaviours);

        // For every sound played since Start: whether sound and music were
        // on when it was asked for.
        std::vector<bool> soundOnAtPlay;
        std::vector<bool> musicOnAtPlay;
    };

    // A level of the rig's project: main layout 10 named name with the
    // input helper, the screen manager and a camera, nothing else.
    RigLevel PlainRigLevel(uint64_t id, const std::string& file, const std::string& name);
}
