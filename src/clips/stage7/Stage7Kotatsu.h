#pragma once
// The kotatsu: its cover lifts to show what lies under it; its hidden hit area is the table.
#include "pomlastage/StageClip.h"

class Stage7Kotatsu : public StageClip {
public:
    Stage7Kotatsu();
};
