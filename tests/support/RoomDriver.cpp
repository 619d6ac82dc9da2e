#include "RoomDriver.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "devtools/Autoplay.h"

using moor::Node;
using moor::Vec2;

void quickTap(GameHarness& g, Vec2 p) {
    moor::Director::get().touch(moor::TouchPhase::Began, p);
    moor::Director::get().touch(moor::TouchPhase::Ended, p);
    g.frame();
}

CleaningRoom* RoomDriver::open(int code) {
    const Activity* row = findActivity(code);
    if (!row || !row->built()) return room_ = nullptr;
    Game::state().whichLevelSelected = code;
    Game::state().WhichScene = 3;
    moor::Director::get().replaceScene(row->create(*row), 0);
    g_.frame();
    return room_ = g_.layer<CleaningRoom>();
}

std::vector<int> RoomDriver::steps() const {
    std::vector<int> v;
    for (const auto& [n, s] : room_->steps_) v.push_back(n);
    return v;
}

bool RoomDriver::waitIdle(double limit) {
    for (int i = 0; i < static_cast<int>(limit * 60) && room_->isBusy(); ++i) g_.frame();
    return !room_->isBusy();
}

void RoomDriver::waitFirstStaging() {
    // 1.05 is a clock reading, so a game already past it goes straight to waitIdle().
    if (g_.time() < 1.05) g_.wait(1.05 - g_.time());
    waitIdle();
}

void RoomDriver::stage(int step) {
    waitFirstStaging();
    playStep(step);
    g_.wait(room_->stepDef(step).stageTime + 0.1);
    waitIdle();
}

void RoomDriver::playStep(int step) {
    room_->setStep(step);
    room_->PlayFunc();
}

void RoomDriver::carry(Vec2 from, Vec2 to, int moves) {
    g_.down(from.x, from.y);
    moveAlong(from, to, moves);
    release();
}

void RoomDriver::grab(const Node* n) {
    finger_ = centre(n);
    g_.down(finger_.x, finger_.y);
}

void RoomDriver::moveAlong(Vec2 from, Vec2 to, int moves) {
    g_.moveAlong(from, to, moves);
    if (moves >= 1) finger_ = from + (to - from);  // where the last move put it, rounding and all
}

void RoomDriver::rubAt(Vec2 p, int moves) {
    for (int i = 0; i < moves; ++i) {
        // Alternates between p.x and p.x + 1.
        finger_ = {p.x + static_cast<float>(i % 2), p.y};
        g_.move(finger_.x, finger_.y);
    }
}

Vec2 RoomDriver::screenPos(const Node* n) {
    auto s = n->getContentSize();
    return n->convertToWorldSpace({n->getAnchorPoint().x * s.width, n->getAnchorPoint().y * s.height});
}

bool RoomDriver::parked(const Node* n) { return n->getPositionX() > 5000 || n->getPositionY() > 5000; }

std::vector<Hint::Shown> RoomDriver::hints() const { return room_->hint->shown(); }


// ---- the rule

namespace {

const moor::Rect kScreen{0, 0, 1024, 768};

// A mark drawn inside the screen, rounding aside.
constexpr float kSlack = 0.5f;
bool onScreen(Vec2 p) { return ::onScreen(moor::Rect{p.x, p.y, 0, 0}, kSlack); }

moor::Rect grown(const moor::Rect& r, float by) {
    return {r.minX() - by, r.minY() - by, r.size.width + 2 * by, r.size.height + 2 * by};
}

std::string describe(const Hint::Shown& m) {
    char buf[160];
    const char* kind = m.kind == Hint::Shown::Kind::Tap    ? "hand"
                       : m.kind == Hint::Shown::Kind::Drag ? "glide"
                                                           : "arrow";
    std::snprintf(buf, sizeof buf, "%s %d at (%.0f, %.0f)%s", kind, m.arrow, m.at.x, m.at.y,
                  m.holding ? " holding" : "");
    return buf;
}

}  // namespace

