#pragma once
// Static helpers: random integers, text trimming and number formats, stage positions, and the
// openers that lead the player out of the game.
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "display/BitmapData.h"
#include "display/DisplayObject.h"
#include "display/TextField.h"

class Main;

class MyUtil {
public:
    // The store page that _review opens: settings of the build.
    static inline std::string storeHost = "itunes.apple.com";
    static inline std::string storeAppID;

    // min..max, both included, from the runtime's one random source. Bounds given the wrong
    // way round are taken the right way round.
    static int xGetRandom(int min, int max);

    // Drops the runs of spaces, line feeds and carriage returns at both ends.
    static std::string trim(const std::string& text);

    // Opens an address outside the game; errors of the platform are swallowed.
    static void webOpen(const std::string& address);

    // Shortest decimal form with commas between groups of three digits ("50,000,000").
    static std::string numberFormat(double number);
    // The comma rule alone: in every run of digits, a comma after each digit followed by
    // whole groups of three.
    static std::string insertCommas(const std::string& text);

    // The stage coordinates of the object's origin.
    static rt::Point getGlobalPoint(const rt::DisplayObject& obj);

    // The store's review page; the LINE and Facebook share pages on the ad and service server.
    static void _review();
    static void _line(const std::string& message);
    static void _fb(const std::string& message);
    static std::string reviewURL();
    static std::string lineURL(const Main& main, const std::string& message);
    static std::string fbURL(const Main& main, const std::string& message);
    // UTF-8 bytes percent-escaped, ASCII letters and digits kept.
    static std::string encodeQuery(const std::string& text);

    // A new transparent bitmap of `source` redrawn at `scale`.
    static std::shared_ptr<rt::BitmapData> createReSizeBitmapData(const std::shared_ptr<rt::BitmapData>& source,
                                                                  double scale);
    // The opaque form of MyFuncs::movieClipToBitmapData.
    static std::shared_ptr<rt::BitmapData> movieClipToBitmapData(const rt::DisplayObject& clip, double x, double y,
                                                                 double width, double height, double scale);

    // The field's trimmed text split by `separator`; entries go from index `start` on (the
    // places before it are left empty) and stop at the first empty one. A start of 0 gives
    // the plain split.
    static std::vector<std::string> textFieldToArray(const rt::TextField& field, const std::string& separator,
                                                     int start = 1);
    // Rows split at carriage returns first, each row then split as above; rows and entries
    // both go from `start` on and stop at the first empty one.
    static std::vector<std::vector<std::string>> textFieldToArrayArray(const rt::TextField& field,
                                                                       const std::string& separator, int start = 1);

    // Whether the device language is Japanese.
    static bool checkJP();

    // The integer part written as exactly `digits` digits (zero-padded or cut to its last
    // digits), sign and fraction kept.
    static std::string formatZero(double number, int digits);
    // Groups of four digits from the right with 万, 億, 兆, 京, 垓 between them.
    static std::string numberFormatJP(double number);
    // The lightness rule of the tap registry applied to the object's colour, alpha kept.
    static void meidoChange(rt::DisplayObject& clip, double v);
    // Digits 0 to 9 as their full-width forms.
    static std::string Han2Zen(const std::string& text);
    // Hours, minutes and seconds as texts of at least two digits.
    static std::vector<std::string> secToArray(double seconds);

private:
    static std::vector<std::string> split(const std::string& text, const std::string& separator);
    static std::vector<std::string> fromStart(const std::vector<std::string>& entries, int start);
};
