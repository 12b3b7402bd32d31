#include "app/window/day_cell_colours.h"

#include <algorithm>
#include <initializer_list>

namespace quindra {
namespace {

// x to the power 1/5 for x in [0, 1], by Newton's steps from above, which fall steadily onto the
// root: the maths library's pow would cost the window some 200 kB of its pages for this alone.
double FifthRoot(double x) {
  if (x <= 0) return 0;
  double root = 1;
  for (;;) {
    const double squared = root * root;
    const double next = (4 * root + x / (squared * squared)) / 5;
    if (next >= root) return root;
    root = next;
  }
}

// sRGB's transfer function; t to the power 2.4 is t² times the fifth root of t².
double LinearChannel(double channel) {
  if (channel <= 0.04045) return channel / 12.92;
  const double t = (channel + 0.055) / 1.055;
  return t * t * FifthRoot(t * t);
}

double RelativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * LinearChannel(rgb.redF()) + 0.7152 * LinearChannel(rgb.greenF()) +
         0.0722 * LinearChannel(rgb.blueF());
}

// The contrast ratio of two colours by WCAG 2's relative luminance, from 1 to 21.
double ContrastRatio(const QColor& first, const QColor& second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor Mix(const QColor& from, const QColor& to, double fraction) {
  const QColor a = from.toRgb();
  const QColor b = to.toRgb();
  const auto channel = [fraction](double x, double y) { return x + (y - x) * fraction; };
  return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()),
                          channel(a.blueF(), b.blueF()));
}

// The mix of `from` towards `to` by the first fraction that keeps the text contrast with
// `other`; `from` itself when none does.
QColor MixKeepingContrast(const QColor& from, const QColor& to, const QColor& other,
                          std::initializer_list<double> fractions) {
  for (const double fraction : fractions) {
    const QColor mixed = Mix(from, to, fraction);
    if (ContrastRatio(mixed, other) >= kMinimumTextContrast) return mixed;
  }
  return from;
}

}  // namespace

DayCellColours DayCellColoursOf(const QPalette& palette, bool current) {
  DayCellColours colours;
  colours.Text = palette.color(QPalette::Active, QPalette::Text);
  colours.Background = palette.color(QPalette::Active, QPalette::Base);
  if (current) {
    colours.Background =
        MixKeepingContrast(colours.Background, palette.color(QPalette::Active, QPalette::Highlight),
                           colours.Text, {0.35, 0.25, 0.15});
  }
  colours.Predictions = MixKeepingContrast(colours.Text, colours.Background, colours.Background,
                                           {0.4, 0.3, 0.2, 0.1});
  colours.TodayFrame = colours.Text;
  return colours;
}

}  // namespace quindra
