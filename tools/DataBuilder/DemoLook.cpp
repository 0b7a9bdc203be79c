/*
 * Paints the demo's pixel-art textures, each as a freshly built Canvas: characters, crates, coins,
 * enemies, doors, lamps, effects, terrain tiles, sky and hills, and menu pieces. The anonymous
 * helpers feed all of them: Mix blends two colours, Noise gives fixed pseudo-random values for
 * speckles and stars, and PaletteOf picks the sky, hill, grass and earth colours for a DayTime.
 * Several pictures draw a part on a separate canvas, outline it and then composite it, so the
 * outline follows only that part. Every function is deterministic: the same arguments always give
 * the same texels.
 */
#include "DataBuilder/DemoLook.h"

#include <cmath>

namespace Fenmoor::DataBuilder
{
    const CharacterColours HeroColours{{236, 128, 32}, {150, 70, 20}, {60, 110, 220}};
    const CharacterColours HelperColours{{40, 170, 170}, {20, 90, 100}, {240, 210, 60}};

    namespace
    {
        constexpr Rgba8 Ink{30, 24, 30};
        constexpr Rgba8 White{250, 250, 250};

        // Blends channel by channel, rounding to the nearest integer; the difference is taken in
        // int, so it may be negative. For example, 100 to 200 at t 0.35 gives 135. The result's
        // alpha is always 255, whatever a's and b's alpha.
        Rgba8 Mix(Rgba8 a, Rgba8 b, float t)
        {
            const auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
            return Rgba8{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
        }

        // A small hash for speckles that look random but never change.
        uint32_t Noise(int x, int y)
        {
            uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
            h = (h ^ (h >> 13)) * 1274126177u;
            return h ^ (h >> 16);
        }

        struct Palette
        {
            Rgba8 skyTop, skyBottom, hillFar, hillNear, grass, earth;
        };

        // An unlisted DayTime falls through to the Day palette.
        Palette PaletteOf(DayTime time)
        {
            switch (time)
            {
            case DayTime::Night:
                return {{10, 14, 40}, {40, 50, 100}, {30, 40, 70}, {24, 54, 60}, {40, 110, 70}, {80, 56, 40}};
            case DayTime::Dusk:
                return {{70, 50, 120}, {240, 150, 110}, {110, 80, 120}, {70, 90, 80}, {90, 150, 70}, {100, 70, 50}};
            case DayTime::Gold:
                return {{120, 180, 230}, {250, 230, 170}, {170, 170, 120}, {110, 150, 80}, {110, 180, 60},
                        {130, 90, 50}};
            case DayTime::Day:
            default:
                return {{80, 150, 235}, {190, 225, 250}, {120, 170, 150}, {70, 150, 80}, {80, 180, 70}, {120, 84, 50}};
            }
        }
    }

