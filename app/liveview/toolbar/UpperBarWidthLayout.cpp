#include "app/liveview/toolbar/UpperBarWidthLayout.h"

namespace solvane::liveview::toolbar {
namespace {

// T1 .. T10 of each display size: T1 the top of the scale, T2 .. T8 the
// bands' lower edges, T9 the overflow button's offset, T10 the margin's constant.
constexpr std::array<int, 10> kT150 {665, 585, 505, 425, 345, 265, 185, 105, 30, 70};
constexpr std::array<int, 10> kT100 {520, 410, 355, 300, 245, 190, 135, 80, 20, 40};

const std::array<int, 10>& thresholds(bool view150) { return view150 ? kT150 : kT100; }
int t(const std::array<int, 10>& th, int n) { return th[static_cast<std::size_t>(n - 1)]; }

enum class Labels { shown, hidden, untouched };
struct BandLooks {
    double offset;
    Labels labels;
    bool batteryHidden;
};

// What the bands do to the labels, the movie time and the battery at each size.
struct SizeRules {
    std::array<double, 7> movieOffset; // by band, in movie mode
    int movieLabelsHiddenFrom;        // movie mode: the labels hide from this band on
    int batteryHiddenFrom;            // out of movie mode (in movie mode always hidden)
    int narrowLabelsFrom;             // out of movie mode: the labels follow the movie time from here
};
constexpr SizeRules kRules150 {{0, -50, -250, -250, -250, -250, -250}, 3, 4, 5};
constexpr SizeRules kRules100 {{0, -250, -200, -200, -200, -200, -200}, 2, 3, 4};

BandLooks bandLooks(int band, bool view150, bool movie, bool textEmpty)
{
    const SizeRules& r = view150 ? kRules150 : kRules100;
    if (movie)
        return {r.movieOffset[static_cast<std::size_t>(band - 1)],
            band >= r.movieLabelsHiddenFrom ? Labels::hidden : Labels::shown, true};
    // Out of movie mode the narrow bands hide the labels only when a movie
    // time shows; the narrowest shows them again when none does.
    Labels labels = Labels::shown;
    if (band == 7)
        labels = textEmpty ? Labels::shown : Labels::hidden;
    else if (band >= r.narrowLabelsFrom)
        labels = textEmpty ? Labels::untouched : Labels::hidden;
    return {0, labels, band >= r.batteryHiddenFrom};
}

void applyBand(UpperBarLayout& l, int band, int lower, const WidthPassInput& in)
{
    const auto& th = thresholds(in.view150);
    for (std::size_t i = 0; i < kBarToggles; ++i) {
        const bool folds = static_cast<int>(i) < band;
        l.entryShown[i] = folds;
        l.folded[i] = folds;
    }
    l.arrowLeading = lower - t(th, 9);
    l.zoomGroupWidth = 0;
    const BandLooks looks = bandLooks(band, in.view150, in.movieMode, in.remainingTimeEmpty);
    l.remainingTimeOffset = looks.offset;
    if (looks.labels != Labels::untouched)
        l.labelsHidden = looks.labels == Labels::hidden;
    l.batteryHidden = looks.batteryHidden;
}

} // namespace

int bandMargin(double checkBoxWidth, bool view150)
{
    return static_cast<int>(checkBoxWidth) / 3 + t(thresholds(view150), 10);
}

UpperBarLayout widthLayoutPass(UpperBarLayout l, const WidthPassInput& in)
{
    const auto& th = thresholds(in.view150);
    const int x = in.x, k = in.k;
    if (!in.view150 && x > t(th, 1) + k) {
        l.arrowHidden = true;
        l.remainingTimeOffset = 0;
    } else {
        l.arrowHidden = false;
    }
    // Every band whose test holds is applied in turn; a narrower one that
    // also holds overrides a wider one.
    for (int band = 1; band <= 7; ++band) {
        const int lower = t(th, band + 1);
        int upper = t(th, band) + k;
        if (in.view150 && band > 1)
            upper = lower + k;
        if (lower < x && x < upper)
            applyBand(l, band, lower, in);
    }
    const bool fullWidth = in.view150 ? x > t(th, 1) : x > t(th, 1) + k;
    if (fullWidth) {
        l.menuViewHidden = true;
        l.entryShown[static_cast<std::size_t>(BarToggle::info)] = false;
        l.arrowHidden = true;
        l.folded.fill(false);
        if (in.view150)
            l.remainingTimeOffset = 0;
        l.zoomGroupWidth = in.view150 ? 382 : 255;
        l.batteryHidden = false;
    }
    return l;
}

bool forwardArrowHiddenAtLoad(double windowWidth, bool view150)
{
    const int limit = view150 ? 1750 : 1462;
    return limit < static_cast<int>(windowWidth);
}

} // namespace solvane::liveview::toolbar