bool RoomDriver::settled() const {
    return !room_->isBusy() && !room_->isPicked && !Game::state().isExitShow && !moor::Director::get().inTransition();
}

bool RoomDriver::waitSettled(double limit) {
    const double until = g_.time() + limit;
    while (g_.time() < until && !settled() && !finished()) g_.frame();
    return settled() || finished();
}

bool RoomDriver::finished() const {
    const auto& news = room_->hint->events();
    return std::any_of(news.begin(), news.end(),
                       [](const Hint::Event& e) { return e.kind == Hint::Event::Kind::Finished; });
}

std::string RoomDriver::hintProblem() const {
    const Hint* h = room_->hint;
    const std::vector<Hint::Shown> marks = h->shown();
    if (marks.empty()) return "no hint";
    for (const Hint::Shown& m : marks) {
        const std::string what = describe(m);
        if (m.holding) return what + ": shown for a held thing with nothing held";
        if (!onScreen(m.at) || (m.kind == Hint::Shown::Kind::Drag && !onScreen(m.to)))
            return what + ": points off the screen";
        const moor::Sprite* drawn = m.kind == Hint::Shown::Kind::Arrow ? h->arrows[m.arrow] : h->hand;
        const moor::Rect box = drawn->worldBoundingBox();
        if (!::onScreen(box, kSlack)) {
            char buf[96];
            std::snprintf(buf, sizeof buf, ": drawn past the edge (%.0f, %.0f)-(%.0f, %.0f)", box.minX(), box.minY(),
                          box.maxX(), box.maxY());
            return what + buf;
        }
        if (m.aim.does == Hint::Aim::Does::Nothing || !m.aim.area.hasArea()) return what + ": names nothing to do";
        if (!m.aim.area.intersectsRect(kScreen)) return what + ": what it names is off the screen";
        if (!grown(m.aim.area, 2).containsPoint(m.at)) return what + ": does not stand on what it names";
        if (m.aim.node && m.aim.node->getNumberOfRunningActions() > 0) return what + ": what it names is still busy";
    }
    return {};
}

std::string RoomDriver::waitForHint(double seconds) {
    const double until = g_.time() + seconds;
    std::string problem = hintProblem();
    while (!problem.empty() && g_.time() < until) {
        g_.frame();
        problem = hintProblem();
    }
    return problem;
}

std::optional<Vec2> RoomDriver::hintedTake() const {
    for (const Hint::Shown& m : room_->hint->shown()) {
        if (m.holding || m.aim.does == Hint::Aim::Does::Nothing || !m.aim.area.hasArea()) continue;
        const moor::Rect& a = m.aim.area;
        const float x0 = std::max(a.minX(), 0.f), x1 = std::min(a.maxX(), 1024.f);
        const float y0 = std::max(a.minY(), 0.f), y1 = std::min(a.maxY(), 768.f);
        if (x0 < x1 && y0 < y1) return Vec2{(x0 + x1) / 2, (y0 + y1) / 2};
    }
    return std::nullopt;
}

int RoomDriver::partsDone() const {
    const CleaningRoom::Step& s = room_->stepDef(room_->step);
    int n = 0;
    if (s.kind == CleaningRoom::Kind::PickMany || s.kind == CleaningRoom::Kind::TapEach)
        for (const moor::Sprite* o : s.objects) n += o->getTag() == 100;
    if (s.rub)
        for (size_t i = 0; i < s.rub->targets.size(); ++i) n += s.rub->dirt(i)->getTag() == s.rub->finish.doneTag;
    for (bool u : room_->used_) n += u;
    if (s.join)
        for (const auto& pr : s.join->pairs) n += pr.mark->getTag() == s.join->doneTag;
    return n;
}

