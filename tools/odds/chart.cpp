// The chart: a log-scale bar of the exact chance of each hit count per spot count, the simulated
// frequencies marked over the bars, and the return and spread of each spot count beside them.
#include "chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/paytable.h"
#include "report.h"

namespace vk::odds {
namespace {

constexpr int kLegendPlaces = 4;
constexpr double kWhisker = 3;  // standard errors each side of a simulated frequency

const char* const kInk = "#1d2430";
const char* const kFaint = "#5b6472";
const char* const kGrid = "#dde1e7";
const char* const kPays = "#e2a72e";
const char* const kPaysEdge = "#a87812";
const char* const kNoPay = "#b9c1cc";
const char* const kSimulated = "#c0392b";

struct Box {
  double left, top, right, bottom;
};

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

std::string grouped(std::uint64_t v) {
  std::string digits = std::to_string(v), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// "1", "1 in 10" ... "1 in 1,000", then "1 in 10 k" and "1 in 1 M" and on.
std::string decadeLabel(int d) {
  if (d == 0) return "1";
  if (d < 4) return "1 in " + grouped(static_cast<std::uint64_t>(std::pow(10, d)));
  if (d < 6) return "1 in " + std::to_string(static_cast<int>(std::pow(10, d - 3))) + " k";
  return "1 in " + std::to_string(static_cast<int>(std::pow(10, d - 6))) + " M";
}

class Svg {
 public:
  Svg(double width, double height) {
    out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(width) << "\" height=\""
         << num(height) << "\" viewBox=\"0 0 " << num(width) << ' ' << num(height)
         << "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n";
    rect({0, 0, width, height}, "#ffffff");
  }
  void rect(const Box& b, const std::string& fill, const std::string& stroke = "") {
    out_ << "<rect x=\"" << num(b.left) << "\" y=\"" << num(b.top) << "\" width=\""
         << num(b.right - b.left) << "\" height=\"" << num(b.bottom - b.top) << "\" fill=\"" << fill
         << '"';
    if (!stroke.empty()) out_ << " stroke=\"" << stroke << "\" stroke-width=\"1\"";
    out_ << "/>\n";
  }
  void line(double x1, double y1, double x2, double y2, const std::string& stroke, double width) {
    out_ << "<line x1=\"" << num(x1) << "\" y1=\"" << num(y1) << "\" x2=\"" << num(x2) << "\" y2=\""
         << num(y2) << "\" stroke=\"" << stroke << "\" stroke-width=\"" << num(width) << "\"/>\n";
  }
  void circle(double x, double y, double r, const std::string& stroke) {
    out_ << "<circle cx=\"" << num(x) << "\" cy=\"" << num(y) << "\" r=\"" << num(r)
         << "\" fill=\"#ffffff\" stroke=\"" << stroke << "\" stroke-width=\"2\"/>\n";
  }
  // anchor: start, middle or end; y is the baseline.
  // halo: a white outline under the letters, for a text that a line may cross.
  void text(double x, double y, const std::string& s, double size, const char* anchor = "start",
            const char* fill = kInk, bool bold = false, bool halo = false) {
    out_ << "<text x=\"" << num(x) << "\" y=\"" << num(y) << "\" font-size=\"" << num(size)
         << "\" text-anchor=\"" << anchor << "\" fill=\"" << fill << '"'
         << (bold ? " font-weight=\"bold\"" : "")
         << (halo ? " stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\"" : "") << '>'
         << escaped(s) << "</text>\n";
  }
  std::string finish() {
    out_ << "</svg>\n";
    return out_.str();
  }

 private:
  static std::string escaped(const std::string& s) {
    std::string r;
    for (char c : s) {
      if (c == '&')
        r += "&amp;";
      else if (c == '<')
        r += "&lt;";
      else if (c == '>')
        r += "&gt;";
      else
        r += c;
    }
    return r;
  }
  std::ostringstream out_;
};

// Decades of the chance axis, from 1 down to 10^-decades: the rarest hit count's bar stands at
// least a decade tall.
int decadesFor(const SpotOdds& o) {
  double least = 1;
  for (const Rational& p : o.hits) least = std::min(least, p.toDouble());
  return std::max(2, static_cast<int>(std::ceil(-std::log10(least))) + 1);
}

// "1 in 4.40", "1 in 87.1", "1 in 8,911,711".
std::string oneInLabel(double p) {
  const double n = 1 / p;
  char buf[32];
  if (n < 1000) {
    std::snprintf(buf, sizeof buf, "%.*f", n < 10 ? 2 : 1, n);
    return std::string("1 in ") + buf;
  }
  return "1 in " + grouped(static_cast<std::uint64_t>(std::llround(n)));
}

void drawPanel(Svg& svg, const ChartPanel& panel, const Box& area, int decades, bool labelBars) {
  const SpotOdds& o = panel.odds;
  const Tally* tally = panel.tally ? &*panel.tally : nullptr;
  const Box plot{area.left + 84, area.top + 66, area.right - 16, area.bottom - 44};
  const double height = plot.bottom - plot.top;
  const auto yOf = [&](double p) {
    const double depth = p > 0 ? -std::log10(p) : decades;
    return plot.top + height * std::clamp(depth / decades, 0.0, 1.0);
  };

  // The title on the left; on the right a small table of the return and the spread.
  svg.text(plot.left, area.top + 30, std::to_string(o.spots) + " spots", 18, "start", kInk, true);
  const Shown back = showFigure(o, tally, panel.bet, "return with bonus", kLegendPlaces);
  const Shown spread = showFigure(o, tally, panel.bet, "standard deviation", kLegendPlaces);
  const double spreadColumn = plot.right, backColumn = plot.right - 130,
               labelColumn = plot.right - 290;
  svg.text(backColumn, area.top + 16, "return with bonus", 11.5, "end", kFaint);
  svg.text(spreadColumn, area.top + 16, "std deviation", 11.5, "end", kFaint);
  svg.text(labelColumn, area.top + 33, "exact", 13, "end", kFaint);
  svg.text(backColumn, area.top + 33, back.exact + " %", 13, "end", kInk, true);
  svg.text(spreadColumn, area.top + 33, spread.exact, 13, "end", kInk, true);
  if (!back.measured.empty()) {
    svg.text(labelColumn, area.top + 50, "simulated", 13, "end", kSimulated);
    svg.text(backColumn, area.top + 50, back.measured + " ± " + back.error + " %", 13, "end",
             kSimulated);
    svg.text(spreadColumn, area.top + 50, spread.measured + " ± " + spread.error, 13, "end",
             kSimulated);
  }

  for (int d = 0; d <= decades; ++d) {
    const double y = plot.top + height * d / decades;
    svg.line(plot.left, y, plot.right, y, kGrid, 1);
    svg.text(plot.left - 8, y + 4, decadeLabel(d), 11, "end", kFaint);
  }
  svg.text(plot.left - 8, plot.bottom + 18, "hits", 12, "end", kFaint);
  svg.text(plot.left - 8, plot.bottom + 34, "pays × bet", 12, "end", kFaint);

  const double slot = (plot.right - plot.left) / (o.spots + 1);
  for (int h = 0; h <= o.spots; ++h) {
    const auto at = static_cast<size_t>(h);
    const double centre = plot.left + slot * (h + 0.5);
    const double p = o.hits[at].toDouble();
    const int pays = Paytable::multiplier(o.spots, h);
    const double half = slot * 0.31;
    svg.rect({centre - half, yOf(p), centre + half, plot.bottom}, pays > 0 ? kPays : kNoPay,
             pays > 0 ? kPaysEdge : "");
    svg.text(centre, plot.bottom + 18, std::to_string(h), 13, "middle", kInk, true);
    svg.text(centre, plot.bottom + 34, pays > 0 ? std::to_string(pays) : "–", 12, "middle",
             pays > 0 ? kPaysEdge : kFaint, pays > 0);
    double labelAt = yOf(p);
    if (tally && tally->games > 0) {
      const double n = static_cast<double>(tally->games);
      const double seen = static_cast<double>(tally->hits[at]) / n;
      const double error = std::sqrt(p * (1 - p) / n) * kWhisker;
      const double mark = slot * 0.4;
      svg.line(centre, yOf(seen + error), centre, yOf(seen - error), kSimulated, 1.5);
      if (tally->hits[at] == 0) {
        svg.circle(centre, plot.bottom, 4, kSimulated);  // never seen in these games
      } else {
        svg.line(centre - mark, yOf(seen), centre + mark, yOf(seen), kSimulated, 3);
        labelAt = std::min(labelAt, yOf(seen));
      }
    }
    if (labelBars) svg.text(centre, labelAt - 7, oneInLabel(p), 11, "middle", kFaint, false, true);
  }
  svg.line(plot.left, plot.bottom, plot.right, plot.bottom, kFaint, 1);
}

}  // namespace

std::string chartSvg(const std::vector<ChartPanel>& panels) {
  const bool one = panels.size() == 1;
  const size_t columns = one ? 1 : 2;
  const double panelWidth = one ? 1000 : 600, panelHeight = one ? 540 : 350, header = 118;
  const size_t rows = (panels.size() + columns - 1) / columns;
  const double width = panelWidth * static_cast<double>(columns),
               height = header + panelHeight * static_cast<double>(rows) + 8;
  Svg svg(width, height);

  std::uint64_t games = 0;
  for (const ChartPanel& p : panels)
    if (p.tally) games = std::max(games, p.tally->games);
  const std::string title =
      one ? "Velmora Keno, " + std::to_string(panels.front().odds.spots) +
                " spots: the chance of each number of hits in one game"
          : "Velmora Keno: the chance of each number of hits in one game, by spots marked";
  svg.text(24, 34, title, 22, "start", kInk, true);
  svg.rect({24, 50, 40, 64}, kPays, kPaysEdge);
  svg.text(46, 62, "exact chance, the hit count pays (its multiplier of the bet below the bar)",
           13);
  svg.rect({560, 50, 576, 64}, kNoPay);
  svg.text(582, 62, "exact chance, pays nothing", 13);
  double line = 84;
  if (games > 0) {
    svg.line(24, line - 5, 40, line - 5, kSimulated, 3);
    svg.text(46, line,
             "simulated frequency, " + grouped(games) + " games" + (one ? "" : " per spot count") +
                 ", whiskers of ± 3 standard errors; a ring on the axis: never seen",
             13, "start", kSimulated);
    line += 22;
  }
  svg.text(24, line,
           "Return and standard deviation: of one game's result per credit bet, the 12 doubled "
           "free games of its bonus included.",
           13, "start", kFaint);

  int decades = 2;
  for (const ChartPanel& p : panels) decades = std::max(decades, decadesFor(p.odds));
  for (size_t i = 0; i < panels.size(); ++i) {
    const double left = panelWidth * static_cast<double>(i % columns);
    const double top = header + panelHeight * static_cast<double>(i / columns);
    drawPanel(svg, panels[i], {left, top, left + panelWidth, top + panelHeight}, decades, one);
  }
  return svg.finish();
}

}  // namespace vk::odds
