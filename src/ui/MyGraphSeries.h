#pragma once
// One series of a chart: a label and one value per group, with the place each value was
// last drawn so that the tooltip can tell which value is under the mouse.
#include <cstdint>
#include <string>
#include <vector>

// Where a value was drawn: a rectangle, an ellipse or a pie slice (angles in radians,
// counted counter-clockwise from the left end of the horizontal diameter).
struct GraphZone {
  enum Forme { Aucune, Rectangle, Ellipse, Secteur };
  Forme forme = Aucune;
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
  double angleDebut = 0.0, angleFin = 0.0;
  bool Contient(int x, int y) const;
};

class MyGraphSeries {
 public:
  explicit MyGraphSeries(const std::string& label = {});

  void SetLabel(const std::string& label) { m_label = label; }
  const std::string& GetLabel() const { return m_label; }

  // Values are signed (a month may cost more than it won) and kept within
  // +-kValeurMax, so that a value times a plot height stays inside 64 bits.
  static constexpr int64_t kValeurMax = int64_t{1} << 46;

  // Grows the array with zeros as needed.
  void SetValue(int nGroup, int64_t value);
  int64_t GetData(int nGroup) const;  // 0 beyond the end
  int GetCount() const { return static_cast<int>(m_values.size()); }
  int64_t GetMaxDataValue() const;  // 0 when none is above 0
  int64_t GetMinDataValue() const;  // 0 when none is below 0
  int GetNonZeroElementCount() const;
  int GetPositiveElementCount() const;
  int64_t GetDataTotal() const;
  int64_t GetPositiveTotal() const;  // what a pie shares out

  void ClearTipRegions() { m_zones.clear(); }
  void SetTipRegion(int nGroup, const GraphZone& zone);
  // The first group whose zone holds the point; -1 when none.
  int HitTest(int x, int y) const;
  // Where the value of a group was last drawn (forme Aucune: nowhere), for the groups
  // below GetTipRegionCount().
  GraphZone GetTipRegion(int nGroup) const;
  int GetTipRegionCount() const { return static_cast<int>(m_zones.size()); }

 private:
  std::string m_label;
  std::vector<int64_t> m_values;
  std::vector<GraphZone> m_zones;
};
