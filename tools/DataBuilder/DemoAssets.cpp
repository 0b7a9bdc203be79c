/*
 * Builds the demo's animation data in code and writes it below a media directory. First comes a
 * small shared texture group with a hand-made set that uses it, then every named set from
 * DemoAnimationSets, then the sounds. Each set pairs an inline texture, usually a Sheet of equally
 * sized cells, with animations whose frames point at those cells. A sheet's layout depends on its
 * cell count, so frames are taken only after all its cells are added. Ids come from
 * DemoAnimationId, and each set's later animations are numbered on from its first.
 */
#include "DataBuilder/DemoAssets.h"

#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/DemoLook.h"
#include "DataBuilder/DemoSounds.h"
#include "DataBuilder/DemoUi.h"
#include "DataBuilder/TextureGroupWriter.h"

namespace Fenmoor::DataBuilder
{
    void BuildDemoAssets(const std::filesystem::path& mediaDir)
    {
        // The set below refers to this group by the shared name "Demo", so frame texture 0 is the
        // red texture and texture 1 is the blue one, in this order.
        WriteTextureGroupFile(mediaDir / "Texture Groups" / "Demo",
                              {SolidTexture(8, 8, 255, 0, 0, 255), SolidTexture(8, 8, 0, 0, 255, 128)});

        AnimationSetRecord set;
        set.group = SharedGroup("Demo");

        AnimationRecord idle;
        idle.id = 1001;
        idle.name = "idle";
        // A default frame lasts 1 tick, shows texture 0 with its full texture coordinates and
        // covers the whole box.
        idle.frames = {FrameRecord{}};

        AnimationRecord walk;
        walk.id = 1002;
        walk.name = "walk";
        // For i from 0 to 3 this gives textures 0, 1, 0, 1. The odd frames cover y from 0 to 0.5
        // of the box.
        for (int i = 0; i < 4; ++i)
        {
            FrameRecord frame;
            frame.ticks = 2;
            frame.texture = i % 2;
            if (i % 2 == 1)
                frame.rectangle = {0, 0, 1, 0.5f};
            walk.frames.push_back(frame);
        }

        AnimationRecord blink;
        blink.id = 1003;
        blink.name = "blink";
        FrameRecord none;
        // A texture index of -1 means no texture. Its other fields keep their defaults, so it
        // lasts 1 tick.
        none.texture = -1;
        FrameRecord shut;
        shut.ticks = 5;
        shut.texture = 1;
        blink.frames = {none, shut};

        set.animations = {idle, walk, blink};
        WriteAnimationSetFile(mediaDir / "Anims" / "Demo", set);

        // Each named set is written to Anims/<name>, so the names must be usable as file names.
        for (const auto& [name, animations] : DemoAnimationSets())
            WriteAnimationSetFile(mediaDir / "Anims" / name, animations);
        BuildDemoSounds(mediaDir);
    }

    namespace
    {
        // The seven animations a player character's behaviour chooses, over
        // one sheet of 32 x 32 frames.
        AnimationSetRecord CharacterAnimations(const CharacterColours& colours, uint64_t firstId)
        {
            // Fourteen 32x32 cells are added here. Columns is ceil(sqrt(14)) = 4, which gives 4
            // rows and a 128x128 sheet.
            Sheet sheet(32, 32);
            const int stand = sheet.Add(Draw::Character(colours, 0, 0, 0));
            const int breathe = sheet.Add(Draw::Character(colours, 0, 1, 0));
            int walk[4], carry[4];
            // Each pair goes into the second and third arguments of Draw::Character. The second
            // and fourth pairs are equal, so walk[1] and walk[3] look the same but are still
            // separate cells.
            const int phases[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, 1}};
            for (int i = 0; i < 4; ++i)
                walk[i] = sheet.Add(Draw::Character(colours, phases[i][0], phases[i][1], 0));
            for (int i = 0; i < 4; ++i)
                carry[i] = sheet.Add(Draw::Character(colours, phases[i][0], phases[i][1], 1));
            const int hold = sheet.Add(Draw::Character(colours, 0, 0, 1));
            const int leap = sheet.Add(Draw::Character(colours, 1, 0, 4));
            const int reach = sheet.Add(Draw::Character(colours, 0, 1, 3));
            const int toss = sheet.Add(Draw::Character(colours, -1, 0, 2));

            AnimationSetRecord set;
            set.group = InlineGroup({sheet.Texture()});
            // Maps each cell index to a frame of that cell, each lasting the same number of ticks
            // (1 by default).
            const auto frames = [&](std::initializer_list<int> cells, int32_t ticks = 1) {
                std::vector<FrameRecord> list;
                for (int cell : cells)
                    list.push_back(sheet.Frame(cell, ticks));
                return list;
            };
            // The ids run from firstId to firstId + 6. Hero gets 1101 to 1107 and Helper gets 1111
            // to 1117, so the two never overlap.
            set.animations = {
                Animation(firstId, "idle", 2, frames({stand, breathe})),
                Animation(firstId + 1, "run", 10, frames({walk[0], walk[1], walk[2], walk[3]})),
                Animation(firstId + 2, "jump", 10, frames({leap})),
                Animation(firstId + 3, "idlehold", 10, frames({hold})),
                Animation(firstId + 4, "runhold", 10, frames({carry[0], carry[1], carry[2], carry[3]})),
                // Grab and throw play once to their end before the walk or
                // stand takes over again: short.
                Animation(firstId + 5, "grab", 20, frames({reach, reach, hold})),
                Animation(firstId + 6, "throw", 20, frames({toss, toss, toss})),
            };
            return set;
        }

