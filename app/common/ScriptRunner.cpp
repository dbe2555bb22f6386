/*
 * Drives a player from a text script. runFile() feeds runText(), which splits the text into lines;
 * runLine() cuts a line into tokens and looks the first one up in a table of commands. Commands
 * find display objects through resolve(), send pointer input to the player and let time pass
 * through ticks(), where the frame limit and the application's exit are noticed. Trace commands
 * either search the lines kept since the last mark or watch new ones arrive. Failures travel up as
 * ScriptError and gain their line number in runText().
 */
#include "app/common/ScriptRunner.h"

#include <fstream>
#include <sstream>

#include "device/NativeApplication.h"
#include "display/DisplayObjectContainer.h"
#include "display/MovieClip.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "player/AutomationRoots.h"
#include "player/Player.h"
#include "trace/Trace.h"

namespace app {

namespace {

// The item panel hands its drag source a raised drop point.
constexpr double DROP_RAISE = 75;
// How many ticks until and until-trace wait when the script gives no max.
constexpr std::int64_t DEFAULT_UNTIL_MAX = 2400;

// Searches depth first from the last child to the first, and looks inside a child before going on
// to its sibling. With children x and b, where b holds another x, the search for x returns the one
// inside b.
rt::DisplayObject* findDescendant(const rt::DisplayObject& from, const std::string& name) {
    auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&from);
    if (!container) return nullptr;
    const auto& kids = container->children();
    for (int i = int(kids.size()) - 1; i >= 0; --i) {
        if (kids[i]->name() == name) return kids[i].get();
        if (auto* found = findDescendant(*kids[i], name)) return found;
    }
    return nullptr;
}

// Refuses negative numbers and trailing characters: for "12a" stoll stops after 2 of 3 characters.
// The throw is caught just below, so a number too large for stoll gives the same message.
std::int64_t parseCount(const std::string& s, const std::string& what) {
    try {
        std::size_t used = 0;
        long long v = std::stoll(s, &used);
        if (used != s.size() || v < 0) throw std::invalid_argument(s);
        return v;
    } catch (const std::exception&) {
        throw ScriptError(what + ": \"" + s + "\" is not a whole number");
    }
}

// Unlike a count, a coordinate may be negative or have a fraction; the whole text must still be
// used up.
double parseCoordinate(const std::string& s) {
    try {
        std::size_t used = 0;
        double v = std::stod(s, &used);
        if (used != s.size()) throw std::invalid_argument(s);
        return v;
    } catch (const std::exception&) {
        throw ScriptError("\"" + s + "\" is not a coordinate");
    }
}

void needArgs(const std::vector<std::string>& args, std::size_t n, const char* usage) {
    if (args.size() != n) throw ScriptError(std::string("usage: ") + usage);
}

}  // namespace

// Only the stage and the visible flags count, so an object without size or beyond the stage's edge
// can still be shown.
bool isShown(const rt::DisplayObject& obj) {
    if (!obj.stage()) return false;
    for (const rt::DisplayObject* o = &obj; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

// The player is held by reference and must outlive the runner. The trace window is a global
// switch, on for the runner's lifetime, because expect and expect-not search it.
ScriptRunner::ScriptRunner(rt::Player& player, Options options) : player_(player), options_(std::move(options)) {
    rt::Trace::instance().setKeepWindow(true);
    // Comes first, so a command added later under the same name replaces the built-in one.
    addBuiltinCommands();
}

ScriptRunner::~ScriptRunner() { rt::Trace::instance().setKeepWindow(false); }

std::vector<std::string> ScriptRunner::tokenize(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    // have tells an empty quoted text, which is a token, from no token at all. Quotes may open
    // inside a word: a"b c"d gives the single token ab cd. There is no escape for the quote
    // character.
    bool quoted = false, have = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            have = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (have) out.push_back(cur);
            cur.clear();
            have = false;
        } else if (!quoted && c == '#') {
            // The mark ends the line even inside a word, so ab#c yields ab, which is pushed after
            // the loop.
            break;
        } else {
            cur += c;
            have = true;
        }
    }
    if (quoted) throw ScriptError("a quoted text is not closed");
    if (have) out.push_back(cur);
    return out;
}

