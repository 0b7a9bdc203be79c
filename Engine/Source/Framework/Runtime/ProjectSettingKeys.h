#pragma once

namespace App
{
    // The project runtime's keys in the persistent dictionary: the switches
    // for music, voices, sound effects and cloud synchronisation (booleans,
    // default true) and the locale the user chose (comma-separated language
    // names, default empty).
    namespace ProjectSettingKeys
    {
        constexpr const char* EnableMusic = "enableMusic";
        constexpr const char* EnableVoice = "enableVoice";
        constexpr const char* EnableSound = "enableSound";
        constexpr const char* EnableCloud = "enableCloud";
        constexpr const char* LocaleOverride = "localeOverride";
    }
}
