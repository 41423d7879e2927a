/*
 * Converts rotations between quaternions, Euler angles, axis and angle, and direction vectors, and
 * interpolates between them. Trigonometry runs in double and its results narrow to float.
 * LookRotation builds a matrix for FromMatrix, or defers to FromToRotation when the up vector
 * gives no sideways axis. Slerp and Lerp clamp t and pass it to their unclamped forms, while
 * RotateTowards turns an angle limit into a t for SlerpUnclamped.
 */
#include "engine/math/Quaternion.h"

namespace vel
{
namespace
{
constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// The quaternion of an orthonormal rotation matrix given by rows r[row][col].
Quaternion FromMatrix(const double r[3][3])
{
    // The trace equals 4w^2 - 1, and similar sums give x, y and z. Each branch takes the root for
    // a component that is large enough, so s, four times that component, stays at about 2 or more
    // and the divisions keep their precision. A half turn about +y has diagonal (-1, 1, -1), so
    // the third branch gives s = 4 and qy = 1.
    double qx, qy, qz, qw;
    const double trace = r[0][0] + r[1][1] + r[2][2];
    if (trace > 0.0)
    {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (r[2][1] - r[1][2]) / s;
        qy = (r[0][2] - r[2][0]) / s;
        qz = (r[1][0] - r[0][1]) / s;
    }
    else if (r[0][0] > r[1][1] && r[0][0] > r[2][2])
    {
        const double s = std::sqrt(1.0 + r[0][0] - r[1][1] - r[2][2]) * 2.0;
        qw = (r[2][1] - r[1][2]) / s;
        qx = 0.25 * s;
        qy = (r[0][1] + r[1][0]) / s;
        qz = (r[0][2] + r[2][0]) / s;
    }
    else if (r[1][1] > r[2][2])
    {
        const double s = std::sqrt(1.0 + r[1][1] - r[0][0] - r[2][2]) * 2.0;
        qw = (r[0][2] - r[2][0]) / s;
        qx = (r[0][1] + r[1][0]) / s;
        qy = 0.25 * s;
        qz = (r[1][2] + r[2][1]) / s;
    }
    else
    {
        const double s = std::sqrt(1.0 + r[2][2] - r[0][0] - r[1][1]) * 2.0;
        qw = (r[1][0] - r[0][1]) / s;
        qx = (r[0][2] + r[2][0]) / s;
        qy = (r[1][2] + r[2][1]) / s;
        qz = 0.25 * s;
    }
    return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                      static_cast<float>(qw))
        .Normalized();
}

float WrapDegrees(double aDegrees)
{
    double wrapped = std::fmod(aDegrees, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    // A tiny negative angle such as -1e-9 wraps to just under 360, which the cast rounds up to
    // 360.0f, so it is folded to 0.
    if (result >= 360.0f)
        result = 0.0f;
    return result;
}
} // namespace

Quaternion Quaternion::Euler(float aX, float aY, float aZ)
{
    // A quaternion holds the sine and cosine of half the turn: Euler(0, 90, 0) gives about (0,
    // 0.7071, 0, 0.7071).
    const double hx = aX * kDeg2Rad * 0.5, hy = aY * kDeg2Rad * 0.5, hz = aZ * kDeg2Rad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz, expanded.
    const double qx = cy * sx * cz + sy * cx * sz;
    const double qy = sy * cx * cz - cy * sx * sz;
    const double qz = cy * cx * sz - sy * sx * cz;
    const double qw = cy * cx * cz + sy * sx * sz;
    return {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)};
}

