#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace vel
{

class Material;

// What the menu's first frame would otherwise do, done under the still logo a piece a frame:
// the race settings are made (for a player who accepted the privacy policy earlier, whom the
// menu follows at once), then each program the showroom and its car draw with is compiled and
// drawn once, with the lamp count it is drawn with there.
class MenuPreparation
{
public:
    // The showroom's lamps, all reaching the car and the turntable; a wall sees one.
    static constexpr int SHOWROOM_LAMPS = 3;
    static constexpr int WALL_LAMPS = 1;

    // Does the next piece; false once everything is done (or there is nothing to draw on).
    bool Step();

private:
    struct Piece
    {
        std::shared_ptr<Material> mMaterial;
        int mLamps = 0;
        bool mSkybox = false;
    };
    void Gather();

    bool mGathered = false;
    bool mSettingsMade = false;
    std::vector<Piece> mPieces;
    std::size_t mNext = 0;
};

} // namespace vel
