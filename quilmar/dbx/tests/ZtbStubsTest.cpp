// The module answers the project-database C functions itself.
#include "ZtbStubsCheck.h"

TEST(ZtbStubs, TheModuleAnswersNothingFoundAndReportsEachCall)
{
  krvtest::expectZtbStubsIn("krviquilmar201_x64.dbx", true);
}