Vector3 Quaternion::EulerAngles() const
{
    const Quaternion n = Normalized();
    const double qx = n.x, qy = n.y, qz = n.z, qw = n.w;
    // Rotation matrix R = Ry * Rx * Rz; R12 = -sin(x), R02 = sin(y)cos(x), R22 = cos(y)cos(x),
    // R10 = cos(x)sin(z), R11 = cos(x)cos(z).
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double r02 = 2.0 * (qx * qz + qw * qy);
    const double r10 = 2.0 * (qx * qy + qw * qz);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double r12 = 2.0 * (qy * qz - qw * qx);
    const double r20 = 2.0 * (qx * qz - qw * qy);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // The root is never negative, so ex stays in [-90, 90] before wrapping.
    const double cosX = std::sqrt(r10 * r10 + r11 * r11);
    const double ex = std::atan2(-r12, cosX);
    double ey, ez;
    // Below this, y and z are ill-conditioned from a float quaternion; fold z into y.
    if (cosX > 5e-4)
    {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    }
    else
    {
        // With z taken as 0, r00 is cos(y) and r20 is -sin(y). Euler(90, 30, 10) comes back as
        // about (90, 20, 0), the same rotation.
        ey = std::atan2(-r20, r00);
        ez = 0.0;
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float aDegrees, const Vector3& aAxis)
{
    const Vector3 axis = aAxis.Normalized();
    if (axis.SqrMagnitude() == 0.0f)
        return Identity();
    const double half = aDegrees * kDeg2Rad * 0.5;
    const float s = static_cast<float>(std::sin(half));
    return {axis.x * s, axis.y * s, axis.z * s, static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& aDegrees, Vector3& aAxis) const
{
    const Quaternion n = Normalized();
    const double w = Mathf::Clamp(n.w, -1.0f, 1.0f);
    const double s = std::sqrt(n.x * static_cast<double>(n.x) + n.y * static_cast<double>(n.y) +
                               n.z * static_cast<double>(n.z));
    // s is the sine of half the angle; this close to zero, dividing by it gives no dependable
    // axis.
    if (s < 1e-7)
    {
        aDegrees = 0.0f;
        aAxis = Vector3::Right();
        return;
    }
    // atan2 stays accurate for small angles, where acos(w) would lose digits. A negative w gives
    // an angle above 180.
    aDegrees = static_cast<float>(2.0 * std::atan2(s, w) * kRad2Deg);
    aAxis = Vector3(static_cast<float>(n.x / s), static_cast<float>(n.y / s), static_cast<float>(n.z / s));
}

Quaternion Quaternion::LookRotation(const Vector3& aForward, const Vector3& aUp)
{
    const Vector3 forward = aForward.Normalized();
    if (forward.SqrMagnitude() == 0.0f)
        return Identity();
    Vector3 right = Vector3::Cross(aUp, forward);
    if (right.SqrMagnitude() < 1e-12f)
        return FromToRotation(Vector3::Forward(), forward);
    right.Normalize();
    // Rebuilt from the other two axes, so up is perpendicular to forward even when aUp leans
    // towards it.
    const Vector3 up = Vector3::Cross(forward, right);
    // Columns are the rotated axes: right, up, forward.
    const double r[3][3] = {
        {right.x, up.x, forward.x}, {right.y, up.y, forward.y}, {right.z, up.z, forward.z}};
    return FromMatrix(r);
}

Quaternion Quaternion::FromToRotation(const Vector3& aFrom, const Vector3& aTo)
{
    const Vector3 from = aFrom.Normalized();
    const Vector3 to = aTo.Normalized();
    if (from.SqrMagnitude() == 0.0f || to.SqrMagnitude() == 0.0f)
        return Identity();
    const float dot = Vector3::Dot(from, to);
    // For nearly opposite directions the cross product and 1 + dot both approach zero, leaving
    // nothing reliable to normalise.
    if (dot < -0.999999f)
    {
        // Opposite: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(Vector3::Right(), from);
        if (axis.SqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(Vector3::Up(), from);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(from, to);
    // The parts have lengths sin(angle) and 1 + cos(angle), whose ratio is tan(angle / 2), so
    // normalising yields the half-angle form. From +x to +y this is (0, 0, 1, 1) before scaling, a
    // quarter turn about +z.
    return Quaternion(c.x, c.y, c.z, 1.0f + dot).Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    const Quaternion r = Inverse(a.Normalized()) * b.Normalized();
    const double s = std::sqrt(r.x * static_cast<double>(r.x) + r.y * static_cast<double>(r.y) +
                               r.z * static_cast<double>(r.z));
    // The absolute value of w makes q and -q count as one rotation and keeps the result at 180 or
    // less.
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(static_cast<double>(r.w))) * kRad2Deg);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    double cosTheta = Dot(a, b);
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    if (cosTheta < 0.0)
    {
        // b and -b are the same rotation; flipping the sign picks the shorter way round.
        cosTheta = -cosTheta;
        bx = -bx, by = -by, bz = -bz, bw = -bw;
    }
    double wa, wb;
    // sinTheta is close to zero here, so linear weights replace the division; the final Normalized
    // restores unit length.
    if (cosTheta > 0.9999)
    {
        wa = 1.0 - t;
        wb = t;
    }
    else
    {
        const double theta = std::acos(std::min(cosTheta, 1.0));
        const double sinTheta = std::sin(theta);
        // For rotations 90 degrees apart theta is 45 degrees, and t = 0.5 gives both weights about
        // 0.541.
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion(static_cast<float>(wa * a.x + wb * bx), static_cast<float>(wa * a.y + wb * by),
                      static_cast<float>(wa * a.z + wb * bz), static_cast<float>(wa * a.w + wb * bw))
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t, wb = t * sign;
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& aFrom, const Quaternion& aTo, float aMaxDegrees)
{
    const float angle = Angle(aFrom, aTo);
    // Equal rotations would divide by zero below. Otherwise the limit becomes a fraction of the
    // arc, capped at 1 to prevent overshoot: 30 degrees of a 90 degree gap gives t = 1/3.
    if (angle == 0.0f)
        return aTo;
    return SlerpUnclamped(aFrom, aTo, Mathf::Min(1.0f, aMaxDegrees / angle));
}

} // namespace vel
