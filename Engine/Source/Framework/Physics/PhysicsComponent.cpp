/*
 * Ties an entity to a Box2D body and keeps the two in step. The body is built by a deferred call
 * at BuildOrder, either from the entity's "physics…" properties as a box, circle or polygon, or as
 * a kinematic sensor box of the entity's size. The world's CreateBody callback is what finally
 * sets m_Body. After each physics step the body's position, and its angle when m_FollowAngle is
 * set, is copied onto the entity, while entity changes push the transform and enabled state back
 * to the body; m_Syncing keeps these two paths from feeding each other. Public getters, setters
 * and forces take and return world units, scaled through ToPhysics and ToWorld, and save and
 * restore carry the raw body state.
 */
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Entities/InstanceChange.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Physics/BodyForceAccess.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PolygonCheck.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "Framework/Util/ParseFloatList.h"
#include "ZLog/Log.h"
#include "ZUtil/ShownText.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace App
{
    namespace
    {
        // The largest finite float; polygon bounds start inverted at ±this so the first kept
        // vertex replaces all four sides.
        constexpr float MaxFloat = 3.4028235e38f;

        // A null entity is named by an empty string, so the warning can still be written.
        void Warn(const InstanceEntity* entity, const std::string& text)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            "Physics body of " + ZUtil::QuoteDataName(entity ? entity->GetName() : std::string()) +
                                                ": " + text);
        }

        // Density 0 means a fixture added from code adds no mass; it collides with every category
        // under mask 0xFFFF and is category 1 itself.
        b2FixtureDef CodeFixtureDef(const b2Shape* shape, bool sensor)
        {
            b2FixtureDef def;
            def.shape = shape;
            def.friction = 0.2f;
            def.restitution = 0.0f;
            def.density = 0.0f;
            def.isSensor = sensor;
            def.filter.categoryBits = 1;
            def.filter.maskBits = 0xFFFF;
            def.filter.groupIndex = 0;
            return def;
        }

        // A vertex list as the data gives it, an entry that gives no finite
        // number kept in its place as one that is not finite: the four lists
        // pair up by index, so leaving one out would give every later x the
        // wrong y. The entries as written are kept to name in warnings.
        struct VertexList
        {
            const char* key;
            std::vector<float> values;
            std::vector<std::string> pieces;
        };

        // A missing key leaves both vectors empty, so that list counts as having no vertices.
        VertexList ReadVertexList(const PropertySet* properties, const char* key)
        {
            VertexList list{key, {}, {}};
            std::string text;
            if (properties->TryGetString(key, text))
                ParseFloatList(text, list.values, NotFinite::Keep, &list.pieces);
            return list;
        }

        // The entry of list for vertex i, as warnings name it.
        std::string NameEntry(const VertexList& list, std::size_t i)
        {
            // Needs pieces to reach index i; the adjust lists are padded with "0" for this before
            // any call.
            return ZUtil::QuoteDataName(list.pieces[i]) + " in \"" + list.key + "\"";
        }
    }

    // Only a dynamic body whose mass is exactly 0 is changed, for example one with no fixture or
    // only density-0 code fixtures; it gets mass 1 at its origin with no rotational inertia.
    void GiveMassToMasslessBody(b2Body* body)
    {
        if (!body || body->GetType() != b2_dynamicBody || body->GetMass() != 0.0f)
            return;
        b2MassData mass;
        mass.mass = 1.0f;
        mass.center.SetZero();
        mass.I = 0.0f;
        body->SetMassData(&mass);
    }

    // Without a runtime m_World stays null, and ToPhysics/ToWorld fall back to the fixed 1/16 and
    // 16 scales.
    PhysicsComponent::PhysicsComponent(LevelRuntime* runtime, InstanceEntity* entity)
        : Component<InstanceEntity>(runtime, entity), MemObject(runtime), StateSaveable(runtime, SaveOrder),
          m_LevelRuntime(runtime), m_World(runtime ? runtime->GetPhysicsWorld() : nullptr)
    {
    }

    // Wraps a body made elsewhere: no build is deferred, and neither BuildBody's mass fix nor its
    // save mask is applied to it.
    PhysicsComponent::PhysicsComponent(LevelRuntime* runtime, InstanceEntity* entity, b2Body* body)
        : PhysicsComponent(runtime, entity)
    {
        m_Body = body;
        AddListeners();
    }

    // m_Body stays null until the deferred build has run and the world's callback has delivered
    // the body; until then the guarded methods return early, while the force, getter and setter
    // methods further down need the body to exist.
    PhysicsComponent::PhysicsComponent(LevelRuntime* runtime, InstanceEntity* entity, bool detector)
        : PhysicsComponent(runtime, entity)
    {
        if (runtime)
        {
            if (detector)
                runtime->AddDeferredCall([this] { CreateDetectorBody(); }, BuildOrder);
            else
                runtime->AddDeferredCall([this] { CreateBodyFromProperties(); }, BuildOrder);
        }
        AddListeners();
    }

    // The post-step listener drives body-to-entity sync at SyncOrder; the change listener takes
    // every mask bit, and OnEntityChanged picks out the bits it uses.
    void PhysicsComponent::AddListeners()
    {
        if (m_World)
            m_World->AddPostStepListener([this](const ZUtil::TimeStep& step) { SyncEntityFromBody(step); },
                                         SyncOrder);
        if (InstanceEntity* entity = GetOwner())
            entity->AddChangeListener([this](const uint32_t& mask) { OnEntityChanged(mask); }, 0, 0xFFFFFFFFu);
    }

    // Example with the fallback scales: 32 world units × 1/16 gives 2 physics units, and ToWorld
    // turns them back into 32.
    float PhysicsComponent::ToPhysics() const { return m_World ? m_World->GetWorldToPhysicsScale() : 1.0f / 16.0f; }
    float PhysicsComponent::ToWorld() const { return m_World ? m_World->GetPhysicsToWorldScale() : 16.0f; }

    // The body is enabled only when the component is enabled and the entity is both alive and not
    // paused.
    bool PhysicsComponent::ShouldBeActive() const
    {
        const InstanceEntity* entity = GetOwner();
        return m_Enabled && entity && !entity->IsPaused() && entity->IsAlive();
    }

    // With a null fixture the body is still created, with no shapes, so it still moves and syncs.
    void PhysicsComponent::BuildBody(const b2BodyDef& def, const b2FixtureDef* fixture)
    {
        // The fixture definition points at a shape of the caller's: a build
        // that waits for the step to end needs copies.
        struct PendingFixture
        {
            b2FixtureDef def;
            b2PolygonShape polygon;
            b2CircleShape circle;
        };
        std::shared_ptr<PendingFixture> pending;
        if (fixture)
        {
            pending = std::make_shared<PendingFixture>();
            pending->def = *fixture;
            // Only circles are kept as circles; any other shape is copied as a polygon, which
            // matches the two shape kinds this file passes in.
            if (fixture->shape->GetType() == b2Shape::e_circle)
            {
                pending->circle = *static_cast<const b2CircleShape*>(fixture->shape);
                pending->def.shape = &pending->circle;
            }
            else
            {
                pending->polygon = *static_cast<const b2PolygonShape*>(fixture->shape);
                pending->def.shape = &pending->polygon;
            }
        }
        // The lambda holds the shared pointer, so the copied shape outlives this call until the
        // callback has run.
        m_World->CreateBody(def, [this, pending](b2Body* body) {
            if (!body)
                return;
            m_Body = body;
            if (pending)
                body->CreateFixture(&pending->def);
            // Runs after the fixture exists, so a body already given mass by its density keeps
            // that mass.
            GiveMassToMasslessBody(body);
            // The save mask is taken from the entity only once a body exists, since save and
            // restore do nothing without one.
            if (const InstanceEntity* entity = GetOwner())
                SetSaveMask(entity->GetSaveMask());
        });
    }

    void PhysicsComponent::CreateBodyFromProperties()
    {
        InstanceEntity* entity = GetOwner();
        if (!entity || !m_World)
            return;
        const PropertySet* p = entity->GetProperties();
        const std::string kind = p->GetString("physics", "");
        const std::string type = p->GetString("physicsType", "");
        const float entityHalfWidth = entity->GetHalfWidth();
        const float entityHalfHeight = entity->GetHalfHeight();
        const float s = ToPhysics();

        // Offset 0.5 maps to the centre, 0 to the left or bottom edge and 1 to the right or top
        // edge; a half width of 20 with physicsOffsetX 0.75 gives 20 × (1.5 − 1) = 10 world units.
        m_Offset.Set(entityHalfWidth * (2.0f * p->GetFloat("physicsOffsetX", 0.5f) - 1.0f),
                     entityHalfHeight * (2.0f * p->GetFloat("physicsOffsetY", 0.5f) - 1.0f));
        // Fraction of the entity's half size minus an absolute trim; a half width of 20,
        // physicsWidth 0.5 and trim 2 give 8 world units.
        m_HalfSize.Set(p->GetFloat("physicsWidth", 1.0f) * entityHalfWidth - p->GetFloat("physicsTrimWidth", 0.0f),
                       p->GetFloat("physicsHeight", 1.0f) * entityHalfHeight - p->GetFloat("physicsTrimHeight", 0.0f));
        m_Radius = p->GetFloat("physicsRadius", 1.0f) * entityHalfHeight - p->GetFloat("physicsTrimRadius", 0.0f);
        m_FollowAngle = p->GetBool("physicsFollowAngle", true);

        b2BodyDef bodyDef;
        // Any other value, the empty default included, gives a static body.
        bodyDef.type = type == "Dynamic" ? b2_dynamicBody : type == "Kinematic" ? b2_kinematicBody : b2_staticBody;
        bodyDef.position = s * entity->GetPosition();
        bodyDef.angle = m_FollowAngle ? entity->GetAngle() : 0.0f;
        bodyDef.fixedRotation = p->GetInt32("physicsRotationFixed", 0) != 0;
        bodyDef.gravityScale = p->GetFloat("physicsGravityScale", 1.0f);
        bodyDef.allowSleep = p->GetInt32("physicsAllowSleep", 1) != 0;
        bodyDef.bullet = p->GetInt32("physicsBullet", 0) != 0;
        bodyDef.awake = true;
        // A paused or dead entity starts with a disabled body; OnEntityChanged and SetEnabled
        // update this later.
        bodyDef.enabled = !entity->IsPaused() && entity->IsAlive();
        // The entity pointer rides in the body's user data, so contact code can find the entity
        // from a body.
        bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(entity);

        b2FixtureDef fixtureDef;
        fixtureDef.friction = p->GetFloat("physicsFriction", 0.2f);
        fixtureDef.restitution = p->GetFloat("physicsRestitution", 0.5f);
        fixtureDef.density = p->GetFloat("physicsDensity", 2.5f);
        fixtureDef.isSensor = p->GetInt32("physicsDetector", 0) != 0;
        fixtureDef.filter.categoryBits = p->GetUInt16("physicsCategory", 1);
        // Only the low 16 bits are kept, so an out-of-range value cannot spill into other bits of
        // the filter.
        fixtureDef.filter.maskBits = static_cast<uint16>(p->GetInt32("physicsMaskBits", 0xFFFF) & 0xFFFF);
        fixtureDef.filter.groupIndex = 0;

        // These are hundredths of a physics unit: the default 2 shrinks the box half extents by
        // 0.02, and 1 shrinks the height by 0.01.
        const float mx = 0.01f * p->GetFloat("physicsMicroAdjustX", 2.0f);
        const float my = 0.01f * p->GetFloat("physicsMicroAdjustY", 1.0f);
        const float mr = 0.01f * p->GetFloat("physicsMicroAdjustRadius", 2.0f);

        b2PolygonShape polygon;
        b2CircleShape circle;
        const b2Shape* shape = nullptr;
        if (kind == "Box")
        {
            m_ShapeBounds = {m_Offset.x - m_HalfSize.x, m_Offset.y - m_HalfSize.y, m_Offset.x + m_HalfSize.x,
                             m_Offset.y + m_HalfSize.y};
            // Example: a half width of 16 world units at scale 1/16 gives 1 − 0.02 = 0.98 physics
            // units.
            const float hx = m_HalfSize.x * s - mx;
            const float hy = m_HalfSize.y * s - my;
            const b2Vec2 centre = s * m_Offset;
            const float cornerTrim = p->GetFloat("physicsCornerTrim", 0.0f);
            const float cornerTrimAbs = p->GetFloat("physicsCornerTrimAbs", 0.0f);
            // Written as a negation so a NaN half size also lands here rather than reaching
            // SetAsBox.
            if (!(hx > 0.0f && hy > 0.0f))
                Warn(entity, "box of half size " + std::to_string(hx) + " x " + std::to_string(hy) +
                                 " physics units has no area; no fixture made");
            else if (cornerTrim <= 0.0f && cornerTrimAbs <= 0.0f)
            {
                polygon.SetAsBox(hx, hy, centre, 0.0f);
                shape = &polygon;
            }
            else
            {
                // Each corner is swapped for two points, each moved cut in from the corner along
                // one edge; with hx = hy = 1 and cut = 0.25 the top-right corner becomes (1, 0.75)
                // and (0.75, 1), giving an octagon. A cut as large as a half size collapses the
                // points, and IsUsablePolygon then rejects the shape.
                const float cut = s * (cornerTrim * m_HalfSize.x + cornerTrimAbs);
                const b2Vec2 points[8] = {
                    centre + b2Vec2(hx, hy - cut),   centre + b2Vec2(hx, -(hy - cut)),
                    centre + b2Vec2(-hx, hy - cut),  centre + b2Vec2(-hx, -(hy - cut)),
                    centre + b2Vec2(hx - cut, hy),   centre + b2Vec2(hx - cut, -hy),
                    centre + b2Vec2(-(hx - cut), hy), centre + b2Vec2(-(hx - cut), -hy),
                };
                if (IsUsablePolygon(points, 8))
                {
                    polygon.Set(points, 8);
                    shape = &polygon;
                }
                else
                    Warn(entity, "corner trim leaves no usable polygon; no fixture made");
            }
        }
        else if (kind == "Circle")
        {
            // Bounds are in world units around the offset; the micro adjust applies only to the
            // physics radius below.
            m_ShapeBounds = {m_Offset.x - m_Radius, m_Offset.y - m_Radius, m_Offset.x + m_Radius,
                             m_Offset.y + m_Radius};
            circle.m_p = s * m_Offset;
            // The radius is shrunk by mr (0.02 by default) in physics units; a result of zero or
            // less gives no fixture.
            circle.m_radius = m_Radius * s - mr;
            if (circle.m_radius > 0.0f)
                shape = &circle;
            else
                Warn(entity, "circle of radius " + std::to_string(circle.m_radius) +
                                 " physics units has no area; no fixture made");
        }
        else if (kind == "Polygon")
        {
            const VertexList xList = ReadVertexList(p, "physicsXVertices");
            const VertexList yList = ReadVertexList(p, "physicsYVertices");
            VertexList xAdjustList = ReadVertexList(p, "physicsXVerticesAdjust");
            VertexList yAdjustList = ReadVertexList(p, "physicsYVerticesAdjust");
            // Adjust lists are padded with zeros, or cut down, to the x and y counts, so index i
            // below is always in range and an adjust list that is missing or short simply moves
            // nothing.
            xAdjustList.values.resize(xList.values.size(), 0.0f);
            xAdjustList.pieces.resize(xList.values.size(), "0");
            yAdjustList.values.resize(yList.values.size(), 0.0f);
            yAdjustList.pieces.resize(yList.values.size(), "0");
            const std::vector<float>& xs = xList.values;
            const std::vector<float>& ys = yList.values;
            const std::vector<float>& xAdjust = xAdjustList.values;
            const std::vector<float>& yAdjust = yAdjustList.values;
            const VertexList* const lists[] = {&xList, &yList, &xAdjustList, &yAdjustList};
            // Surplus entries in the longer of the x and y lists are ignored.
            const std::size_t count = std::min(xs.size(), ys.size());
            m_ShapeBounds = {MaxFloat, MaxFloat, -MaxFloat, -MaxFloat};
            std::vector<b2Vec2> points;
            points.reserve(count);
            // The first few vertices left out and their entries, for the warning.
            constexpr std::size_t Named = 5;
            std::size_t leftOut = 0;
            std::string leftOutIndices;
            std::string leftOutEntries;
            for (std::size_t i = 0; i < count; ++i)
            {
                // A vertex with an entry that gives no finite number in any
                // of its four lists is left out whole; the others keep their
                // pairs. So is one whose finite numbers overflow once scaled
                // to the body's size: the shape would not be convex, and the
                // whole polygon would be lost for one vertex.
                std::string entries;
                for (const VertexList* list : lists)
                    if (!std::isfinite(list->values[i]))
                        entries += (entries.empty() ? "" : ", ") + NameEntry(*list, i);
                // Each entry is a fraction of the entity's size: 0 is the left edge, 1 the right,
                // plus an offset in world units. A half width of 20, xs 0.25 and adjust 1 give 20
                // × (−0.5) + 1 = −9.
                const float x = entityHalfWidth * (2.0f * xs[i] - 1.0f) + xAdjust[i];
                const float y = entityHalfHeight * (2.0f * ys[i] - 1.0f) + yAdjust[i];
                // The micro adjust moves each vertex toward the centre, + for fractions below 0.5
                // and − otherwise; −9 × 1/16 + 0.02 = −0.5425.
                const b2Vec2 point(x * s + (xs[i] < 0.5f ? mx : -mx), y * s + (ys[i] < 0.5f ? my : -my));
                // All four entries are finite here, but a huge finite fraction times the half size
                // can still overflow to infinity; only the lists behind the bad axis are named,
                // and an adjust entry only when it is nonzero.
                if (entries.empty() && !(std::isfinite(point.x) && std::isfinite(point.y)))
                {
                    if (!std::isfinite(point.x))
                        entries += NameEntry(xList, i) + (xAdjust[i] != 0.0f ? ", " + NameEntry(xAdjustList, i) : "");
                    if (!std::isfinite(point.y))
                        entries += (entries.empty() ? "" : ", ") + NameEntry(yList, i) +
                                   (yAdjust[i] != 0.0f ? ", " + NameEntry(yAdjustList, i) : "");
                    entries += ", once scaled to the body";
                }
                if (!entries.empty())
                {
                    // Every left-out vertex is counted, but only the first Named indices and
                    // entries go into the message.
                    if (++leftOut <= Named)
                    {
                        leftOutIndices += (leftOut == 1 ? "" : ", ") + std::to_string(i);
                        leftOutEntries += (leftOut == 1 ? "" : "; ") + entries;
                    }
                    continue;
                }
                // Bounds use the unscaled world-unit position without the micro adjust, and cover
                // only the vertices kept; if none is kept they stay inverted at ±MaxFloat.
                m_ShapeBounds.left = std::min(m_ShapeBounds.left, x);
                m_ShapeBounds.bottom = std::min(m_ShapeBounds.bottom, y);
                m_ShapeBounds.right = std::max(m_ShapeBounds.right, x);
                m_ShapeBounds.top = std::max(m_ShapeBounds.top, y);
                points.push_back(point);
            }
            // Example: vertices 2 and 7 left out give "left out: vertices 2, 7, counted from 0",
            // and past five the list ends with ", ... (n in all)".
            if (leftOut > 0)
                Warn(entity, "the polygon's vertex lists give numbers that are not finite (" + leftOutEntries +
                                 (leftOut > Named ? "; ..." : "") + "); left out: " +
                                 std::string(leftOut == 1 ? "vertex " : "vertices ") + leftOutIndices +
                                 (leftOut > Named ? ", ... (" + std::to_string(leftOut) + " in all)" : "") +
                                 ", counted from 0");
            // A polygon with too few vertices left is refused here rather than passed to Set, and
            // the body is then built without a fixture.
            if (IsUsablePolygon(points.data(), static_cast<int32_t>(points.size())))
            {
                polygon.Set(points.data(), static_cast<int32>(points.size()));
                shape = &polygon;
            }
            else
                Warn(entity, "polygon of " + std::to_string(points.size()) +
                                 " vertices is not a convex shape of 3 to 8 distinct points; no fixture made");
        }

        if (shape)
            fixtureDef.shape = shape;
        // No usable shape still builds the body, so the entity keeps a body that can sync and
        // save.
        BuildBody(bodyDef, shape ? &fixtureDef : nullptr);
    }

    // The detector is a kinematic sensor box filling the entity's full size, with no gravity, and
    // its angle always follows the entity.
    void PhysicsComponent::CreateDetectorBody()
    {
        InstanceEntity* entity = GetOwner();
        if (!entity || !m_World)
            return;
        const float s = ToPhysics();
        m_Offset.SetZero();
        m_HalfSize = entity->GetHalfSize();
        m_Radius = entity->GetHalfHeight();
        m_FollowAngle = true;
        m_ShapeBounds = {-m_HalfSize.x, -m_HalfSize.y, m_HalfSize.x, m_HalfSize.y};

        b2BodyDef bodyDef;
        bodyDef.type = b2_kinematicBody;
        bodyDef.position = s * entity->GetPosition();
        bodyDef.angle = entity->GetAngle();
        bodyDef.gravityScale = 0.0f;
        bodyDef.awake = true;
        bodyDef.allowSleep = true;
        bodyDef.enabled = !entity->IsPaused() && entity->IsAlive();
        bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(entity);

        // The box is kept 0.01 physics units inside the entity's edges on each side.
        const float hx = m_HalfSize.x * s - 0.01f;
        const float hy = m_HalfSize.y * s - 0.01f;
        b2PolygonShape box;
        box.SetAsBox(hx, hy);
        const b2FixtureDef fixtureDef = CodeFixtureDef(&box, true);
        // An entity whose half size scales to 0.01 physics units or less has no sensor, but it
        // still gets a body.
        if (hx > 0.0f && hy > 0.0f)
            BuildBody(bodyDef, &fixtureDef);
        else
        {
            Warn(entity, "detector of an object without size has no fixture");
            BuildBody(bodyDef, nullptr);
        }
    }

    // m_Syncing is true while SyncEntityFromBody writes the entity, so the body's own motion is
    // not sent back to it as a teleport.
    void PhysicsComponent::OnEntityChanged(uint32_t mask)
    {
        if (m_Syncing || !m_Body)
            return;
        if (mask & (InstanceChange::Paused | InstanceChange::Alive))
            m_World->SetBodyEnabled(m_Body, ShouldBeActive());
        // An angle change alone moves the body only when it follows the entity's angle; otherwise
        // the body keeps its own angle.
        if ((mask & InstanceChange::Position) || ((mask & InstanceChange::Angle) && m_FollowAngle))
        {
            const InstanceEntity* entity = GetOwner();
            m_World->SetBodyTransform(m_Body, ToPhysics() * entity->GetPosition(),
                                      m_FollowAngle ? entity->GetAngle() : m_Body->GetAngle());
        }
    }

    // Static bodies never move in the simulation and disabled ones are frozen, so neither is
    // copied back.
    void PhysicsComponent::SyncEntityFromBody(const ZUtil::TimeStep&)
    {
        if (!m_Body || !m_Body->IsEnabled() || m_Body->GetType() == b2_staticBody)
            return;
        InstanceEntity* entity = GetOwner();
        const b2Vec2 position = ToWorld() * m_Body->GetPosition();
        m_Syncing = true;
        if (m_FollowAngle)
            entity->SetPositionAndAngle(position.x, position.y, m_Body->GetAngle());
        else
            entity->SetPosition(position);
        // Cleared right after the write, so entity changes from any other source reach the body
        // again.
        m_Syncing = false;
    }

    // Setting the same value again does nothing; the body is enabled only when ShouldBeActive also
    // agrees.
    void PhysicsComponent::SetEnabled(bool enabled)
    {
        if (enabled == m_Enabled)
            return;
        m_Enabled = enabled;
        if (m_Body)
            m_World->SetBodyEnabled(m_Body, ShouldBeActive());
    }

    // The loop ends on the oldest fixture, so the result is the oldest solid fixture (for a
    // property-built body, the one from the properties), else the oldest sensor, else null.
    b2Fixture* PhysicsComponent::GetMainFixture() const
    {
        if (!m_Body)
            return nullptr;
        // Box2D keeps the newest fixture first.
        b2Fixture* firstSolid = nullptr;
        b2Fixture* first = nullptr;
        for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        {
            first = fixture;
            if (!fixture->IsSensor())
                firstSolid = fixture;
        }
        return firstSolid ? firstSolid : first;
    }

    // Returns null with no body, or while the world is stepping, since Box2D cannot add fixtures
    // then.
    b2Fixture* PhysicsComponent::AddFixture(const b2FixtureDef& def)
    {
        if (!m_Body || m_World->GetWorld()->IsLocked())
            return nullptr;
        b2Fixture* fixture = m_Body->CreateFixture(&def);
        // A dynamic body that has only density-0 fixtures from code still gets mass 1.
        GiveMassToMasslessBody(m_Body);
        return fixture;
    }

    bool PhysicsComponent::CheckCodeBox(const b2Vec2& halfSize, bool sensor) const
    {
        // An inside-out box has its normals pointing in, and a solid box
        // without area gives its body a mass centre of 0 / 0. A sensor of
        // no width is only a line: it is kept.
        const bool fits = sensor ? halfSize.x >= 0.0f && halfSize.y >= 0.0f : halfSize.x > 0.0f && halfSize.y > 0.0f;
        if (fits && std::isfinite(halfSize.x) && std::isfinite(halfSize.y))
            return true;
        // Reshaping may ask every step: one warning per body.
        if (!m_WarnedCodeShape)
            Warn(GetOwner(), std::string(sensor ? "sensor" : "box") + " of half size " +
                                 std::to_string(halfSize.x) + " x " + std::to_string(halfSize.y) + " is not made");
        // Set on every failure, which is why the check above lets through only the first warning
        // for each body.
        m_WarnedCodeShape = true;
        return false;
    }

    bool PhysicsComponent::CheckCodeCircle(float radius) const
    {
        if (radius > 0.0f && std::isfinite(radius))
            return true;
        if (!m_WarnedCodeShape)
            Warn(GetOwner(), "circle of radius " + std::to_string(radius) + " is not made");
        m_WarnedCodeShape = true;
        return false;
    }

    // Only polygon fixtures can be reshaped; a sensor may reach zero width here, while a solid one
    // cannot. The new box replaces the shape in place.
    bool PhysicsComponent::ReshapeBox(b2Fixture* fixture, const b2Vec2& centre, const b2Vec2& halfSize)
    {
        if (!fixture || fixture->GetType() != b2Shape::e_polygon || !CheckCodeBox(halfSize, fixture->IsSensor()))
            return false;
        const float s = ToPhysics();
        static_cast<b2PolygonShape*>(fixture->GetShape())->SetAsBox(halfSize.x * s, halfSize.y * s, s * centre, 0.0f);
        return true;
    }

    // Centre and half size are in world units relative to the body; the box is scaled to physics
    // units before it is added.
    b2Fixture* PhysicsComponent::AddCodeBox(const b2Vec2& centre, const b2Vec2& halfSize, bool sensor)
    {
        if (!CheckCodeBox(halfSize, sensor))
            return nullptr;
        const float s = ToPhysics();
        b2PolygonShape box;
        box.SetAsBox(halfSize.x * s, halfSize.y * s, s * centre, 0.0f);
        return AddFixture(CodeFixtureDef(&box, sensor));
    }

    b2Fixture* PhysicsComponent::AddBoxFixture(const b2Vec2& centre, const b2Vec2& halfSize)
    {
        return AddCodeBox(centre, halfSize, false);
    }

    b2Fixture* PhysicsComponent::AddBoxFixture(const b2Vec2& centre, float halfWidth, float halfHeight)
    {
        return AddBoxFixture(centre, b2Vec2(halfWidth, halfHeight));
    }

    b2Fixture* PhysicsComponent::AddBoxFixture(float x, float y, const b2Vec2& halfSize)
    {
        return AddBoxFixture(b2Vec2(x, y), halfSize);
    }

    b2Fixture* PhysicsComponent::AddBoxFixture(float x, float y, float halfWidth, float halfHeight)
    {
        return AddBoxFixture(b2Vec2(x, y), b2Vec2(halfWidth, halfHeight));
    }

    b2Fixture* PhysicsComponent::AddBoxSensor(const b2Vec2& centre, const b2Vec2& halfSize)
    {
        return AddCodeBox(centre, halfSize, true);
    }

    b2Fixture* PhysicsComponent::AddBoxSensor(const b2Vec2& centre, float halfWidth, float halfHeight)
    {
        return AddBoxSensor(centre, b2Vec2(halfWidth, halfHeight));
    }

    b2Fixture* PhysicsComponent::AddBoxSensor(float x, float y, const b2Vec2& halfSize)
    {
        return AddBoxSensor(b2Vec2(x, y), halfSize);
    }

    b2Fixture* PhysicsComponent::AddBoxSensor(float x, float y, float halfWidth, float halfHeight)
    {
        return AddBoxSensor(b2Vec2(x, y), b2Vec2(halfWidth, halfHeight));
    }

    // Unlike boxes, a circle sensor must still have a radius above zero.
    b2Fixture* PhysicsComponent::AddCodeCircle(const b2Vec2& centre, float radius, bool sensor)
    {
        if (!CheckCodeCircle(radius))
            return nullptr;
        b2CircleShape circle;
        circle.m_p = ToPhysics() * centre;
        circle.m_radius = ToPhysics() * radius;
        return AddFixture(CodeFixtureDef(&circle, sensor));
    }

    b2Fixture* PhysicsComponent::AddCircleFixture(const b2Vec2& centre, float radius)
    {
        return AddCodeCircle(centre, radius, false);
    }

    b2Fixture* PhysicsComponent::AddCircleFixture(float x, float y, float radius)
    {
        return AddCircleFixture(b2Vec2(x, y), radius);
    }

    b2Fixture* PhysicsComponent::AddCircleSensor(const b2Vec2& centre, float radius)
    {
        return AddCodeCircle(centre, radius, true);
    }

    b2Fixture* PhysicsComponent::AddCircleSensor(float x, float y, float radius)
    {
        return AddCircleSensor(b2Vec2(x, y), radius);
    }

    // Both the force and its point of action are in world units and are scaled alike before
    // reaching Box2D.
    void PhysicsComponent::ApplyForce(const b2Vec2& force, const b2Vec2& point)
    {
        const float s = ToPhysics();
        m_Body->ApplyForce(s * force, s * point, true);
    }

    void PhysicsComponent::ApplyForceToCenter(const b2Vec2& force) { m_Body->ApplyForceToCenter(ToPhysics() * force, true); }

    void PhysicsComponent::ApplyLinearImpulse(const b2Vec2& impulse, const b2Vec2& point)
    {
        const float s = ToPhysics();
        m_Body->ApplyLinearImpulse(s * impulse, s * point, true);
    }

    void PhysicsComponent::ApplyLinearImpulseToCenter(const b2Vec2& impulse)
    {
        m_Body->ApplyLinearImpulseToCenter(ToPhysics() * impulse, true);
    }

    // Force is mass times acceleration: mass 2 and an acceleration of (16, 0) give a force of (32,
    // 0), which ApplyForce scales to (2, 0).
    void PhysicsComponent::ApplyAcceleration(const b2Vec2& acceleration, const b2Vec2& point)
    {
        ApplyForce(m_Body->GetMass() * acceleration, point);
    }

    void PhysicsComponent::ApplyAccelerationToCenter(const b2Vec2& acceleration)
    {
        ApplyForceToCenter(m_Body->GetMass() * acceleration);
    }

    // An impulse of mass times the change gives that change in velocity, whatever the body's mass.
    void PhysicsComponent::ApplyVelocityChange(const b2Vec2& change, const b2Vec2& point)
    {
        ApplyLinearImpulse(m_Body->GetMass() * change, point);
    }

    void PhysicsComponent::ApplyVelocityChangeToCenter(const b2Vec2& change)
    {
        ApplyLinearImpulseToCenter(m_Body->GetMass() * change);
    }

    // Positions and velocities come back in world units; angles and angular velocities are in
    // radians and are not scaled.
    b2Vec2 PhysicsComponent::GetPosition() const { return ToWorld() * m_Body->GetPosition(); }
    b2Vec2 PhysicsComponent::GetWorldCenter() const { return ToWorld() * m_Body->GetWorldCenter(); }
    float PhysicsComponent::GetAngle() const { return m_Body->GetAngle(); }
    b2Vec2 PhysicsComponent::GetLinearVelocity() const { return ToWorld() * m_Body->GetLinearVelocity(); }

    b2Vec2 PhysicsComponent::GetLinearVelocityFromWorldPoint(const b2Vec2& point) const
    {
        return ToWorld() * m_Body->GetLinearVelocityFromWorldPoint(ToPhysics() * point);
    }

    b2Vec2 PhysicsComponent::GetLinearVelocityFromLocalPoint(const b2Vec2& point) const
    {
        return ToWorld() * m_Body->GetLinearVelocityFromLocalPoint(ToPhysics() * point);
    }

    float PhysicsComponent::GetAngularVelocity() const { return m_Body->GetAngularVelocity(); }
    // Force is scaled back to world units; torque is passed through unscaled.
    b2Vec2 PhysicsComponent::GetForce() const { return ToWorld() * BodyForceAccess::Force(*m_Body); }
    float PhysicsComponent::GetTorque() const { return BodyForceAccess::Torque(*m_Body); }
    float PhysicsComponent::GetMass() const { return m_Body->GetMass(); }

    void PhysicsComponent::SetTransform(const b2Vec2& position, float angle)
    {
        m_World->SetBodyTransform(m_Body, ToPhysics() * position, angle);
    }

    void PhysicsComponent::SetPosition(const b2Vec2& position) { SetTransform(position, m_Body->GetAngle()); }
    // The coordinate that is not set is read from the body, so only one axis changes.
    void PhysicsComponent::SetPositionX(float x) { SetPosition(b2Vec2(x, GetPositionY())); }
    void PhysicsComponent::SetPositionY(float y) { SetPosition(b2Vec2(GetPositionX(), y)); }
    void PhysicsComponent::SetAngle(float angle) { SetTransform(GetPosition(), angle); }

    // Static bodies ignore velocity; any nonzero velocity wakes the body, so a sleeping one
    // actually starts moving.
    void PhysicsComponent::SetLinearVelocity(const b2Vec2& velocity)
    {
        if (m_Body->GetType() == b2_staticBody)
            return;
        if (velocity.x != 0.0f || velocity.y != 0.0f)
            m_Body->SetAwake(true);
        m_Body->SetLinearVelocity(ToPhysics() * velocity);
    }

    void PhysicsComponent::SetAngularVelocity(float velocity)
    {
        if (m_Body->GetType() == b2_staticBody)
            return;
        if (velocity != 0.0f)
            m_Body->SetAwake(true);
        m_Body->SetAngularVelocity(velocity);
    }

    void PhysicsComponent::SetGravityScale(float scale) { m_Body->SetGravityScale(scale); }

    // Writes the enabled flag and then one record of raw physics-unit values; with no body nothing
    // is written, and RestoreState likewise reads nothing, so both sides stay in step.
    void PhysicsComponent::SaveState(SaveStateWriter& writer, uint32_t)
    {
        if (!m_Body)
            return;
        writer.WriteBool(m_Enabled);
        const b2Vec2 position = m_Body->GetPosition();
        const b2Vec2 velocity = m_Body->GetLinearVelocity();
        const b2Vec2 force = BodyForceAccess::Force(*m_Body);
        BodyState state{};
        state.positionX = position.x;
        state.positionY = position.y;
        state.velocityX = velocity.x;
        state.velocityY = velocity.y;
        state.forceX = force.x;
        state.forceY = force.y;
        state.angle = m_Body->GetAngle();
        state.angularVelocity = m_Body->GetAngularVelocity();
        state.gravityScale = m_Body->GetGravityScale();
        state.torque = BodyForceAccess::Torque(*m_Body);
        state.active = m_Body->IsEnabled() ? 1 : 0;
        writer.WriteRecord(state);
    }

    void PhysicsComponent::RestoreState(SaveStateReader& reader, uint32_t)
    {
        if (!m_Body)
            return;
        // The flag is read before the record, in the order SaveState wrote them.
        reader.ReadBool(m_Enabled);
        BodyState state{};
        reader.ReadRecord(state);
        // Box2D must not be changed while it steps.
        b2Body* body = m_Body;
        // The body and a copy of the state are captured, since the restore may run only after this
        // call has returned.
        m_World->RunWhenUnlocked([body, state] {
            // The body's enabled state comes from the saved body, not from m_Enabled or
            // ShouldBeActive.
            body->SetEnabled(state.active != 0);
            body->SetTransform(b2Vec2(state.positionX, state.positionY), state.angle);
            if (body->GetType() != b2_staticBody)
            {
                const b2Vec2 velocity(state.velocityX, state.velocityY);
                if (velocity.x != 0.0f || velocity.y != 0.0f || state.angularVelocity != 0.0f)
                    body->SetAwake(true);
                body->SetLinearVelocity(velocity);
                body->SetAngularVelocity(state.angularVelocity);
            }
            body->SetGravityScale(state.gravityScale);
            // Accumulated force and torque are restored only for dynamic bodies, the only kind
            // that forces move.
            if (body->GetType() == b2_dynamicBody)
            {
                BodyForceAccess::Force(*body).Set(state.forceX, state.forceY);
                BodyForceAccess::Torque(*body) = state.torque;
            }
            // Woken in every case, so a restored body is simulated again from the next step.
            body->SetAwake(true);
        });
    }
}
