#pragma once
#include <string>

namespace App
{
    class PropertySet;

    // The longest durations data may ask for, in seconds. A fade is a moment
    // between two screens: a minute is already far beyond any that a screen
    // wants. A loading screen may wait a while before it loads or moves on,
    // but not for more than ten minutes. Beyond these a value is a mistake
    // (3e38 reads as a number) that would leave the player behind a fade or
    // on a loading screen for good.
    constexpr float MaxFadeSeconds = 60.0f;
    constexpr float MaxDelaySeconds = 600.0f;

    // The seconds the key of the set gives, from 0 to maxSeconds. A value
    // outside them is refused with one warning naming the set's owner, the
    // key and the value, and the default is used; a missing value, or one
    // that does not read as a finite number, gives the default as every
    // property does.
    float ReadDuration(const PropertySet& properties, const std::string& key, float defaultValue, float maxSeconds);
}
