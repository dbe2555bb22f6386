/*
 * Draws a dark box with one line of text and rewrites that line about once a second. The
 * constructor builds the display and starts the frame listener; onFrame counts frames and, when
 * the second is over, passes the count and residentBytes to describe.
 */
#include "system/DebugMonitor.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "player/Player.h"

DebugMonitor::DebugMonitor() : text_(std::make_shared<rt::TextField>()) {
    rt::ArtItem back;
    back.w = 220;
    back.h = 34;
    back.fill = {0, 0, 0, 160};
    graphics().push_back(back);
    rt::TextFormat format;
    format.size = 18;
    format.color = {120, 255, 120, 255};
    text_->setFormat(format);
    text_->setFieldSize(220, 34);
    text_->setMouseEnabled(false);
    // Until the first second has passed the rate reads 0, while the memory figure is already real.
    text_->setText(describe(0, residentBytes()));
    addChild(text_);
    setMouseEnabled(false);
    setMouseChildren(false);
    secondStart_ = rt::getTimer();
    addEventListener(rt::Event::ENTER_FRAME, this, [this](rt::Event&) { onFrame(); });
}

DebugMonitor::~DebugMonitor() { removeEventListener(rt::Event::ENTER_FRAME, this); }

std::string DebugMonitor::describe(int framesPerSecond, double bytes) {
    char buf[64];
    // Megabytes here are 1024 * 1024 bytes: 36700160 bytes prints as 35.0MB.
    std::snprintf(buf, sizeof buf, "FPS:%d MEM:%.1fMB", framesPerSecond, bytes / (1024.0 * 1024.0));
    return buf;
}

double DebugMonitor::residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first two fields of statm are the total and the resident size, both in pages, hence the
    // page-size factor below.
    if (!(statm >> pages >> resident)) return 0;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

void DebugMonitor::onFrame() {
    // The frames counted before the second ran out are that second's rate; this one opens the next.
    int now = rt::getTimer();
    if (now - secondStart_ >= 1000) {
        text_->setText(describe(frames_, residentBytes()));
        frames_ = 0;
        secondStart_ = now;
    }
    ++frames_;
}
