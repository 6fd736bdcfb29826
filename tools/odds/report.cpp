// The odds tool's output: the figures of each spot count, exact and measured, in one row layout.
#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/paytable.h"

namespace vk::odds {
namespace {

constexpr std::uint64_t kPercent = 100;
const char* const kPercentUnit = "%";
const char* const kPerCredit = "credits per credit bet";

std::string shown(double v, int places) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", places, v);
  return buf;
}

// "One in so many games", for chances.
std::string oneIn(const Rational& p) {
  return p.num.isZero() ? "" : Rational(p.den, p.num).decimal(2);
}

// One figure of one spot count: exact as a rational and, once games are played, measured as
// the ratio of two whole counts.
struct Figure {
  std::string name, hits, pays, unit;
  bool chance;                                   // the mean of a yes-or-no trial
  Rational exact, exactSquare;                   // E[V] and E[V^2] of one trial V
  std::uint64_t numerator = 0, denominator = 0;  // measured: numerator / denominator
  std::uint64_t samples = 0;                     // the games (or bonuses) measured
};

std::vector<Figure> figures(const SpotOdds& o, const Tally* t, std::int64_t bet) {
  const Tally none{};
  const Tally& x = t ? *t : none;
  const auto whole = [](std::int64_t v) { return static_cast<std::uint64_t>(v); };
  const std::uint64_t stakes = x.games * whole(bet);
  std::vector<Figure> f;
  for (int h = 0; h <= o.spots; ++h) {
    const Rational& p = o.hits[static_cast<size_t>(h)];
    const auto at = static_cast<size_t>(h);
    f.push_back({"hits", std::to_string(h), std::to_string(Paytable::multiplier(o.spots, h)),
                 kPercentUnit, true, p, p, at < x.hits.size() ? x.hits[at] : 0, x.games, x.games});
  }
  f.push_back({"win chance", "", "", kPercentUnit, true, o.win, o.win, x.wins, x.games, x.games});
  f.push_back({"return to player", "", "", kPercentUnit, false, o.rtp, o.rtpSquare, whole(x.paid),
               stakes, x.games});
  f.push_back({"bonus chance", "", "", kPercentUnit, true, o.trigger, o.trigger, x.bonuses, x.games,
               x.games});
  f.push_back({"bonus value", "", "", kPerCredit, false, o.bonus, o.bonusSquare, whole(x.bonusPaid),
               x.bonuses * whole(bet), x.bonuses});
  f.push_back({"return with bonus", "", "", kPercentUnit, false, o.withBonus, o.withBonusSquare,
               whole(x.paid + x.bonusPaid), stakes, x.games});
  return f;
}

std::uint64_t scaleOf(const Figure& f) { return f.unit == kPercentUnit ? kPercent : 1; }

}  // namespace

Sheet exactSheet(const std::vector<SpotOdds>& odds, int places) {
  Sheet s{{"spots", "figure", "hits", "pays", "unit", "exact", "one_in"},
          {true, false, true, true, false, true, true},
          {}};
  for (const SpotOdds& o : odds) {
    if (!s.rows.empty()) s.rows.emplace_back();
    for (const Figure& f : figures(o, nullptr, 1)) {
      s.rows.push_back({std::to_string(o.spots), f.name, f.hits, f.pays, f.unit,
                        f.exact.decimal(places, scaleOf(f)), f.chance ? oneIn(f.exact) : ""});
    }
  }
  return s;
}

Sheet simulationSheet(const std::vector<Measured>& runs, int places) {
  Sheet s{{"spots", "figure", "hits", "pays", "unit", "exact", "measured", "std_error", "z"},
          {true, false, true, true, false, true, true, true, true},
          {}};
  for (const Measured& m : runs) {
    if (!s.rows.empty()) s.rows.emplace_back();
    const std::string spots = std::to_string(m.odds.spots);
    const Tally& t = m.tally;
    s.rows.push_back({spots, "games", "", "", "games", "", std::to_string(t.games), "", ""});
    for (const Figure& f : figures(m.odds, &t, m.settings.bet)) {
      std::vector<std::string> row{
          spots, f.name, f.hits, f.pays, f.unit, f.exact.decimal(places, scaleOf(f)), "", "", ""};
      if (f.samples > 0) {
        const Rational measured(BigUint(f.numerator), BigUint(f.denominator));
        const double mean = f.exact.toDouble();
        const double spread = std::max(0.0, f.exactSquare.toDouble() - mean * mean);
        const double error = std::sqrt(spread / static_cast<double>(f.samples));
        const auto scale = static_cast<double>(scaleOf(f));
        row[6] = measured.decimal(places, scaleOf(f));
        row[7] = shown(error * scale, places);
        if (error > 0) row[8] = shown((measured.toDouble() - mean) / error, 2);
      }
      s.rows.push_back(std::move(row));
    }
    const double seconds = std::max(t.seconds, 1e-9);
    s.rows.push_back({spots, "speed", "", "", "games per second", "",
                      shown(static_cast<double>(t.games) / seconds, 0), "", ""});
    s.rows.push_back({spots, "frames per game", "", "", "frames", "",
                      shown(static_cast<double>(t.frames) / static_cast<double>(t.games), 1), "",
                      ""});
  }
  return s;
}

void printTable(const Sheet& sheet, std::ostream& out) {
  std::vector<size_t> width(sheet.header.size());
  for (size_t c = 0; c < width.size(); ++c) width[c] = sheet.header[c].size();
  for (const auto& row : sheet.rows)
    for (size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
  auto line = [&](const std::vector<std::string>& cells) {
    std::string text;
    for (size_t c = 0; c < cells.size(); ++c) {
      const std::string pad(width[c] - cells[c].size(), ' ');
      if (c > 0) text += "  ";
      text += sheet.alignRight[c] ? pad + cells[c] : cells[c] + pad;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out << text << '\n';
  };
  line(sheet.header);
  for (const auto& row : sheet.rows) {
    if (row.empty())
      out << '\n';
    else
      line(row);
  }
}

void printCsv(const Sheet& sheet, std::ostream& out) {
  // No cell holds a comma or a quote, so none needs quoting.
  auto line = [&](const std::vector<std::string>& cells) {
    for (size_t c = 0; c < cells.size(); ++c) out << (c > 0 ? "," : "") << cells[c];
    out << '\n';
  };
  line(sheet.header);
  for (const auto& row : sheet.rows)
    if (!row.empty()) line(row);
}

}  // namespace vk::odds
