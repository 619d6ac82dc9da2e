#pragma once
#include <cstdio>
#include <string>
#include <vector>

// Coordinates of a screen's layout, in design points (1024 x 768, origin
// bottom-left). Layout headers hold only plain values, so the asset pack's
// tests read the same numbers the screens use.
struct Pt {
    float x, y;
};

template <class T, int N>
constexpr int countOf(const T (&)[N]) {
    return N;
}

inline constexpr Pt kOrigin{0, 0};
inline constexpr Pt kScreenSize{1024, 768};    // the design screen every screen is laid out on
inline constexpr Pt kScreenCentre{512, 384};  // where full-screen pictures stand
// A bin's halves, what is dropped in falling between them.
inline constexpr const char* kBinHalves[2] = {"PC_BinBack.png", "PC_BinFront.png"};
// The opening drawn on the bin, round every room's mouth point: its middle
// from the middle of the bin's picture and its half width and height, in the
// picture's own points (y up). Every point over it is within a piece's reach
// of the mouth.
inline constexpr Pt kBinOpening{9, 54};
inline constexpr Pt kBinOpeningHalf{28, 14};

// One thing a screen shows, stated once in its layout header: the name the
// screen knows it by (an enumerator of the layout's `Id`), its picture, where
// it stands, its z-order and what holds it, and how it looks as it is made.
// A family (rubbish, drops, germs) is one thing with several items, 1..count,
// each at its own point. The screen builds a table of them in order (the
// order things are made is the order they are drawn in, among equals in z);
// its preload list, its rules and the layout tests all read the same table.
struct Thing {
    enum class Kind : unsigned char {
        Picture,  // a sprite; without a picture an empty one that is given its picture later
        Layer,    // a plain layer holding other things (a close-up waits at scale 0 until it opens)
        Effect,   // a particle effect: `picture` is its particle file, `shows` the picture it draws with
        Lines,    // a node that draws lines
        Shade,    // a black layer over the screen, clear until it dims what lies under it
        Bin,      // the room's bin, two halves: "PC_BinBack.png" at z and "PC_BinFront.png" at z + 10
    };

    int id = -1;
    Kind kind = Kind::Picture;
    // What it shows: one file for every item; a pattern with one %d, filled
    // with the item's number (or numbers[item - 1], or a number drawn at random
    // from drawFrom..drawTo as it is made); or a file each.
    const char* picture = nullptr;
    const int* numbers = nullptr;
    int drawFrom = 0, drawTo = 0;
    const char* const* pictures = nullptr;
    const char* shows = nullptr;  // an effect's picture
    // Where: a design point, or a point each. With fewer points than items the
    // items go round the points again, unless the rest wait at the origin
    // until a rule brings them on.
    const Pt* at = nullptr;
    int points = 0;
    int count = 1;
    bool restWait = false;
    Pt shift{0, 0};           // plain points added to every item's point
    bool plainPoint = false;  // the point is in plain points, not multiplied by the scale factors
    bool plainSize = false;   // its scale is not multiplied by the scale factors
    bool centred = false;     // the point is from the centre of the picture holding it (plain points)
    int holder = -1;          // the thing holding it (a family's item n holds item n); -1: the screen
    int zOrder = 0;
    float scale = 1;          // 0: made unseen, to pop in later
    // One item of a family placed or sized otherwise (0: none).
    int oddItem = 0;
    Pt oddShift{0, 0};
    float oddScale = 1;
    unsigned char opacity = 255;
    bool visible = true;
    int tag = -1;  // the engine's own default
    Pt anchor{0.5f, 0.5f};
    bool flipX = false, flipY = false;
    float rotation = 0;
    // A tool: it waits `away` (plain points) from its home, the point, and
    // slides in and out between them.
    bool tool = false;
    Pt away{0, 0};
    bool running = false;       // an effect that plays from the start
    bool lastFirst = false;     // the family is made from its last item down to its first (the first on top)
    bool withPrevious = false;  // made item by item together with the thing before (item 1 of each, then 2, ...)

