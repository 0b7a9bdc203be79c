/*
 * The interface through which a social network is queried and asked to share text, scores and
 * screenshots, and the factory returning an owned implementation.
 */
#pragma once
#include <cstdint>
#include <memory>

namespace ZEngine { class Application; }

namespace ZSocial
{
    // Sharing and friends through a social network.
    class ISocialManager
    {
    public:
        // The virtual destructor lets the unique_ptr from CreateSocialManager destroy the derived
        // object.
        virtual ~ISocialManager() = default;
        virtual bool IsAvailable() const = 0;
        virtual bool IsSignedIn() const = 0;
        virtual bool CanShare() const = 0;
        virtual void ShareText(int32_t textId, int32_t options) = 0;
        virtual void ShareScore(int32_t leaderboardId, int32_t score) = 0;
        virtual void ShareScreenshot(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    };

    // The application is not used.
    std::unique_ptr<ISocialManager> CreateSocialManager(ZEngine::Application* application);
}