        // One sheet of the frames in order, played at rate as animation name.
        AnimationSetRecord Looped(uint64_t id, const char* name, int32_t rate, int cellWidth, int cellHeight,
                                  const std::vector<Canvas>& cells)
        {
            Sheet sheet(cellWidth, cellHeight);
            for (const Canvas& cell : cells)
                sheet.Add(cell);
            std::vector<FrameRecord> frames;
            // Add hands out indices 0, 1, 2 and so on in order, so frame i shows cell i.
            for (std::size_t i = 0; i < cells.size(); ++i)
                frames.push_back(sheet.Frame(int(i)));
            AnimationSetRecord set;
            set.group = InlineGroup({sheet.Texture()});
            set.animations = {Animation(id, name, rate, std::move(frames))};
            return set;
        }

        // A tiled strip's picture: one texture of its own, which the strip
        // repeats.
        AnimationSetRecord Strip(uint64_t id, const Canvas& picture)
        {
            AnimationSetRecord set;
            set.group = InlineGroup({picture.Texture()});
            // The picture is texture 0 of its own group, and the default frame shows all of it
            // over the whole box.
            set.animations = {Animation(id, "strip", 1, {FrameRecord{}})};
            return set;
        }
    }

    const char* DayTimeName(DayTime time)
    {
        // Day and any value not listed here both give "Day".
        switch (time)
        {
        case DayTime::Night:
            return "Night";
        case DayTime::Dusk:
            return "Dusk";
        case DayTime::Gold:
            return "Gold";
        case DayTime::Day:
        default:
            return "Day";
        }
    }

    std::vector<std::pair<std::string, AnimationSetRecord>> DemoAnimationSets()
    {
        std::vector<std::pair<std::string, AnimationSetRecord>> sets;
        sets.emplace_back("Hero", CharacterAnimations(HeroColours, DemoAnimationId::Hero));
        sets.emplace_back("Helper", CharacterAnimations(HelperColours, DemoAnimationId::Helper));

        // Two 32x32 cells give ceil(sqrt(2)) = 2 columns, so the sheet is 64x32.
        Sheet crates(32, 32);
        crates.Add(Draw::Crate(false));
        crates.Add(Draw::Crate(true));
        AnimationSetRecord crate;
        crate.group = InlineGroup({crates.Texture()});
        crate.animations = {Animation(DemoAnimationId::Crate, "idle", 8, {crates.Frame(0)}),
                            Animation(DemoAnimationId::Crate + 1, "push", 8, {crates.Frame(1)})};
        sets.emplace_back("Crate", crate);

        // A coin turns: its face narrows to its edge and widens again.
        Sheet coins(16, 16);
        for (int phase = 0; phase < 4; ++phase)
            coins.Add(Draw::Coin(phase));
        std::vector<FrameRecord> spin;
        const float widths[] = {1.0f, 0.75f, 0.4f, 0.15f, 0.4f, 0.75f};
        for (int i = 0; i < 6; ++i)
        {
            const float w = widths[i];
            // Frame i shows cell i % 4, so the cells run 0, 1, 2, 3, 0, 1. The first frame holds
            // for 4 ticks and the rest for 1. The rectangle is centred across the box; for
            // example, w = 0.4 gives x from 0.3 to 0.7.
            spin.push_back(coins.Frame(i % 4, i == 0 ? 4 : 1, {0.5f - 0.5f * w, 0.0f, 0.5f + 0.5f * w, 1.0f}));
        }
        AnimationSetRecord coin;
        coin.group = InlineGroup({coins.Texture()});
        coin.animations = {Animation(DemoAnimationId::Coin, "spin", 10, spin)};
        sets.emplace_back("Coin", coin);

        // The three identical calls make three separate cells, so the alternate picture shows one
        // frame in four at rate 2.
        AnimationSetRecord enemy = Looped(DemoAnimationId::Enemy, "idle", 2, 24, 24,
                                          {Draw::Enemy(false), Draw::Enemy(false), Draw::Enemy(false),
                                           Draw::Enemy(true)});
        sets.emplace_back("Enemy", enemy);
        sets.emplace_back("Hat", Looped(DemoAnimationId::Hat, "idle", 1, 20, 8, {Draw::Hat()}));
        sets.emplace_back("Lamp", Looped(DemoAnimationId::Lamp, "glow", 6, 10, 14,
                                         {Draw::Lamp(0), Draw::Lamp(1), Draw::Lamp(0), Draw::Lamp(2)}));

        Sheet doors(20, 48);
        doors.Add(Draw::Door(true));
        doors.Add(Draw::Door(false));
        AnimationSetRecord door;
        door.group = InlineGroup({doors.Texture()});
        door.animations = {Animation(DemoAnimationId::Door, "open", 1, {doors.Frame(0)}),
                           Animation(DemoAnimationId::Door + 1, "shut", 1, {doors.Frame(1)})};
        sets.emplace_back("Door", door);

        sets.emplace_back("Sparkle", Looped(DemoAnimationId::Sparkle, "twinkle", 8, 8, 8,
                                            {Draw::Sparkle(0), Draw::Sparkle(1)}));
        sets.emplace_back("Burst", Looped(DemoAnimationId::Burst, "spark", 8, 8, 8,
                                          {Draw::Spark(0), Draw::Spark(1), Draw::Spark(2)}));
        sets.emplace_back("Butterfly", Looped(DemoAnimationId::Butterfly, "flutter", 6, 24, 24,
                                              {Draw::Butterfly(0), Draw::Butterfly(1)}));

        for (DayTime time : {DayTime::Day, DayTime::Night, DayTime::Dusk, DayTime::Gold})
        {
            // The id moves 10 for each numeric value of time. Sky (2001) and Hills (2101) stay
            // apart only while those values are below 10.
            const uint64_t offset = 10 * uint64_t(time);
            const std::string name = DayTimeName(time);
            sets.emplace_back("Sky " + name, Strip(DemoAnimationId::Sky + offset, Draw::Sky(time)));
            sets.emplace_back("Hills " + name, Strip(DemoAnimationId::Hills + offset, Draw::Hills(time)));
        }

        // The plates, drawn at the size buttons have so that their edges
        // stay crisp.
        const int w = int(DemoButtonWidth), h = int(DemoButtonHeight);
        // The six plates are three states (up, down, disabled) for each of the two faces, all at
        // the button size.
        Sheet plates(w, h);
        const int up = plates.Add(Draw::ButtonPlate(w, h, DemoButtonFace, false, false));
        const int down = plates.Add(Draw::ButtonPlate(w, h, DemoButtonFace, true, false));
        const int disabled = plates.Add(Draw::ButtonPlate(w, h, DemoButtonFace, false, true));
        const int upOn = plates.Add(Draw::ButtonPlate(w, h, DemoButtonFaceOn, false, false));
        const int downOn = plates.Add(Draw::ButtonPlate(w, h, DemoButtonFaceOn, true, false));
        const int disabledOn = plates.Add(Draw::ButtonPlate(w, h, DemoButtonFaceOn, false, true));
        // Each still is a single frame at rate 1 that shows one plate cell.
        const auto still = [&](uint64_t id, const char* name, int cell) {
            return Animation(id, name, 1, {plates.Frame(cell)});
        };
        AnimationSetRecord button;
        button.group = InlineGroup({plates.Texture()});
        button.animations = {still(DemoAnimationId::Button, "up", up),
                             still(DemoAnimationId::Button + 1, "down", down),
                             still(DemoAnimationId::Button + 2, "disabled", disabled)};
        sets.emplace_back("Button", button);
        AnimationSetRecord toggle;
        // Toggle packs its own copy of the same plate texture. Its Off names and its plain names
        // reuse the plain-face cells, and only the On names use DemoButtonFaceOn.
        toggle.group = InlineGroup({plates.Texture()});
        const uint64_t t = DemoAnimationId::Toggle;
        toggle.animations = {still(t, "upOn", upOn),           still(t + 1, "downOn", downOn),
                             still(t + 2, "disabledOn", disabledOn), still(t + 3, "upOff", up),
                             still(t + 4, "downOff", down),     still(t + 5, "disabledOff", disabled),
                             still(t + 6, "up", up),            still(t + 7, "down", down),
                             still(t + 8, "disabled", disabled)};
        sets.emplace_back("Toggle", toggle);
        sets.emplace_back("FocusCorner",
                          Looped(DemoAnimationId::FocusCorner, "idle", 1, 16, 16, {Draw::FocusCorner(DemoFocusColour)}));
        // Two 12x12 cells give a 32x16 sheet after rounding up to powers of two.
        Sheet dots(12, 12);
        dots.Add(Draw::PageDot(DemoPageDotColour, false));
        dots.Add(Draw::PageDot(DemoPageDotColour, true));
        AnimationSetRecord dot;
        dot.group = InlineGroup({dots.Texture()});
        dot.animations = {Animation(DemoAnimationId::PageDot, "off", 1, {dots.Frame(0)}),
                          Animation(DemoAnimationId::PageDot + 1, "on", 1, {dots.Frame(1)})};
        sets.emplace_back("PageDot", dot);
        // The backdrop is one plain 8x8 colour, played as a one-frame loop.
        Canvas backdrop(8, 8);
        backdrop.Fill(0, 0, 8, 8, DemoBackdropColour);
        sets.emplace_back("Backdrop", Looped(DemoAnimationId::Backdrop, "idle", 1, 8, 8, {backdrop}));
        return sets;
    }
}