    // What a layout adds to an entry, a copy with one more thing said.
    template <class F, class V>
    constexpr Thing with(F Thing::*field, V value) const {
        Thing t = *this;
        t.*field = static_cast<F>(value);
        return t;
    }
    constexpr Thing in(int h) const { return with(&Thing::holder, h); }
    constexpr Thing z(int n) const { return with(&Thing::zOrder, n); }
    constexpr Thing scaled(float s) const { return with(&Thing::scale, s); }
    constexpr Thing hidden() const { return with(&Thing::visible, false); }
    constexpr Thing faded() const { return with(&Thing::opacity, 0); }
    constexpr Thing tagged(int n) const { return with(&Thing::tag, n); }
    constexpr Thing shifted(Pt p) const { return with(&Thing::shift, p); }
    constexpr Thing anchored(Pt a) const { return with(&Thing::anchor, a); }
    constexpr Thing turned(float deg) const { return with(&Thing::rotation, deg); }
    constexpr Thing flippedX() const { return with(&Thing::flipX, true); }
    constexpr Thing flippedY() const { return with(&Thing::flipY, true); }
    constexpr Thing atPlainPoint() const { return with(&Thing::plainPoint, true); }
    constexpr Thing ofPlainSize() const { return with(&Thing::plainSize, true); }
    constexpr Thing plain() const { return atPlainPoint().ofPlainSize(); }
    constexpr Thing onCentre() const { return with(&Thing::centred, true).plain(); }
    constexpr Thing oneShifted(int n, Pt p) const { return with(&Thing::oddItem, n).with(&Thing::oddShift, p); }
    constexpr Thing oneScaled(int n, float s) const { return with(&Thing::oddItem, n).with(&Thing::oddScale, s); }
    constexpr Thing numbered(const int* each) const { return with(&Thing::numbers, each); }
    constexpr Thing drawn(int from, int to) const { return with(&Thing::drawFrom, from).with(&Thing::drawTo, to); }
    // n items, going round the points.
    constexpr Thing repeated(int n) const { return with(&Thing::count, n); }
    // k more items than points, waiting at the origin.
    constexpr Thing plus(int k) const { return with(&Thing::count, points + k).with(&Thing::restWait, true); }
    constexpr Thing playing() const { return with(&Thing::running, true); }
    constexpr Thing downward() const { return with(&Thing::lastFirst, true); }
    constexpr Thing together() const { return with(&Thing::withPrevious, true); }
    constexpr Thing placedAt(const Pt& p) const { return with(&Thing::at, &p).with(&Thing::points, 1); }
};

// ---- what a layout writes

// One picture at one point.
constexpr Thing one(int id, const char* picture, const Pt& at) {
    Thing t{};
    t.id = id;
    t.picture = picture;
    t.at = &at;
    t.points = 1;
    return t;
}
// A family, an item at each point: one picture for all, or a pattern.
template <int N>
constexpr Thing each(int id, const char* picture, const Pt (&at)[N]) {
    Thing t = one(id, picture, at[0]);
    t.points = t.count = N;
    return t;
}
// A family with a picture each, at its points (going round them if there are fewer).
template <int M, int N>
constexpr Thing each(int id, const char* const (&pictures)[M], const Pt (&at)[N]) {
    Thing t = each(id, nullptr, at);
    t.pictures = pictures;
    t.count = M;
    return t;
}
// ... all at one point.
template <int M>
constexpr Thing each(int id, const char* const (&pictures)[M], const Pt& at) {
    Thing t = one(id, nullptr, at);
    t.pictures = pictures;
    t.count = M;
    return t;
}
// A tool, `away` from its home as it is made (z 30 unless said).
constexpr Thing tool(int id, const char* picture, const Pt& home, Pt away) {
    Thing t = one(id, picture, home);
    t.tool = true;
    t.away = away;
    t.zOrder = 30;
    return t;
}
constexpr Thing bin(int id, const Pt& home, Pt away) {
    Thing t = tool(id, nullptr, home, away);
    t.kind = Thing::Kind::Bin;
    t.count = 2;
    t.zOrder = 0;
    return t;
}
// A thing of a kind that shows no picture of its own.
constexpr Thing ofKind(int id, Thing::Kind kind) {
    Thing t{};
    t.id = id;
    t.kind = kind;
    return t;
}
// A layer at z; a close-up starts at scale 0 and opens by scaling to 1.
constexpr Thing layer(int id, int z) { return ofKind(id, Thing::Kind::Layer).z(z); }
constexpr Thing closeUp(int id, int z) { return layer(id, z).scaled(0); }
// A particle effect, stopped until a rule starts it (unless `playing()`), at
// the origin unless placed (`at`); its scale is its own.
constexpr Thing effect(int id, const char* particleFile, const char* shows) {
    return ofKind(id, Thing::Kind::Effect).with(&Thing::picture, particleFile).with(&Thing::shows, shows);
}
constexpr Thing lines(int id) { return ofKind(id, Thing::Kind::Lines); }
constexpr Thing shade(int id, int z) { return ofKind(id, Thing::Kind::Shade).z(z); }

