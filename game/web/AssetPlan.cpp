#include "web/AssetPlan.h"

#include <algorithm>
#include <map>
#include <set>

#include "AssetFolders.h"
#include "app/Activities.h"
#include "app/ScreenPictures.h"
#include "core/file_system.h"
#include "core/json.h"

namespace {

// What every activity shares: its sounds, particle files, the panel's pop-up and the font.
constexpr const char* kShared[] = {"Sounds", "Plist", "NewRes"};

class Pack {
public:
    explicit Pack(std::string root) : root_(std::move(root)) {}

    // "Folder/name" of a bare name, found as the game's search path finds it; "" when none holds it.
    const std::string& find(const std::string& name) const {
        auto it = found_.find(name);
        if (it != found_.end()) return it->second;
        std::string rel;
        for (const char* folder : kAssetFolders) {
            const std::string candidate = std::string(folder) + "/" + name;
            if (moor::fileSystem().kind(root_ + "/" + candidate) == moor::FileSystem::Kind::Regular) {
                rel = candidate;
                break;
            }
        }
        return found_[name] = rel;
    }
    const std::vector<std::string>& folder(const std::string& f) const {
        auto it = folders_.find(f);
        if (it != folders_.end()) return it->second;
        std::vector<std::string> names = moor::fileSystem().list(root_ + "/" + f);
        std::sort(names.begin(), names.end());
        for (auto& n : names) n = f + "/" + n;
        return folders_[f] = names;
    }

private:
    std::string root_;
    mutable std::map<std::string, std::string> found_;
    mutable std::map<std::string, std::vector<std::string>> folders_;
};

// Files in order, each once.
class Ordered {
public:
    void add(const std::string& f) {
        if (!f.empty() && seen_.insert(f).second) files_.push_back(f);
    }
    void add(const std::vector<std::string>& fs) {
        for (const auto& f : fs) add(f);
    }
    const std::vector<std::string>& files() const { return files_; }

private:
    std::vector<std::string> files_;
    std::set<std::string> seen_;
};

std::vector<std::string> pictureFiles(const Pack& pack, const std::string& screen) {
    std::vector<std::string> out;
    for (const auto& name : screenPictures(screen)) out.push_back(pack.find(name));
    return out;
}

std::string folderOf(const std::string& rel) {
    return rel.substr(0, rel.find('/'));
}

}  // namespace

AssetGroup firstAssetGroup(const std::string& root) {
    const Pack pack(root);
    Ordered loading;
    loading.add(pictureFiles(pack, "LoadingScreen"));
    return {"LoadingScreen", loading.files()};
}

std::vector<AssetGroup> assetPlan(const std::string& root) {
    const Pack pack(root);
    std::vector<AssetGroup> plan{firstAssetGroup(root)};

    // Folders an activity's pictures come from are the activity's; the rest
    // of the menus' folders are theirs, whole, with what they show later on.
    std::set<std::string> activityFolders(std::begin(kShared), std::end(kShared));
    for (const Activity& a : activityTable())
        for (const auto& f : pictureFiles(pack, a.screen))
            if (!f.empty()) activityFolders.insert(folderOf(f));

    // The map opens straight from the title and the title from the map: one group.
    Ordered menus;
    menus.add(pictureFiles(pack, "MainScreen"));
    menus.add(pictureFiles(pack, "LevelScreen"));
    for (const auto& f : std::vector<std::string>(menus.files()))
        if (!activityFolders.count(folderOf(f))) menus.add(pack.folder(folderOf(f)));
    plan.push_back({"MainScreen", menus.files()});
    plan.push_back({"LevelScreen", menus.files()});

    // An activity's folders are those its pictures come from, with those of
    // the screens it opens straight (its select rows); whole folders, so that
    // what a screen shows later in its play is there too.
    std::map<int, std::vector<const Activity*>> opened;
    for (const Activity& a : activityTable())
        if (a.menu != Activity::Menu::PopUp) opened[a.select].push_back(&a);
    auto groupOf = [&](const Activity& a) {
        std::vector<std::string> folders(std::begin(kShared), std::end(kShared));
        std::vector<const Activity*> rows{&a};
        for (const Activity* c : opened[a.code]) rows.push_back(c);
        for (const Activity* r : rows)
            for (const auto& f : pictureFiles(pack, r->screen))
                if (!f.empty() && std::find(folders.begin(), folders.end(), folderOf(f)) == folders.end())
                    folders.push_back(folderOf(f));
        Ordered g;
        // The screen's opening pictures first, then the rest of its folders.
        for (const Activity* r : rows) g.add(pictureFiles(pack, r->screen));
        for (const auto& f : folders) g.add(pack.folder(f));
        return AssetGroup{a.screen, g.files()};
    };

    std::vector<const Activity*> onMap;
    for (const Activity& a : activityTable())
        if (a.onMap()) onMap.push_back(&a);
    std::stable_sort(onMap.begin(), onMap.end(), [](const Activity* l, const Activity* r) {
        return l->map.at.x + l->map.shift.x < r->map.at.x + r->map.shift.x;
    });
    std::set<int> planned;
    for (const Activity* a : onMap) {
        plan.push_back(groupOf(*a));
        planned.insert(a->code);
    }
    for (const Activity& a : activityTable())
        if (!planned.count(a.code)) plan.push_back(groupOf(a));
    return plan;
}

std::string assetPlanJson(const std::vector<AssetGroup>& plan) {
    moor::JsonWriter w;
    w.beginArray();
    for (const auto& g : plan) {
        w.beginObject().key("name").value(g.name).key("files").beginArray();
        for (const auto& f : g.files) w.value(f);
        w.endArray().endObject();
    }
    w.endArray();
    return w.str();
}