// Returns null when a well-formed step finds nothing, and throws for a malformed path or an
// unknown root. For "@popup:Shop.list..icon" the root is popup with argument Shop, then comes the
// direct child list, then a descendant icon at any depth below it.
rt::DisplayObject* ScriptRunner::resolve(const std::string& path) const {
    if (path.empty() || path[0] != '@') throw ScriptError("path \"" + path + "\" must start with @main, @scene, @stage or @popup:Class");
    std::size_t end = path.find('.');
    // Leaves out the @ sign: in "@main.hero" the dot is at 5, so 4 characters from position 1 give
    // main.
    std::string root = path.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    std::string arg;
    if (auto colon = root.find(':'); colon != std::string::npos) {
        arg = root.substr(colon + 1);
        root = root.substr(0, colon);
    }
    rt::DisplayObject* at = nullptr;
    auto& roots = rt::AutomationRoots::instance();
    // Registered roots come first and can therefore replace main and root.
    if (roots.has(root)) at = roots.resolve(root, arg);
    else if (root == "main") at = player_.document();
    else if (root == "root") at = &player_.stage();
    else throw ScriptError("path \"" + path + "\": no root \"@" + root + "\" in this application");
    std::size_t i = end;
    // i stands on the dot that opens the next step, or is npos when none is left. The loop stops
    // at the first step that finds nothing, so later steps are not examined. A name that contains
    // a dot cannot be written in a path.
    while (at && i != std::string::npos && i < path.size()) {
        bool deep = path.compare(i, 2, "..") == 0;
        std::size_t start = i + (deep ? 2 : 1);
        std::size_t next = path.find('.', start);
        std::string name = path.substr(start, next == std::string::npos ? std::string::npos : next - start);
        if (name.empty()) throw ScriptError("path \"" + path + "\": an empty step");
        if (deep) {
            at = findDescendant(*at, name);
        } else {
            auto* c = dynamic_cast<rt::DisplayObjectContainer*>(at);
            // An object that is no container has no children, so the step finds nothing.
            at = c ? c->getChildByName(name) : nullptr;
        }
        i = next;
    }
    return at;
}

rt::DisplayObject& ScriptRunner::require(const std::string& path) const {
    rt::DisplayObject* obj = resolve(path);
    if (!obj) throw ScriptError("path \"" + path + "\" finds no object");
    return *obj;
}

void ScriptRunner::ticks(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) {
        // Tested before each tick, so an exit requested during the last one is noticed by the next
        // call that runs a tick. ticks(0) tests nothing.
        if (rt::NativeApplication::instance().exitRequested()) throw ApplicationExited();
        // The count runs over the runner's whole life, not per command. With a limit of 10, ten
        // ticks run and the eleventh throws.
        if (options_.maxFrames >= 0 && frames_ >= options_.maxFrames)
            throw ScriptError("the run passed --max-frames " + std::to_string(options_.maxFrames));
        ++frames_;
        if (player_.stage().frameRate() > 0) {
            player_.tick();
        } else {
            // No frames while the rate is 0; time still passes for timers.
            player_.clock().onTick(0);
            player_.idle();
        }
    }
}

// Removes the pair from args, so the caller can count what is left: "@main.a max 50" returns 50
// and leaves one argument. A last max without a number stays in and counts as an ordinary
// argument.
std::int64_t ScriptRunner::takeMax(std::vector<std::string>& args, std::int64_t def) {
    if (args.size() >= 2 && args[args.size() - 2] == "max") {
        std::int64_t n = parseCount(args.back(), "max");
        args.resize(args.size() - 2);
        return n;
    }
    return def;
}

// All conditions must hold; one without an equals sign matches nothing. The split is at the first
// equals sign, so the wanted value may contain more of them.
bool ScriptRunner::matches(const rt::Json& line, const std::string& ev, const std::vector<std::string>& conditions) {
    if (!line.contains("ev") || line["ev"] != ev) return false;
    for (const auto& cond : conditions) {
        auto eq = cond.find('=');
        if (eq == std::string::npos) return false;
        std::string key = cond.substr(0, eq), want = cond.substr(eq + 1);
        if (!line.contains(key)) return false;
        const rt::Json& v = line[key];
        // Values that are not strings are compared as JSON text, so frame=12 fits the number 12 as
        // well as the string "12", and playing=true fits a boolean.
        std::string got = v.is_string() ? v.get<std::string>() : v.dump();
        if (got != want) return false;
    }
    return true;
}

