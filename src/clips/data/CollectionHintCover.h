#pragma once
// The cover over a locked card hint (`hint_btn`): tapped as a whole, so its parts take no
// pointer input.
#include "display/MovieClip.h"

class CollectionHintCover : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.data.CollectionHintCover";
    CollectionHintCover();
};
