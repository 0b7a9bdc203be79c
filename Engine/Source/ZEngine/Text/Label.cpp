/*
 * Lays out a label's text with a font into quad meshes, one per glyph atlas page texture, and
 * draws them with an optional stroke, drop shadow, inline picture glyphs, cross bar and underlay.
 * Setters whose value is baked into vertices call RequestLayout, which rebuilds at once unless
 * BeginUpdate has suspended it until EndUpdate. Layout builds the text layout, records the pages
 * its glyphs sit on in the atlas's shared holds ledger, then rewrites each page's vertex buffers.
 * Draw first lays out again when room has come free for glyphs that found none, then submits per
 * mesh the stroke, shadow and main text, followed by pictures, cross bar and underlay. Position,
 * scale, anchor, stroke and shadow colours and decoration sizes are read only when drawing.
 */
#include "ZEngine/Text/Label.h"

#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/GlyphAtlas.h"
#include "ZEngine/Text/GlyphPageHolds.h"
#include "ZEngine/Text/GlyphRoomWarning.h"
#include "ZEngine/Text/ILabelGlyphProvider.h"
#include "ZEngine/Text/ITextServices.h"
#include "ZEngine/Text/LabelGlyphMesh.h"
#include "ZEngine/Text/TextCutWarning.h"
#include "ZEngine/Text/TextLimits.h"
#include "ZLog/Log.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/VertexFormat.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/IMatrixStack.h"

#include <algorithm>
#include <cmath>

namespace ZEngine
{
    namespace
    {
        // Any buffer-creation "extra" argument is ignored by the factory.
        constexpr std::int32_t BufferExtra = 1;
        constexpr std::uint32_t StaticDraw = ZRenderer::BufferFlags::Static;
        constexpr std::uint32_t ClientMemory = ZRenderer::BufferFlags::ClientMemory;
        constexpr std::int32_t WriteMode = ZRenderer::BufferAccess::Write;

        // Null when the material is not a standard material, so the colour and texture helpers
        // below then do nothing.
        ZRenderer::IStandardMaterial* Standard(const std::unique_ptr<ZRenderer::IMaterial>& material)
        {
            return dynamic_cast<ZRenderer::IStandardMaterial*>(material.get());
        }

        void SetMaterialColour(const std::unique_ptr<ZRenderer::IMaterial>& material, float r, float g, float b, float a)
        {
            if (ZRenderer::IStandardMaterial* m = Standard(material))
                m->SetColour(ZUtil::Colour<float>(r, g, b, a));
        }

        // The plain flag is passed through to the factory unchanged; a null texture gives an
        // untextured material, as the decorations use.
        std::unique_ptr<ZRenderer::IMaterial> MakeMaterial(ZRenderer::IRendererFactory& factory, bool plain,
                                                           const ZRenderer::ITexture2D* texture)
        {
            std::unique_ptr<ZRenderer::IMaterial> material = factory.CreateMaterial(plain);
            if (ZRenderer::IStandardMaterial* m = Standard(material))
                m->SetTexture(texture);
            return material;
        }

        // Every label draw call is an unindexed list of quads, four vertices each, over the given
        // vertex range.
        std::unique_ptr<ZRenderer::IDrawCall> MakeQuads(ZRenderer::IRenderer& renderer,
                                                        const ZRenderer::BufferRange& vertices,
                                                        const std::unique_ptr<ZRenderer::IMaterial>& material)
        {
            return renderer.CreateDrawCall(ZRenderer::PrimitiveType::Quads, vertices, ZRenderer::BufferRange(),
                                           material.get());
        }

        ZRenderer::IBuffer& AsBuffer(ZRenderer::IBuffer& buffer) { return buffer; }

        // The caller must have checked the view's count; no bounds check is made here.
        template <class T>
        T* Element(const ZRenderer::BufferWriteView& view, std::uint32_t i)
        {
            return static_cast<T*>(view.At(i));
        }

