/*
 * Turns a day record into rectangles for the UI draw list. SetRecord copies the record and derives
 * two separate scales from it, one for the hourly bars and one for the balance line, and
 * BuildQuads then maps both onto the same frame. The quads are added in the order grid, bars,
 * line. Heights run upwards from frame.min.y, and a value outside its scale is clamped to the
 * frame.
 */
#include "game/store/day_chart.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/ui_draw_list.h"

namespace game {
namespace {

constexpr float gridLines = 4.0f;
constexpr float lineWidth = 5.0f;  // [canvas units]
constexpr float barGap = 0.22f;    // of a bar's slot

// The context's alpha is multiplied in here and its clip copied, so a caller passes only the
// tinted colour and must not apply at.alpha again.
engine::UiQuad Solid(const engine::UiRect& rect, const glm::vec4& color,
                     const engine::GraphicContext& at, const float radius = 0.0f) {
    engine::UiQuad quad;
    quad.rect = rect;
    quad.color = color;
    quad.color.a *= at.alpha;
    quad.clip = at.clip;
    quad.cornerRadius = radius;
    return quad;
}

}  // namespace

// The logarithm gives the power of ten at or below the value, and the steps are tried upwards from
// there. For 340 the power is 100, the steps 100, 200 and 250 are too small, and 500 is returned;
// for 730 only the step of 10 is enough, giving 1000. Zero or a negative value has no usable
// logarithm.
double RoundScaleUp(const double value) {
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    // The tiny tolerance keeps a value that rounding noise has lifted just above a step, such as
    // 200.0000000001, on 200 instead of sending it to 250.
    for (const double step : std::array{1.0, 2.0, 2.5, 5.0, 10.0})
        if (step * power >= value * (1.0 - 1e-9))
            return step * power;
    return 10.0 * power;
}

void DayChart::SetRecord(const DayRecord& value) {
    record = value;
    double best = 0.0;
    for (const money::Decimal& revenue : record.HourlyRevenues())
        best = std::max(best, revenue.ToDouble());
    // The floor of 10 gives RoundScaleUp a positive input and keeps BuildQuads from dividing by
    // zero on a day without revenue.
    valueTop = RoundScaleUp(std::max(best, 10.0));

    double low = 0.0;
    double high = 0.0;
    // The first balance sets both ends of the range. Starting from zero instead would stretch the
    // range down to 0 on a day that stayed between 1000 and 1500.
    bool first = true;
    for (const DayRecord::BalancePoint& point : record.Balances()) {
        const double balance = point.balance.ToDouble();
        low = first ? balance : std::min(low, balance);
        high = first ? balance : std::max(high, balance);
        first = false;
    }
    // A flat day still gets a band to lie in; the line keeps clear of the frame.
    const double pad = std::max((high - low) * 0.12, std::max(std::abs(high) * 0.02, 5.0));
    // Balances from 1000 to 1500 get a pad of 60, the largest of 60, 30 and 5, so the line is
    // drawn between 940 and 1560. The pad is at least 5, which keeps the bottom below the top and
    // the division in BuildQuads defined.
    balanceBottom = low - pad;
    balanceTop = high + pad;
}

void DayChart::BuildQuads(engine::UiDrawList& out, const engine::GraphicContext& at) {
    const engine::UiRect frame = at.placement.CanvasRect();
    const glm::vec2 size = frame.Size();
    if (size.x <= 1.0f || size.y <= 1.0f)
        return;
    // Thicknesses and corner radii follow the smaller axis scale, while positions come from the
    // frame, which is already in canvas space.
    const float scale = std::min(std::abs(at.placement.scale.x), std::abs(at.placement.scale.y));
    const glm::vec4 tint = DrawColor(1.0f);
    const auto tinted = [&](const glm::vec4& color) { return color * tint; };

    for (int line = 0; line <= static_cast<int>(gridLines); ++line) {
        const float y = frame.min.y + size.y * static_cast<float>(line) / gridLines;
        const float half = (line == 0 ? 1.5f : 1.0f) * scale;
        out.AddQuad(Solid({{frame.min.x, y - half}, {frame.max.x, y + half}},
                          tinted(line == 0 ? glm::vec4(1.0f, 1.0f, 1.0f, 0.45f) : gridColor), at));
    }

    const std::vector<money::Decimal>& hourly = record.HourlyRevenues();
    // The maximum with 1 avoids a division by zero before a record has been set.
    const float slot = size.x / static_cast<float>(std::max<std::size_t>(hourly.size(), 1));
    for (std::size_t i = 0; i < hourly.size(); ++i) {
        const float share =
            static_cast<float>(std::clamp(hourly[i].ToDouble() / valueTop, 0.0, 1.0));
        if (share <= 0.0f)
            continue;
        // Half the gap goes on each side of the bar: a slot 100 wide holds a bar 78 wide that
        // starts 11 in. The radius below is capped at half the bar's height so that a very low bar
        // is not rounded by more than it can hold.
        const float left = frame.min.x + slot * (static_cast<float>(i) + barGap * 0.5f);
        const float top = frame.min.y + size.y * share;
        out.AddQuad(Solid({{left, frame.min.y}, {left + slot * (1.0f - barGap), top}},
                          tinted(barColor), at,
                          std::min(4.0f * scale, (top - frame.min.y) * 0.5f)));
    }

    const std::vector<DayRecord::BalancePoint>& points = record.Balances();
    if (points.empty())
        return;
    const float half = lineWidth * 0.5f * scale;
    const auto x = [&](const float minute) {
        return frame.min.x + size.x * std::clamp(minute / record.SpanMinutes(), 0.0f, 1.0f);
    };
    const auto y = [&](const money::Decimal& balance) {
        const double share = (balance.ToDouble() - balanceBottom) / (balanceTop - balanceBottom);
        return frame.min.y + size.y * static_cast<float>(std::clamp(share, 0.0, 1.0));
    };
    const glm::vec4 color = tinted(lineColor);
    // Each balance holds until the next change; the last holds to the close.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float from = x(points[i].minute);
        const float to = i + 1 < points.size() ? x(points[i + 1].minute) : frame.max.x;
        const float level = y(points[i].balance);
        // The run is longer by half a line width at both ends, so it meets the upright pieces
        // without a notch at the corners.
        out.AddQuad(Solid({{from - half, level - half}, {to + half, level + half}}, color, at));
        // An upright piece joins this level to the next. Taking the minimum and maximum makes one
        // rectangle serve for a rise and a fall alike.
        if (i + 1 < points.size()) {
            const float next = y(points[i + 1].balance);
            out.AddQuad(Solid({{to - half, std::min(level, next) - half},
                               {to + half, std::max(level, next) + half}},
                              color, at));
        }
    }
}

}  // namespace game
