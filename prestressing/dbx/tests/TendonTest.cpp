// The tendon plugin: its data node and settings, its duct through the
// network, and the post-clone hook.
#include "PrestressingTestSupport.h"
#include "krv_pt_actions.h"

#include "db/dbsymtb.h"

#include <boost/property_tree/exceptions.hpp>

namespace {

using krv::assoc::arx::AccessNetwork;
using krv::pt::Plugin_Duct;
using krv::pt::Plugin_Tendon;

boost::shared_ptr<Plugin_Tendon> newTendon()
{
  return boost::shared_ptr<Plugin_Tendon>(new Plugin_Tendon());
}

class TendonTest : public pttest::PrestressingDbTest {};

}  // namespace

TEST_F(TendonTest, ANewTendonIsADataNodeOfKindTendon)
{
  const auto tendon = newTendon();
  EXPECT_EQ(tendon->pluginId(), "pt.tendon.1");
  // Comparing addresses shows that both calls return a reference to one string, not copies of it.
  EXPECT_EQ(&tendon->pluginId(), &Plugin_Tendon::static_pluginId());
  const krv::elem::PropertyTree& tree = tendon->properties();
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree.front().first, "data");
  const krv::elem::PropertyTree& data = tendon->value();
  // value() hands out the node inside the tree itself, so both names refer to the same object.
  EXPECT_EQ(&data, &tree.front().second);
  ASSERT_EQ(data.size(), 1u);
  // Entries hold boost::any, so a cast must name the exact stored type.
  EXPECT_EQ(boost::any_cast<std::string>(data.get_child("_type").data()), "Tendon");
  // The sizes checked above show that no type or reference entry exists yet; these are the answers
  // for absent entries, 1 for the type and 0 for both references.
  EXPECT_EQ(tendon->prestressingElementType(), 1);
  EXPECT_EQ(tendon->geometryReferenceType(), 0);
  EXPECT_EQ(tendon->structureReferenceType(), 0);
  EXPECT_TRUE(dynamic_cast<Plugin_Tendon*>(Plugin_Tendon::createPlugin().get()));

  // Without a network there is no parent.
  KRV_VUVTransactionManager tm(db);
  AccessNetwork none(tm, AcDb::kForRead);
  // The rest of the test depends on the drawing having no network, so a valid one stops it here.
  ASSERT_FALSE(none.valid());
  EXPECT_TRUE(tendon->ductId(none).isNull());
  EXPECT_EQ(raised(L"!ref_id.isNull()"), 1);
}

TEST_F(TendonTest, TheTypeLivesInTheDataNodeTheReferencesAtTheTop)
{
  const auto tendon = newTendon();
  tendon->setPrestressingElementType(krv::pt::PrestressingElementType(3));
  tendon->setGeometryReferenceType(Plugin_Tendon::GeometryReferenceType(1));
  tendon->setStructureReferenceType(Plugin_Tendon::StructureReferenceType(2));
  // The second call has to replace the 2 of the first. A property tree can hold the same key
  // twice, so the count of structure_ref_type below is checked along with its value.
  tendon->setStructureReferenceType(Plugin_Tendon::StructureReferenceType(4));
  const krv::elem::PropertyTree& tree = tendon->properties();
  // count() looks at direct children only, while the dotted path in the next line descends into
  // the data node.
  EXPECT_EQ(tree.count("pt_type"), 0u);
  EXPECT_EQ(boost::any_cast<int>(tree.get_child("data.pt_type").data()), 3);
  EXPECT_EQ(tree.count("structure_ref_type"), 1u);
  EXPECT_EQ(tendon->prestressingElementType(), 3);
  EXPECT_EQ(tendon->geometryReferenceType(), 1);
  EXPECT_EQ(tendon->structureReferenceType(), 4);
  // The three children are data and the two reference entries; pt_type adds none at this level.
  EXPECT_EQ(tree.size(), 3u);

  tendon->setValue().put("tendon._sig.kind", boost::any(5));
  tendon->properties(AcDb::kForWrite).put("geom_ref_type", boost::any(std::string("1")));
  // The text "1" is not converted to a number: the getter casts to the exact type and the
  // exception reaches the caller.
  EXPECT_THROW(tendon->geometryReferenceType(), boost::bad_any_cast);
  // Clearing the tree removes the data node too, and neither the reader nor the setter below
  // creates it again.
  tendon->properties(AcDb::kForWrite).clear();
  // A try block instead of EXPECT_THROW, because the message is checked as well as the type.
  try {
    tendon->value();
    ADD_FAILURE() << "no data node, no exception";
  } catch (const boost::property_tree::ptree_bad_path& e) {
    EXPECT_STREQ(e.what(), "No such node (data)");
  }
  EXPECT_THROW(tendon->setPrestressingElementType(krv::pt::PrestressingElementType(1)),
               boost::property_tree::ptree_bad_path);
}