    namespace Draw
    {
        // legs shifts the two legs 2 texels apart per unit and lifts one foot: legs 1 puts the
        // left leg at x 8..12 ending at y 30 and the right at x 20..24 on the ground, and a
        // negative value lifts the right foot instead. bob moves the body, scarf and face down.
        // arms picks the pose: 1 overhead, 2 thrown, 3 reaching low, which also crouches, 4 raised
        // in a jump; anything else hangs the arms at the sides.
        Canvas Character(const CharacterColours& c, int legs, int bob, int arms)
        {
            Canvas canvas(32, 32);
            // Legs first: the body covers their tops.
            const int lift0 = legs > 0 ? 2 : 0, lift1 = legs < 0 ? 2 : 0;
            canvas.Fill(10 - 2 * legs, 24, 14 - 2 * legs, 32 - lift0, c.dark);
            canvas.Fill(18 + 2 * legs, 24, 22 + 2 * legs, 32 - lift1, c.dark);
            canvas.Fill(9 - 2 * legs, 30 - lift0, 15 - 2 * legs, 32 - lift0, Ink);
            canvas.Fill(17 + 2 * legs, 30 - lift1, 23 + 2 * legs, 32 - lift1, Ink);

            // Body and arms go on their own canvas so that Outline traces only their silhouette
            // before it is laid over the legs.
            Canvas body(32, 32);
            // The crouch lowers the body by 2 and shortens its vertical radius by 1.
            const int crouch = arms == 3 ? 2 : 0;
            body.Ellipse(16.0f, 15.0f + bob + crouch, 10.0f, 11.5f - crouch * 0.5f, c.body);
            // Arms.
            switch (arms)
            {
            case 1: // holding something overhead
                body.Fill(6, 1 + bob, 9, 14 + bob, c.body);
                body.Fill(23, 1 + bob, 26, 14 + bob, c.body);
                break;
            case 2: // thrown forward
                body.Fill(22, 10 + bob, 31, 13 + bob, c.body);
                body.Fill(4, 15 + bob, 7, 22 + bob, c.body);
                break;
            case 3: // reaching low and forward
                // This pose moves with the crouch, not with bob.
                body.Fill(22, 19 + crouch, 31, 22 + crouch, c.body);
                break;
            case 4: // raised in a jump
                // The raised arms ignore bob.
                body.Fill(4, 4, 7, 14, c.body);
                body.Fill(25, 4, 28, 14, c.body);
                break;
            default:
                body.Fill(4, 14 + bob, 7, 22 + bob, c.body);
                body.Fill(25, 14 + bob, 28, 22 + bob, c.body);
            }
            body.Outline(c.dark);
            canvas.Draw(body, 0, 0);
            // The scarf and face follow the body's full offset, bob plus crouch.
            const int y = bob + crouch;
            // Scarf.
            canvas.Fill(7, 18 + y, 26, 21 + y, c.accent);
            canvas.Fill(8, 21 + y, 11, 24 + y, c.accent);
            // Face, looking right: two eyes, a mouth and a cheek.
            canvas.Fill(15, 8 + y, 19, 13 + y, White);
            canvas.Fill(21, 8 + y, 25, 13 + y, White);
            canvas.Fill(17, 9 + y, 19, 12 + y, Ink);
            canvas.Fill(23, 9 + y, 25, 12 + y, Ink);
            canvas.Fill(18, 15 + y, 23, 16 + y, Ink);
            canvas.Fill(13, 13 + y, 15, 15 + y, Rgba8{240, 120, 120, 255});
            return canvas;
        }

        Canvas Crate(bool pushed)
        {
            Canvas canvas(32, 32);
            // The pushed look uses lighter planks and a wider inset; otherwise the planks take
            // Look::CratePlank.
            const Rgba8 frame{110, 66, 28}, plank = pushed ? Rgba8{206, 146, 78} : Look::CratePlank;
            canvas.Fill(0, 0, 32, 32, frame);
            // Three planks, 8 texels tall, at a 10-texel pitch: with inset 2 they cover y 2..10,
            // 12..20 and 22..30, leaving the frame colour showing between them.
            const int inset = pushed ? 3 : 2;
            for (int i = 0; i < 3; ++i)
                canvas.Fill(inset, inset + i * 10, 32 - inset, inset + i * 10 + 8, plank);
            // A diagonal brace over the planks, and nails at the corners.
            for (int i = 3; i < 29; ++i)
                canvas.Fill(i, 31 - i - 1, i + 2, 31 - i + 1, frame);
            // Four nails, one at each combination of x and y in {3, 27}.
            for (int x : {3, 27})
                for (int y : {3, 27})
                    canvas.Fill(x, y, x + 2, y + 2, Rgba8{60, 50, 40, 255});
            return canvas;
        }

        Canvas Coin(int phase)
        {
            Canvas canvas(16, 16);
            canvas.Ellipse(8, 8, 7.5f, 7.5f, Rgba8{190, 130, 20, 255});
            canvas.Ellipse(8, 8, 6.0f, 6.0f, Look::CoinGold);
            canvas.Fill(7, 4, 9, 12, Rgba8{220, 160, 30, 255});
            // A glint that travels across the face.
            const int gx = 4 + 2 * phase;
            canvas.Fill(gx, 4, gx + 2, 6, Rgba8{255, 250, 210, 255});
            return canvas;
        }

        Canvas Enemy(bool blink)
        {
            Canvas canvas(24, 24);
            const Rgba8 dark{80, 30, 110};
            canvas.Triangle(3, 8, 7, 0, 10, 7, dark);
            canvas.Triangle(21, 8, 17, 0, 14, 7, dark);
            // Like the character, the body is outlined on its own canvas, so the horns drawn first
            // stay without an outline.
            Canvas body(24, 24);
            body.Ellipse(12, 14, 11.5f, 10.0f, Look::EnemyPurple);
            body.Fill(3, 20, 21, 24, Look::EnemyPurple);
            body.Outline(dark);
            canvas.Draw(body, 0, 0);
            // Blinking replaces the eyes and brows with two thin ink lines.
            if (blink)
            {
                canvas.Fill(5, 11, 10, 12, Ink);
                canvas.Fill(14, 11, 19, 12, Ink);
            }
            else
            {
                canvas.Fill(5, 9, 10, 14, White);
                canvas.Fill(14, 9, 19, 14, White);
                canvas.Fill(6, 11, 8, 14, Ink);
                canvas.Fill(15, 11, 17, 14, Ink);
                // Angry brows.
                canvas.Fill(4, 7, 10, 8, Ink);
                canvas.Fill(14, 7, 20, 8, Ink);
            }
            // Teeth.
            for (int x = 7; x < 17; x += 3)
                canvas.Triangle(float(x), 17, float(x + 3), 17, float(x) + 1.5f, 20, White);
            return canvas;
        }

