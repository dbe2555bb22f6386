#pragma once
// The one door of a stage for the `call` and `check` ops of its clips' frame scripts: each name
// bound to a member function of the stage. A function returning void is a call, one returning
// bool a check; its parameters (int, double, bool, std::string) take the op's "args" in order.
//
//     hostScripts(this, {
//         {"startRay", &PomlaStage0::startRay},
//         {"setKameStat", &PomlaStage1::setKameStat},   // "args": [3]
//     });
//
// verify() holds the library's scripts against the table once the stage is built, so that a
// name the stage lacks, or arguments its function cannot take, fail as a missing child does.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "display/ScriptHost.h"
#include "display/Symbol.h"

class ScriptTable {
public:
    using Args = rt::ScriptHost::Args;
    enum class Param { Int, Number, Bool, Text };

    // One row of a stage of class S: a name and a member function of S or of a base of S.
    template <class S>
    struct Row {
        template <class C, class R, class... P>
        Row(const char* name, R (C::*fn)(P...)) { init<C, R, P...>(name, fn); }
        template <class C, class R, class... P>
        Row(const char* name, R (C::*fn)(P...) const) { init<C, R, P...>(name, fn); }

        std::string name;
        bool check = false;
        std::vector<Param> params;
        std::function<bool(S&, const Args&)> run;

    private:
        template <class C, class R, class... P, class F>
        void init(const char* rowName, F fn) {
            static_assert(std::is_base_of_v<C, S>, "a row binds a member function of the stage");
            static_assert(std::is_void_v<R> || std::is_same_v<R, bool>, "a call returns void, a check bool");
            name = rowName;
            check = std::is_same_v<R, bool>;
            params = {paramOf<P>()...};
            run = [fn](S& self, const Args& args) {
                auto bound = [&](auto&&... a) { return (self.*fn)(std::forward<decltype(a)>(a)...); };
                return apply<R, P...>(bound, args, std::index_sequence_for<P...>{});
            };
        }
    };

    template <class S>
    void bind(S* self, std::initializer_list<Row<S>> rows) {
        for (const Row<S>& row : rows) {
            auto run = row.run;
            entries_[row.name] = Entry{row.check, row.params, [self, run](const Args& args) { return run(*self, args); }};
        }
    }

    bool has(const std::string& name) const { return entries_.count(name) > 0; }
    // What the host does for an op; a mismatch that verify() would have refused is an error.
    void call(const std::string& name, const Args& args) const;
    bool check(const std::string& name, const Args& args) const;

    // Throws std::runtime_error at the first op in the symbol tree under `root` that the table
    // does not answer as written, whose host path `root` does not place, or whose sound
    // `knownSound` refuses; in the library loader's form, the op's file, symbol and field, then
    // `who` and the problem.
    void verify(const rt::Symbol& root, const std::function<bool(const std::string&)>& knownSound,
                const std::string& who) const;

private:
    struct Entry {
        bool check;
        std::vector<Param> params;
        std::function<bool(const Args&)> run;
    };

    template <class P>
    static constexpr Param paramOf() {
        using T = std::decay_t<P>;
        static_assert(std::is_same_v<T, int> || std::is_same_v<T, double> || std::is_same_v<T, bool> ||
                          std::is_same_v<T, std::string>,
                      "a script argument is an int, a double, a bool or a std::string");
        if constexpr (std::is_same_v<T, int>) return Param::Int;
        else if constexpr (std::is_same_v<T, double>) return Param::Number;
        else if constexpr (std::is_same_v<T, bool>) return Param::Bool;
        else return Param::Text;
    }

    template <class P>
    static std::decay_t<P> argument(const rt::Value& v) {
        using T = std::decay_t<P>;
        if constexpr (std::is_same_v<T, int>) return v.toInt();
        else if constexpr (std::is_same_v<T, double>) return v.toNumber();
        else if constexpr (std::is_same_v<T, bool>) return v.toBoolean();
        else return v.toString();
    }

    template <class R, class... P, class F, std::size_t... I>
    static bool apply(F& fn, const Args& args, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            fn(argument<P>(args[I])...);
            return false;
        } else {
            return fn(argument<P>(args[I])...);
        }
    }

    const Entry& entry(const std::string& name, bool check, const Args& args) const;
    void verifyOp(const rt::Symbol& root, const rt::Symbol& s, const rt::ScriptOp& op,
                  const std::function<bool(const std::string&)>& knownSound, const std::string& who) const;
    // "" when the op fits its entry.
    std::string mismatch(const rt::ScriptOp& op) const;

    std::map<std::string, Entry> entries_;
};
