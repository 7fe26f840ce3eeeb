#pragma once
// Line elements in a test drawing on the sample structural system: trusses,
// cables and beams put into model space between nodes, a line element of a
// class that is neither, and the system's type set for a test.
#include "BeamTestSupport.h"
#include "ElementBaseTestSupport.h"
#include "LineExtensionDouble.h"

#include "doc.h"
#include "nodztb.h"

#include <cstddef>

// A line element of its own class: no beam, truss or cable.
class PlainLinear : public KRV_CQuilmarLinear {
public:
  bool getVis_text_on() const override { return true; }
  krv::ColourRGBA getVis_text_color() const override { return krv::Colours::Red; }
  KRV_CQuilmarLinearARX* getProtocolExtension() const override { return nullptr; }

  using KRV_CQuilmarLinear::crossSectionText;
  using KRV_CQuilmarLinear::drawCrossSectionNumber;
  using KRV_CQuilmarLinear::drawLocalCoordinateSystem;
  using KRV_CQuilmarLinear::drawLocalCoordinateSystemText;
  using KRV_CQuilmarLinear::drawText;
  using KRV_CQuilmarLinear::getCSParameter;
  using KRV_CQuilmarLinear::updateLocalCoordinateSystem;
};

class LineDbTest : public BeamDbTest {
protected:
  // A new element of class T on the system's layer in model space, linked
  // to the two nodes with their points.
  template <class T>
  AcDbObjectId addElement(const AcDbObjectId& start, const AcDbObjectId& end)
  {
    auto* element = new T();
    element->setDatabaseDefaults(db);
    element->setLayer(kLayer);
    const AcDbObjectId id = append(element);
    Opened<T> open(id, AcDb::kForWrite);
    EXPECT_EQ(open->setStartNode(start, true), Acad::eOk);
    EXPECT_EQ(open->setEndNode(end, true), Acad::eOk);
    return id;
  }

  template <class T>
  AcDbObjectId addElement(const AcGePoint3d& start, const AcGePoint3d& end)
  {
    return addElement<T>(addNode(start), addNode(end));
  }

  // The system record's problem type before the system is first used:
  // 10 makes a planar system of type 1, the sample has 35 (type 3).
  void setSystemType(int iprob)
  {
    krv::ztb::NodZtb ztb(db);
    ASSERT_EQ(ztb.open(L"VAVAZ", krv::ztb::kSharedLocking), ZT_ERR_NONE);
    krv::tagZTB_SYST syst{};
    std::size_t len = sizeof syst;
    ASSERT_EQ(ztb.read(10, 0, &syst, len, krv::ztb::kFirstRecord), ZT_ERR_NONE);
    syst.iprob = iprob;
    ASSERT_EQ(ztb.write(10, 0, &syst, sizeof syst, krv::ztb::kFirstRecord), ZT_ERR_NONE);
  }

  static KRV_CWzqNode::ConMembers membersOf(const AcDbObjectId& node)
  {
    Opened<KRV_CWzqNode> open(node, AcDb::kForRead);
    return open ? open->getConMembersCopy() : KRV_CWzqNode::ConMembers();
  }
};
