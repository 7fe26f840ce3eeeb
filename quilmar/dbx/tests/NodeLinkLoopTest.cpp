// Elements whose node link names the element itself, or another element
// that links back: opening them never follows such a link, the audit reports
// each such link and clears it, and a drawing read from either format takes
// such a link as none.
#include "DrawingFileTestSupport.h"
#include "LineElementTestSupport.h"
#include "QuadTestSupport.h"

#include "ap/messagesink.h"
#include "db/dbaudit.h"
#include "filer/memorydxffiler.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds elements whose first node link is turned into a loop and reads that link back. addQuad
// makes a sound element with four nodes, linkFirstNodeTo replaces its first link through the DXF
// record, and firstLink shows whether the link is still set after an audit or a file read.
class NodeLinkLoops : public LineDbTest {
protected:
  static void SetUpTestSuite()
  {
    LineDbTest::SetUpTestSuite();
    KRV_CWzqQuad::rxInit();
    // The class hierarchy is rebuilt after rxInit, as runtime casts to the new class depend on it.
    acrxBuildClassHierarchy();
  }

  AcDbObjectId addQuad()
  {
    QuadRecord record;
    // Every corner gets a node of its own: (0, 0), (1, 1), (2, 0) and (3, 1).
    for (int k = 0; k < 4; ++k) record.nodes[k] = addNode(AcGePoint3d(k, k % 2, 0));
    auto* quad = new KRV_CWzqQuad;
    // A fatal assertion can only be used in a function that returns void, so this one records a
    // failure and goes on.
    EXPECT_EQ(record.load(*quad), Acad::eOk);
    quad->setDatabaseDefaults(db);
    quad->setLayer(kLayer);
    return append(quad);
  }

  // Reads the element's own DXF record back into it as a file reader would,
  // its first node link (group 340) naming `target`.
  void linkFirstNodeTo(const AcDbObjectId& id, const AcDbObjectId& target)
  {
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
    // The record is written and read back while the object remains open for write. The link is
    // thus planted the way a file would bring it, not through a setter.
    plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
    ASSERT_EQ(object->dxfOutFields(&filer), Acad::eOk);
    std::vector<plat::DxfItem> items = filer.items();
    // Group 340 may occur several times, once for each node link. The search stops at the first,
    // which is the one firstLink reads.
    auto link = std::find_if(items.begin(), items.end(), [](const plat::DxfItem& item) { return item.code == 340; });
    ASSERT_NE(link, items.end());
    *link = plat::makeDxfItem(340, plat::DxfValue::ofId(target));
    filer.setItems(items);
    EXPECT_EQ(object->dxfInFields(&filer), Acad::eOk);
    object->close();
  }

  // Quads give their node at index 0 and linear elements their start node. An object of another
  // class, or one that cannot be opened, gives a null id.
  static AcDbObjectId firstLink(const AcDbObjectId& id)
  {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId link;
    if (const auto* quad = KRV_CWzqQuad::cast(object)) link = quad->getNodeIdAt(0);
    if (const auto* line = KRV_CQuilmarLinear::cast(object)) link = line->getStartNodeId();
    object->close();
    return link;
  }
};

}  // namespace

TEST_F(NodeLinkLoops, LinksToTheElementItselfOrRoundALoopAreNeverFollowed)
{
  const AcDbObjectId quad = addQuad();
  const AcDbObjectId truss = addElement<KRV_CQuilmarTruss>(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  const AcDbObjectId cable = addElement<KRV_CQuilmarCable>(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0));
  const AcDbObjectId beam = addElement<KRV_CBeam>(AcGePoint3d(0, 2, 0), AcGePoint3d(1, 2, 0));
  const AcDbObjectId pairedQuad = addQuad();
  const AcDbObjectId pairedBeam = addElement<KRV_CBeam>(AcGePoint3d(0, 3, 0), AcGePoint3d(1, 3, 0));
  // Four elements name themselves and two name each other, which makes the six bad links counted
  // throughout the test.
  for (const AcDbObjectId& id : {quad, truss, cable, beam}) linkFirstNodeTo(id, id);
  linkFirstNodeTo(pairedQuad, pairedBeam);
  linkFirstNodeTo(pairedBeam, pairedQuad);
  const std::vector<AcDbObjectId> looped = {quad, truss, cable, beam, pairedQuad, pairedBeam};
  for (const AcDbObjectId& id : looped) {
    // Opening has to come back with the element although its link leads to itself or round a pair.
    Opened<AcDbEntity> open(id, AcDb::kForRead);
    EXPECT_TRUE(open);
  }

  // An audit created with false only reports: six errors, no fixes, and all six links still set
  // afterwards.
  AcDbAuditInfo check(false);
  ASSERT_EQ(db->audit(&check), Acad::eOk);
  EXPECT_EQ(check.numErrors(), 6);
  EXPECT_EQ(check.numFixes(), 0);
  for (const AcDbObjectId& id : looped) EXPECT_FALSE(firstLink(id).isNull());

  // A drawing read takes a node link for a node only: the looped links are
  // read as none, told in one line.
  TempFolder dir;
  const std::wstring dwg = dir.file("loops.dwg"), dxf = dir.file("loops.dxf");
  // Both files are saved before the fixing audit at the end, so they carry the looped links into
  // the read.
  ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk);
  ASSERT_EQ(db->dxfOut(dxf.c_str()), Acad::eOk);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "DXF");
    // Emptied on each pass, so the line found below comes from this read and not from the previous
    // format.
    plat::messageSink().clear();
    AcDbDatabase read(false);
    ASSERT_EQ(binary ? read.readDwgFile(dwg.c_str()) : read.dxfIn(dxf.c_str()), Acad::eOk);
    EXPECT_NE(plat::messageSink().commandLineText().find(L"Reading: 6 links name what the field does not take"),
              std::wstring::npos);
    std::vector<AcDbObjectId> elements;
    for (const AcDbObjectId& id : modelSpaceEntities(read)) {
      Opened<AcDbEntity> open(id, AcDb::kForRead);
      ASSERT_TRUE(open);
      // The bad link costs the element only that link; it is still read as its own class and not
      // kept as a proxy.
      EXPECT_FALSE(open->isAProxy());
      // Nodes are left out, which leaves the six elements to be compared with the original count.
      if (!KRV_CWzqNode::cast(&*open)) elements.push_back(id);
    }
    ASSERT_EQ(elements.size(), looped.size());
    for (const AcDbObjectId& id : elements) EXPECT_TRUE(firstLink(id).isNull());
    AcDbAuditInfo readCheck(false);
    ASSERT_EQ(read.audit(&readCheck), Acad::eOk);
    // Reading has already dropped the links, so the audit of the new database finds nothing.
    EXPECT_EQ(readCheck.numErrors(), 0);
  }

  // The files were read into databases of their own, so this one still holds all six loops. With
  // true the audit clears each link it reports.
  AcDbAuditInfo fix(true);
  ASSERT_EQ(db->audit(&fix), Acad::eOk);
  EXPECT_EQ(fix.numErrors(), 6);
  EXPECT_EQ(fix.numFixes(), 6);
  for (const AcDbObjectId& id : looped) EXPECT_TRUE(firstLink(id).isNull());
  AcDbAuditInfo again(false);
  ASSERT_EQ(db->audit(&again), Acad::eOk);
  // Another check shows that the cleared links are not reported a second time.
  EXPECT_EQ(again.numErrors(), 0);
}
