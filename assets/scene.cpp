#include "assets/scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace assets {
namespace {

constexpr double ditherAmplitude = 4.0;  // in 8-bit colour levels

struct Rgb {
    double red = 0, green = 0, blue = 0;
};

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
            a.blue + (b.blue - a.blue) * t};
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

struct Canvas : Area {
    std::vector<Rgb> pixels;

    explicit Canvas(Area area) : Area(area), pixels(area.columns * area.rows) {}
    Rgb& at(int x, int y) { return pixels[(y - top) * columns + (x - left)]; }
    bool contains(int x, int y) const {
        return x >= left && x < left + columns && y >= top && y < top + rows;
    }
};

struct SkyStop {
    double y;
    Rgb colour;
};

// Deep indigo overhead, through violet and rose, to a warm glow at the horizon.
Rgb skyAt(double y) {
    static const std::array<SkyStop, 6> stops{{{0, {28, 36, 88}},
                                               {300, {62, 78, 150}},
                                               {560, {132, 128, 200}},
                                               {760, {214, 170, 198}},
                                               {900, {248, 204, 170}},
                                               {1350, {250, 214, 180}}}};
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (y <= stops[i].y) {
            const double t = (y - stops[i - 1].y) / (stops[i].y - stops[i - 1].y);
            return mix(stops[i - 1].colour, stops[i].colour, t);
        }
    }
    return stops.back().colour;
}

// The setting sun sits low, half behind the far hills, in the lower right of
// the part the window shows.
constexpr double sunX = 640, sunY = 772, sunRadius = 40;

void paintSky(Canvas& canvas) {
    const Rgb glow{255, 215, 160};
    for (int y = canvas.top; y < canvas.top + canvas.rows; ++y) {
        for (int x = canvas.left; x < canvas.left + canvas.columns; ++x) {
            const double d = std::hypot(x - sunX, y - sunY) / 220.0;
            canvas.at(x, y) = mix(skyAt(y), glow, 0.45 * std::exp(-d * d));
        }
    }
}

struct Star {
    double x, y, brightness;
};

// A fixed seed and the engine's raw output (not a distribution, whose results
// the standard leaves to each library) keep the stars where they are.
std::vector<Star> stars() {
    std::mt19937 engine(1979);
    auto unit = [&engine] { return engine() / 4294967296.0; };
    std::vector<Star> result;
    for (int i = 0; i < 140; ++i) {
        const double x = unit() * pictureWidth;
        const double y = 430.0 * std::pow(unit(), 1.6);
        const double brightness = (0.35 + 0.55 * unit()) * (1.0 - y / 470.0);
        result.push_back({x, y, brightness});
    }
    return result;
}

// A soft dot, a little wider than a pixel.
void paintGlow(Canvas& canvas, double cx, double cy, double strength, double spread) {
    const Rgb starlight{255, 250, 235};
    const int reach = static_cast<int>(std::ceil(spread * 3));
    for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y) {
        for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
            if (!canvas.contains(x, y))
                continue;
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double w = std::exp(-(dx * dx + dy * dy) / (spread * spread));
            canvas.at(x, y) = mix(canvas.at(x, y), starlight, clamp01(strength * w));
        }
    }
}

void paintStars(Canvas& canvas) {
    for (const Star& star : stars())
        paintGlow(canvas, star.x, star.y, star.brightness, 0.8);
}

struct Streak {
    double x, y, halfLength, halfThickness, opacity;
};

// Thin, faint streaks of cloud: enough to give the sky depth, too soft to
// compete with the text in front of it.
void paintClouds(Canvas& canvas) {
    static const std::array<Streak, 6> streaks{{{300, 470, 260, 14, 0.28},
                                                {820, 540, 300, 18, 0.30},
                                                {520, 610, 200, 10, 0.22},
                                                {150, 680, 240, 12, 0.25},
                                                {900, 250, 220, 12, 0.18},
                                                {380, 180, 280, 16, 0.14}}};
    const Rgb cloud{255, 232, 236};
    for (int y = canvas.top; y < canvas.top + canvas.rows; ++y) {
        for (int x = canvas.left; x < canvas.left + canvas.columns; ++x) {
            for (const Streak& s : streaks) {
                const double u = (x - s.x) / s.halfLength, v = (y - s.y) / s.halfThickness;
                const double alpha = s.opacity * std::exp(-(u * u + v * v));
                canvas.at(x, y) = mix(canvas.at(x, y), cloud, alpha);
            }
        }
    }
}

