#include "base/Game.h"

#include <cstdio>

#include "core/settings.h"

namespace {

class NoRouting final : public Routing {
public:
    bool openActivity(int) override { return false; }
    bool openMenu(int) override { return false; }
    void openLoading() override {}
    moor::Layer* createExitPopUp() override { return nullptr; }
    std::vector<std::string> screenPictures(const std::string&) const override { return {}; }
};

class NoAds final : public Ads {
public:
    void ShowInterstitial() override {}
    void ShowBannerAd() override {}
    void HideBannerAd() override {}
    void ShowRectAd() override {}
    void HideRectAd() override {}
    void Show_Kestrova_Icon_Ad(bool) override {}
    void showMoreApps() override {}
};

// Progress in the settings store under the rows' keys, flushed at once so
// that a child's work survives the app being killed.
class StoredProgress final : public ProgressStore {
public:
    bool isDone(int code) const override {
        const std::string key = progressKey(code);
        return !key.empty() && moor::Settings::get().getBool(key, false);
    }
    void markDone(int code) override {
        const std::string key = progressKey(code);
        if (key.empty()) return;
        moor::Settings::get().setBool(key, true);
        moor::Settings::get().flush();
    }
    int clothes(int kind) const override { return moor::Settings::get().getInt(clothesKey(kind), 0); }
    void setClothes(int kind, int item) override {
        moor::Settings::get().setInt(clothesKey(kind), item);
        moor::Settings::get().flush();
    }

private:
    static std::string clothesKey(int kind) { return "CatDressUp" + std::to_string(kind); }
};

NoRouting g_noRouting;
NoAds g_noAds;
StoredProgress g_storedProgress;
const std::vector<Activity> g_noActivities;

GameState g_state;
Game::Shell g_shell;

}  // namespace

void Game::install(Shell s) { g_shell = s; }

void Game::reset() { g_state = GameState{}; }

GameState& Game::state() { return g_state; }
Routing& Game::routing() { return g_shell.routing ? *g_shell.routing : g_noRouting; }
Ads& Game::ads() { return g_shell.ads ? *g_shell.ads : g_noAds; }
ProgressStore& Game::progress() { return g_shell.progress ? *g_shell.progress : g_storedProgress; }
const std::vector<Activity>& Game::activities() { return g_shell.activities ? *g_shell.activities : g_noActivities; }
const std::string& Game::privacyUrl() {
    static const std::string none;
    return g_shell.privacyUrl ? *g_shell.privacyUrl : none;
}

const std::vector<Activity>& activities() { return Game::activities(); }

const Activity* findActivity(const std::vector<Activity>& table, int code) {
    for (const Activity& a : table)
        if (a.code == code) return &a;
    return nullptr;
}

const Activity* findActivity(int code) { return findActivity(activities(), code); }

std::string progressKey(int code) {
    const Activity* a = findActivity(code);
    if (!a || !a->progressKey) return {};
    char key[48];
    std::snprintf(key, sizeof key, a->progressKey, code);
    return key;
}

bool activityDone(int code) { return Game::progress().isDone(code); }