        Canvas Hat()
        {
            Canvas canvas(20, 8);
            canvas.Fill(0, 6, 20, 8, Rgba8{130, 20, 40, 255});
            canvas.Fill(3, 0, 17, 6, Look::HatRed);
            canvas.Fill(3, 4, 17, 5, Rgba8{250, 220, 90, 255});
            return canvas;
        }

        Canvas Lamp(int flicker)
        {
            Canvas canvas(10, 14);
            const Rgba8 metal{60, 60, 70};
            canvas.Fill(3, 0, 7, 2, metal);
            canvas.Fill(1, 2, 9, 4, metal);
            canvas.Fill(1, 4, 2, 12, metal);
            canvas.Fill(8, 4, 9, 12, metal);
            canvas.Fill(2, 4, 8, 12, Rgba8{255, 190, 60, 255});
            // Each unit of flicker raises the flame's centre by half a texel and shrinks its
            // height by the same.
            canvas.Ellipse(5, 8.5f - flicker * 0.5f, 2.0f, 3.0f - flicker * 0.5f, Look::LampFlame);
            canvas.Fill(0, 12, 10, 14, metal);
            return canvas;
        }

        Canvas Door(bool open)
        {
            Canvas canvas(20, 48);
            const Rgba8 frame{90, 70, 60};
            canvas.Fill(0, 0, 20, 48, frame);
            canvas.Ellipse(10, 6, 8, 6, Rgba8{110, 90, 80, 255});
            // The open look shows a bright inner strip inside a warm doorway; the shut look shows
            // wood, three dark grooves at x 6, 10 and 14, two bars and a red light.
            if (open)
            {
                // A warm light in the doorway.
                canvas.Fill(3, 6, 17, 48, Rgba8{255, 214, 120, 255});
                canvas.Ellipse(10, 7, 7, 4.5f, Rgba8{255, 214, 120, 255});
                canvas.Fill(5, 10, 15, 48, Rgba8{255, 240, 190, 255});
            }
            else
            {
                const Rgba8 wood{120, 70, 40}, bar{70, 70, 80};
                canvas.Fill(3, 6, 17, 48, wood);
                canvas.Ellipse(10, 7, 7, 4.5f, wood);
                for (int x = 6; x < 17; x += 4)
                    canvas.Fill(x, 4, x + 1, 48, Rgba8{90, 50, 30, 255});
                canvas.Fill(2, 18, 18, 21, bar);
                canvas.Fill(2, 34, 18, 37, bar);
                // A red light: shut.
                canvas.Ellipse(10, 27, 2.5f, 2.5f, Rgba8{230, 30, 30, 255});
            }
            return canvas;
        }

        Canvas Sparkle(int phase)
        {
            Canvas canvas(8, 8);
            // Even phases draw the plus-shaped star with arms of reach 3, odd phases with reach 2,
            // around a 2 x 2 gold centre.
            const int r = phase % 2 == 0 ? 3 : 2;
            canvas.Fill(4 - r, 3, 4 + r, 5, Look::SparkleWhite);
            canvas.Fill(3, 4 - r, 5, 4 + r, Look::SparkleWhite);
            canvas.Fill(3, 3, 5, 5, Look::CoinGold);
            return canvas;
        }

        Canvas Spark(int phase)
        {
            Canvas canvas(8, 8);
            // Both discs shrink as phase grows: the outer radius loses 1 and the inner 0.5 per
            // phase.
            canvas.Ellipse(4, 4, 4.0f - phase, 4.0f - phase, Look::BurstRed);
            canvas.Ellipse(4, 4, 2.0f - phase * 0.5f, 2.0f - phase * 0.5f, Rgba8{255, 200, 80, 255});
            return canvas;
        }

