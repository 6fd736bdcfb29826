// The odds tool's output: the figures of each spot count, exact and measured, in one row layout.
#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "game/paytable.h"

namespace vk::odds {
namespace {

constexpr std::uint64_t kPercent = 100;
const char* const kPercentUnit = "%";
const char* const kPerCredit = "credits per credit bet";
const char* const kSquaredUnit = "(credits per credit bet)^2";

std::string shown(double v, int places) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", places, v);
  return buf;
}

// "One in so many games", for chances.
std::string oneIn(const Rational& p) {
  return p.num.isZero() ? "" : Rational(p.den, p.num).decimal(2);
}

// The spread of one trial from its first two moments, E[V^2] - E[V]^2.
double spreadOf(const Rational& mean, const Rational& square) {
  return std::sqrt((square - mean * mean).toDouble());
}

// One figure of one spot count: exact as a rational and, once games are played, measured as
// a rational of whole counts. The standard deviation is the square root of both.
struct Figure {
  std::string name, hits, pays, unit;
  bool chance;     // the mean of a yes-or-no trial
  Rational exact;  // the figure, or its square when root is set
  bool root = false;
  double spread = 0;  // one sample's share of the standard error: spread / sqrt(samples)
  std::optional<Rational> measured;
  std::uint64_t samples = 0;  // the games (or bonuses) measured

  std::string exactText(int places, std::uint64_t scale) const {
    return root ? exact.sqrtDecimal(places, scale) : exact.decimal(places, scale);
  }
  std::string measuredText(int places, std::uint64_t scale) const {
    return root ? measured->sqrtDecimal(places, scale) : measured->decimal(places, scale);
  }
  double value(const Rational& r) const { return root ? std::sqrt(r.toDouble()) : r.toDouble(); }
};

Rational ratio(std::uint64_t numerator, std::uint64_t denominator) {
  return {BigUint(numerator), BigUint(denominator)};
}

std::vector<Figure> figures(const SpotOdds& o, const Tally* t, std::int64_t bet) {
  const Tally none{};
  const Tally& x = t ? *t : none;
  const auto whole = [](std::int64_t v) { return static_cast<std::uint64_t>(v); };
  const std::uint64_t stakes = x.games * whole(bet);
  // A measured figure over `samples` trials, when there were any.
  const auto measured = [](std::uint64_t samples, Rational value) -> std::optional<Rational> {
    if (samples == 0) return std::nullopt;
    return value;
  };
  std::vector<Figure> f;
  const auto chance = [&](std::string name, std::string hits, std::string pays, const Rational& p,
                          std::uint64_t seen) {
    f.push_back({std::move(name), std::move(hits), std::move(pays), kPercentUnit, true, p, false,
                 spreadOf(p, p), measured(x.games, ratio(seen, x.games)), x.games});
  };
  for (int h = 0; h <= o.spots; ++h) {
    const auto at = static_cast<size_t>(h);
    chance("hits", std::to_string(h), std::to_string(Paytable::multiplier(o.spots, h)), o.hits[at],
           at < x.hits.size() ? x.hits[at] : 0);
  }
  chance("hit frequency", "", "", o.win, x.wins);
  f.push_back({"return to player", "", "", kPercentUnit, false, o.rtp, false,
               spreadOf(o.rtp, o.rtpSquare), measured(x.games, ratio(whole(x.paid), stakes)),
               x.games});
  chance("bonus chance", "", "", o.trigger, x.bonuses);
  f.push_back({"bonus value", "", "", kPerCredit, false, o.bonus, false,
               spreadOf(o.bonus, o.bonusSquare),
               measured(x.bonuses, ratio(whole(x.bonusPaid), x.bonuses * whole(bet))), x.bonuses});
  f.push_back({"return with bonus", "", "", kPercentUnit, false, o.withBonus, false,
               spreadOf(o.withBonus, o.withBonusSquare),
               measured(x.games, ratio(whole(x.paid + x.bonusPaid), stakes)), x.games});
  // A measured variance strays by sqrt((mu4 - sigma^4) / n); its square root by that over
  // 2 sigma, for the many games that a spread needs.
  const double sigma2 = o.variance.toDouble();
  const double varianceSpread = std::sqrt((o.fourthCentral - o.variance * o.variance).toDouble());
  const std::optional<Rational> variance = t ? measuredVariance(*t, bet) : std::nullopt;
  const std::uint64_t spreadSamples = variance ? x.games : 0;
  f.push_back({"variance", "", "", kSquaredUnit, false, o.variance, false, varianceSpread, variance,
               spreadSamples});
  f.push_back({"standard deviation", "", "", kPerCredit, false, o.variance, true,
               varianceSpread / (2 * std::sqrt(sigma2)), variance, spreadSamples});
  return f;
}

std::uint64_t scaleOf(const Figure& f) { return f.unit == kPercentUnit ? kPercent : 1; }

}  // namespace

