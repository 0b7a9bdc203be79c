#include "DataBuilder/DemoAssets.h"

#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/DemoSounds.h"
#include "DataBuilder/TextureGroupWriter.h"

namespace Fenmoor::DataBuilder
{
    void BuildDemoAssets(const std::filesystem::path& mediaDir)
    {
        WriteTextureGroupFile(mediaDir / "Texture Groups" / "Demo",
                              {SolidTexture(8, 8, 255, 0, 0, 255), SolidTexture(8, 8, 0, 0, 255, 128)});

        AnimationSetRecord set;
        set.group = SharedGroup("Demo");

        AnimationRecord idle;
        idle.id = 1001;
        idle.name = "idle";
        idle.frames = {FrameRecord{}};

        AnimationRecord walk;
        walk.id = 1002;
        walk.name = "walk";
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
        none.texture = -1;
        FrameRecord shut;
        shut.ticks = 5;
        shut.texture = 1;
        blink.frames = {none, shut};

        set.animations = {idle, walk, blink};
        WriteAnimationSetFile(mediaDir / "Anims" / "Demo", set);

        WriteAnimationSetFile(mediaDir / "Anims" / "Hero", HeroAnimations());
        BuildDemoSounds(mediaDir);
    }

    AnimationSetRecord HeroAnimations()
    {
        // Orange standing, orange and amber in turn running, red in the air.
        AnimationSetRecord set;
        set.group = InlineGroup({SolidTexture(8, 8, 240, 140, 30, 255), SolidTexture(8, 8, 250, 200, 40, 255),
                                 SolidTexture(8, 8, 220, 50, 40, 255)});
        const auto animation = [](uint64_t id, const char* name, std::vector<int32_t> textures) {
            AnimationRecord record;
            record.id = id;
            record.name = name;
            record.frameRate = 8;
            for (int32_t texture : textures)
            {
                FrameRecord frame;
                frame.texture = texture;
                record.frames.push_back(frame);
            }
            return record;
        };
        set.animations = {animation(1101, "idle", {0}), animation(1102, "run", {0, 1}), animation(1103, "jump", {2})};
        return set;
    }
}
