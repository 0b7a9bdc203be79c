// Text costs on the real OpenGL back end. Needs a display (xvfb-run works).
#include "BenchSupport.h"
#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/GlyphAtlas.h"
#include "ZEngine/Text/ITextServices.h"
#include "ZEngine/Text/Label.h"
#include "ZEngine/Text/TextBlock.h"
#include "ZRenderer/IRenderHost.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/OpenGLES2/RendererFactory.h"
#include "ZUtil/Colour.h"
#include "ZUtil/IMatrixStack.h"
#include "ZUtil/Utf8.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <epoxy/gl.h>
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{
    const std::string FontDir = FENMOOR_BENCH_FONT_DIR;
    const std::wstring FontPath = [] {
        const std::string path = FontDir + "/DejaVuSans.ttf";
        return std::wstring(path.begin(), path.end());
    }();

    // Codepoints DejaVu Sans has: Latin, Greek and Cyrillic letters.
    std::vector<std::uint32_t> Codepoints()
    {
        std::vector<std::uint32_t> cps;
        for (std::uint32_t c = 0x21; c < 0x7F; ++c)
            cps.push_back(c);
        for (std::uint32_t c = 0xC0; c < 0x250; ++c)
            cps.push_back(c);
        for (std::uint32_t c = 0x391; c < 0x3CA; ++c)
            cps.push_back(c);
        for (std::uint32_t c = 0x410; c < 0x450; ++c)
            cps.push_back(c);
        return cps;
    }

    // A window with a GL context, the factory, renderer and glyph atlas.
    class Engine : public ZRenderer::IRenderHost, public ZEngine::ITextServices
    {
    public:
        Engine()
        {
            sf::ContextSettings settings;
            settings.majorVersion = 2;
            settings.minorVersion = 1;
            m_Window = std::make_unique<sf::RenderWindow>(sf::VideoMode(640, 480), "bench", sf::Style::Titlebar, settings);
            m_Window->setActive(true);
            m_Factory = std::make_unique<ZRenderer::OpenGLES2::RendererFactory>(this);
            m_Renderer = m_Factory->CreateRenderer();
            m_Renderer->CreateDefaultResources();
            m_Renderer->SetRenderTarget(nullptr);
            m_Renderer->SetOrthographic(0, 640, 0, 480, -100, 100);
            NewAtlas();
        }
        ~Engine() override
        {
            ZEngine::Font::ClearCache();
            m_Atlas.reset();
            m_Renderer.reset();
            m_Factory.reset();
        }
        // Cached fonts keep glyphs on the pages of the atlas they were made
        // with: like the application, which empties the font cache before
        // its atlas goes, a new atlas starts with no cached font (cases run
        // interleaved, so another case's cached font would otherwise draw
        // from freed pages).
        void NewAtlas(std::size_t pageBudget = ZEngine::GlyphAtlas::DefaultPageBudget)
        {
            ZEngine::Font::ClearCache();
            m_Atlas.reset();
            m_Atlas = std::make_unique<ZEngine::GlyphAtlas>(this, pageBudget);
        }

        ZRenderer::IRenderer* GetRenderer() const override { return m_Renderer.get(); }
        ZRenderer::IRendererFactory* GetRendererFactory() const override { return m_Factory.get(); }
        ZEngine::GlyphAtlas* GetGlyphAtlas() const override { return m_Atlas.get(); }
        std::filesystem::path GetResourceDirectory() const override { return FENMOOR_SOURCE_DIR; }
        b2Vec2 GetScreenSize() const override { return b2Vec2(640, 480); }
        float GetUIScale() const override { return 1.0f; }

    private:
        std::unique_ptr<sf::RenderWindow> m_Window;
        std::unique_ptr<ZRenderer::OpenGLES2::RendererFactory> m_Factory;
        std::unique_ptr<ZRenderer::IRenderer> m_Renderer;
        std::unique_ptr<ZEngine::GlyphAtlas> m_Atlas;
    };

    Engine& TheEngine()
    {
        static Engine engine;
        return engine;
    }

    std::string MarkedUpLine()
    {
        // 100 characters outside the markup.
        std::string text = "|FF8000|Score:|| 12345 |h|small print|f| and |00FF00AA|green|| text, ";
        while (text.size() < 140)
            text += "more words ";
        return text;
    }

    std::string Paragraph()
    {
        std::string text;
        const char* words[] = {"the", "quick", "|FF0000|brown||", "fox", "jumps", "over", "lazy", "dogs,", "again\n"};
        for (int i = 0; text.size() < 2000; ++i)
            text += std::string(words[i % 9]) + (i % 9 == 8 ? "" : " ");
        return text;
    }

    // FreeType rendering alone: the floor under any atlas insertion.
    void BM_FreeTypeRenderGlyph24px(benchmark::State& state)
    {
        FT_Library library;
        FT_Face face;
        FT_Init_FreeType(&library);
        FT_New_Face(library, (FontDir + "/DejaVuSans.ttf").c_str(), 0, &face);
        FT_Set_Pixel_Sizes(face, 0, 24);
        const std::vector<std::uint32_t> cps = Codepoints();
        std::size_t i = 0;
        for (auto _ : state)
        {
            FT_Load_Char(face, cps[i++ % cps.size()], FT_LOAD_RENDER);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
        state.counters["per_glyph"] = benchmark::Counter(double(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    BENCHMARK(BM_FreeTypeRenderGlyph24px);

    // A glyph the font has never rendered: FreeType, the atlas page packer,
    // the bitmap conversion and the texture upload.
    void BM_AtlasNewGlyph24px(benchmark::State& state)
    {
        Engine& engine = TheEngine();
        const std::vector<std::uint32_t> cps = Codepoints();
        std::unique_ptr<ZEngine::Font> font;
        std::size_t i = cps.size();
        for (auto _ : state)
        {
            if (i == cps.size())
            {
                state.PauseTiming();
                font.reset();
                engine.NewAtlas();
                font = std::make_unique<ZEngine::Font>(&engine, FontPath, 24, nullptr);
                i = 0;
                state.ResumeTiming();
            }
            benchmark::DoNotOptimize(font->GetGlyph(cps[i++]).texture);
        }
        glFinish();
        state.counters["per_glyph"] = benchmark::Counter(double(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    BENCHMARK(BM_AtlasNewGlyph24px);

    // A 100-character line with colour and size spans, laid out again
    // (text alternates, so each iteration is one full layout with meshes).
    void BM_LabelLayoutMarkedUpLine(benchmark::State& state)
    {
        Engine& engine = TheEngine();
        auto font = ZEngine::Font::Get(&engine, FontPath, 24);
        const std::string a = MarkedUpLine(), b = a + "!";
        font->PreloadGlyphs(b);
        ZEngine::Label label(&engine, font, 1.0f, false);
        label.SetStrokeEnabled(state.range(0) != 0);
        label.SetStrokeRadius(1);
        bool flip = false;
        for (auto _ : state)
        {
            label.SetText((flip = !flip) ? a : b);
            benchmark::DoNotOptimize(label.GetSize());
        }
    }
    BENCHMARK(BM_LabelLayoutMarkedUpLine)->Arg(0)->Arg(1)->ArgName("stroke");

    // A 2000-character paragraph wrapped at 400 pixels.
    void BM_TextBlockLayoutParagraph(benchmark::State& state)
    {
        Engine& engine = TheEngine();
        auto font = ZEngine::Font::Get(&engine, FontPath, 18);
        const std::string a = Paragraph(), b = a + " end";
        font->PreloadGlyphs(b);
        ZEngine::TextBlock block(&engine, font, 1.0f);
        block.SetMaxWidth(400);
        bool flip = false;
        for (auto _ : state)
        {
            block.SetText((flip = !flip) ? a : b);
            benchmark::DoNotOptimize(block.GetSize());
        }
        state.counters["lines"] = block.GetLineCount();
    }
    BENCHMARK(BM_TextBlockLayoutParagraph);

    // Drawing a label whose text did not change: no layout at all.
    void BM_DrawUnchangedLabel(benchmark::State& state)
    {
        Engine& engine = TheEngine();
        auto font = ZEngine::Font::Get(&engine, FontPath, 24);
        ZEngine::Label label(&engine, font, 1.0f, false);
        label.SetText(MarkedUpLine());
        label.SetPosition(10, 200);
        ZRenderer::IRenderer& renderer = *engine.GetRenderer();
        const unsigned before = label.GetLayoutCount();
        for (auto _ : state)
        {
            label.SetText(MarkedUpLine()); // unchanged, as a per-frame update would set it
            label.Draw(&renderer);
            renderer.Flush();
        }
        glFinish();
        const unsigned layouts = label.GetLayoutCount() - before;
        state.counters["layouts_per_frame"] = double(layouts) / double(state.iterations());
        if (layouts != 0)
            state.SkipWithError("an unchanged label was laid out again");
    }
    BENCHMARK(BM_DrawUnchangedLabel);

    // Every codepoint above as one text, '|' (which opens a markup span) as
    // '!'.
    std::string LoadingText()
    {
        std::wstring text;
        for (const std::uint32_t c : Codepoints())
            text += static_cast<wchar_t>(c == '|' ? '!' : c);
        return ZUtil::ToUtf8(text);
    }

    // A loading text of every codepoint above at 510 pixels (about four
    // glyphs a page) laid out on a fresh atlas: with the atlas's page budget,
    // and with a budget no text reaches, as the atlas was before it had one.
    // Counters: the pages the atlas ends with, and their texture memory.
    constexpr std::size_t UnboundedPages = 1000000;
    void BM_LoadingTextOnAFreshAtlas(benchmark::State& state)
    {
        Engine& engine = TheEngine();
        const std::string text = LoadingText();
        std::size_t pages = 0;
        for (auto _ : state)
        {
            engine.NewAtlas(static_cast<std::size_t>(state.range(0)));
            {
                auto font = ZEngine::Font::Get(&engine, FontPath, 510);
                ZEngine::Label label(&engine, font, 1.0f, false);
                label.SetText(text);
                glFinish();
                pages = engine.GetGlyphAtlas()->GetPageCount();
            }
            state.PauseTiming();
            engine.NewAtlas();
            state.ResumeTiming();
        }
        state.counters["pages"] = double(pages);
        // Two bytes a texel: luminance and alpha.
        state.counters["texture_MB"] = double(pages) * ZEngine::GlyphAtlas::PageSize * ZEngine::GlyphAtlas::PageSize * 2 / 1e6;
    }
    // The same text laid out again as its colour changes, while it holds
    // every page of the atlas and most of its glyphs wait for room: what
    // waits is not rendered again.
    void BM_RecolourLoadingTextWithoutRoom(benchmark::State& state)
    {
        Engine& engine = TheEngine();
        engine.NewAtlas();
        const std::string text = LoadingText();
        {
            auto font = ZEngine::Font::Get(&engine, FontPath, 510);
            ZEngine::Label label(&engine, font, 1.0f, false);
            label.SetText(text);
            unsigned char alpha = 0;
            for (auto _ : state)
            {
                label.SetAlpha(++alpha);
                benchmark::DoNotOptimize(label.GetSize());
            }
            state.counters["waiting"] = label.GetGlyphsWithoutRoom();
        }
        engine.NewAtlas();
    }
    BENCHMARK(BM_RecolourLoadingTextWithoutRoom)->Unit(benchmark::kMillisecond);

    BENCHMARK(BM_LoadingTextOnAFreshAtlas)
        ->Arg(ZEngine::GlyphAtlas::DefaultPageBudget)
        ->Arg(UnboundedPages)
        ->ArgName("pages")
        ->Unit(benchmark::kMillisecond)
        ->Iterations(FenmoorBench::Iterations(3));
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string bounded = "BM_LoadingTextOnAFreshAtlas/pages:" + std::to_string(ZEngine::GlyphAtlas::DefaultPageBudget);
    const std::string unbounded = "BM_LoadingTextOnAFreshAtlas/pages:" + std::to_string(UnboundedPages);
    // The bound must not make a text's first layout slower than filling
    // pages without one.
    FenmoorBench::PrintRatioTable(reporter, {{"loading text: budget / no budget", bounded, unbounded, 1.0, 1.1},
                                             // A new colour costs a small part of the first layout.
                                             {"loading text: new colour / first layout",
                                              "BM_RecolourLoadingTextWithoutRoom", bounded, 1.0, 0.05}});
    const auto bytesWith = reporter.Counter(bounded, "texture_MB"), bytesWithout = reporter.Counter(unbounded, "texture_MB");
    if (bytesWith && bytesWithout)
        std::printf("  %-40s %6.0f MB of the %.0f MB without a budget\n", "loading text: atlas texture memory",
                    *bytesWith, *bytesWithout);
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
