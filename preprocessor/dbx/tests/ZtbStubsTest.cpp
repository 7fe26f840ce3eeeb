// The module answers the project-database C functions itself.
#include "ZtbStubsCheck.h"

TEST(ZtbStubs, TheModuleAnswersNothingFoundQuietly)
{
  krvtest::expectZtbStubsIn("marvexon201_x64.dbx", false);
}
