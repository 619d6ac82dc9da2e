#pragma once
#include <memory>
#include <string>

// Demo play. Every frame it looks at the running screen the way a child would —
// the hint layer's hand and arrows and what each asks, the sprites on screen,
// their boxes and opacity — and moves one finger: at most one touch event per
// frame. It finds its way through the menus by the activity table and knows
// nothing of any room. Its strategies are in devtools/autoplay/.
class Autoplay {
public:
    struct Config {
        int place = 0;             // code of the map's place to play; 0: the first dirty one
        bool endWhenDone = false;  // end the run once the map shows that place clean
    };

    explicit Autoplay(Config config);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Call before each frame is stepped.
    void beforeFrame();

    // What it is doing now, in a few words (logs, test failures).
    std::string status() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