// ---- what the screens and the tests read from it

// Whether item n shows a picture of its own (an effect, a layer or lines do not).
inline bool hasPicture(const Thing& t) {
    return t.kind == Thing::Kind::Bin || (t.kind == Thing::Kind::Picture && (t.picture || t.pictures));
}

// The picture item n (1..count) is made with; `drawn`: the number drawn for it
// where the thing draws its picture's number. "" for an empty sprite.
inline std::string pictureOf(const Thing& t, int n, int drawn = 0) {
    if (t.kind == Thing::Kind::Bin) return kBinHalves[n == 1 ? 0 : 1];
    if (t.pictures) return t.pictures[n - 1];
    if (!t.picture) return "";
    const int number = t.drawTo > 0 ? drawn : t.numbers ? t.numbers[n - 1] : n;
    char buf[128];
    std::snprintf(buf, sizeof buf, t.picture, number);
    return buf;
}

// Every picture item n may be made with (those it may draw, for a drawn one).
inline std::vector<std::string> picturesOf(const Thing& t, int n) {
    if (!hasPicture(t)) return {};
    if (t.drawTo <= 0) return {pictureOf(t, n)};
    std::vector<std::string> out;
    for (int d = t.drawFrom; d <= t.drawTo; ++d) out.push_back(pictureOf(t, n, d));
    return out;
}

// Every picture a table of things is made with, and their effects draw with,
// each once, in the table's order.
inline std::vector<std::string> picturesOf(const Thing* table, int count) {
    std::vector<std::string> out;
    auto add = [&out](const std::string& p) {
        for (const std::string& o : out)
            if (o == p) return;
        out.push_back(p);
    };
    for (int i = 0; i < count; ++i) {
        const Thing& t = table[i];
        if (t.kind == Thing::Kind::Effect && t.shows) add(t.shows);
        for (int n = 1; n <= t.count; ++n)
            for (const std::string& p : picturesOf(t, n)) add(p);
    }
    return out;
}
template <int N>
std::vector<std::string> picturesOf(const Thing (&table)[N]) {
    return picturesOf(table, N);
}

// Whether item n has a point of its own (the rest wait at the origin).
inline bool placed(const Thing& t, int n) { return t.at && (!t.restWait || n <= t.points); }

// Item n's point in its holder's space, before the scale factors (unless
// plain): its own point, or the origin.
inline Pt pointOf(const Thing& t, int n) {
    if (!placed(t, n)) return {0, 0};
    return t.at[(n - 1) % t.points];
}

// The plain points added to item n's point.
inline Pt shiftOf(const Thing& t, int n) {
    if (!placed(t, n)) return {0, 0};
    Pt s = t.shift;
    if (n == t.oddItem) s = {s.x + t.oddShift.x, s.y + t.oddShift.y};
    return s;
}

// Item n's scale, before the scale factors (unless plain).
inline float scaleOf(const Thing& t, int n) { return n == t.oddItem ? t.scale * t.oddScale : t.scale; }

// Item n's z-order.
inline int zOf(const Thing& t, int n) { return t.kind == Thing::Kind::Bin && n == 2 ? t.zOrder + 10 : t.zOrder; }

// The thing a table names `id`, or null.
inline const Thing* findThing(const Thing* table, int count, int id) {
    for (int i = 0; i < count; ++i)
        if (table[i].id == id) return &table[i];
    return nullptr;
}
template <int N>
const Thing* findThing(const Thing (&table)[N], int id) {
    return findThing(table, N, id);
}
