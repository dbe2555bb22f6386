/*
 * Matches the `call` and `check` ops of frame scripts against the functions a stage has bound, and
 * runs those functions by name. mismatch() holds the rules and answers with a sentence fragment,
 * empty when the op fits. verify() walks the symbol tree and puts ops through those rules up
 * front, while call() and check() go through entry(), which applies the same rules again at run
 * time. Both paths report a failure as std::runtime_error, each adding its own words before the
 * fragment.
 */
#include "pomlastage/ScriptTable.h"

#include <cmath>
#include <set>
#include <stdexcept>

namespace {

const char* paramName(ScriptTable::Param p) {
    switch (p) {
        case ScriptTable::Param::Int: return "a whole number";
        case ScriptTable::Param::Number: return "a number";
        case ScriptTable::Param::Bool: return "true or false";
        case ScriptTable::Param::Text: return "a text";
    }
    return "";
}

bool fits(ScriptTable::Param p, const rt::Value& v) {
    switch (p) {
        case ScriptTable::Param::Int: return v.isNumeric() && v.toNumber() == std::trunc(v.toNumber());
        case ScriptTable::Param::Number: return v.isNumeric();
        case ScriptTable::Param::Bool: return v.kind() == rt::ValueKind::Boolean;
        case ScriptTable::Param::Text: return v.isString();
    }
    return false;
}

std::string joined(const std::vector<std::string>& path) {
    std::string out;
    for (auto& step : path) out += (out.empty() ? "" : ".") + step;
    return out;
}

// A host path is placed by the host's symbol on some frame at every step.
bool placed(const rt::Symbol& root, const std::vector<std::string>& path) {
    // Each step is looked up in the symbol the previous step led to. A placement without a symbol
    // may end the path, but a further step below it fails; an empty path counts as placed.
    const rt::Symbol* at = &root;
    for (auto& step : path) {
        const rt::Placement* p = at ? at->placementOn(step, 0) : nullptr;
        if (!p) return false;
        at = p->symbol;
    }
    return true;
}

// The symbol and every symbol placed under it, each once.
void collect(const rt::Symbol& s, std::vector<const rt::Symbol*>& out, std::set<const rt::Symbol*>& seen) {
    // Marking the symbol before descending keeps a symbol placed in several parents from being
    // listed twice, and ends the recursion if symbols contain each other.
    if (!seen.insert(&s).second) return;
    out.push_back(&s);
    for (auto& p : s.children)
        if (p.symbol) collect(*p.symbol, out, seen);
}

}  // namespace

const ScriptTable::Entry& ScriptTable::entry(const std::string& name, bool check, const Args& args) const {
    // The request is dressed up as an op so that a direct call meets the very checks verify()
    // applies. Once mismatch() returns empty the name is known to exist, so at() below finds it.
    rt::ScriptOp op;
    op.kind = check ? rt::ScriptOpKind::Check : rt::ScriptOpKind::Call;
    op.name = name;
    op.args = args;
    std::string problem = mismatch(op);
    if (!problem.empty()) throw std::runtime_error("a frame script " + problem);
    return entries_.at(name);
}

// A void function's run() answers false, which carries no meaning and is dropped here.
void ScriptTable::call(const std::string& name, const Args& args) const { entry(name, false, args).run(args); }

bool ScriptTable::check(const std::string& name, const Args& args) const { return entry(name, true, args).run(args); }

std::string ScriptTable::mismatch(const rt::ScriptOp& op) const {
    bool wantCheck = op.kind == rt::ScriptOpKind::Check;
    const char* what = wantCheck ? "checks" : "calls";
    auto it = entries_.find(op.name);
    if (it == entries_.end()) return std::string(what) + " \"" + op.name + "\", which the stage does not host";
    const Entry& e = it->second;
    // A name bound to a bool function cannot be used as a call, nor a void one as a check; the
    // return type chosen at binding decides.
    if (e.check != wantCheck)
        return std::string(what) + " \"" + op.name + "\", which the stage hosts as a " + (e.check ? "check" : "call");
    if (op.args.size() != e.params.size())
        return std::string(what) + " \"" + op.name + "\" with " + std::to_string(op.args.size()) +
               " arguments; it takes " + std::to_string(e.params.size());
    // The counts are equal by now, so one index serves both lists. Messages count from 1: a misfit
    // at i = 0 is reported as argument 1.
    for (std::size_t i = 0; i < e.params.size(); ++i)
        if (!fits(e.params[i], op.args[i]))
            return std::string(what) + " \"" + op.name + "\" with argument " + std::to_string(i + 1) + " \"" +
                   op.args[i].toString() + "\"; it takes " + paramName(e.params[i]);
    return "";
}

void ScriptTable::verifyOp(const rt::Symbol& root, const rt::Symbol& s, const rt::ScriptOp& op,
                           const std::function<bool(const std::string&)>& knownSound, const std::string& who) const {
    // The tests run in order and each is skipped once a problem is found, so the exception names
    // the first one. An empty knownSound function turns the sound test off.
    std::string problem;
    if (op.kind == rt::ScriptOpKind::Call || op.kind == rt::ScriptOpKind::Check) problem = mismatch(op);
    if (problem.empty() && op.fromHost && !placed(root, op.child))
        problem = "names \"" + joined(op.child) + "\" on the stage, which the stage does not place";
    if (problem.empty() && (op.kind == rt::ScriptOpKind::Sound || op.kind == rt::ScriptOpKind::StopSound) &&
        knownSound && !knownSound(op.id))
        problem = "plays \"" + op.id + "\", which is no sound id";
    if (!problem.empty())
        throw std::runtime_error(s.where() + ": field " + op.field + ": " + who + " " + problem);
    // Nested ops are checked against the same root and reported under the same symbol, before the
    // caller moves on to the next op.
    for (const rt::ScriptOp& then : op.then) verifyOp(root, s, then, knownSound, who);
}

void ScriptTable::verify(const rt::Symbol& root, const std::function<bool(const std::string&)>& knownSound,
                         const std::string& who) const {
    std::vector<const rt::Symbol*> symbols;
    std::set<const rt::Symbol*> seen;
    collect(root, symbols, seen);
    for (const rt::Symbol* s : symbols)
        for (auto& frame : s->scripts)
            for (const rt::ScriptOp& op : frame) verifyOp(root, *s, op, knownSound, who);
}