TEST_F(TendonTest, TheDuctIsTheParentOfTheTaggedActionWhenItCarriesADuct)
{
  const AcDbObjectId duct = line({0, 0, 0}, {10, 0, 0}, boost::shared_ptr<Plugin_Duct>(new Plugin_Duct()));
  const AcDbObjectId erased = line({0, 1, 0}, {10, 1, 0}, boost::shared_ptr<Plugin_Duct>(new Plugin_Duct()));
  const AcDbObjectId plain = line({0, 2, 0}, {10, 2, 0});
  const AcDbObjectId point = addPoint();
  {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, erased, AcDb::kForWrite), Acad::eOk);
    // Erasing leaves the id non-null, so the lookup still finds a parent id and fails only at the
    // duct itself.
    EXPECT_EQ(entity->erase(), Acad::eOk);
    entity->close();
  }
  struct Row {
    const char* what;
    AcDbObjectId parent;  // null: no "pt/erase_pt" action
    int geometryReference;
    bool found;
    const wchar_t* assertion;
    // Filled in by the first loop below, once the row's line has been appended.
    AcDbObjectId tendon;
  };
  // The rows with reference 0 differ: with a tagged action the answer is null and silent, without
  // one the missing parent is still asserted. The reference type therefore does not spare a tendon
  // the search for its action.
  Row rows[] = {
      {"reference 0", duct, 0, false, nullptr, {}},
      {"reference 1", duct, 1, true, nullptr, {}},
      {"erased parent", erased, 1, false, L"duct", {}},
      {"parent without plugin", plain, 1, false, L"duct", {}},
      {"parent no element", point, 1, false, L"duct", {}},
      {"no action, reference 0", AcDbObjectId(), 0, false, L"!ref_id.isNull()", {}},
      {"no action, reference 1", AcDbObjectId(), 1, false, L"!ref_id.isNull()", {}},
  };
  // Each row gets a tendon line of its own, so that the action of one row cannot answer for
  // another.
  for (Row& row : rows) {
    auto tendon = newTendon();
    tendon->setGeometryReferenceType(Plugin_Tendon::GeometryReferenceType(row.geometryReference));
    row.tendon = line({0, 5, 0}, {10, 5, 0}, tendon);
  }
  KRV_VUVTransactionManager tm(db);
  // Open for write because the next loop adds actions; the same network object then answers the
  // queries.
  AccessNetwork network(tm, AcDb::kForWrite);
  for (const Row& row : rows) {
    // The action reads the parent and writes the tendon, which makes the parent the upstream end
    // that ductId looks for.
    if (!row.parent.isNull())
      network.action(pttest::action<krv::pt::Action_TendonRelativeToDuct>("pt/erase_pt", row.parent, row.tendon));
    else  // tagged otherwise, or leading elsewhere: not the tendon's
      network.action(pttest::action<krv::pt::Action_TendonRelativeToDuct>("pt/other", duct, row.tendon));
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    AssertionRecorder::raised().clear();
    // The destructor closes the line at the end of each pass, also when an ASSERT leaves the test
    // early.
    pttest::OpenPlugin<Plugin_Tendon> open(row.tendon);
    ASSERT_TRUE(open.plugin);
    EXPECT_EQ(open.plugin->ductId(network), row.found ? row.parent : AcDbObjectId());
    // A null assertion means the row must stay silent, even where the answer is a null id.
    if (!row.assertion) {
      EXPECT_TRUE(AssertionRecorder::raised().empty());
      continue;
    }
    ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
    const RecordedAssertion& a = AssertionRecorder::raised()[0];
    EXPECT_EQ(a.expression, row.assertion);
    EXPECT_EQ(a.file, "prestressing/dbx/src/tendon");
    // Converting to std::wstring makes the comparison one of text; two plain pointers would be
    // compared by address.
    EXPECT_EQ(a.line, std::wstring(row.assertion) == L"duct" ? 213 : 203);
  }
}

TEST_F(TendonTest, ThePostCloneHookReceivesTheClonedTendon)
{
  krv::be::KRV_BECurve curve(boost::shared_ptr<AcDbCurve>(new AcDbLine({0, 0, 0}, {1, 0, 0})));
  const auto tendon = newTendon();
  curve.addPlugin(tendon);
  // The hook is static and thus shared by all tendons and tests in the program, so this test needs
  // it empty at the start.
  ASSERT_FALSE(Plugin_Tendon::s_post_clone_impl);
  // Without a hook the clone event raises one assertion and returns normally.
  curve.triggerOnPostClone();
  EXPECT_EQ(raised(L"s_post_clone_impl"), 1);
  EXPECT_EQ(AssertionRecorder::raised().back().line, 283);

  std::vector<Plugin_Tendon*> seen;
  Plugin_Tendon::s_post_clone_impl = [&seen](Plugin_Tendon& t) { seen.push_back(&t); };
  // Drops the assertion of the first trigger, so that the count of 0 at the end concerns the
  // second one alone.
  AssertionRecorder::raised().clear();
  curve.triggerOnPostClone();
  // The hook refers to the local vector, so it has to be emptied before that vector goes out of
  // scope.
  Plugin_Tendon::s_post_clone_impl.clear();
  // Exactly one call is expected, with the very tendon the curve holds, compared by address.
  EXPECT_EQ(seen, (std::vector<Plugin_Tendon*>{tendon.get()}));
  EXPECT_EQ(raised(L"s_post_clone_impl"), 0);
}