std::optional<Rational> measuredVariance(const Tally& t, std::int64_t bet) {
  if (t.games < 2) return std::nullopt;
  // Of y = (paid + bonus) / bet over n games: (n sum y^2 - (sum y)^2) / (n (n - 1)), with the
  // bet's square moved to the denominator so that everything stays whole.
  const BigUint n(t.games);
  const BigUint sum(static_cast<std::uint64_t>(t.paid + t.bonusPaid));
  const BigUint b(static_cast<std::uint64_t>(bet));
  return Rational(n * BigUint::fromHighLow(t.paidSquares.high, t.paidSquares.low) - sum * sum,
                  n * BigUint(t.games - 1) * b * b);
}

Shown showFigure(const SpotOdds& odds, const Tally* tally, std::int64_t bet,
                 const std::string& name, int places) {
  for (const Figure& f : figures(odds, tally, bet)) {
    if (f.name != name) continue;
    Shown s{f.exactText(places, scaleOf(f)), "", ""};
    if (f.measured && f.samples > 0) {
      s.measured = f.measuredText(places, scaleOf(f));
      s.error = shown(
          f.spread / std::sqrt(static_cast<double>(f.samples)) * static_cast<double>(scaleOf(f)),
          places);
    }
    return s;
  }
  return {};
}

Sheet exactSheet(const std::vector<SpotOdds>& odds, int places) {
  Sheet s{{"spots", "figure", "hits", "pays", "unit", "exact", "one_in"},
          {true, false, true, true, false, true, true},
          {}};
  for (const SpotOdds& o : odds) {
    if (!s.rows.empty()) s.rows.emplace_back();
    for (const Figure& f : figures(o, nullptr, 1)) {
      s.rows.push_back({std::to_string(o.spots), f.name, f.hits, f.pays, f.unit,
                        f.exactText(places, scaleOf(f)), f.chance ? oneIn(f.exact) : ""});
    }
  }
  return s;
}

Sheet simulationSheet(const std::vector<Measured>& runs, const Run& run, int places) {
  Sheet s{{"spots", "figure", "hits", "pays", "unit", "exact", "measured", "std_error", "z"},
          {true, false, true, true, false, true, true, true, true},
          {}};
  std::uint64_t games = 0;
  for (const Measured& m : runs) {
    if (!s.rows.empty()) s.rows.emplace_back();
    const std::string spots = std::to_string(m.odds.spots);
    const Tally& t = m.tally;
    games += t.games;
    s.rows.push_back({spots, "games", "", "", "games", "", std::to_string(t.games), "", ""});
    for (const Figure& f : figures(m.odds, &t, m.settings.bet)) {
      std::vector<std::string> row{
          spots, f.name, f.hits, f.pays, f.unit, f.exactText(places, scaleOf(f)), "", "", ""};
      if (f.measured && f.samples > 0) {
        const double error = f.spread / std::sqrt(static_cast<double>(f.samples));
        const auto scale = static_cast<double>(scaleOf(f));
        row[6] = f.measuredText(places, scaleOf(f));
        row[7] = shown(error * scale, places);
        if (error > 0) row[8] = shown((f.value(*f.measured) - f.value(f.exact)) / error, 2);
      }
      s.rows.push_back(std::move(row));
    }
    const double seconds = std::max(t.seconds, 1e-9);
    s.rows.push_back({spots, "speed", "", "", "games per second on one thread", "",
                      shown(static_cast<double>(t.games) / seconds, 0), "", ""});
    if (t.frames > 0)  // only games played through a world have frames
      s.rows.push_back({spots, "frames per game", "", "", "frames", "",
                        shown(static_cast<double>(t.frames) / static_cast<double>(t.games), 1), "",
                        ""});
  }
  s.rows.emplace_back();
  s.rows.push_back({"all", "threads", "", "", "threads", "", std::to_string(run.threads), "", ""});
  s.rows.push_back({"all", "games", "", "", "games", "", std::to_string(games), "", ""});
  s.rows.push_back({"all", "speed", "", "", "games per second on every thread", "",
                    shown(static_cast<double>(games) / std::max(run.seconds, 1e-9), 0), "", ""});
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
