// The bar lines of the machine-control file: row by row, each row's bars in
// the order of their starts, without the bars the machine cannot produce,
// which are reported instead.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetRealisation.h"
#include "om_machinecontrol.h"

#include "ap/commandline.h"
#include "ge/geline2d.h"
#include "ge/getol.h"
#include "win/messagebox.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace krv::ombrix::machinecontrol;

// Goes into equalVector, the part of AcGeTol that direction tests such as isParallelTo use, so it
// limits a difference in direction and not a distance in metres.
constexpr double kTol = 2.220446049250313e-10;

CString text(int id) { return KRV_COMBRIX_ARX_Interface::getStringFromResource(id); }

// A notice shown at most once per file.
class Notice {
public:
  Notice(const CString& carpetName, int id, UINT style) : m_carpetName(carpetName), m_id(id), m_style(style) {}
  bool armed() const { return m_armed; }
  // Disarms before opening the box: AfxMessageBox runs a message loop, and a second call arriving
  // meanwhile must find the notice already spent.
  void show()
  {
    if (!m_armed) return;
    m_armed = false;
    AfxMessageBox(m_carpetName + L": " + text(m_id), m_style);
  }

private:
  // Held by reference, so the string has to outlive the notice; writeMachineControl meets this by
  // passing its own parameter to local notices.
  const CString& m_carpetName;
  int m_id;
  UINT m_style;
  bool m_armed = true;
};

struct BarLine {
  double start;  // metres from the left edge
  double length;  // of the bar's position, metres
  int diameter;
  int position;
};

}  // namespace

// Each row is gathered, sorted and then written, so a row without an exportable bar leaves no line
// in the file.
void KRV_COMBRIX_CarpetRealisation::writeMachineControl(std::FILE* file, const CString& carpetName) const
{
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  // Without a carpet the identity matrix stands in, and the reported points stay untransformed.
  const AcGeMatrix3d system = getCarpet() ? getCarpet()->getCoordSystem() : AcGeMatrix3d();
  const AcGeVector2d along = definition.definitionDirection();
  const AcGeLine2d definitionLine = definition.definitionLine();
  AcGeTol parallel;
  parallel.setEqualVector(kTol);

  Notice notAttached(carpetName, 1177, MB_OK);
  Notice tooClose(carpetName, 1206, MB_OK);
  Notice notParallel(carpetName, 1195, MB_OK | MB_ICONWARNING);
  Notice missingBelts(carpetName, 1194, MB_OK);

  for (const std::vector<std::uint32_t>& row : m_rawLayout) {
    std::vector<BarLine> lines;
    double distance = 0.0;
    for (const std::uint32_t index : row) {
      if (index >= m_bars.size()) continue;
      const KRV_COMBRIX_SteelbarRealisation& bar = m_bars[index];
      AcGePoint2d a, b;
      bar.pointsRealisation(a, b);
      const int position = m_positionManagement.findPositionOfBar(index);
      // Both checks run for every bar, so one that fails both raises both notices but is reported
      // in a single line.
      bool exported = true;
      if (!definition.barConnected(a, b)) {
        notAttached.show();
        exported = false;
      }
      if (!isGapBetweenBarsOk(index)) {
        tooClose.show();
        exported = false;
      }
      if (!exported) {
        const AcGePoint3d p = system * rewritePoint(a), q = system * rewritePoint(b);
        CString report;
        report.Format(text(1199), static_cast<const wchar_t*>(text(1196)), position, p.x, p.y, p.z, q.x, q.y,
                      q.z);
        acutPrintf(L"%ls\n", static_cast<const wchar_t*>(report));
        continue;
      }
      // Asking armed() first saves the parallel test once the notice has been shown. The bar is
      // still exported.
      if (notParallel.armed() && !(a - b).isParallelTo(along, parallel)) notParallel.show();
      double diameter = 0.0, length = 0.0;
      m_positionManagement.getPositionParameters(position, diameter, length);
      // Taking the smaller end makes the result independent of which way the bar was drawn: ends
      // at 5.2 and 1.2 with the left edge at 1.0 give a start of 0.2.
      const double start = std::min(definition.pointToRelPos(a), definition.pointToRelPos(b)) - definition.leftEdge();
      lines.push_back({start, length, cutToInteger(bar.diameter()), position});
      // Overwritten by each exported bar, so the last one in layout order, before the sort, sets
      // the value for the whole row.
      distance = definitionLine.distanceTo(a);
    }
    // Stable, so bars with equal starts keep their order from the layout.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const BarLine& x, const BarLine& y) { return x.start < y.start; });
    const int across = cutToInteger((definition.carpetLength() - distance) * 1000.0 + 0.5);
    for (const BarLine& line : lines) {
      const int start = cutToInteger(line.start * 1000.0 + 0.5);
      // Compared in millimetres after conversion: a start of -0.08 m raises the notice, one of
      // -0.03 m does not. The record is written in both cases.
      if (start < -50) missingBelts.show();
      // The length is made whole in centimetres and then multiplied by 10, so 3.214 m enters
      // raiseToInteger as 321.4 and the field is a multiple of 10 mm.
      const std::string record = format(" %10d %10d %10d %10d %10d     ", start, across,
                                      raiseToInteger(line.length * 100.0) * 10, line.diameter, line.position);
      std::fputs(record.c_str(), file);
      std::fputs(kLineEnd, file);
    }
  }
}
