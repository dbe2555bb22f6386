#pragma once
// The hero taking the feed; at its end he carries it.
#include "pomlastage/StageClip.h"

class Stage1EsaGet : public StageClip {
public:
    Stage1EsaGet();};