        void Warn(const std::string& message) { ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "Label", message); }
    }

    Label::GlyphMesh::GlyphMesh() = default;
    Label::GlyphMesh::~GlyphMesh() = default;

    // A zero k gives an inverse scale of 0 rather than a division by zero. Example: k 2 and a font
    // line height of 40 give m_LineHeight 20. The constructor lays out straight away, so even an
    // empty label starts with a consistent layout state.
    Label::Label(ITextServices* application, std::shared_ptr<Font> font, float k, bool plainScript)
        : m_Application(application), m_Font(std::move(font)), m_K(k), m_InverseScale(k != 0 ? 1.0f / k : 0.0f),
          m_LineHeight(m_Font ? m_Font->GetLineHeight() * m_InverseScale : 0.0f), m_PlainScript(plainScript)
    {
        m_Current.colour = m_Colour;
        m_Current.scale = m_InverseScale;
        Layout();
    }

    // Holds are released through the shared ledger, not through the atlas.
    Label::~Label() { ReleasePages(); }

    void Label::BeginUpdate() { m_Suspended = true; }

    // Any number of requests made while suspended end in one layout here.
    void Label::EndUpdate()
    {
        m_Suspended = false;
        if (m_LayoutPending)
            Layout();
    }

    void Label::RequestLayout() { Layout(); }

    // Every layout starts from scratch: quad counts, widths and the glyph-room count are all
    // rebuilt from the current text and settings.
    void Label::Layout()
    {
        if (m_Suspended)
        {
            m_LayoutPending = true;
            return;
        }
        m_LayoutPending = false;
        ++m_LayoutCount;

        LabelStyleState start;
        // A style source hands over the style state its own layout ended with, so this label
        // continues that label's colour and scale.
        if (m_StyleSource)
            start = m_StyleSource->m_Current;
        else
        {
            start.colour = m_Colour;
            start.scale = m_InverseScale;
        }
        m_InlineGlyphCount = 0;
        m_Width = 0;
        // Meshes are kept across layouts; zeroing their counts makes pages this text no longer
        // uses draw nothing, since Draw skips empty meshes.
        for (auto& entry : m_Meshes)
            entry.second->quadCount = 0;

        // Without a font nothing is laid out and every page hold is given up.
        if (!m_Font)
        {
            m_Layout = LabelTextLayout();
            m_Current = start;
            ReleasePages();
            m_GlyphsWithoutRoom = 0;
            return;
        }

        LabelLayoutSettings settings;
        settings.inverseScale = m_InverseScale;
        settings.colour = m_Colour;
        settings.fixedWidthDigits = m_FixedWidthNumbers;
        settings.glyphProvider = m_GlyphProvider;
        // Only what fits the character limit is laid out, so the glyph
        // buffers of a text stay in proportion to what a text may show.
        const TextPrefix& shown = m_Shown;
        // Warned once per text: SetText clears the flag when the text changes.
        if (!shown.whole && !m_CutWarned)
        {
            WarnTextCut("Label", m_Owner, m_Text, TextLimit::Characters, shown.characters);
            m_CutWarned = true;
        }
        GlyphAtlas* atlas = m_Application ? m_Application->GetGlyphAtlas() : nullptr;
        {
            // The pass spans both builds, so pages touched while measuring are not given back
            // while placing; it closes before the pages are held.
            GlyphAtlas::LayoutPass pass(atlas);
            const std::string_view text = std::string_view(m_Text).substr(0, shown.bytes);
            // Example: line height 64 and budget 32 give 4096 per character against a quarter of
            // 32 pages of 1024 x 1024, 8388608, so texts of more than 2048 characters take this
            // path.
            if (MayFillTheAtlas(shown.characters))
            {
                // Measured first, then placed from the anchor outwards, so
                // that what does not fit is what lies farthest from it.
                m_Font->SetPlacementDeferred(true);
                m_Layout.Build(*m_Font, text, settings, start);
                m_Font->SetPlacementDeferred(false);
                PlaceGlyphsFromTheAnchorOutwards();
            }
            // On the common path this is the only build; after deferred placement it reads the
            // glyphs' final pages and texture coordinates.
            m_Layout.Build(*m_Font, text, settings, start);
        }
        // Must follow the builds, since it reads which page each laid-out glyph ended on.
        HoldLaidOutPages();
        // Only with an atlas present and warnings enabled, and once per text.
        if (m_GlyphsWithoutRoom > 0 && m_WarnsOfMissingRoom && !m_RoomWarned && atlas)
        {
            WarnGlyphsWithoutRoom("Label", m_Owner, m_Text, m_GlyphsWithoutRoom, atlas->GetPageBudget());
            m_RoomWarned = true;
        }
        // Stored so a label that uses this one as its style source starts where this text ended.
        m_Current = m_Layout.end;
        m_Width = m_Layout.width;
        // Empty text stops here with every mesh count already zero, so nothing but the decorations
        // drawn from earlier buffers can show.
        if (m_Text.empty())
            return;

        if (m_Layout.walkEnd == MarkupWalkEnd::UnclosedSpan && !m_UnclosedSpanWarned)
        {
            m_UnclosedSpanWarned = true;
            Warn("Unclosed markup span in label text " + QuoteText(m_Text) + ": the rest of the text is not drawn");
        }

        // Glyph meshes, then the decoration buffers, then the picture quads; all three return
        // early without a renderer factory and renderer.
        BuildMeshes();
        CreateDecorations();
        BuildInlineGlyphs();
    }

    // Estimates whether the text's glyphs could take a large part of the atlas, treating each
    // glyph as a square of the line height.
    bool Label::MayFillTheAtlas(std::size_t characters) const
    {
        const GlyphAtlas* atlas = m_Application ? m_Application->GetGlyphAtlas() : nullptr;
        if (!atlas)
            return false;
        // A glyph covers less than a square of the line height: texts far
        // below a quarter of the atlas are placed as they are walked.
        const double side = m_Font->GetLineHeight();
        const double page = double(GlyphAtlas::PageSize) * GlyphAtlas::PageSize;
        return side * side * double(characters) > page * double(atlas->GetPageBudget()) / 4;
    }

    // Anchor 0.5 on a layout 300 wide puts the anchor at 150; each character is ranked by the
    // distance of its quad's centre from it. The stable sort keeps text order among equal
    // distances, and glyphs are then handed to the font for placement nearest first.
    void Label::PlaceGlyphsFromTheAnchorOutwards()
    {
        const float anchor = m_Anchor.x * m_Layout.width;
        std::vector<const LabelCharacter*> order;
        order.reserve(m_Layout.characters.size());
        for (const LabelCharacter& c : m_Layout.characters)
            order.push_back(&c);
        const auto distance = [anchor](const LabelCharacter* c) {
            return std::abs(c->pen + (c->glyph->x0 + c->glyph->x1) * 0.5f * c->scale - anchor);
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](const LabelCharacter* a, const LabelCharacter* b) { return distance(a) < distance(b); });
        for (const LabelCharacter* c : order)
            m_Font->PlaceDeferred(*c->glyph);
    }

    // Works out which pages the laid-out text draws from, swaps the label's holds to exactly those
    // pages, and counts characters left without a bitmap that the font reports as waiting for
    // room.
    void Label::HoldLaidOutPages()
    {
        GlyphAtlas* atlas = m_Application ? m_Application->GetGlyphAtlas() : nullptr;
        // The ledger is taken once and kept, so the label can still release its pages through it
        // after the atlas is gone.
        if (!m_PageHolds && atlas)
            m_PageHolds = atlas->GetHolds();
        m_GlyphsWithoutRoom = 0;
        // Recorded now so that Draw relays out only when room comes free after this layout.
        m_RoomSerial = m_PageHolds ? m_PageHolds->GetRoomSerial() : 0;

        // The records are sorted by texture: each page appears in one run.
        std::vector<const ZRenderer::ITexture2D*> pages;
        for (const LabelCharacter& c : m_Layout.characters)
        {
            const ZRenderer::ITexture2D* texture = c.glyph->texture;
            // Only a change of texture starts a new entry, so each page is listed once because
            // records of one page lie together.
            if (texture && (pages.empty() || pages.back() != texture))
                pages.push_back(texture);
            else if (!texture && m_Font->IsWaitingForRoom(*c.glyph))
                ++m_GlyphsWithoutRoom;
        }
        if (!m_PageHolds)
            return;
        // The new pages are held before the old ones are let go, so a page
        // the text still uses never looks free.
        for (const ZRenderer::ITexture2D* page : pages)
            m_PageHolds->Hold(page);
        // Example: old pages A and B, new pages B and C; B goes to two holds and back to one,
        // never looking free, while A drops to zero and advances the room serial.
        ReleasePages();
        m_HeldPages.swap(pages);
        // Letting go of pages may itself have made room.
        m_RoomSerial = m_PageHolds->GetRoomSerial();
    }

    // Without a ledger there is nothing to release; the list is still cleared.
    void Label::ReleasePages()
    {
        if (m_PageHolds)
            for (const ZRenderer::ITexture2D* page : m_HeldPages)
                m_PageHolds->Release(page);
        m_HeldPages.clear();
    }

    // A mesh is created the first time a page texture is met and is then reused by every later
    // layout that draws from that page.
    Label::GlyphMesh& Label::MeshFor(const ZRenderer::ITexture2D* texture)
    {
        std::unique_ptr<GlyphMesh>& mesh = m_Meshes[texture];
        if (!mesh)
            mesh = std::make_unique<GlyphMesh>();
        return *mesh;
    }

    // Writes the quads of each run of same-page characters into that page's mesh, creating
    // buffers, materials and draw calls on first use and resizing them afterwards.
    void Label::BuildMeshes()
    {
        ZRenderer::IRendererFactory* factory = m_Application ? m_Application->GetRendererFactory() : nullptr;
        ZRenderer::IRenderer* renderer = m_Application ? m_Application->GetRenderer() : nullptr;
        if (!factory || !renderer)
            return;

        // Every corner is lowered by d, so the baseline sits at height minus d in label space;
        // GetBaselineAnchorY gives that height as a fraction of the line.
        const float d = m_Font->GetDescender() * m_InverseScale;
        // At k 1.5 the radius is scaled by 2 / 1.5: a radius of 3 becomes 4.
        const float radius = m_K == 1.5f ? m_StrokeRadius * 2.0f / 1.5f : m_StrokeRadius;
        b2Vec2 strokeOffsets[16];
        // Sixteen offsets 22.5 degrees apart around a circle of the stroke radius; each glyph is
        // copied once per offset to draw its outline.
        for (int j = 0; j < 16; ++j)
        {
            const double angle = j * 22.5 * 3.14159265358979323846 / 180.0;
            strokeOffsets[j].Set(static_cast<float>(std::cos(angle)) * radius, static_cast<float>(std::sin(angle)) * radius);
        }
        // Exact values for the axis directions, whatever cos and sin round to.
        strokeOffsets[0].Set(radius, 0);
        strokeOffsets[4].Set(0, radius);
        strokeOffsets[8].Set(-radius, 0);
        strokeOffsets[12].Set(0, -radius);

        const std::vector<LabelCharacter>& records = m_Layout.characters;
        std::size_t runStart = 0;
        while (runStart < records.size())
        {
            const ZRenderer::ITexture2D* texture = records[runStart].glyph->texture;
            std::size_t runEnd = runStart;
            // A run is the longest stretch of consecutive records on one texture, so one mesh
            // receives one whole run.
            while (runEnd < records.size() && records[runEnd].glyph->texture == texture)
                ++runEnd;
            const std::uint32_t n = static_cast<std::uint32_t>(runEnd - runStart);
            // A glyph without a bitmap on a page draws nothing: it only takes
            // its room in the line.
            if (!texture)
            {
                runStart = runEnd;
                continue;
            }

            GlyphMesh& mesh = MeshFor(texture);
            // An existing buffer is resized to four vertices per character; a new one also gets
            // its material and draw call, created once.
            if (mesh.vertices)
                mesh.vertices->Resize(4 * n);
            else
            {
                mesh.vertices = factory->CreateFlatVertexBuffer<ZRenderer::VertexPosUvsCol>(StaticDraw, 4 * n, BufferExtra);
                // The run is skipped; the mesh's count stays zero, so Draw passes over it.
                if (!mesh.vertices)
                {
                    Warn("No vertex buffer for a label's text; it is not drawn");
                    runStart = runEnd;
                    continue;
                }
                mesh.material = MakeMaterial(*factory, m_PlainScript, texture);
                mesh.drawCall = MakeQuads(*renderer, ZRenderer::BufferRange(mesh.vertices.get()), mesh.material);
            }
            // The shadow draws the main vertices but leaves out the colour attribute, so the
            // characters' own colours do not reach it; Draw sets the shadow colour on its material
            // instead.
            if (m_DropShadowEnabled && !mesh.shadowDrawCall)
            {
                const ZRenderer::IBufferAttribute* colour = AsBuffer(*mesh.vertices).FindAttribute(ZRenderer::ColourAttributeName);
                ZRenderer::BufferRange range(mesh.vertices.get());
                if (colour)
                    range = range.WithoutAttribute(*colour);
                mesh.shadowMaterial = MakeMaterial(*factory, m_PlainScript, texture);
                mesh.shadowDrawCall = MakeQuads(*renderer, range, mesh.shadowMaterial);
            }
            // Sixty-four stroke vertices per character: sixteen copies of its four corners. If the
            // buffer cannot be made, this mesh is drawn without a stroke.
            if (m_StrokeEnabled)
            {
                if (mesh.strokeVertices)
                    mesh.strokeVertices->Resize(64 * n);
                else
                {
                    mesh.strokeVertices = factory->CreateFlatVertexBuffer<ZRenderer::VertexPosUvs>(StaticDraw, 64 * n, BufferExtra);
                    if (mesh.strokeVertices)
                        mesh.strokeMaterial = MakeMaterial(*factory, m_PlainScript, texture);
                    if (mesh.strokeVertices)
                        mesh.strokeDrawCall = MakeQuads(*renderer, ZRenderer::BufferRange(mesh.strokeVertices.get()), mesh.strokeMaterial);
                }
            }

            ZRenderer::IBuffer& vertices = *mesh.vertices;
            // Positions, texture coordinates and colours are each locked as separate views of the
            // one vertex buffer.
            mesh.positions = vertices.LockAttributeWrite(std::string(ZRenderer::PositionAttributeName), WriteMode);
            mesh.texCoords = vertices.LockAttributeWrite(std::string(ZRenderer::TexCoordsAttributeName), WriteMode);
            mesh.colours = vertices.LockAttributeWrite(std::string(ZRenderer::ColourAttributeName), WriteMode);
            const bool stroke = m_StrokeEnabled && mesh.strokeVertices;
            if (stroke)
            {
                ZRenderer::IBuffer& strokeVertices = *mesh.strokeVertices;
                mesh.strokePositions = strokeVertices.LockAttributeWrite(std::string(ZRenderer::PositionAttributeName), WriteMode);
                mesh.strokeTexCoords = strokeVertices.LockAttributeWrite(std::string(ZRenderer::TexCoordsAttributeName), WriteMode);
            }
            mesh.locked = true;
            // Any view shorter than the run needs leaves the whole run undrawn rather than writing
            // part of it.
            const bool writable = mesh.positions.GetCount() >= 4 * n && mesh.texCoords.GetCount() >= 4 * n &&
                                  mesh.colours.GetCount() >= 4 * n &&
                                  (!stroke || (mesh.strokePositions.GetCount() >= 64 * n &&
                                               mesh.strokeTexCoords.GetCount() >= 64 * n));
            mesh.quadCount = writable ? n : 0;
            if (!writable)
                Warn("A label's vertex buffer could not be written; its text is not drawn");

            for (std::uint32_t i = 0; writable && i < n; ++i)
            {
                const LabelCharacter& c = records[runStart + i];
                const Glyph& g = *c.glyph;
                const float s = c.scale, p = c.pen;
                // Corners run bottom-left, bottom-right, top-left, top-right to match uvs.
                // Example: x0 1, x1 9, y0 -2, y1 10, scale 0.5, pen 20, d -3 give x 20.5 and 24.5
                // and y 2 and 8.
                const b2Vec2 corners[4] = {{g.x0 * s + p, g.y0 * s - d},
                                           {g.x1 * s + p, g.y0 * s - d},
                                           {g.x0 * s + p, g.y1 * s - d},
                                           {g.x1 * s + p, g.y1 * s - d}};
                const b2Vec2 uvs[4] = {{g.s0, g.t0}, {g.s1, g.t0}, {g.s0, g.t1}, {g.s1, g.t1}};
                for (std::uint32_t v = 0; v < 4; ++v)
                {
                    *Element<b2Vec2>(mesh.positions, 4 * i + v) = corners[v];
                    *Element<b2Vec2>(mesh.texCoords, 4 * i + v) = uvs[v];
                    *Element<ZUtil::Colour<unsigned char>>(mesh.colours, 4 * i + v) = c.colour;
                }
                if (!stroke)
                    continue;
                for (std::uint32_t j = 0; j < 16; ++j)
                {
                    for (std::uint32_t v = 0; v < 4; ++v)
                    {
                        // Copy j of character i fills four vertices from 64i + 4j: i 2, j 3, v 1
                        // writes vertex 141.
                        const std::uint32_t index = 64 * i + 4 * j + v;
                        *Element<b2Vec2>(mesh.strokePositions, index) = corners[v] + strokeOffsets[j];
                        *Element<b2Vec2>(mesh.strokeTexCoords, index) = uvs[v];
                    }
                }
            }

            vertices.Unlock();
            if (mesh.strokeVertices)
                mesh.strokeVertices->Unlock();
            mesh.locked = false;
            // Views are reset after unlocking so no pointer into the unlocked buffers is kept.
            mesh.positions = mesh.texCoords = mesh.colours = ZRenderer::BufferWriteView();
            mesh.strokePositions = mesh.strokeTexCoords = ZRenderer::BufferWriteView();
            // Every existing draw call of the mesh is prepared again after its buffer was
            // rewritten.
            for (ZRenderer::IDrawCall* call : {mesh.drawCall.get(), mesh.shadowDrawCall.get(), mesh.strokeDrawCall.get()})
                if (call)
                    call->Prepare();
            runStart = runEnd;
        }
    }

    // Creates the four-vertex buffers of the cross bar and underlay once; their corners are
    // written in Draw, where thickness and height are read. If the cross bar buffer cannot be
    // made, the underlay is not tried in this call; both are tried again at the next layout.
    void Label::CreateDecorations()
    {
        ZRenderer::IRendererFactory* factory = m_Application ? m_Application->GetRendererFactory() : nullptr;
        ZRenderer::IRenderer* renderer = m_Application ? m_Application->GetRenderer() : nullptr;
        if (!factory || !renderer)
            return;
        if (!m_CrossBarBuffer)
        {
            m_CrossBarBuffer = factory->CreateFlatVertexBuffer<ZRenderer::VertexPos>(StaticDraw, 4, BufferExtra);
            if (!m_CrossBarBuffer)
                return;
            m_CrossBarMaterial = MakeMaterial(*factory, m_PlainScript, nullptr);
            m_CrossBarDrawCall = MakeQuads(*renderer, ZRenderer::BufferRange(m_CrossBarBuffer.get()), m_CrossBarMaterial);
        }
        if (!m_UnderlayBuffer)
        {
            m_UnderlayBuffer = factory->CreateFlatVertexBuffer<ZRenderer::VertexPos>(StaticDraw, 4, BufferExtra);
            if (!m_UnderlayBuffer)
                return;
            m_UnderlayMaterial = MakeMaterial(*factory, m_PlainScript, nullptr);
            m_UnderlayDrawCall = MakeQuads(*renderer, ZRenderer::BufferRange(m_UnderlayBuffer.get()), m_UnderlayMaterial);
        }
    }

    void Label::BuildInlineGlyphs()
    {
        const std::vector<LabelInlineGlyph>& glyphs = m_Layout.inlineGlyphs;
        // Set before the renderer check; Draw returns early without a renderer anyway.
        m_InlineGlyphCount = static_cast<unsigned>(glyphs.size());
        ZRenderer::IRendererFactory* factory = m_Application ? m_Application->GetRendererFactory() : nullptr;
        ZRenderer::IRenderer* renderer = m_Application ? m_Application->GetRenderer() : nullptr;
        if (m_InlineGlyphCount == 0 || !factory || !renderer)
            return;

        const std::uint32_t count = 4 * m_InlineGlyphCount;
        if (m_InlineGlyphBuffer)
            m_InlineGlyphBuffer->Resize(count);
        else
            m_InlineGlyphBuffer = factory->CreateFlatVertexBuffer<ZRenderer::VertexPosUvs>(ClientMemory, count, BufferExtra);
        if (!m_InlineGlyphBuffer)
            return;

        ZRenderer::IBuffer& buffer = *m_InlineGlyphBuffer;
        const ZRenderer::BufferWriteView positions = buffer.LockAttributeWrite(std::string(ZRenderer::PositionAttributeName), WriteMode);
        const ZRenderer::BufferWriteView texCoords = buffer.LockAttributeWrite(std::string(ZRenderer::TexCoordsAttributeName), WriteMode);
        if (positions.GetCount() >= count && texCoords.GetCount() >= count)
        {
            // Placement fractions pick the picture's part of its box. Example: left 0, right 20,
            // x0 0.1 and x1 0.9 put its sides at 2 and 18.
            const auto lerp = [](float a, float b, float u) { return (1 - u) * a + u * b; };
            for (std::uint32_t i = 0; i < m_InlineGlyphCount; ++i)
            {
                const LabelInlineGlyph& g = glyphs[i];
                const float* p = g.placement;
                const b2Vec2 corners[4] = {{lerp(g.left, g.right, p[0]), lerp(g.bottom, g.top, p[1])},
                                           {lerp(g.left, g.right, p[2]), lerp(g.bottom, g.top, p[1])},
                                           {lerp(g.left, g.right, p[0]), lerp(g.bottom, g.top, p[3])},
                                           {lerp(g.left, g.right, p[2]), lerp(g.bottom, g.top, p[3])}};
                for (std::uint32_t v = 0; v < 4; ++v)
                {
                    *Element<b2Vec2>(positions, 4 * i + v) = corners[v];
                    *Element<b2Vec2>(texCoords, 4 * i + v) = g.texCoords[v];
                }
            }
        }
        // The buffer is unlocked even when the views were too short and nothing was written.
        buffer.Unlock();

        // The pictures are drawn with the provider's texture, when it has one.
        const ZRenderer::ITexture2D* texture = m_GlyphProvider ? m_GlyphProvider->GetGlyphTexture() : nullptr;
        // Created once; afterwards only its texture is updated, since the provider can be replaced
        // between layouts.
        if (!m_InlineGlyphMaterial)
            m_InlineGlyphMaterial = MakeMaterial(*factory, m_PlainScript, texture);
        else if (ZRenderer::IStandardMaterial* m = Standard(m_InlineGlyphMaterial))
            m->SetTexture(texture);
        // Created once; after each rewrite of the buffer it is prepared again.
        if (!m_InlineGlyphDrawCall)
            m_InlineGlyphDrawCall = MakeQuads(*renderer, ZRenderer::BufferRange(m_InlineGlyphBuffer.get()), m_InlineGlyphMaterial);
        else
            m_InlineGlyphDrawCall->Prepare();
    }

    // Splits the label's alpha between the stroke copies and the text so that translucent stroked
    // text does not build up far more opacity than its alpha.
    void Label::ComputeDrawAlphas(unsigned char& strokeAlpha, unsigned char& mainAlpha) const
    {
        const unsigned char a = m_Colour.a;
        // Fully transparent, fully opaque or unstroked text: stroke and text both use the colour's
        // alpha.
        if (a == 0 || a == 255 || !m_StrokeEnabled)
        {
            strokeAlpha = mainAlpha = a;
            return;
        }
        // Translucent stroked text: the sixteen overlapping stroke copies
        // would add up to far more than the text's alpha, so they get a small
        // share and the text itself more.
        const float t = a / 255.0f;
        // Example: alpha 128 gives t about 0.5, so the stroke gets 0 and the text about two
        // thirds; the stroke gets any alpha only above t 0.75, that is alpha 192 and up, where the
        // text is already at full.
        strokeAlpha = ZUtil::ChannelToByte(std::clamp(4.0f * t - 3.0f, 0.0f, 1.0f) * 0.0992063507f);
        mainAlpha = ZUtil::ChannelToByte(std::clamp(t / 0.75f, 0.0f, 1.0f));
    }

    void Label::Draw(ZRenderer::IRenderer* renderer)
    {
        // Characters that found no room in the atlas get it when some came free.
        if (m_GlyphsWithoutRoom > 0 && m_PageHolds && m_PageHolds->GetRoomSerial() != m_RoomSerial && !m_Suspended)
            Layout();
        if (!renderer || (m_Meshes.empty() && m_InlineGlyphCount == 0))
            return;

        // The origin is snapped to whole units of k. Example: position 10.3, anchor 0.5, scale 1,
        // width 4, k 2: (10.3 - 2) x 2 = 16.6, rounded to 17, times 0.5 gives 8.5.
        const float x = std::round((m_Position.x - m_Anchor.x * m_Scale.x * m_Width) * m_K) * m_InverseScale;
        const float y = std::round((m_Position.y - m_Anchor.y * m_Scale.y * m_LineHeight) * m_K) * m_InverseScale;
        // Every push here is matched by a pop, so the renderer's model stack is left as it was
        // found.
        ZUtil::IMatrixStack& model = renderer->GetModelStack();
        model.Push();
        model.Translate(x, y, 0);
        model.Scale(m_Scale.x, m_Scale.y, 1);

        unsigned char strokeAlpha, mainAlpha;
        ComputeDrawAlphas(strokeAlpha, mainAlpha);
        const unsigned char a = m_Colour.a;

        // Per mesh the stroke is submitted first, then the shadow, then the text itself.
        for (auto& entry : m_Meshes)
        {
            GlyphMesh& mesh = *entry.second;
            if (mesh.quadCount == 0)
                continue;
            if (m_StrokeEnabled && mesh.strokeDrawCall)
            {
                SetMaterialColour(mesh.strokeMaterial, m_StrokeColour.r / 255.0f, m_StrokeColour.g / 255.0f,
                                  m_StrokeColour.b / 255.0f, strokeAlpha / 255.0f);
                renderer->Submit(mesh.strokeDrawCall.get());
            }
            if (m_DropShadowEnabled && mesh.shadowDrawCall)
            {
                model.Push();
                model.Translate(m_DropShadowOffset.x, m_DropShadowOffset.y, 0);
                // The shadow takes the label's full alpha, not the share ComputeDrawAlphas gives
                // the text.
                SetMaterialColour(mesh.shadowMaterial, m_DropShadowColour.r / 255.0f, m_DropShadowColour.g / 255.0f,
                                  m_DropShadowColour.b / 255.0f, a / 255.0f);
                renderer->Submit(mesh.shadowDrawCall.get());
                model.Pop();
            }
            // The main material stays white; each character's colour comes from its vertex
            // colours.
            SetMaterialColour(mesh.material, 1, 1, 1, mainAlpha / 255.0f);
            renderer->Submit(mesh.drawCall.get());
        }

        // Pictures are submitted only when the provider currently has a texture.
        if (m_InlineGlyphCount > 0 && m_InlineGlyphDrawCall && m_GlyphProvider && m_GlyphProvider->GetGlyphTexture())
        {
            SetMaterialColour(m_InlineGlyphMaterial, 1, 1, 1, mainAlpha / 255.0f);
            renderer->Submit(m_InlineGlyphDrawCall.get());
        }

        if (m_CrossBarThickness > 0 && m_CrossBarDrawCall)
        {
            // The bar is q thick from half the ascender upwards and overhangs both ends by q.
            // Example: thickness 1, k 2, width 100 span x from -2 to 102.
            const float q = m_CrossBarThickness * m_K;
            const float y0 = m_Font->GetAscender() * m_InverseScale * 0.5f;
            SetMaterialColour(m_CrossBarMaterial, m_Colour.r / 255.0f, m_Colour.g / 255.0f, m_Colour.b / 255.0f,
                              m_Colour.a / 255.0f);
            const b2Vec2 corners[4] = {{-q, y0}, {m_Width + q, y0}, {-q, y0 + q}, {m_Width + q, y0 + q}};
            // The corners are rewritten each draw, since thickness and width may have changed
            // since the last layout.
            ZRenderer::IBuffer& buffer = *m_CrossBarBuffer;
            const ZRenderer::BufferWriteView positions = buffer.LockAttributeWrite(std::string(ZRenderer::PositionAttributeName), WriteMode);
            for (std::uint32_t v = 0; v < 4 && positions.GetCount() >= 4; ++v)
                *Element<b2Vec2>(positions, v) = corners[v];
            buffer.Unlock();
            renderer->Submit(m_CrossBarDrawCall.get());
        }

        if (m_UnderlayHeight > 0 && m_UnderlayDrawCall)
        {
            const float h = m_UnderlayHeight;
            SetMaterialColour(m_UnderlayMaterial, m_Colour.r / 255.0f, m_Colour.g / 255.0f, m_Colour.b / 255.0f,
                              0.49803922f);
            // The underlay spans the label's width from y 0 down to minus the underlay height.
            const b2Vec2 corners[4] = {{0, 0}, {m_Width, 0}, {0, -h}, {m_Width, -h}};
            ZRenderer::IBuffer& buffer = *m_UnderlayBuffer;
            const ZRenderer::BufferWriteView positions = buffer.LockAttributeWrite(std::string(ZRenderer::PositionAttributeName), WriteMode);
            for (std::uint32_t v = 0; v < 4 && positions.GetCount() >= 4; ++v)
                *Element<b2Vec2>(positions, v) = corners[v];
            buffer.Unlock();
            renderer->Submit(m_UnderlayDrawCall.get());
        }

        model.Pop();
    }

    b2Vec2 Label::GetSize() const { return b2Vec2(m_Width, m_LineHeight); }

    // Example: descender -10, inverse scale 1, line height 40 give 0.25. No font or a zero line
    // height gives 0.
    float Label::GetBaselineAnchorY() const
    {
        if (!m_Font || m_LineHeight == 0)
            return 0;
        return -(m_Font->GetDescender() * m_InverseScale / m_LineHeight);
    }

    // Pages this label never drew from count 0.
    unsigned Label::GetQuadCount(const ZRenderer::ITexture2D* texture) const
    {
        auto it = m_Meshes.find(texture);
        return it == m_Meshes.end() ? 0 : it->second->quadCount;
    }

    void Label::SetText(const std::string& text)
    {
        // Setting the same text again keeps its warnings silenced and skips the layout.
        if (text == m_Text)
            return;
        m_Text = text;
        // Worked out once per text; every later layout lays out only this prefix.
        m_Shown = FitTextToCharacterLimit(m_Text);
        m_CutWarned = false;
        m_UnclosedSpanWarned = false;
        m_RoomWarned = false;
        // Warned on every change to an ill-formed text, unlike the once-per-text warnings above.
        if (!IsValidUtf8(m_Text))
            Warn("Label text " + QuoteText(m_Text) + " is not valid UTF-8; each ill-formed sequence is drawn as U+FFFD");
        RequestLayout();
    }

    void Label::SetColour(const ZUtil::Colour<unsigned char>& colour)
    {
        // Colour is baked into the vertex colours and the layout, so only a real change relays
        // out.
        if (colour == m_Colour)
            return;
        m_Colour = colour;
        RequestLayout();
    }

    void Label::SetColour(const ZUtil::Colour<float>& colour) { SetColour(ZUtil::Colour<unsigned char>(colour)); }

    void Label::SetColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
    {
        SetColour(ZUtil::Colour<unsigned char>(r, g, b, a));
    }

    void Label::SetColourRGBA(float r, float g, float b, float a) { SetColour(ZUtil::Colour<float>(r, g, b, a)); }

    // Keeps the colour's RGB and changes only alpha, which still relays out.
    void Label::SetAlpha(unsigned char alpha) { SetColour(m_Colour.r, m_Colour.g, m_Colour.b, alpha); }

    void Label::SetAlpha(float alpha) { SetAlpha(ZUtil::ChannelToByte(alpha)); }

    void Label::SetStrokeEnabled(bool enabled)
    {
        if (enabled == m_StrokeEnabled)
            return;
        // Stroke vertices are built only while the stroke is on, so toggling it relays out.
        m_StrokeEnabled = enabled;
        RequestLayout();
    }

    void Label::SetStrokeRadius(float radius)
    {
        if (radius == m_StrokeRadius)
            return;
        // The radius is baked into the stroke vertices.
        m_StrokeRadius = radius;
        RequestLayout();
    }

    void Label::SetFixedWidthNumbers(bool fixed)
    {
        if (fixed == m_FixedWidthNumbers)
            return;
        m_FixedWidthNumbers = fixed;
        RequestLayout();
    }

    // Stroke colour is applied to the material in Draw, so no layout is needed.
    void Label::SetStrokeColour(const ZUtil::Colour<float>& colour) { m_StrokeColour = ZUtil::Colour<unsigned char>(colour); }

    void Label::SetStrokeColour(float r, float g, float b, float a) { SetStrokeColour(ZUtil::Colour<float>(r, g, b, a)); }

    void Label::SetStrokeColourBytes(const ZUtil::Colour<unsigned char>& colour) { m_StrokeColour = colour; }

    // Turning the shadow off keeps its draw calls; Draw just skips them while the flag is off.
    void Label::SetDropShadowEnabled(bool enabled)
    {
        m_DropShadowEnabled = enabled;
        if (!enabled)
            return;
        // Meshes laid out before the shadow was wanted get their shadow draw
        // calls now, so the shadow shows without waiting for a text change.
        ZRenderer::IRendererFactory* factory = m_Application ? m_Application->GetRendererFactory() : nullptr;
        ZRenderer::IRenderer* renderer = m_Application ? m_Application->GetRenderer() : nullptr;
        if (!factory || !renderer)
            return;
        for (auto& entry : m_Meshes)
        {
            GlyphMesh& mesh = *entry.second;
            // Meshes without vertices, or that already have a shadow, are left alone.
            if (!mesh.vertices || mesh.shadowDrawCall)
                continue;
            ZRenderer::BufferRange range(mesh.vertices.get());
            if (const ZRenderer::IBufferAttribute* colour = AsBuffer(*mesh.vertices).FindAttribute(ZRenderer::ColourAttributeName))
                range = range.WithoutAttribute(*colour);
            mesh.shadowMaterial = MakeMaterial(*factory, m_PlainScript, entry.first);
            mesh.shadowDrawCall = MakeQuads(*renderer, range, mesh.shadowMaterial);
        }
    }

    void Label::SetDropShadowColour(const ZUtil::Colour<unsigned char>& colour) { m_DropShadowColour = colour; }

    void Label::SetDropShadowColour(const ZUtil::Colour<float>& colour)
    {
        m_DropShadowColour = ZUtil::Colour<unsigned char>(colour);
    }

    void Label::SetDropShadowColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
    {
        m_DropShadowColour = ZUtil::Colour<unsigned char>(r, g, b, a);
    }

    void Label::SetDropShadowColourRGBA(float r, float g, float b, float a)
    {
        SetDropShadowColour(ZUtil::Colour<float>(r, g, b, a));
    }

    // These values are read only in Draw, so changing them never relays out.
    void Label::SetDropShadowOffset(const b2Vec2& offset) { m_DropShadowOffset = offset; }
    void Label::SetDropShadowOffset(float x, float y) { m_DropShadowOffset.Set(x, y); }
    void Label::SetPosition(const b2Vec2& position) { m_Position = position; }
    void Label::SetPosition(float x, float y) { m_Position.Set(x, y); }
    void Label::SetScale(const b2Vec2& scale) { m_Scale = scale; }
    void Label::SetScale(float x, float y) { m_Scale.Set(x, y); }
    void Label::SetAnchor(const b2Vec2& anchor) { m_Anchor = anchor; }
    void Label::SetAnchor(float x, float y) { m_Anchor.Set(x, y); }
    // The baseline fraction is taken at call time from the current font and line height.
    void Label::SetAnchorXOnBaseline(float x) { m_Anchor.Set(x, GetBaselineAnchorY()); }
    // Read in Draw; zero or less turns the decoration off.
    void Label::SetCrossBarThickness(float thickness) { m_CrossBarThickness = thickness; }
    void Label::SetUnderlayHeight(float height) { m_UnderlayHeight = height; }
    // Used from the next layout on; this setter does not relay out.
    void Label::SetGlyphProvider(ILabelGlyphProvider* provider) { m_GlyphProvider = provider; }
    // Read at the start of each layout; the change shows only after the next one.
    void Label::SetStyleSource(const Label* source) { m_StyleSource = source; }
    // Names the label in its warnings.
    void Label::SetOwnerDescription(const std::string& owner) { m_Owner = owner; }
}
