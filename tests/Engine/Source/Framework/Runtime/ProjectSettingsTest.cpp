// The project's settings in the persistent dictionary: the language the
// player chose and the sound switches, kept across a restart.
#include "FrameworkTestSupport.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Settings/PersistentData.h"
#include "Framework/Settings/StringLibrary.h"

#include <gtest/gtest.h>

using namespace Fenmoor::DataBuilder;

namespace
{
    // An object record whose properties are the given key-value pairs.
    ObjectRecord Table(uint64_t id, Properties texts)
    {
        ObjectRecord table;
        table.id = id;
        table.properties = std::move(texts);
        return table;
    }

    // Texts in English, French and German; no start level.
    ProjectRecord Languages()
    {
        ProjectRecord project;
        project.id = 1;
        project.properties = {{"localizationIndex", "100"}};
        // Table 100 maps each language code to the id of its text table, and each text table gives
        // its own code under "LANG_CODE".
        project.classes = {Table(100, {{"en", "101"}, {"fr", "102"}, {"de", "103"}}),
                           Table(101, {{"LANG_CODE", "en"}}), Table(102, {{"LANG_CODE", "fr"}}),
                           Table(103, {{"LANG_CODE", "de"}})};
        return project;
    }
}

// The override is a comma-separated list: its first known language is chosen, "zz" being skipped;
// an empty one returns to the application's "en", and one naming no known language gives an empty
// code.
TEST(ProjectSettingsTest, TheLocaleOverrideOffersItsLanguagesInOrderElseTheApplications)
{
    FENMOOR_REQUIRE_DISPLAY();
    FenmoorTest::ProjectApp rig(Languages());
    rig.Start(); // the application's languages: "en"
    App::ProjectRuntime* project = App::GetRunningProject();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetStringLibrary()->GetLanguageCode(), "en");
    struct Case
    {
        const char* locales;
        const char* chosen;
    };
    // An override naming no known language leaves only the default texts.
    const Case cases[] = {{"fr,de", "fr"}, {"zz,de,fr", "de"}, {"", "en"}, {"zz", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.locales);
        project->SetLocaleOverride(c.locales);
        EXPECT_EQ(project->GetStringLibrary()->GetLanguageCode(), c.chosen);
        // The override is stored exactly as given, under "localeOverride".
        EXPECT_EQ(project->GetPersistentData()->GetString("localeOverride", "?"), c.locales);
    }
}

// Switches and the locale set in one run are read back in a second application started on the
// first run's data folder.
TEST(ProjectSettingsTest, SwitchesAndLocaleStoredInTheDictionaryHoldAtTheNextStart)
{
    FENMOOR_REQUIRE_DISPLAY();
    // Declared outside the first rig's scope so the second start can reuse the folder after the
    // first application is destroyed.
    std::filesystem::path data;
    {
        FenmoorTest::ProjectApp rig(Languages());
        rig.Start();
        App::ProjectRuntime* project = App::GetRunningProject();
        ASSERT_NE(project, nullptr);
        data = rig.DataDir();
        EXPECT_TRUE(project->IsCloudEnabled()) << "switches default to on";
        project->SetMusicEnabled(false);
        project->SetSoundEnabled(false);
        project->SetCloudEnabled(false); // commits
        project->SetLocaleOverride("de");
        EXPECT_EQ(project->GetPersistentData()->GetString("enableMusic", "?"), "0");
    }
    FenmoorTest::ProjectApp rig(Languages());
    ZEngine::Application& app = rig.Start(false, ",desktop,keyboard", data);
    App::ProjectRuntime* project = App::GetRunningProject();
    ASSERT_NE(project, nullptr);
    EXPECT_FALSE(project->IsCloudEnabled());
    EXPECT_EQ(project->GetStringLibrary()->GetLanguageCode(), "de");
    // The music switch is checked only when the application has a music manager, and the sound
    // switch only when it has a sound manager.
    if (app.GetMusicManager())
    {
        EXPECT_FALSE(project->IsMusicEnabled());
    }
    if (app.GetSoundManager())
    {
        EXPECT_FALSE(project->IsSoundEnabled());
    }
}
