// The module answers the project-database C functions itself.
#include "ZtbStubsCheck.h"

TEST(ZtbStubs, TheModuleAnswersNothingFoundAndReportsEachCall)
{
  krvtest::expectZtbStubsIn("krvidorvane201_x64.dbx", true);
}
