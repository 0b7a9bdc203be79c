#pragma once
// The force and torque a body has gathered since the last step. Box2D keeps
// them private without accessors, yet saved games must capture and put them
// back. An explicit template instantiation may name a private member (the
// language waives access checks there), and the member pointer it forms is
// handed out through a friend function: Box2D is built as it ships.
#include <box2d/b2_body.h>

namespace App
{
    namespace BodyForceAccess
    {
        namespace Detail
        {
            struct ForceTag
            {
                using Type = b2Vec2 b2Body::*;
                friend Type MemberOf(ForceTag);
            };
            struct TorqueTag
            {
                using Type = float b2Body::*;
                friend Type MemberOf(TorqueTag);
            };

            template <class Tag, typename Tag::Type Member>
            struct Expose
            {
                friend typename Tag::Type MemberOf(Tag) { return Member; }
            };

            template struct Expose<ForceTag, &b2Body::m_force>;
            template struct Expose<TorqueTag, &b2Body::m_torque>;
        }

        inline b2Vec2& Force(b2Body& body) { return body.*MemberOf(Detail::ForceTag{}); }
        inline float& Torque(b2Body& body) { return body.*MemberOf(Detail::TorqueTag{}); }
    }
}
