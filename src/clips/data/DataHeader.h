#pragma once
// The header of the records screen: its back button leads back to the scene waiting below.
#include "display/MovieClip.h"
#include "events/MouseEvent.h"

class DataScene;
class Main;

class DataHeader : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "DataHeader";

    DataHeader();

    void _init(Main* main, DataScene* scene);
    void _remove();

    Main* main = nullptr;
    DataScene* scene = nullptr;
    rt::MovieClip* back_btn = nullptr;

private:
    void _back_btn(rt::MouseEvent& e);
};
