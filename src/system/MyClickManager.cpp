/*
 * Holds one record per display object in a list and routes registrations, tags and queries to it.
 * The registration calls and the tag setters go through record(), which creates a record on first
 * use; the other setters, the queries and the removals only look one up and do nothing, or return
 * a default, for an unknown object. The records do the listening and call the handlers, while this
 * code fills their slots and flags. Registering again on the same object therefore changes the
 * existing record, and slots that the call does not name keep their handlers.
 */
#include "system/MyClickManager.h"

#include <utility>

#include "player/Player.h"

namespace {

// On the chain of parents of `obj`, some object has `container` as its parent.
bool liesInside(const rt::DisplayObject& obj, const rt::DisplayObjectContainer& container) {
    // Walks up from `obj` itself, so depth does not matter: with container > a > b, the check of b
    // sees parent a, then the check of a sees the container. The container is not inside itself.
    for (const rt::DisplayObject* o = &obj; o; o = o->parent())
        if (o->parent() == &container) return true;
    return false;
}

}  // namespace

MyClickManager::MyClickManager(double commonDownMeido) : commonDownMeido(commonDownMeido) {}

MyClickManager::~MyClickManager() = default;

MyClick* MyClickManager::find(const rt::DisplayObject* obj) const {
    for (const auto& click : myClickArr)
        if (click->obj.get() == obj) return click.get();
    return nullptr;
}

// The returned reference stays valid when the list grows, since the vector holds pointers and the
// records themselves do not move; it ends when the record is dropped.
MyClick& MyClickManager::record(rt::DisplayObject& obj) {
    if (MyClick* click = find(&obj)) return *click;
    myClickArr.push_back(std::make_shared<MyClick>(obj.self()));
    return *myClickArr.back();
}

MyClick& MyClickManager::registerPress(rt::DisplayObject& obj) {
    MyClick& click = record(obj);
    click.listenPressRelease();
    // Undoes an earlier addEventListenerUP: the release handler again needs a press on this
    // object.
    click.upAnyFlg = false;
    // Overwrites whatever setDownMeido stored, so a press lightness of the object's own must be
    // set after registering.
    click.meido = commonDownMeido;
    return click;
}

void MyClickManager::addEventListener(rt::DisplayObject& obj, Handler handler) {
    MyClick& click = registerPress(obj);
    click.upFunc = std::move(handler);
    click.upEventFlg = true;
    // Switches off a press handler from an earlier registration; the function stays in its slot
    // but no longer runs.
    click.downEventFlg = false;
}

void MyClickManager::addEventListenerDown(rt::DisplayObject& obj, Handler handler) {
    MyClick& click = registerPress(obj);
    click.downFunc = std::move(handler);
    click.downEventFlg = true;
    click.upEventFlg = false;
}

void MyClickManager::addEventListenerDownUp(rt::DisplayObject& obj, Handler down, Handler up) {
    MyClick& click = registerPress(obj);
    click.downFunc = std::move(down);
    click.downEventFlg = true;
    click.upFunc = std::move(up);
    click.upEventFlg = true;
}

void MyClickManager::addEventListenerOut(rt::DisplayObject& obj, Handler handler) {
    MyClick& click = record(obj);
    click.listenOut();
    click.outFunc = std::move(handler);
    click.outEventFlg = true;
}

// Shares the upFunc slot with the tap, so it replaces a tap handler, and a later tap registration
// replaces this one.
void MyClickManager::addEventListenerUP(rt::DisplayObject& obj, Handler handler) {
    MyClick& click = record(obj);
    click.listenRelease();
    click.upFunc = std::move(handler);
    click.upEventFlg = true;
    click.upAnyFlg = true;
}

void MyClickManager::addEventListenerMove(rt::DisplayObject& obj, Handler handler) {
    MyClick& click = record(obj);
    // Moves count only while pressed, and this listener keeps the press state. registerPress is
    // not used, so the press lightness and upAnyFlg stay as they were.
    click.listenPressRelease();
    click.listenMove();
    click.moveFunc = std::move(handler);
    click.moveEventFlg = true;
}

