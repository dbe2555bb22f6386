#pragma once
// Lookup of classes by their qualified name ("pomlastage.PomlaStage0"): the factories the
// game registers, used by the library for class-backed symbols and by code that creates
// objects from a name. Every creation by name goes to the trace.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

class DisplayObject;

class ClassError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ClassRegistry {
public:
    using Args = std::vector<std::any>;
    using Factory = std::function<std::shared_ptr<DisplayObject>(const Args&)>;
    using TypeTest = std::function<bool(const DisplayObject&)>;

    static ClassRegistry& instance();

    void add(const std::string& name, Factory factory, TypeTest isInstance = {});
    // Whether an object is of the named class or one derived from it (the platform's `is`);
    // for a name with no class registered, whether the object carries that class name.
    bool isInstance(const DisplayObject& obj, const std::string& name) const;
    template <class T>
    void add(const std::string& name, Factory factory) {
        add(name, std::move(factory), [](const DisplayObject& o) { return dynamic_cast<const T*>(&o) != nullptr; });
    }
    bool has(const std::string& name) const;
    // Builds an object of the class (its first frame scripts run); ClassError when unknown.
    std::shared_ptr<DisplayObject> create(const std::string& name, const Args& args = {}) const;
    // Builds it without running scripts or tracing (timeline children of the library).
    std::shared_ptr<DisplayObject> construct(const std::string& name, const Args& args = {}) const;
    std::vector<std::string> names() const;

private:
    struct Entry {
        Factory factory;
        TypeTest isInstance;
    };
    std::map<std::string, Entry> factories_;
};

// Registers T under a name at static initialisation; T is built without arguments.
template <class T>
struct RegisterClass {
    explicit RegisterClass(const char* name) {
        ClassRegistry::instance().add<T>(name, [](const ClassRegistry::Args&) { return std::make_shared<T>(); });
    }
};

}  // namespace rt
