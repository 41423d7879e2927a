#pragma once

namespace vel
{

// Who won an online race, decided from the two finish times so that both screens agree:
// the lower time wins and a tie goes to the room's leader. A player that finished waits a
// few race seconds for the other's time before it calls the race its own; a player whose
// opponent finished first waits as long for its own finish. An opponent who left unfinished
// loses. A win needs us in the room when we finished: our finish time must have reached the
// room server, for only then does the opponent judge the race by it; a player whose link
// dropped before that loses, one whose time got there first still has the times decide.
class MultiplayerResult
{
public:
    enum class EOutcome
    {
        ePending,
        eWon,
        eLost
    };

    // Longer than the start skew plus a message's trip, so both sides judge the same times.
    static constexpr float GRACE_SECONDS = 3.0f;

    struct Facts
    {
        float OwnTime = 99999.0f;
        float OpponentTime = 99999.0f;
        bool OwnIsLeader = false;
        // The opponent has not left the room (as the server told us), whatever our own link does.
        bool OpponentInRoom = true;
        bool OwnLinkUp = true;
        // Race seconds since the first of the two finish times became known here.
        float SinceFirstFinish = 0.0f;
        // The room server acknowledged our finish time.
        bool OwnFinishDelivered = false;
    };

    static EOutcome Decide(const Facts& aFacts);
};

} // namespace vel
