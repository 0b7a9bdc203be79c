#pragma once
#include <cmath>
#include <cstdint>
#include <iosfwd>

namespace ZUtil
{
    // A float channel (0 to 1) as a byte: 0 or less gives 0, 1 or more 255,
    // anything between the largest integer not above v x 256. NaN gives 0.
    inline unsigned char ChannelToByte(float v)
    {
        if (!(v > 0.0f))
            return 0;
        if (v >= 1.0f)
            return 255;
        return static_cast<unsigned char>(std::floor(v * 256.0f));
    }

    inline float ChannelToFloat(unsigned char v) { return v / 255.0f; }

    namespace Detail
    {
        template <typename To>
        struct ChannelConverter;

        template <>
        struct ChannelConverter<float>
        {
            static float Convert(float v) { return v; }
            static float Convert(unsigned char v) { return ChannelToFloat(v); }
        };

        template <>
        struct ChannelConverter<unsigned char>
        {
            static unsigned char Convert(float v) { return ChannelToByte(v); }
            static unsigned char Convert(unsigned char v) { return v; }
        };
    }

    // RGBA colour with float channels (0 to 1 by convention, never clamped) or
    // byte channels. The channels are consecutive: a byte colour is the four
    // bytes red, green, blue, alpha that vertex colours use.
    template <typename T>
    struct Colour
    {
        Colour() : r(), g(), b(), a() {}
        Colour(T red, T green, T blue, T alpha) : r(red), g(green), b(blue), a(alpha) {}

        // Float to bytes by the channel rule; bytes to float divided by 255.
        template <typename U>
        Colour(const Colour<U>& other)
            : r(Detail::ChannelConverter<T>::Convert(other.r)),
              g(Detail::ChannelConverter<T>::Convert(other.g)),
              b(Detail::ChannelConverter<T>::Convert(other.b)),
              a(Detail::ChannelConverter<T>::Convert(other.a))
        {
        }

        T r, g, b, a;
    };

    template <typename T>
    bool operator==(const Colour<T>& x, const Colour<T>& y)
    {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }

    template <typename T>
    bool operator!=(const Colour<T>& x, const Colour<T>& y)
    {
        return !(x == y);
    }

    static_assert(sizeof(Colour<unsigned char>) == 4, "byte colours are packed RGBA");
    static_assert(sizeof(Colour<float>) == 16, "float colours are four consecutive floats");

    // Reads the colour text: "rgba(" red "," green "," blue "," alpha ")",
    // whitespace allowed before every part. Red, green and blue keep the low 8
    // bits of the integer read; alpha is a fraction turned into a byte by the
    // channel rule. On a mismatch the stream fails and the colour is unchanged.
    std::istream& operator>>(std::istream& in, Colour<unsigned char>& colour);

    // Writes "rgba(r, g, b, a)" with red, green and blue in decimal and alpha as
    // the fraction byte / 255, which both readers of the colour text read back
    // to the same bytes.
    std::ostream& operator<<(std::ostream& out, const Colour<unsigned char>& colour);
}
