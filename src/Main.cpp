/*
 * Keeps the first Main built as the shared instance; later ones leave it alone, and its
 * destruction clears it.
 */
#include "Main.h"

Main* Main::instance_ = nullptr;
bool Main::show_cross = false;

Main* Main::getInstance() { return instance_; }

Main::Main(Bare) : rt::MovieClip(std::string(CLASS_NAME)) { becomeInstance(); }

Main::~Main() {
    if (instance_ == this) instance_ = nullptr;
}

void Main::becomeInstance() {
    if (!instance_) instance_ = this;
}