// Recurses through the whole subtree. Keys that do not apply are left out, so a plain object has
// no frame and a childless container no children.
rt::Json ScriptRunner::describe(const rt::DisplayObject& obj) {
    rt::Json j = rt::Json::object();
    j["name"] = obj.name();
    j["class"] = obj.traceClassName();
    if (auto* clip = dynamic_cast<const rt::MovieClip*>(&obj)) {
        if (clip->symbol()) j["symbol"] = clip->symbol()->name;
        j["frame"] = clip->currentFrame();
        j["frames"] = clip->totalFrames();
        j["label"] = clip->currentLabel();
        j["playing"] = clip->isPlaying();
    }
    j["visible"] = obj.visible();
    if (auto* tf = dynamic_cast<const rt::TextField*>(&obj)) j["text"] = tf->text();
    // Bounds are given in stage coordinates, or in those of the root while the object is off the
    // stage.
    const rt::DisplayObject* space = obj.stage() ? static_cast<const rt::DisplayObject*>(obj.stage()) : obj.root();
    rt::Rectangle b = obj.getBounds(space);
    j["bounds"] = {b.x, b.y, b.width, b.height};
    if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&obj); c && c->numChildren() > 0) {
        rt::Json kids = rt::Json::array();
        for (auto& child : c->children()) kids.push_back(describe(*child));
        j["children"] = kids;
    }
    return j;
}

// The text in what both completes the error message and selects the action, so it must be exactly
// "press" or "move to"; other words do nothing.
void ScriptRunner::pointerAtCentre(const std::string& path, const char* what) {
    rt::DisplayObject& obj = require(path);
    rt::Rectangle b = obj.getBounds(obj.stage() ? static_cast<rt::DisplayObject*>(obj.stage()) : obj.root());
    if (b.isEmpty()) throw ScriptError("path \"" + path + "\": the object has no size to " + what);
    double x = b.x + b.width / 2, y = b.y + b.height / 2;
    std::string w = what;
    if (w == "press") player_.pointerDown(x, y);
    else if (w == "move to") player_.pointerMove(x, y);
}

