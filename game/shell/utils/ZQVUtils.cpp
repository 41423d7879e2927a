/*
 * Collects helpers that share no state of their own: creating and copying objects from templates,
 * casting several rays, reading pictures, formatting times, filtering digits out of text,
 * splitting a matrix and cutting long log lines. The time formatters for floats go through Tenths,
 * and both text filters go through FilterNumerics, which decodes UTF-8 one sequence at a time.
 * FromMatrix4x4 joins the three matrix extractors, and the clock methods forward to Common.
 */
#include "game/shell/utils/ZQVUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Image.h"
#include "game/shell/utils/Common.h"

#include "engine/math/Vector4.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>

namespace vel
{
namespace
{
// Both ends belong to the range. The table must stay in ascending order without overlaps, because
// IsNumber gives up at the first range that starts beyond the code.
struct CodeRange
{
    char32_t mFirst;
    char32_t mLast;
};

// Unicode 14 categories Nd, Nl and No.
constexpr CodeRange NUMBER_RANGES[] = {
    {0x30, 0x39},       {0xB2, 0xB3},       {0xB9, 0xB9},       {0xBC, 0xBE},       {0x660, 0x669},
    {0x6F0, 0x6F9},     {0x7C0, 0x7C9},     {0x966, 0x96F},     {0x9E6, 0x9EF},     {0x9F4, 0x9F9},
    {0xA66, 0xA6F},     {0xAE6, 0xAEF},     {0xB66, 0xB6F},     {0xB72, 0xB77},     {0xBE6, 0xBF2},
    {0xC66, 0xC6F},     {0xC78, 0xC7E},     {0xCE6, 0xCEF},     {0xD58, 0xD5E},     {0xD66, 0xD78},
    {0xDE6, 0xDEF},     {0xE50, 0xE59},     {0xED0, 0xED9},     {0xF20, 0xF33},     {0x1040, 0x1049},
    {0x1090, 0x1099},   {0x1369, 0x137C},   {0x16EE, 0x16F0},   {0x17E0, 0x17E9},   {0x17F0, 0x17F9},
    {0x1810, 0x1819},   {0x1946, 0x194F},   {0x19D0, 0x19DA},   {0x1A80, 0x1A89},   {0x1A90, 0x1A99},
    {0x1B50, 0x1B59},   {0x1BB0, 0x1BB9},   {0x1C40, 0x1C49},   {0x1C50, 0x1C59},   {0x2070, 0x2070},
    {0x2074, 0x2079},   {0x2080, 0x2089},   {0x2150, 0x2182},   {0x2185, 0x2189},   {0x2460, 0x249B},
    {0x24EA, 0x24FF},   {0x2776, 0x2793},   {0x2CFD, 0x2CFD},   {0x3007, 0x3007},   {0x3021, 0x3029},
    {0x3038, 0x303A},   {0x3192, 0x3195},   {0x3220, 0x3229},   {0x3248, 0x324F},   {0x3251, 0x325F},
    {0x3280, 0x3289},   {0x32B1, 0x32BF},   {0xA620, 0xA629},   {0xA6E6, 0xA6EF},   {0xA830, 0xA835},
    {0xA8D0, 0xA8D9},   {0xA900, 0xA909},   {0xA9D0, 0xA9D9},   {0xA9F0, 0xA9F9},   {0xAA50, 0xAA59},
    {0xABF0, 0xABF9},   {0xFF10, 0xFF19},   {0x10107, 0x10133}, {0x10140, 0x10178}, {0x1018A, 0x1018B},
    {0x102E1, 0x102FB}, {0x10320, 0x10323}, {0x10341, 0x10341}, {0x1034A, 0x1034A}, {0x103D1, 0x103D5},
    {0x104A0, 0x104A9}, {0x10858, 0x1085F}, {0x10879, 0x1087F}, {0x108A7, 0x108AF}, {0x108FB, 0x108FF},
    {0x10916, 0x1091B}, {0x109BC, 0x109BD}, {0x109C0, 0x109CF}, {0x109D2, 0x109FF}, {0x10A40, 0x10A48},
    {0x10A7D, 0x10A7E}, {0x10A9D, 0x10A9F}, {0x10AEB, 0x10AEF}, {0x10B58, 0x10B5F}, {0x10B78, 0x10B7F},
    {0x10BA9, 0x10BAF}, {0x10CFA, 0x10CFF}, {0x10D30, 0x10D39}, {0x10E60, 0x10E7E}, {0x10F1D, 0x10F26},
    {0x10F51, 0x10F54}, {0x10FC5, 0x10FCB}, {0x11052, 0x1106F}, {0x110F0, 0x110F9}, {0x11136, 0x1113F},
    {0x111D0, 0x111D9}, {0x111E1, 0x111F4}, {0x112F0, 0x112F9}, {0x11450, 0x11459}, {0x114D0, 0x114D9},
    {0x11650, 0x11659}, {0x116C0, 0x116C9}, {0x11730, 0x1173B}, {0x118E0, 0x118F2}, {0x11950, 0x11959},
    {0x11C50, 0x11C6C}, {0x11D50, 0x11D59}, {0x11DA0, 0x11DA9}, {0x11FC0, 0x11FD4}, {0x12400, 0x1246E},
    {0x16A60, 0x16A69}, {0x16AC0, 0x16AC9}, {0x16B50, 0x16B59}, {0x16B5B, 0x16B61}, {0x16E80, 0x16E96},
    {0x1D2E0, 0x1D2F3}, {0x1D360, 0x1D378}, {0x1D7CE, 0x1D7FF}, {0x1E140, 0x1E149}, {0x1E2F0, 0x1E2F9},
    {0x1E8C7, 0x1E8CF}, {0x1E950, 0x1E959}, {0x1EC71, 0x1ECAB}, {0x1ECAD, 0x1ECAF}, {0x1ECB1, 0x1ECB4},
    {0x1ED01, 0x1ED2D}, {0x1ED2F, 0x1ED3D}, {0x1F100, 0x1F10C}, {0x1FBF0, 0x1FBF9}};

bool IsNumber(char32_t aCode)
{
    for (const CodeRange& range : NUMBER_RANGES)
    {
        if (aCode < range.mFirst)
            return false;
        if (aCode <= range.mLast)
            return true;
    }
    return false;
}

// Length of the UTF-8 sequence at aText[aAt] and its code point; a broken byte counts alone.
std::size_t DecodeUtf8(std::string_view aText, std::size_t aAt, char32_t& aCode)
{
    const auto lead = static_cast<unsigned char>(aText[aAt]);
    // The high bits of the lead byte tell the length: 110 means two bytes, 1110 three and 11110
    // four. Zero stands for a byte that cannot start a sequence, such as a stray continuation
    // byte.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    // The size test keeps the loop below from reading past the end when the text stops in the
    // middle of a sequence.
    if (length == 0 || aAt + length > aText.size())
    {
        aCode = 0xFFFD;
        return 1;
    }
    // The mask strips the length bits from the lead. For the bytes 0xC2 0xB2 it is 0x1F and leaves
    // 2; the loop then forms (2 << 6) | 0x32 = 0xB2, which the number table contains.
    aCode = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i)
    {
        const auto next = static_cast<unsigned char>(aText[aAt + i]);
        // Reporting a length of 1 gives up the lead byte alone, so the byte that broke the
        // sequence is decoded afresh as a possible start.
        if ((next & 0xC0) != 0x80)
        {
            aCode = 0xFFFD;
            return 1;
        }
        aCode = (aCode << 6) | (next & 0x3F);
    }
    return length;
}

// Points and commas pass in both modes: "a1,5" gives "1,5" when numbers are kept and "a," when
// they are not. A broken byte decodes to 0xFFFD, which is no number, so it stays with the
// non-numeric text unchanged.
std::string FilterNumerics(std::string_view aText, bool aKeepNumbers)
{
    std::string result;
    for (std::size_t at = 0; at < aText.size();)
    {
        char32_t code = 0;
        const std::size_t length = DecodeUtf8(aText, at, code);
        const bool separator = code == U'.' || code == U',';
        if (separator || IsNumber(code) == aKeepNumbers)
            result.append(aText.substr(at, length));
        // The decoded length is at least 1, so the loop moves on even through broken text.
        at += length;
    }
    return result;
}

// Tenths of a second, formed in single precision and kept inside the integer range.
int64_t Tenths(float aSeconds)
{
    const float tenths = aSeconds * 10.0f;
    if (std::isnan(tenths))
        return 0;
    // The limit lies below the largest 64-bit integer, about 9.22e18. Converting a float beyond
    // that range would be undefined, so larger values are replaced by the limit with their sign.
    constexpr float LIMIT = 9.0e18f;
    if (std::fabs(tenths) >= LIMIT)
        return tenths < 0 ? -static_cast<int64_t>(LIMIT) : static_cast<int64_t>(LIMIT);
    // The conversion cuts towards zero: 1.29 seconds are 12 tenths.
    return static_cast<int64_t>(tenths);
}

// At least two digits, the sign before them.
std::string Two(int64_t aValue)
{
    // The sign is taken off before padding, so -5 becomes "-05" and not "-5" left unpadded.
    const std::string digits = std::to_string(std::llabs(aValue));
    return (aValue < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

std::string One(int64_t aValue)
{
    return std::to_string(aValue);
}
} // namespace

GameObject* ZQVUtils::LoadItem(std::string_view aResourceName, const Vector3& aPosition,
                               const Vector3& aRotation) const
{
    if (!Templates::Exists(aResourceName))
    {
        ::vel::Log::Warning("ZQVUtils: no template '" + std::string(aResourceName) + "'");
        return nullptr;
    }
    GameObject* copy = Templates::Instantiate(aResourceName, aPosition, Quaternion::Euler(aRotation));
    if (!copy)
        return nullptr;
    // The copy is named after the last part of the resource path: "items/box" gives "box", and a
    // name without a slash is used whole.
    const std::size_t slash = aResourceName.rfind('/');
    copy->SetName(
        std::string(slash == std::string_view::npos ? aResourceName : aResourceName.substr(slash + 1)));
    return copy;
}

void ZQVUtils::LoadItem(std::string_view aResourceName, GameObject*& aItem, const Vector3& aPosition,
                        const Vector3& aRotation) const
{
    // The caller's pointer is overwritten in either case and becomes null when loading fails; the
    // object it pointed to before is not destroyed here.
    aItem = LoadItem(aResourceName, aPosition, aRotation);
}

GameObject* ZQVUtils::DuplicateItem(const GameObject* aItem, const Vector3& aPosition,
                                    const Vector3& aRotation, bool) const
{
    // A null source gives null. The unnamed last parameter has no influence on the copy.
    if (!aItem)
        return nullptr;
    GameObject* copy = Templates::Instantiate(*aItem, aPosition, Quaternion::Euler(aRotation));
    if (copy)
        copy->SetName(aItem->Name());
    return copy;
}

void ZQVUtils::DeleteItem(GameObject* aItem) const
{
    if (aItem)
        Object::DestroyImmediate(aItem);
}

void ZQVUtils::SetLayerRecursively(GameObject* aObject, int aLayerNumber) const
{
    if (aObject)
        aObject->SetLayerRecursively(aLayerNumber);
}

void ZQVUtils::FromMatrix4x4(Transform& aTransform, const Matrix4x4& aMatrix) const
{
    aTransform.SetLocalScale(GetScale(aMatrix));
    aTransform.SetRotation(GetRotation(aMatrix));
    aTransform.SetPosition(GetPosition(aMatrix));
}

// Casts the rays in turn, keeps the nearest hit in aRaycastHit and returns the index of its ray,
// or -1 when nothing was hit. An empty list returns before aRaycastHit is touched.
int ZQVUtils::RaycastMulti(std::span<const Ray> aRays, RaycastHit& aRaycastHit,
                           std::span<const float> aMaxDistances, int aLayerMask) const
{
    if (aRays.empty())
        return -1;
    if (aMaxDistances.size() < aRays.size())
        ::vel::Log::Warning("ZQVUtils: RaycastMulti has " + std::to_string(aMaxDistances.size()) +
                            " distances for " + std::to_string(aRays.size()) + " rays");
    // The negative distance means that no hit is stored yet: the comparison below accepts the
    // first hit because of it, and the overload with one common distance reads it as a miss.
    aRaycastHit.distance = -1.0f;
    int nearest = -1;
    // Rays without a distance of their own are not cast.
    const std::size_t count = std::min(aRays.size(), aMaxDistances.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        RaycastHit hit;
        if (!Physics::Raycast(aRays[i], aMaxDistances[i], aLayerMask, hit))
            continue;
        if (i == 0 || aRaycastHit.distance <= 0.0f || hit.distance < aRaycastHit.distance)
        {
            aRaycastHit = hit;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

bool ZQVUtils::RaycastMulti(std::span<const Ray> aRays, RaycastHit& aRaycastHit, float aMaxDistance,
                            int aLayerMask) const
{
    if (aRays.empty())
        return false;
    // The common distance is repeated for each ray so that the search for the nearest hit exists
    // just once.
    const std::vector<float> distances(aRays.size(), aMaxDistance);
    RaycastMulti(aRays, aRaycastHit, distances, aLayerMask);
    return aRaycastHit.distance > 0.0f;
}

bool ZQVUtils::RaycastMulti(std::span<const Ray> aRays, std::span<RaycastHit> aRaycastHits,
                            float aMaxDistance, int aLayerMask) const
{
    bool any = false;
    const std::size_t count = std::min(aRays.size(), aRaycastHits.size());
    // The cast stands to the left of the || on purpose: with the flag first, the casts after the
    // first hit would be skipped and their entries left unfilled.
    for (std::size_t i = 0; i < count; ++i)
        any = Physics::Raycast(aRays[i], aMaxDistance, aLayerMask, aRaycastHits[i]) || any;
    return any;
}

std::shared_ptr<Image> ZQVUtils::LoadPNG(const std::filesystem::path& aPath) const
{
    std::ifstream file(aPath, std::ios::binary);
    // A file that cannot be opened gives null without a log line, while undecodable contents give
    // null with a warning.
    if (!file)
        return nullptr;
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    auto image = std::make_shared<Image>();
    if (!image->Decode(bytes))
    {
        ::vel::Log::Warning("ZQVUtils: '" + aPath.string() + "' is not a readable picture");
        return nullptr;
    }
    return image;
}

std::string ZQVUtils::FloatToTime(float aSeconds) const
{
    // The sign is written once and the positive value formatted, since division and remainder
    // would otherwise carry a minus into several parts. -65.5 seconds give "-1:05.5".
    if (aSeconds < 0.0f)
        return "-" + FloatToTime(-aSeconds);
    // For 65.5 seconds there are 655 tenths: 655 / 600 = 1 minute, 65 % 60 = 5 seconds and 655 %
    // 10 = 5 tenths.
    const int64_t a = Tenths(aSeconds);
    return One(a / 600) + ":" + Two((a / 10) % 60) + "." + One(a % 10);
}

std::string ZQVUtils::FloatToTime_Hour(float aSeconds) const
{
    // An hour is 36000 tenths, so 3725.5 seconds, or 37255 tenths, give "1:02:05.5".
    const int64_t a = Tenths(aSeconds);
    return One(a / 36000) + ":" + Two((a / 600) % 60) + ":" + Two((a / 10) % 60) + "." + One(a % 10);
}

std::string ZQVUtils::FloatToTime_Day(float aSeconds) const
{
    // A day is 864000 tenths. 90061.5 seconds, or 900615 tenths, give "1D 01:01:01.5".
    const int64_t a = Tenths(aSeconds);
    return One(a / 864000) + "D " + Two((a / 36000) % 24) + ":" + Two((a / 600) % 60) + ":" +
           Two((a / 10) % 60) + "." + One(a % 10);
}

std::string ZQVUtils::IntSecondsToTime(int32_t aSeconds) const
{
    // The minutes are not wrapped into hours: 125 seconds give "2:05" and 3600 give "60:00".
    return One(aSeconds / 60) + ":" + Two(aSeconds % 60);
}

std::string ZQVUtils::LongSecondsToTime_Hour(int64_t aSeconds) const
{
    return One(aSeconds / 3600) + ":" + Two((aSeconds / 60) % 60) + ":" + Two(aSeconds % 60);
}

std::string ZQVUtils::LongSecondsToTime_Day(int64_t aSeconds) const
{
    // Below one day the shorter form is used, so 3661 gives "1:01:01" while 90061 gives "1d
    // 01:01:01".
    if (aSeconds < 86400)
        return LongSecondsToTime_Hour(aSeconds);
    return One(aSeconds / 86400) + "d " + Two((aSeconds / 3600) % 24) + ":" + Two((aSeconds / 60) % 60) +
           ":" + Two(aSeconds % 60);
}

std::string ZQVUtils::GetNumerics(std::string_view aText) const
{
    return FilterNumerics(aText, true);
}
std::string ZQVUtils::GetNonNumerics(std::string_view aText) const
{
    return FilterNumerics(aText, false);
}

std::string ZQVUtils::GetVersionString(int aVersion) const
{
    const std::string digits = std::to_string(aVersion);
    std::string result;
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        if (i > 0)
            result += '.';
        result += digits[i];
    }
    return result;
}

Vector3 ZQVUtils::GetPosition(const Matrix4x4& aMatrix) const
{
    // The translation stands in the fourth column.
    return {aMatrix(0, 3), aMatrix(1, 3), aMatrix(2, 3)};
}

// The column lengths give the size of the scale but lose its sign. For perpendicular axes a
// mirrored matrix shows itself in a third column that points against the cross product of the
// first two.
Vector3 ZQVUtils::GetScale(const Matrix4x4& aMatrix) const
{
    const Vector4 column0 = aMatrix.GetColumn(0);
    const Vector4 column1 = aMatrix.GetColumn(1);
    const Vector4 column2 = aMatrix.GetColumn(2);
    Vector3 scale(column0.Magnitude(), column1.Magnitude(), column2.Magnitude());
    const Vector3 normal =
        Vector3::Cross(Vector3(column0.x, column0.y, column0.z), Vector3(column1.x, column1.y, column1.z))
            .Normalized();
    const Vector4 third = column2.Normalized();
    // The mirroring is put on x, whichever axis caused it. Diagonal 2, 3, -4 has lengths 2, 3, 4
    // and a cross product along +z against a third column along -z, so the result is -2, 3, 4.
    if ((normal - Vector3(third.x, third.y, third.z)).SqrMagnitude() >= 1e-10f)
        scale.x = -scale.x;
    return scale;
}

Quaternion ZQVUtils::GetRotation(const Matrix4x4& aMatrix) const
{
    const float m00 = aMatrix(0, 0), m01 = aMatrix(0, 1), m02 = aMatrix(0, 2);
    const float m10 = aMatrix(1, 0), m11 = aMatrix(1, 1), m12 = aMatrix(1, 2);
    const float m20 = aMatrix(2, 0), m21 = aMatrix(2, 1), m22 = aMatrix(2, 2);
    // For a pure rotation this sum equals four times the square of w. A quarter turn about z has a
    // sum of 2, so w is about 0.707 and z = 2 / (4 * 0.707), also about 0.707.
    const float trace = 1.0f + m00 + m11 + m22;
    if (trace > 1e-6f)
    {
        const float w = std::sqrt(trace) / 2.0f;
        return {(m21 - m12) / (4.0f * w), (m02 - m20) / (4.0f * w), (m10 - m01) / (4.0f * w), w};
    }
    // Near a half turn w approaches zero and cannot serve as a divisor, so the largest diagonal
    // element picks the component to solve for first. A half turn about x has the diagonal 1, -1,
    // -1, hence s = 4 and x = 1 with the rest zero.
    if (m00 >= m11 && m00 >= m22)
    {
        // The lower bound keeps rounding from making the root's argument negative or zero, as s is
        // a divisor in the next line.
        const float s = std::sqrt(std::max(1.0f + m00 - m11 - m22, 1e-12f)) * 2.0f;
        return {s / 4.0f, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 >= m22)
    {
        const float s = std::sqrt(std::max(1.0f + m11 - m00 - m22, 1e-12f)) * 2.0f;
        return {(m01 + m10) / s, s / 4.0f, (m12 + m21) / s, (m02 - m20) / s};
    }
    const float s = std::sqrt(std::max(1.0f + m22 - m00 - m11, 1e-12f)) * 2.0f;
    return {(m02 + m20) / s, (m12 + m21) / s, s / 4.0f, (m10 - m01) / s};
}

int64_t ZQVUtils::GetTimeSeconds() const
{
    return Common::GetTimeSeconds();
}
int64_t ZQVUtils::GetDateWithSeconds() const
{
    return Common::GetDateWithSeconds();
}
int32_t ZQVUtils::GetDate() const
{
    return Common::GetDate();
}

void ZQVUtils::LogSplited(std::string_view aMessage, int aMaxLength) const
{
    // A length of zero or less would never advance the loop below, so the message is then logged
    // whole. An empty message also ends here and is logged once.
    if (aMaxLength <= 0 || aMessage.size() <= static_cast<std::size_t>(aMaxLength))
    {
        ::vel::Log::Info(aMessage);
        return;
    }
    // The length counts bytes: 10 bytes with a limit of 4 are logged as pieces of 4, 4 and 2.
    for (std::size_t at = 0; at < aMessage.size(); at += static_cast<std::size_t>(aMaxLength))
        ::vel::Log::Info(aMessage.substr(at, static_cast<std::size_t>(aMaxLength)));
}

} // namespace vel
