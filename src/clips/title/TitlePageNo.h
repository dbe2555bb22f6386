#pragma once
// The page number of the select mode (`pageNo_mc`): hidden until the title enters select
// mode and shows it.
#include "display/MovieClip.h"

class TitlePageNo : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.title.TitlePageNo";
    TitlePageNo();
};
