// A property page is a dialog: owned through its base, it runs as one.
#include "ap/messagesink.h"
#include "win/messagebox.h"
#include "win/propertypage.h"

#include <gtest/gtest.h>

#include <memory>

TEST(PropertyPageTest, IsADialogDeletedThroughItsBase)
{
  plat::messageSink().clear();
  std::unique_ptr<CDialog> page = std::make_unique<CPropertyPage>(204);
  EXPECT_EQ(page->DoModal(), IDOK);
  ASSERT_FALSE(plat::messageSink().messages().empty());
  EXPECT_EQ(plat::messageSink().messages().back().kind, plat::MessageKind::Dialog);
  EXPECT_EQ(plat::messageSink().messages().back().flags, 204u);
}
