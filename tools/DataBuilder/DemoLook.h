#pragma once
#include "DataBuilder/DemoCanvas.h"

namespace Fenmoor::DataBuilder
{
    // The colours by which a character is told apart.
    struct CharacterColours
    {
        Rgba8 body, dark, accent;
    };
    // The user's character: orange with a blue scarf; the helper: teal
    // with a yellow scarf.
    extern const CharacterColours HeroColours;
    extern const CharacterColours HelperColours;

    // Distinctive colours of the demo's objects, found nowhere in their
    // scenery (tests look for them on the screen).
    namespace Look
    {
        constexpr Rgba8 CratePlank{186, 122, 58};
        constexpr Rgba8 CoinGold{252, 204, 40};
        constexpr Rgba8 EnemyPurple{140, 60, 180};
        constexpr Rgba8 HatRed{214, 40, 60};
        constexpr Rgba8 LampFlame{255, 236, 110};
        constexpr Rgba8 SparkleWhite{255, 255, 200};
        constexpr Rgba8 BurstRed{230, 70, 40};
    }

    // The skies and hills of the levels' four times of day.
    enum class DayTime
    {
        Day,
        Night,
        Dusk,
        Gold
    };

    // Pictures, each a canvas of the object's size in world units (one
    // texel per unit) unless said otherwise.
    namespace Draw
    {
        // A 32 x 32 character facing right. legs: -1, 0, 1 (walk phase);
        // bob: 0 or 1 (the body a texel lower); arms: 0 down, 1 up holding
        // (carry), 2 forward (throw), 3 reaching low (grab), 4 raised (jump).
        Canvas Character(const CharacterColours& colours, int legs, int bob, int arms);
        // A 32 x 32 crate of planks; pushed: a lighter, squeezed look.
        Canvas Crate(bool pushed);
        // A 16 x 16 coin; shine moves with phase 0 to 3.
        Canvas Coin(int phase);
        // A 24 x 24 enemy; blink shuts its eyes.
        Canvas Enemy(bool blink);
        Canvas Hat();      // 20 x 8
        Canvas Lamp(int flicker); // 10 x 14
        // A 20 x 48 door in its frame: open (a lit doorway) or shut and barred.
        Canvas Door(bool open);
        Canvas Sparkle(int phase); // 8 x 8
        Canvas Spark(int phase);   // 8 x 8, the hat's burst
        Canvas Butterfly(int phase); // 24 x 24
        // Scenery tiles, 32 x 32: ground with grass on top, ground below it,
        // stone blocks, a glassy barrier, a row of spikes (16 x 16).
        Canvas GrassTile(DayTime time);
        Canvas EarthTile(DayTime time);
        Canvas StoneTile();
        Canvas BarrierTile();
        Canvas SpikeTile();
        // A button's plate, width x height: a rounded face of the colour
        // with a light top edge and a dark outline. pressed: darker and
        // sunk by a texel; disabled: greyed.
        Canvas ButtonPlate(int width, int height, Rgba8 face, bool pressed, bool disabled);
        // One corner of the keyboard focus's highlight, 16 x 16: the top-left
        // one, its bend at the centre and its arms running right and down
        // (the others are it turned).
        Canvas FocusCorner(Rgba8 colour);
        // A 12 x 12 page dot: a filled disc when on, a ring when off.
        Canvas PageDot(Rgba8 colour, bool on);
        // The sky, 64 x 400 (the level's height), from the top down.
        Canvas Sky(DayTime time);
        // A strip of hills, 128 x 64, transparent above them.
        Canvas Hills(DayTime time);
    }
}