std::vector<RoomDriver::Misuse> RoomDriver::misuses(const Activity& where) {
    auto letGoAt = [](const char* name, Vec2 to) {
        return Misuse{name, [to](GameHarness& g, Vec2 at) {
                          g.down(at.x, at.y);
                          g.moveAlong(at, to, 20);
                          g.up(to.x, to.y);
                      }};
    };
    std::vector<Misuse> table = {
        letGoAt("LetGoAtTheLeftEdge", {0, 384}),
        letGoAt("LetGoAtTheRightEdge", {1024, 384}),
        letGoAt("LetGoAtTheTopEdge", {512, 768}),
        letGoAt("LetGoAtTheBottomEdge", {512, 0}),
        letGoAt("LetGoPastTheTopLeftCorner", {-60, 830}),
        letGoAt("LetGoPastTheTopRightCorner", {1090, 830}),
        letGoAt("LetGoPastTheBottomLeftCorner", {-60, -60}),
        letGoAt("LetGoPastTheBottomRightCorner", {1090, -60}),
        {"TappedWithoutAMove", [](GameHarness& g, Vec2 at) { g.tap(at.x, at.y); }},
        {"TakenAndLetGoAtOnce", [](GameHarness& g, Vec2 at) {
             g.down(at.x, at.y);
             g.move(at.x + 3, at.y);
             g.up(at.x + 3, at.y);
         }},
        // The finger lifts while the pop-up is up, then "no" is tapped.
        {"BackKeyAndNoWhileHolding", [](GameHarness& g, Vec2 at) {
             g.down(at.x, at.y);
             g.move(at.x + 20, at.y);
             g.backKey();
             g.wait(1);
             g.up(at.x + 20, at.y);
             g.wait(1.5);  // the buttons slide in
             quickTap(g, {877, 418});  // "no"
         }},
        // As the backends do: the system takes the touch as the app leaves.
        {"BackgroundAndForegroundWhileHolding", [](GameHarness& g, Vec2 at) {
             g.down(at.x, at.y);
             g.move(at.x + 20, at.y);
             g.cancel(at.x + 20, at.y);
             g.background();
             g.wait(1);
             g.foreground();
         }},
    };
    // Elsewhere the back key leaves the screen.
    if (where.menu != Activity::Menu::PopUp)
        table.erase(std::remove_if(table.begin(), table.end(),
                                   [](const Misuse& m) { return std::string(m.name) == "BackKeyAndNoWhileHolding"; }),
                    table.end());
    return table;
}

RoomDriver::RunReport RoomDriver::misuseRun(const Misuse& m, int place, const std::function<bool()>& over,
                                            double limit) {
    RunReport report;
    auto ended = [&] { return over ? over() : finished(); };
    const double until = g_.time() + limit;
    std::set<std::pair<size_t, int>> seen;  // (steps announced, parts done): the moments misused
    auto moment = [this] {
        const auto& news = room_->hint->events();
        return std::make_pair(news.size(), partsDone());
    };
    auto where = [this](const char* when) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "step %d, %s, at %.1f s: ", room_->step, when, g_.time());
        return std::string(buf);
    };
    std::unique_ptr<Autoplay> demo;
    auto handOn = [&] {
        demo = std::make_unique<Autoplay>(Autoplay::Config{.place = place});
        g_.handTo(demo.get());
    };
    handOn();
    while (g_.time() < until && !ended()) {
        if (settled() && !moor::Director::get().activeTouch() && !seen.count(moment())) {
            g_.handTo(nullptr);
            demo.reset();
            seen.insert(moment());
            const int at = room_->step;
            const bool started = moment().second == 0;
            std::string problem = waitForHint();
            if (!problem.empty()) {
                report.problems.push_back(where(started ? "as it starts" : "part done") + problem);
            } else if (const std::optional<Vec2> take = hintedTake()) {
                ++report.misused;
                m.act(g_, *take);
                if (!waitSettled()) report.problems.push_back(where(m.name) + "never settles");
                else if (!ended() && room_->step == at && !(problem = waitForHint()).empty())
                    report.problems.push_back(where(m.name) + problem);
            }
            seen.insert(moment());
            handOn();
        }
        g_.frame();
    }
    g_.handTo(nullptr);
    report.finished = ended();
    if (!report.finished)
        report.problems.push_back(where("the end") + "the demo did not finish it: " + (demo ? demo->status() : ""));
    return report;
}
