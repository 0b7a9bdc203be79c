// The demo project's string tables against what its levels ask of them:
// every text a level shows through the library, every link it looks up and
// every key the engine's option buttons ask for is in the English and the
// German table, or the player would read "???".
#include "DataBuilder/DemoLevel.h"
#include "DataBuilder/DemoProject.h"
#include "DataBuilder/DemoStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    // Returns the value of the first property named name, or an empty string when there is none,
    // so an absent property and an empty one read the same to the checks below.
    std::string Value(const DB::Properties& properties, const std::string& name)
    {
        const auto found = std::find_if(properties.begin(), properties.end(),
                                        [&](const DB::Property& p) { return p.name == name; });
        return found == properties.end() ? std::string() : found->value;
    }

    // Gathers the properties of every class whose id is id into name-to-value pairs; if two such
    // classes give one name, the later one's value is kept.
    std::map<std::string, std::string> Table(const DB::ProjectRecord& project, uint64_t id)
    {
        std::map<std::string, std::string> table;
        for (const DB::ObjectRecord& record : project.classes)
            if (record.id == id)
                for (const DB::Property& p : record.properties)
                    table[p.name] = p.value;
        return table;
    }
}

TEST(DemoStringsTest, EveryKeyTheLevelsAndButtonsAskForIsInBothLanguages)
{
    const DB::ProjectRecord project = DB::DemoProject();
    // The project's localizationIndex property must hold the index class's id in decimal; ASSERT
    // stops here because every lookup below depends on it.
    ASSERT_EQ(std::to_string(DB::DemoStringIndexClass), Value(project.properties, "localizationIndex"));
    const std::map<std::string, std::string> index = Table(project, DB::DemoStringIndexClass);
    EXPECT_EQ(std::to_string(DB::DemoEnglishClass), index.at("en"));
    EXPECT_EQ(std::to_string(DB::DemoEnglishClass), index.at("default")) << "other languages read English";
    EXPECT_EQ(std::to_string(DB::DemoGermanClass), index.at("de"));
    // English is tables[0] and German tables[1]; the LANG_CODE check at the end relies on that
    // order.
    const std::map<std::string, std::string> tables[] = {Table(project, DB::DemoEnglishClass),
                                                         Table(project, DB::DemoGermanClass)};

    // A key asked for in several places keeps only the last place, which is enough to name one
    // asker in a failure.
    std::map<std::string, std::string> asked; // key, where
    for (const auto& [file, level] : DB::DemoLevels())
        for (const DB::InstanceRecord& instance : level.instances)
        {
            const DB::Properties& p = instance.object.properties;
            // Text of a type-3 object is counted as a key unless textDirect is "1" or the text is
            // empty.
            if (instance.object.typeId == 3 && Value(p, "textDirect") != "1" && !Value(p, "text").empty())
                asked[Value(p, "text")] = file + " " + std::to_string(instance.object.id);
            if (!Value(p, "fontFace").empty())
                asked[Value(p, "fontFace")] = file + " font";
            for (const DB::BehaviourRecord& behaviour : instance.object.behaviours)
                if (behaviour.name == "UiOpenUrlBehaviour" && Value(behaviour.properties, "lookupString") == "1")
                    asked[Value(behaviour.properties, "url")] = file + " link";
        }
    // Keys the engine's option buttons ask for, which no level names.
    for (const char* key : {"WINDOW_RESOLUTION", "WINDOW_RESOLUTION_NATIVE", "WINDOW_MODE_FULLSCREEN",
                            "WINDOW_MODE_WINDOWED", "WINDOW_MODE_WINDOWED_NO_BORDER", "WINDOW_AA_MODE",
                            "WINDOW_VSYNC_MODE", "ON", "OFF", "PC_TOGGLE_OPTION", "TITLE_48", "LANG_CODE"})
        asked[key] = "the engine";
    // Guards against the scan finding almost nothing, for example after a property is renamed,
    // which would let the loop below pass while checking nothing.
    EXPECT_GT(asked.size(), 40u);
    for (const auto& [key, where] : asked)
        for (const auto& table : tables)
        {
            const auto found = table.find(key);
            // A key that is present with an empty value fails just as a missing one does.
            EXPECT_TRUE(found != table.end() && !found->second.empty()) << key << " (" << where << ")";
        }
    EXPECT_EQ("de", tables[1].at("LANG_CODE"));
}
