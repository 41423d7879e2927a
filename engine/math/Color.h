#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vel
{

struct Color32;

// A linear RGBA colour with float channels (normally in [0, 1]). operator== is approximate, as
// for vectors. Arithmetic is per channel and does not clamp.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float aR, float aG, float aB, float aA = 1.0f) : r(aR), g(aG), b(aB), a(aA) {}
    Color(const Color32& aColor);

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The common engine's yellow, (1, 0.92, 0.016, 1), not pure (1, 1, 0).
    static constexpr Color Yellow() { return {1.0f, 0.92f, 0.016f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Gray() { return Grey(); }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    static Color Lerp(const Color& x, const Color& y, float t)
    {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t)
    {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Luma, 0.299 r + 0.587 g + 0.114 b.
    float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    // Parses "rrggbb" or "rrggbbaa" (hex digits of either case, an optional leading '#'); alpha
    // is 1 when absent. Answers false and leaves aOut alone on any other text.
    static bool FromHex(std::string_view aText, Color& aOut);
    // Upper-case "RRGGBB", or "RRGGBBAA" with aWithAlpha; channels are clamped and rounded (halves to even).
    std::string ToHex(bool aWithAlpha = false) const;

    // aH, aS, aV in [0, 1] (aH wraps around at 1). With aHdr false the result is clamped to [0, 1].
    static Color HSVToRGB(float aH, float aS, float aV, bool aHdr = true);
    static void RGBToHSV(const Color& aColor, float& aH, float& aS, float& aV);

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    Color& operator+=(const Color& o) { return *this = *this + o; }
    Color& operator-=(const Color& o) { return *this = *this - o; }
    Color& operator*=(const Color& o) { return *this = *this * o; }
    Color& operator*=(float s) { return *this = *this * s; }
    bool operator==(const Color& o) const { return Vector4(r, g, b, a) == Vector4(o.r, o.g, o.b, o.a); }
    bool operator!=(const Color& o) const { return !(*this == o); }

    explicit constexpr operator Vector4() const { return {r, g, b, a}; }
    float& operator[](int aIndex) { return aIndex == 0 ? r : (aIndex == 1 ? g : (aIndex == 2 ? b : a)); }
    float operator[](int aIndex) const { return aIndex == 0 ? r : (aIndex == 1 ? g : (aIndex == 2 ? b : a)); }
};

constexpr Color operator*(float s, const Color& c)
{
    return c * s;
}

// An 8-bit-per-channel colour. From a Color each channel is clamped to [0, 1] and rounded to nearest, halves
// to even (round(c * 255)); to a Color each is divided by 255.
struct Color32
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t aR, std::uint8_t aG, std::uint8_t aB, std::uint8_t aA)
        : r(aR), g(aG), b(aB), a(aA)
    {
    }
    Color32(const Color& aColor);
    constexpr bool operator==(const Color32&) const = default;

    static Color32 Lerp(const Color32& x, const Color32& y, float t);
};

} // namespace vel
