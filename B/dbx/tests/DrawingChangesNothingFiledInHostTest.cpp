// Drawing a reinforcement drawing in the host program leaves what it files
// as it was read: the positions of barmarks, set lists and placed meshes
// and the barmark grids of the stages are entered when the drawing is
// loaded, not by whichever object is drawn first, so that a save without a
// draw writes the same labels, marks and proxy graphics as one after it.
#include "CadHostRunSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using hostrun::slurp;

// The handles of the objects whose DXF text differs between two saves of
// one drawing (objects are compared in the order they are written).
std::vector<std::string> differingHandles(const std::string& a, const std::string& b)
{
  const auto objects = [](const std::string& dxf) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at != std::string::npos;) {
      const std::size_t next = dxf.find("\n  0\n", at + 1);
      parts.push_back(dxf.substr(at, next == std::string::npos ? std::string::npos : next - at));
      at = next;
    }
    return parts;
  };
  const auto handleOf = [](const std::string& object) {
    const std::size_t at = object.find("\n  5\n");
    return at == std::string::npos ? std::string("?") : object.substr(at + 5, object.find('\n', at + 5) - at - 5);
  };
  const std::vector<std::string> left = objects(a), right = objects(b);
  std::vector<std::string> handles;
  for (std::size_t i = 0; i < left.size() || i < right.size(); ++i) {
    const std::string l = i < left.size() ? left[i] : std::string(), r = i < right.size() ? right[i] : std::string();
    if (l != r) handles.push_back(handleOf(l.empty() ? r : l));
  }
  return handles;
}

class DrawingInHost : public ::testing::Test {
protected:
  void SetUp() override { host.open("krv_drawing_host_"); }
  void TearDown() override { host.close(); }
  hostrun::Folder host;
};

}  // namespace

TEST_F(DrawingInHost, ModelSpaceDrawnBeforeTheSaveChangesNothingFiled)
{
  const std::string sample = (fs::path(KRV_SAMPLES_DIR) / "reinforcement.krvdwg").string();
  ASSERT_EQ(host.run(std::string(hostrun::kLoad) + "--save read.dxf '" + sample + "'"), 0) << host.err();
  ASSERT_EQ(host.run(std::string(hostrun::kLoad) + "--svg model.svg --save drawn.dxf '" + sample + "'"), 0)
      << host.err();
  const std::string read = host.file("read.dxf"), drawn = host.file("drawn.dxf");
  ASSERT_FALSE(read.empty());
  // Set-of-bars views, mesh fields and barmark grids among them: their
  // marks, labels and proxy graphics follow what was drawn before.
  EXPECT_EQ(differingHandles(read, drawn), std::vector<std::string>());
  EXPECT_TRUE(read == drawn);

  // The binary copy, read back and drawn, saves the same again.
  ASSERT_EQ(host.run(std::string(hostrun::kLoad) + "--save read.krvdwg '" + sample + "'"), 0) << host.err();
  ASSERT_EQ(host.run(std::string(hostrun::kLoad) + "--svg again.svg --save again.dxf read.krvdwg"), 0) << host.err();
  EXPECT_EQ(differingHandles(read, host.file("again.dxf")), std::vector<std::string>());
}
