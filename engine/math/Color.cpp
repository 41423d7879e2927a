/*
 * Converts colours between float channels, bytes, hex text and hue/saturation/value. Hex text goes
 * through Color32 in both directions, so it carries 8 bits per channel and a float colour that
 * makes the round trip comes back quantised. The HSV functions work on the floats directly and
 * treat the hue circle as six sectors, numbered from red.
 */
#include "engine/math/Color.h"

namespace vel
{
namespace
{
std::uint8_t ToByte(float aChannel)
{
    // Clamping comes first so that the cast stays in byte range; 0.5 gives 127.5, which rounds to
    // 128.
    return static_cast<std::uint8_t>(std::nearbyint(Mathf::Clamp01(aChannel) * 255.0f));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t)
{
    t = Mathf::Clamp01(t);
    // q - p is computed as int, so a falling channel works: 200 to 100 at 0.5 gives 150. The final
    // cast truncates, so 0 to 255 at 0.5 gives 127.
    auto channel = [t](std::uint8_t p, std::uint8_t q)
    { return static_cast<std::uint8_t>(static_cast<float>(p) + static_cast<float>(q - p) * t); };
    return {channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), channel(x.a, y.a)};
}

bool Color::FromHex(std::string_view aText, Color& aOut)
{
    if (!aText.empty() && aText.front() == '#')
        aText.remove_prefix(1);
    if (aText.size() != 6 && aText.size() != 8)
        return false;
    // Digits are collected here so that a bad one leaves aOut untouched; the preset 255 keeps
    // six-digit text opaque.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < aText.size(); i += 2)
    {
        const int hi = HexDigit(aText[i]);
        const int lo = HexDigit(aText[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    aOut = Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
    return true;
}

std::string Color::ToHex(bool aWithAlpha) const
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const Color32 c(*this);
    const std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    std::string text;
    for (int i = 0; i < (aWithAlpha ? 4 : 3); ++i)
    {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

Color Color::HSVToRGB(float aH, float aS, float aV, bool aHdr)
{
    Color c(aV, aV, aV, 1.0f);
    if (aS != 0.0f && aV != 0.0f)
    {
        // Subtracting the floor wraps hues outside [0, 1) too: -0.25 becomes 0.75. For hue 0.5
        // with aS and aV at 1, h6 is 3, f is 0, p is 0 and q is 1, giving cyan (0, 1, 1).
        const float h6 = (aH - std::floor(aH)) * 6.0f;
        const int sector = static_cast<int>(std::floor(h6));
        const float f = h6 - static_cast<float>(sector);
        const float p = aV * (1.0f - aS);
        const float q = aV * (1.0f - aS * f);
        const float t = aV * (1.0f - aS * (1.0f - f));
        switch (sector)
        {
        case 0:
        // A tiny negative hue can round to exactly 1 after wrapping, which makes the sector 6; it
        // is red again, like sector 0.
        case 6:
            c = {aV, t, p};
            break;
        case 1:
            c = {q, aV, p};
            break;
        case 2:
            c = {p, aV, t};
            break;
        case 3:
            c = {p, q, aV};
            break;
        case 4:
            c = {t, p, aV};
            break;
        default:
            c = {aV, p, q};
            break;
        }
    }
    if (!aHdr)
    {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

void Color::RGBToHSV(const Color& aColor, float& aH, float& aS, float& aV)
{
    const float maxC = Mathf::Max(Mathf::Max(aColor.r, aColor.g), aColor.b);
    const float minC = Mathf::Min(Mathf::Min(aColor.r, aColor.g), aColor.b);
    const float delta = maxC - minC;
    aV = maxC;
    aS = maxC > 0.0f ? delta / maxC : 0.0f;
    // Greys have no hue, and returning here also avoids dividing by zero below.
    if (delta <= 0.0f)
    {
        aH = 0.0f;
        return;
    }
    float h;
    if (aColor.r == maxC)
        h = (aColor.g - aColor.b) / delta;
    else if (aColor.g == maxC)
        h = 2.0f + (aColor.b - aColor.r) / delta;
    else
        h = 4.0f + (aColor.r - aColor.g) / delta;
    // Sectors become a fraction of a turn. Reds leaning to blue start negative: (1, 0, 0.5) gives
    // -0.5 / 6, which wraps to about 0.917.
    h /= 6.0f;
    if (h < 0.0f)
        h += 1.0f;
    // Adding 1 to a tiny negative hue can round to 1, so this keeps the result in [0, 1).
    aH = h >= 1.0f ? 0.0f : h;
}

} // namespace vel
