// The continuous beam's listing on the command line and its element
// information.
#include "KRV_CQuilmarContinuousBeam.h"
#include "KRV_FE.h"

#include "SmartAssert.h"
#include "krv_draw.h"

#include "ap/commandline.h"

#include <sstream>
#include <string>

namespace {

void writePoint(std::wostream& out, const AcGePoint3d& p)
{
  out << L"Point3d(" << p.x << L", " << p.y << L", " << p.z << L")";
}

void print(const std::wostringstream& line)
{
  // The text goes in as an argument, so a percent sign in it is not taken for a format.
  acutPrintf(L"%s", line.str().c_str());
}

}  // namespace

void KRV_CQuilmarContinuousBeam::subList() const
{
  assertReadEnabled();
  AcDbEntity::subList();
  std::size_t j = 0;
  for (const Vertex& vertex : m_nodes) {
    // A new stream for each line keeps std::hex, set for the flags, from reaching the numbers of
    // the next node.
    std::wostringstream line;
    line << L"  Node " << j++ << L": ";
    writePoint(line, vertex.point);
    line << L" id=" << static_cast<const void*>(static_cast<AcDbStub*>(vertex.id)) << L" flags=" << std::hex
         << vertex.flags << L"\n";
    print(line);
  }
  j = 0;
  for (const Segment& seg : m_beams) {
    KRV_ASSERT(seg);
    // Null entries are passed over without counting. With a null at index 1, the segment at index
    // 2 is listed as Seg 1.
    if (!seg) continue;
    std::wostringstream line;
    line << L"  Seg " << j++ << L": ";
    writePoint(line, seg->startPoint());
    line << L" -> ";
    writePoint(line, seg->endPoint());
    line << L"\n";
    print(line);
  }
  j = 0;
  for (const krv::ParameterOnCurve& p : m_fixedSubdivisions) {
    std::wostringstream line;
    // The value is printed as stored: a distance along the curve for abs, a fraction from 0 to 1
    // for rel.
    line << L"  FixSubdiv " << j++ << L" @ " << p.s << L" ("
         << (p.mode == krv::ParameterOnCurve::M_ABSOLUTE ? L"abs" : L"rel") << L")\n";
    print(line);
  }
}

void KRV_CQuilmarContinuousBeam::appendElementInfo(krv::ElementInfoContext& context) const
{
  std::wostream& out = context.m_stream;
  out << L"FE Continuous Beam " << getNumber() << L"\n";
  // The brief form ends after the title line and draws nothing.
  if (context.m_brief) return;
  out << L"  Nodes: ";
  if (m_nodes.empty()) out << L"none";
  bool first = true;
  for (const Vertex& vertex : m_nodes) {
    if (!first) out << L", ";
    first = false;
    // A vertex may have no node, for instance an end vertex after its split node was removed. It
    // is listed as a question mark and gets no number in the drawing.
    if (vertex.id.isNull()) {
      out << L"?";
      continue;
    }
    const std::wstring number = std::to_wstring(KRV_FE::getNodeNumber(vertex.id));
    out << number;
    KRV_ASSERT(context.m_draw);
    if (context.m_draw) context.m_draw->text(vertex.point, number);
  }
  out << L"\n";
  // Counts null entries too, unlike the numbering in subList().
  out << L"  Segments: " << m_beams.size() << L"\n";
}