void MyClickManager::addEventListenerOver(rt::DisplayObject& obj, Handler handler) {
    MyClick& click = record(obj);
    click.listenOver();
    click.overFunc = std::move(handler);
    click.overEventFlg = true;
}

void MyClickManager::setDownMeido(rt::DisplayObject& obj, double v) {
    if (MyClick* click = find(&obj)) click->meido = v;
}

void MyClickManager::setDefaultMeido(rt::DisplayObject& obj, double v) {
    if (MyClick* click = find(&obj)) {
        click->defMeido = v;
        // Shown at once, whereas setDownMeido only stores its value.
        click->applyMeido(v);
    }
}

// Tagging an unknown object creates a record without listeners, so the object is held from then on
// and hitCheck finds it.
void MyClickManager::setKey(rt::DisplayObject& obj, std::int32_t key) { record(obj).key = key; }

void MyClickManager::setKeySUB(rt::DisplayObject& obj, std::int32_t key) { record(obj).key_sub = key; }

std::int32_t MyClickManager::getKey(const rt::Event& e) const {
    // Looks up the target itself, not its parents: input taken by an untagged child of a tagged
    // object gives 0, the same as a tag of 0.
    const MyClick* click = find(e.targetObject());
    return click ? click->key : 0;
}

std::int32_t MyClickManager::getKeySUB(const rt::Event& e) const {
    const MyClick* click = find(e.targetObject());
    return click ? click->key_sub : 0;
}

void MyClickManager::setClickFlg(rt::DisplayObject& obj, bool flg) {
    if (MyClick* click = find(&obj)) click->clickFlg = flg;
}

std::optional<bool> MyClickManager::getClickFlg(const rt::DisplayObject& obj) const {
    if (const MyClick* click = find(&obj)) return click->clickFlg;
    return std::nullopt;
}

void MyClickManager::removeEventListener(const rt::DisplayObject& obj) {
    for (auto it = myClickArr.begin(); it != myClickArr.end(); ++it) {
        if ((*it)->obj.get() != &obj) continue;
        // Taken out of the list before clear(), so the record is no longer found while it shuts
        // down.
        std::shared_ptr<MyClick> dropped = std::move(*it);
        myClickArr.erase(it);
        dropped->clear();
        return;  // the object is released with `dropped`, after the list is consistent again
    }
}

void MyClickManager::removeEventListenerAll(const rt::DisplayObjectContainer& container) {
    // The loop below does not reach this record through its own container, so it is cleared here
    // and stays listed with its tags.
    if (MyClick* own = find(&container)) own->clear();
    // Released only once the list is settled: dropping the last hold on an object may end it.
    std::vector<std::shared_ptr<MyClick>> dropped;
    for (auto it = myClickArr.begin(); it != myClickArr.end();) {
        if (liesInside(*(*it)->obj, container)) {
            (*it)->clear();
            dropped.push_back(std::move(*it));
            // erase returns the next element, so the iterator advances by itself only when nothing
            // was removed.
            it = myClickArr.erase(it);
        } else {
            ++it;
        }
    }
}

bool MyClickManager::downCancel(const rt::DisplayObject& obj) {
    MyClick* click = find(&obj);
    return click && click->downCancel();
}

bool MyClickManager::pointerOver(const MyClick& click) {
    rt::Player* player = rt::Player::current();
    // Without a player the pointer counts as off the object: is_down then gives false, and
    // searchUpErrorMC returns the first pressed object.
    if (!player) return false;
    rt::Point p = player->stage().pointer();
    return click.obj->hitTestPoint(p.x, p.y, true);
}

bool MyClickManager::is_down(const rt::DisplayObject& obj) const {
    const MyClick* click = find(&obj);
    return click && click->down_flg == 1 && pointerOver(*click);
}

rt::DisplayObject* MyClickManager::searchUpErrorMC() const {
    for (const auto& click : myClickArr)
        if (click->down_flg == 1 && !pointerOver(*click)) return click->obj.get();
    return nullptr;
}

bool MyClickManager::hitCheck(const rt::DisplayObject& obj) const { return find(&obj) != nullptr; }