// Handlers receive the runner as an argument instead of capturing it. They check their arguments
// before acting, so a wrong count has no effect on the application.
void ScriptRunner::addBuiltinCommands() {
    addCommand("wait", [](ScriptRunner& r, const std::vector<std::string>& a) {
        needArgs(a, 1, "wait N");
        r.ticks(parseCount(a[0], "wait"));
    });
    addCommand("tap", [](ScriptRunner& r, const std::vector<std::string>& a) {
        needArgs(a, 1, "tap PATH");
        r.pointerAtCentre(a[0], "press");
        // Read before the tick, so the release goes to the point of the press even if the object
        // moves meanwhile.
        rt::Point p = r.player_.stage().pointer();
        r.ticks(1);
        r.player_.pointerUp(p.x, p.y);
    });
    addCommand("press", [](ScriptRunner& r, const std::vector<std::string>& a) {
        needArgs(a, 1, "press PATH");
        r.pointerAtCentre(a[0], "press");
    });
    // Like press and release, this runs no tick; the script adds a wait where frames should pass
    // between them.
    addCommand("move", [](ScriptRunner& r, const std::vector<std::string>& a) {
        needArgs(a, 1, "move PATH");
        r.pointerAtCentre(a[0], "move to");
    });
    addCommand("release", [](ScriptRunner& r, const std::vector<std::string>& a) {
        needArgs(a, 0, "release");
        rt::Point p = r.player_.stage().pointer();
        r.player_.pointerUp(p.x, p.y);
    });
    // Makes a handler for any player method that takes a point. The captures are copies, since the
    // handler stays in the table after this function returns; usage points to a string literal,
    // which lasts.
    auto at = [](void (rt::Player::*fn)(double, double), const char* usage) {
        return [fn, usage](ScriptRunner& r, const std::vector<std::string>& a) {
            needArgs(a, 2, usage);
            (r.player_.*fn)(parseCoordinate(a[0]), parseCoordinate(a[1]));
        };
    };
    addCommand("press-at", at(&rt::Player::pointerDown, "press-at X Y"));
    addCommand("move-to", at(&rt::Player::pointerMove, "move-to X Y"));
    addCommand("release-at", at(&rt::Player::pointerUp, "release-at X Y"));
    addCommand("tap-at", [](ScriptRunner& r, const std::vector<std::string>& a) {
        needArgs(a, 2, "tap-at X Y");
        // Both numbers are read before the press, so a bad one cannot leave the pointer down.
        double x = parseCoordinate(a[0]), y = parseCoordinate(a[1]);
        r.player_.pointerDown(x, y);
        r.ticks(1);
        r.player_.pointerUp(x, y);
    });
    addCommand("drop", [](ScriptRunner& r, const std::vector<std::string>& a) {
        needArgs(a, 2, "drop ITEM PATH");
        if (!rt::AutomationRoots::instance().has("item")) throw ScriptError("drop: this application has no item panel");
        rt::DisplayObject* slot = rt::AutomationRoots::instance().resolve("item", a[0]);
        if (!slot) throw ScriptError("drop: no item panel slot holds \"" + a[0] + "\"");
        rt::DisplayObject& target = r.require(a[1]);
        auto stageBox = [](rt::DisplayObject& o) { return o.getBounds(o.stage() ? static_cast<rt::DisplayObject*>(o.stage()) : o.root()); };
        // Both boxes are measured before the press, so the path is fixed even if the drag makes
        // the slot or the target move.
        rt::Rectangle from = stageBox(*slot), to = stageBox(target);
        if (to.isEmpty()) throw ScriptError("path \"" + a[1] + "\": the object has no size to drop on");
        double x0 = from.x + from.width / 2, y0 = from.y + from.height / 2;
        // The pointer ends below the target's centre to make up for the raised drop point: a
        // target at y 400 with height 100 gives 450 + 75 = 525.
        double x1 = to.x + to.width / 2, y1 = to.y + to.height / 2 + DROP_RAISE;
        r.player_.pointerDown(x0, y0);
        r.ticks(1);
        const int steps = 4;
        // Moves in equal parts with a tick after each, so the application sees a drag and not a
        // jump. From x 100 to 300 the stops are 150, 200, 250 and 300.
        for (int i = 1; i <= steps; ++i) {
            r.player_.pointerMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
            r.ticks(1);
        }
        r.player_.pointerUp(x1, y1);
    });
    addCommand("until", [](ScriptRunner& r, const std::vector<std::string>& args) {
        // takeMax() shortens the list, and the arguments arrive const.
        auto a = args;
        std::int64_t max = takeMax(a, DEFAULT_UNTIL_MAX);
        needArgs(a, 1, "until PATH [max N]");
        if (a[0].empty() || a[0][0] != '@') r.resolve(a[0]);  // a malformed path fails at once
        // A root that the application has not registered yet (the play scene's @stage before
        // the scene is built) counts as not shown yet.
        std::string missingRoot;
        for (std::int64_t i = 0;; ++i) {
            rt::DisplayObject* obj = nullptr;
            try {
                obj = r.resolve(a[0]);
                missingRoot.clear();
            } catch (const ScriptError& e) {
                missingRoot = e.what();
            }
            if (obj && isShown(*obj)) return;
            // The object is looked up before each tick, so max 0 looks once and max N allows N
            // ticks. The tick is outside the try, so the frame limit and an exit end the wait at
            // once.
            if (i >= max)
                throw ScriptError("path \"" + a[0] + "\" was not shown within " + std::to_string(max) + " ticks" +
                                  (missingRoot.empty() ? "" : " (" + missingRoot + ")"));
            r.ticks(1);
        }
    });
    addCommand("until-trace", [](ScriptRunner& r, const std::vector<std::string>& args) {
        auto a = args;
        std::int64_t max = takeMax(a, DEFAULT_UNTIL_MAX);
        if (a.empty()) throw ScriptError("usage: until-trace TYPE [key=value ...] [max N]");
        std::string ev = a[0];
        std::vector<std::string> conds(a.begin() + 1, a.end());
        bool seen = false;
        // Watches new lines only; a match from before this command does not count, unlike with
        // expect. Once seen is true, later lines are not compared.
        int id = rt::Trace::instance().addObserver([&](const rt::Json& line) { seen = seen || matches(line, ev, conds); });
        try {
            for (std::int64_t i = 0; !seen; ++i) {
                if (i >= max) throw ScriptError("no trace line " + ev + " came within " + std::to_string(max) + " ticks");
                r.ticks(1);
            }
        } catch (...) {
            rt::Trace::instance().removeObserver(id);
            throw;
        }
        rt::Trace::instance().removeObserver(id);
    });
    // Builds both commands from one search, with wanted telling them apart.
    auto expect = [](bool wanted) {
        return [wanted](ScriptRunner&, const std::vector<std::string>& a) {
            if (a.empty()) throw ScriptError(wanted ? "usage: expect TYPE [key=value ...]" : "usage: expect-not TYPE [key=value ...]");
            std::vector<std::string> conds(a.begin() + 1, a.end());
            bool found = false;
            for (auto& line : rt::Trace::instance().window())
                if (matches(line, a[0], conds)) { found = true; break; }
            std::string what = a[0];
            for (auto& c : conds) what += " " + c;
            if (found) {
                if (!wanted) throw ScriptError("a trace line " + what + " came since the last mark");
                return;
            }
            // A match settles the question even when old lines were dropped, but its absence
            // proves nothing then, so expect and expect-not both fail here.
            if (rt::Trace::instance().windowOverflowed())
                throw ScriptError("no trace line " + what + " among the last " + std::to_string(rt::Trace::WINDOW_LIMIT) +
                                  " lines, and the earlier ones since the last mark are not kept: put a mark nearer");
            if (wanted) throw ScriptError("expected a trace line " + what + " since the last mark");
        };
    };
    addCommand("expect", expect(true));
    addCommand("expect-not", expect(false));
    addCommand("mark", [](ScriptRunner&, const std::vector<std::string>& a) {
        needArgs(a, 0, "mark");
        rt::Trace::instance().mark();
    });
    // The tree goes out as a trace line of kind dump, not to the console.
    addCommand("dump", [](ScriptRunner& r, const std::vector<std::string>& a) {
        needArgs(a, 1, "dump PATH");
        rt::trace("dump", {{"path", a[0]}, {"tree", describe(r.require(a[0]))}});
    });
}

