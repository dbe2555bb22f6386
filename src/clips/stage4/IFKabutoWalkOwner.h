#pragma once
// What the walk toward the beetle calls on the stage it stands on. The walk is one clip
// shared by the beetle stages, so its frame scripts reach whichever of them is the parent
// through this interface rather than through a concrete stage class.
class IFKabutoWalkOwner {
public:
    // The cicada's attack state, the same number in every stage that places the walk.
    static constexpr int SEMI_STAT_ATTACK = 1;

    virtual ~IFKabutoWalkOwner() = default;
    virtual void setSemiStat(int s) = 0;
    virtual void gameover() = 0;
};
