// The module answers the project-database C functions itself.
#include "ZtbStubsCheck.h"

TEST(ZtbStubs, TheModuleAnswersNothingFoundAndReportsEachCall)
{
  krvtest::expectZtbStubsIn("krvitasvine201_x64.dbx", true);
}