void ScriptRunner::runLine(const std::string& line) {
    auto tokens = tokenize(line);
    // Blank lines and lines with only a comment give no tokens.
    if (tokens.empty()) return;
    auto it = commands_.find(tokens[0]);
    if (it == commands_.end()) throw ScriptError("unknown command \"" + tokens[0] + "\"");
    std::vector<std::string> args(tokens.begin() + 1, tokens.end());
    it->second(*this, args);
}

void ScriptRunner::runText(const std::string& text, const std::string& sourceName) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Scripts with Windows line ends would otherwise carry a carriage return into the last
        // token.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            runLine(line);
        } catch (const ApplicationExited&) {
            // The application ended (an exit command, or its own exit): nothing more to run.
            exited_ = true;
            return;
        } catch (const ScriptError& e) {
            throw ScriptError(sourceName + ":" + std::to_string(number) + ": " + e.what());
        } catch (const std::exception& e) {
            throw ScriptError(sourceName + ":" + std::to_string(number) + ": the application failed: " + e.what());
        }
    }
}

void ScriptRunner::runFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::ifstream in(path);
    // Opening alone is not enough, since a folder can open as a stream on some platforms.
    if (!in || !std::filesystem::is_regular_file(path, ec)) throw ScriptError(path.string() + ": the script cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    runText(ss.str(), path.string());
}

}  // namespace app
