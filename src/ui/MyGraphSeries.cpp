/*
 * Keeps a series' values and the zones where they were drawn, and answers totals, extremes and hit
 * tests from them. Both arrays are indexed by group but grow separately, so a value may have no
 * zone. Reading outside an array gives 0 or an empty zone, and writing to a negative group does
 * nothing.
 */
#include "ui/MyGraphSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

bool GraphZone::Contient(int x, int y) const {
  switch (forme) {
    case Aucune: return false;
    case Rectangle: return x >= left && x < right && y >= top && y < bottom;
    case Ellipse:
    case Secteur: {
      const double rx = (right - left) / 2.0;
      const double ry = (bottom - top) / 2.0;
      if (rx <= 0 || ry <= 0) return false;
      // Tests the pixel's centre, scaled so that the ellipse becomes a circle of radius 1: in a
      // box from 0 to 10, x = 0 gives (0.5 - 5) / 5 = -0.9.
      const double dx = (x + 0.5 - (left + rx)) / rx;
      const double dy = (y + 0.5 - (top + ry)) / ry;
      if (dx * dx + dy * dy > 1.0) return false;
      if (forme == Ellipse) return true;
      // The slice's angles grow from the left end counter-clockwise on screen
      // (downwards first, as y grows downwards).
      double angle = std::atan2(dy, -dx);
      // atan2 gives -pi to pi, while slices count from 0 to 2 pi: the top of the pie comes out as
      // -pi/2 and becomes 3 pi/2.
      if (angle < 0) angle += 2 * std::numbers::pi;
      return angle >= angleDebut && angle <= angleFin;
    }
  }
  return false;
}

MyGraphSeries::MyGraphSeries(const std::string& label) : m_label(label) {}

void MyGraphSeries::SetValue(int nGroup, int64_t value) {
  if (nGroup < 0) return;
  if (static_cast<size_t>(nGroup) >= m_values.size()) m_values.resize(static_cast<size_t>(nGroup) + 1, 0);
  m_values[static_cast<size_t>(nGroup)] = std::clamp(value, -kValeurMax, kValeurMax);
}

int64_t MyGraphSeries::GetData(int nGroup) const {
  if (nGroup < 0 || static_cast<size_t>(nGroup) >= m_values.size()) return 0;
  return m_values[static_cast<size_t>(nGroup)];
}

int64_t MyGraphSeries::GetMaxDataValue() const {
  // Starting from 0 keeps zero within the range: values -5 and -2 give a maximum of 0.
  int64_t max = 0;
  for (int64_t v : m_values) max = std::max(max, v);
  return max;
}

int64_t MyGraphSeries::GetMinDataValue() const {
  int64_t min = 0;
  for (int64_t v : m_values) min = std::min(min, v);
  return min;
}

int MyGraphSeries::GetNonZeroElementCount() const {
  int n = 0;
  for (int64_t v : m_values) n += v != 0;
  return n;
}

int MyGraphSeries::GetPositiveElementCount() const {
  int n = 0;
  for (int64_t v : m_values) n += v > 0;
  return n;
}

int64_t MyGraphSeries::GetDataTotal() const {
  int64_t total = 0;
  for (int64_t v : m_values) total += v;
  return total;
}

int64_t MyGraphSeries::GetPositiveTotal() const {
  int64_t total = 0;
  // Negative values count as 0: 5, -3 and 2 give 7 here but 4 in GetDataTotal.
  for (int64_t v : m_values) total += std::max<int64_t>(v, 0);
  return total;
}

void MyGraphSeries::SetTipRegion(int nGroup, const GraphZone& zone) {
  if (nGroup < 0) return;
  if (static_cast<size_t>(nGroup) >= m_zones.size()) m_zones.resize(static_cast<size_t>(nGroup) + 1);
  m_zones[static_cast<size_t>(nGroup)] = zone;
}

int MyGraphSeries::HitTest(int x, int y) const {
  for (size_t i = 0; i < m_zones.size(); ++i) {
    if (m_zones[i].Contient(x, y)) return static_cast<int>(i);
  }
  return -1;
}

GraphZone MyGraphSeries::GetTipRegion(int nGroup) const {
  if (nGroup < 0 || static_cast<size_t>(nGroup) >= m_zones.size()) return {};
  return m_zones[static_cast<size_t>(nGroup)];
}