void paintSun(Canvas& canvas) {
    const Rgb sun{255, 240, 200};
    for (int y = canvas.top; y < canvas.top + canvas.rows; ++y) {
        for (int x = canvas.left; x < canvas.left + canvas.columns; ++x) {
            const double d = std::hypot(x + 0.5 - sunX, y + 0.5 - sunY);
            canvas.at(x, y) = mix(canvas.at(x, y), sun, clamp01(sunRadius - d + 0.5));
        }
    }
}

struct Ridge {
    double base;
    std::array<double, 6> wave;  // amplitude, period, phase; twice
    Rgb crestColour, deepColour;

    double crest(double x) const {
        return base + wave[0] * std::sin(x / wave[1] + wave[2]) +
               wave[3] * std::sin(x / wave[4] + wave[5]);
    }
};

// Four ranges of hills, paler and hazier with distance.
void paintHills(Canvas& canvas) {
    static const std::array<Ridge, 4> ridges{{
        {800, {23, 140, 1.0, 8, 61, 2.0}, {176, 140, 178}, {150, 118, 160}},
        {900, {34, 190, 0.4, 12, 83, 1.7}, {118, 94, 148}, {100, 80, 134}},
        {1020, {40, 240, 2.3, 14, 97, 0.3}, {74, 62, 112}, {60, 50, 96}},
        {1170, {30, 300, 4.1, 10, 120, 2.0}, {42, 38, 76}, {32, 30, 62}},
    }};
    for (const Ridge& ridge : ridges) {
        for (int x = canvas.left; x < canvas.left + canvas.columns; ++x) {
            const double crest = ridge.crest(x + 0.5);
            for (int y = canvas.top; y < canvas.top + canvas.rows; ++y) {
                const double cover = clamp01(y + 0.5 - crest + 0.5);
                if (cover <= 0)
                    continue;
                const Rgb land = mix(ridge.crestColour, ridge.deepColour, clamp01((y - crest) / 300));
                canvas.at(x, y) = mix(canvas.at(x, y), land, cover);
            }
        }
    }
}

// The star that twinkles in frames 2 to 21; in frame 1 it is at rest.
constexpr double twinkleX = 900.5, twinkleY = 140.5;

// Four soft rays and a brighter core; `sparkle` 0 is the star at rest.
void paintTwinkle(Canvas& canvas, double sparkle) {
    paintGlow(canvas, twinkleX, twinkleY, 0.95, 1.0 + 1.5 * sparkle);
    if (sparkle <= 0)
        return;
    const Rgb ray{255, 252, 240};
    const double length = 3 + 13 * sparkle;
    for (int y = canvas.top; y < canvas.top + canvas.rows; ++y) {
        for (int x = canvas.left; x < canvas.left + canvas.columns; ++x) {
            const double dx = std::abs(x + 0.5 - twinkleX), dy = std::abs(y + 0.5 - twinkleY);
            const double across = std::exp(-dy * dy / 0.5) * std::exp(-dx / length) +
                                  std::exp(-dx * dx / 0.5) * std::exp(-dy / length);
            canvas.at(x, y) = mix(canvas.at(x, y), ray, clamp01(sparkle * across));
        }
    }
}

void paintScene(Canvas& canvas, double sparkle) {
    paintSky(canvas);
    paintStars(canvas);
    paintClouds(canvas);
    paintSun(canvas);
    paintHills(canvas);
    paintTwinkle(canvas, sparkle);
}

std::uint32_t packed(Rgb c) {
    auto channel = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 255.0)));
    };
    return channel(c.red) << 16 | channel(c.green) << 8 | channel(c.blue);
}

// A faint ordered dither, fixed to the picture's own pixel grid, hides the
// steps between neighbouring palette colours in the long gradients.
double ditherOffset(int x, int y) {
    static const std::array<std::array<int, 4>, 4> bayer{
        {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}}};
    return (bayer[y % 4][x % 4] - 7.5) / 16.0 * ditherAmplitude;
}

}  // namespace

std::vector<std::uint32_t> renderScene(Area area, double sparkle) {
    Canvas canvas(area);
    paintScene(canvas, sparkle);
    std::vector<std::uint32_t> out;
    out.reserve(canvas.pixels.size());
    for (int y = area.top; y < area.top + area.rows; ++y) {
        for (int x = area.left; x < area.left + area.columns; ++x) {
            const Rgb c = canvas.at(x, y);
            const double d = ditherOffset(x, y);
            out.push_back(packed({c.red + d, c.green + d, c.blue + d}));
        }
    }
    return out;
}

}  // namespace assets