        Canvas Butterfly(int phase)
        {
            Canvas canvas(24, 24);
            // Phase 0 spreads the wings 10 texels; every other phase folds them to 5.
            const float span = phase == 0 ? 10.0f : 5.0f;
            canvas.Ellipse(12 - span * 0.5f, 9, span * 0.5f, 7, Rgba8{250, 140, 200, 255});
            canvas.Ellipse(12 + span * 0.5f, 9, span * 0.5f, 7, Rgba8{250, 140, 200, 255});
            canvas.Ellipse(12 - span * 0.4f, 17, span * 0.4f, 4, Rgba8{200, 90, 200, 255});
            canvas.Ellipse(12 + span * 0.4f, 17, span * 0.4f, 4, Rgba8{200, 90, 200, 255});
            canvas.Fill(11, 5, 13, 21, Ink);
            return canvas;
        }

        // Starts from the same speckled earth as EarthTile and paints grass over its top 6 rows.
        // The fringe below them hangs 0 to 2 texels per column, chosen by Noise(x, 1) % 3. Light
        // tips are set on row 1 at x 1, 6, 11 and so on, up to 31.
        Canvas GrassTile(DayTime time)
        {
            const Palette p = PaletteOf(time);
            Canvas canvas = EarthTile(time);
            canvas.Fill(0, 0, 32, 6, p.grass);
            for (int x = 0; x < 32; ++x)
                canvas.Fill(x, 6, x + 1, 6 + int(Noise(x, 1) % 3), p.grass);
            for (int x = 1; x < 32; x += 5)
                canvas.Set(x, 1, Mix(p.grass, White, 0.35f));
            return canvas;
        }

        Canvas EarthTile(DayTime time)
        {
            const Palette p = PaletteOf(time);
            Canvas canvas(32, 32);
            canvas.Fill(0, 0, 32, 32, p.earth);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                {
                    // About one texel in 23 gets a dark 2 x 2 speck and another one in 23 a single
                    // light texel.
                    const uint32_t n = Noise(x, y) % 23;
                    if (n == 0)
                        canvas.Fill(x, y, x + 2, y + 2, Mix(p.earth, Ink, 0.35f));
                    else if (n == 1)
                        canvas.Set(x, y, Mix(p.earth, White, 0.2f));
                }
            return canvas;
        }

        Canvas StoneTile()
        {
            Canvas canvas(32, 32);
            const Rgba8 mortar{96, 92, 96}, stone{150, 146, 140};
            canvas.Fill(0, 0, 32, 32, mortar);
            // Four brick rows, 8 texels tall, with bricks 16 wide. Odd rows start 8 texels later,
            // so their joints fall halfway between the joints of the rows above and below.
            for (int row = 0; row < 4; ++row)
            {
                const int shift = row % 2 == 0 ? 0 : 8;
                for (int x = -16 + shift; x < 32; x += 16)
                {
                    // Each brick is lightened toward white by 0, 0.05, 0.10 or 0.15, picked by
                    // Noise. Its top row gets a further highlight.
                    const Rgba8 shade = Mix(stone, White, float(Noise(x + 40, row) % 4) * 0.05f);
                    canvas.Fill(x + 1, row * 8 + 1, x + 15, row * 8 + 7, shade);
                    canvas.Fill(x + 1, row * 8 + 1, x + 15, row * 8 + 2, Mix(shade, White, 0.25f));
                }
            }
            return canvas;
        }

        Canvas BarrierTile()
        {
            Canvas canvas(32, 32);
            // Translucent blue, with alpha 150, crossed every 8 rows by a brighter line with alpha
            // 220.
            canvas.Fill(0, 0, 32, 32, Rgba8{120, 170, 220, 150});
            for (int i = 0; i < 32; i += 8)
                canvas.Fill(0, i, 32, i + 1, Rgba8{200, 230, 255, 220});
            return canvas;
        }

        Canvas SpikeTile()
        {
            Canvas canvas(16, 16);
            const Rgba8 steel{210, 215, 225}, shade{120, 125, 140};
            // A full-width shaded spike with a lighter left half, over a dark band at its foot.
            canvas.Triangle(0, 16, 8, 1, 16, 16, shade);
            canvas.Triangle(1, 16, 8, 2, 8, 16, steel);
            canvas.Fill(0, 14, 16, 16, Rgba8{90, 60, 60, 255});
            return canvas;
        }

