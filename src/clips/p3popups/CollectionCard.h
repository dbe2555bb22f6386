#pragma once
// The face of one collection card: its number, title, type and rarity marks, background and
// picture. Takes no taps.
#include <memory>

#include "display/Bitmap.h"
#include "display/MovieClip.h"

class Main;

class CollectionCard : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.p3popups.CollectionCard";

    CollectionCard();

    // Draws card `no` from the application object's tables and pictures.
    void _set(Main* main, int no);
    int getNumber() const { return number_; }

    // "No." and the card number plus one, at least three digits.
    static std::string numberText(int no);

private:
    int number_ = -1;
    std::shared_ptr<rt::Bitmap> picture_;
};
