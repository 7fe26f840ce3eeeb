// The per-drawing queue of older beam loads.
#include "BaseTestSupport.h"
#include "KRV_CBeamLoad.h"

namespace {

class BeamLoadQueue : public BaseDbTest {};

TEST_F(BeamLoadQueue, EachDrawingHasItsOwnQueue)
{
  EXPECT_TRUE(KRV_CBeamLoad::internal_getPreVer2Loads().empty());
  const AcDbObjectId loadId = addPoint();
  // The queue belongs to the working database, so switching that database switches the queue.
  KRV_CBeamLoad::internal_getPreVer2Loads().emplace_back(3, loadId);

  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_TRUE(KRV_CBeamLoad::internal_getPreVer2Loads().empty());
  // The first drawing becomes the working one again before the other is destroyed, so no deleted
  // database is left current.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(other);

  ASSERT_EQ(KRV_CBeamLoad::internal_getPreVer2Loads().size(), 1u);
  EXPECT_EQ(KRV_CBeamLoad::internal_getPreVer2Loads().front(), std::make_pair(3, loadId));
}

}  // namespace