        Canvas Sky(DayTime time)
        {
            const Palette p = PaletteOf(time);
            // The sky is 400 texels tall, as tall as the demo's levels. Dividing by 399 makes the
            // top row exactly skyTop and the bottom row exactly skyBottom.
            Canvas canvas(64, 400);
            for (int y = 0; y < 400; ++y)
                canvas.Fill(0, y, 64, y + 1, Mix(p.skyTop, p.skyBottom, float(y) / 399.0f));
            // Only the night sky gets stars: about one texel in 300, and only in the top 260 rows.
            if (time == DayTime::Night)
                for (int y = 0; y < 260; ++y)
                    for (int x = 0; x < 64; ++x)
                        if (Noise(x, y) % 300 == 0)
                            canvas.Set(x, y, Rgba8{240, 240, 255, 255});
            return canvas;
        }

        Canvas Hills(DayTime time)
        {
            const Palette p = PaletteOf(time);
            Canvas canvas(128, 64);
            const float pi = 3.14159265f;
            for (int x = 0; x < 128; ++x)
            {
                // Whole waves over the width, so that the strip repeats without a seam.
                const float far =
                    26.0f + 10.0f * std::sin(2.0f * pi * x / 128.0f) + 5.0f * std::sin(6.0f * pi * x / 128.0f);
                const float near = 44.0f + 6.0f * std::sin(4.0f * pi * (x + 20) / 128.0f);
                canvas.Fill(x, int(far), x + 1, 64, p.hillFar);
                canvas.Fill(x, int(near), x + 1, 64, p.hillNear);
            }
            // A few round trees on the near hills.
            for (int x : {18, 70, 100})
            {
                // Repeats the near-hill formula so that each tree's trunk stands on that hill's
                // surface at its column, with the crown centred 9 texels above it.
                const float top = 44.0f + 6.0f * std::sin(4.0f * pi * (x + 20) / 128.0f);
                canvas.Fill(x - 1, int(top) - 6, x + 1, int(top) + 1, Mix(p.earth, Ink, 0.3f));
                canvas.Ellipse(float(x), top - 9.0f, 5.0f, 5.0f, Mix(p.hillNear, Ink, 0.25f));
            }
            return canvas;
        }

        Canvas ButtonPlate(int width, int height, Rgba8 face, bool pressed, bool disabled)
        {
            Canvas canvas(width, height);
            Rgba8 colour = face;
            // Disabled takes precedence over pressed: a disabled plate is greyed and never
            // darkened or sunk.
            if (disabled)
                colour = Mix(face, Rgba8{150, 150, 150}, 0.7f);
            else if (pressed)
                colour = Mix(face, Ink, 0.25f);
            // Pressing shifts the plate's top down by one texel and drops the shadow along its
            // foot, so it looks pushed in.
            const int sink = pressed ? 1 : 0;
            // A rounded rectangle: the corners' texels cut.
            canvas.Fill(2, sink, width - 2, height, colour);
            canvas.Fill(0, 2 + sink, width, height - 2, colour);
            canvas.Fill(1, 1 + sink, width - 1, height - 1, colour);
            // Light along the top, shadow along the foot (none when pressed).
            canvas.Fill(2, 1 + sink, width - 2, 3 + sink, Mix(colour, White, 0.35f));
            if (!pressed)
                canvas.Fill(2, height - 4, width - 2, height - 1, Mix(colour, Ink, 0.35f));
            canvas.Outline(Ink);
            return canvas;
        }

        Canvas FocusCorner(Rgba8 colour)
        {
            // An L-shaped piece starting at (6, 6) and running to the right and bottom edges: 4
            // texels of ink with a 2-texel line of the given colour inside.
            Canvas canvas(16, 16);
            canvas.Fill(6, 6, 16, 10, Ink);
            canvas.Fill(6, 6, 10, 16, Ink);
            canvas.Fill(7, 7, 16, 9, colour);
            canvas.Fill(7, 7, 9, 16, colour);
            return canvas;
        }

        Canvas PageDot(Rgba8 colour, bool on)
        {
            Canvas canvas(12, 12);
            canvas.Ellipse(6.0f, 6.0f, 6.0f, 6.0f, Ink);
            canvas.Ellipse(6.0f, 6.0f, 5.0f, 5.0f, colour);
            // When off, the centre is painted with a fully transparent colour, leaving a ring of
            // the given colour inside the ink edge.
            if (!on)
                canvas.Ellipse(6.0f, 6.0f, 3.0f, 3.0f, Rgba8{0, 0, 0, 0});
            return canvas;
        }
    }
}
